#pragma once

#include <string_view>

#include "core/screens/BaseScreen.h"
#include "platform/engine/Handle.h"
#include "platform/engine/WorldStatic.h"
#include "platform/ui/Text.h"

namespace sk {

// A small connection screen with one status label; the first copy stays.
class MultiplayerConnectScreen : public BaseScreen {
public:
    static WorldStatic<Handle<MultiplayerConnectScreen>> instance;

    Handle<Text> log;

    void Awake() override;
    void OnDestroy() override;

    // Shows `text` in white.
    void SetLogText(std::string_view text);
};

}  // namespace sk
