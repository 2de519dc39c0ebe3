#pragma once

#include "platform/media/AudioClip.h"

namespace sk {

// The eight sounds of one vehicle sound family, set in the scene.
struct SoundsPack {
    AudioClip engineStart;
    AudioClip endineIdle;
    AudioClip acceleration;
    AudioClip stableMaxSpeedSound;
    AudioClip deceleration;
    AudioClip drift;
    AudioClip brake;
    AudioClip explosion;
};

}  // namespace sk
