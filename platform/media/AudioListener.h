#pragma once

#include "platform/engine/Behaviour.h"

namespace sk {

// Where the scene is heard from. The volume and pause are the current world's
// and apply to every audio source (sources may ignore the pause or the volume).
class AudioListener : public Behaviour {
public:
    static float volume();
    // Clamped to [0, 1].
    static void SetVolume(float volume);
    static bool pause();
    static void SetPause(bool paused);
};

}  // namespace sk
