#pragma once

#include "platform/engine/Handle.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Toggle.h"

namespace sk {

// Pauses the whole game, time and sound, from the toggle on its own object.
// The scene loader calls "ResumeGame" on it before it loads a scene, so the
// next scene starts unpaused.
class PauseMenu : public MonoBehaviour {
public:
    static void DeclareMessages(MessageTable& t);

    Handle<Toggle> toggle;
    float savedTimeScale = 1.0f;
    float savedVolume = 1.0f;
    bool paused = false;

    void Awake() override;
    void OnDestroy() override;

    void Pause();
    // Time and sound as they were when paused; nothing when not paused.
    void ResumeGame();
    void OnToggleChanged();
};

}  // namespace sk
