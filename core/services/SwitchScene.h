#pragma once

#include <string>

#include "platform/engine/MessageTable.h"
#include "platform/engine/MonoBehaviour.h"

namespace sk {

// A button handler that loads the scene named in the scene data.
class SwitchScene : public MonoBehaviour {
public:
    std::string targetSceneName;

    static void DeclareMessages(MessageTable& t);
    void SwitchToTargetScene();
};

}  // namespace sk
