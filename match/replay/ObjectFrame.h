#pragma once

#include "platform/base/Quaternion.h"
#include "platform/base/Vector3.h"

namespace sk {

// One sample of a recorded world object.
struct ObjectFrame {
    float time = 0.0f;
    Vector3 position;
    Quaternion rotation = Quaternion::identity;
    bool isActive = true;
    float animSpeed = 0.0f;  // zombies only
    bool isDead = false;     // zombies only
};

}  // namespace sk
