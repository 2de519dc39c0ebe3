#pragma once

#include <string>

#include "platform/base/Quaternion.h"
#include "platform/base/Vector3.h"

namespace sk {

// One sample of one character in a recording.
struct EntityFrame {
    float time = 0.0f;
    Vector3 position;
    Vector3 rotation;  // world Euler angles, degrees
    float spineRotationX = 0.0f;
    std::string weaponId;
    std::string weaponSkinId;
    bool isShooting = false;
    bool isReloading = false;
    float animSpeed = 0.0f;
    bool isAttack = false;
    bool isHit = false;
    bool isReload = false;
    bool isGrounded = false;
    float velocity = 0.0f;
    bool isDead = false;
    bool isHoldingItem = false;
    Vector3 heldItemPosition;
    Quaternion heldItemRotation = Quaternion::identity;
};

}  // namespace sk
