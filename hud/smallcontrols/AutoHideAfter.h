#pragma once

#include "platform/engine/MessageTable.h"
#include "platform/engine/MonoBehaviour.h"

namespace sk {

// An object that hides itself kDelay after it appears; appearing again
// restarts the wait.
class AutoHideAfter : public MonoBehaviour {
public:
    static constexpr float kDelay = 0.5f;
    static void DeclareMessages(MessageTable& t);
    void OnEnable() override;
    void Hide();
};

}  // namespace sk
