#pragma once

#include <string>

#include "platform/engine/Handle.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/WorldStatic.h"
#include "platform/ui/Text.h"

namespace sk {

// The one-line game message of the match screen; it clears itself 3 seconds
// after the last message.
class GameMessageLogger : public MonoBehaviour {
public:
    static constexpr float kClearDelaySeconds = 3.0f;
    static WorldStatic<Handle<GameMessageLogger>> instance;

    Handle<Text> logTest;

    static void DeclareMessages(MessageTable& t);

    void Awake() override;
    void ShowMessage(std::string text);
    void Clear();
};

}  // namespace sk
