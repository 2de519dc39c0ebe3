#pragma once

#include "platform/engine/Handle.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Text.h"

namespace sk {

// Frames counted per second of game time, and a scene restart button.
class PerformanceStats : public MonoBehaviour {
public:
    Handle<Text> fpsText;

    static void DeclareMessages(MessageTable& t);

    void Update() override;
    void RestartScene();

private:
    float timer_ = 0;
    int frames_ = 0;
};

}  // namespace sk
