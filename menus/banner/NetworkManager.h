#pragma once

#include <string>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/engine/StaticEvent.h"

namespace sk {

// Downloads the configuration text once, when it starts, and hands it to
// whoever listens. No address, no request.
class NetworkManager : public MonoBehaviour {
public:
    static constexpr std::size_t kMaxConfigBytes = 256 * 1024;

    std::string configsUrl;

    static StaticEvent<const std::string&> ConfigsLoaded;

    Routine StartRoutine() override;
};

}  // namespace sk
