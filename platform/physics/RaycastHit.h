#pragma once

#include "platform/base/Vector3.h"
#include "platform/engine/Handle.h"

namespace sk {

class Collider;
class Rigidbody;
class Transform;

// One hit of a ray, line or shape cast. The handles read as missing once the
// hit object is destroyed, so a hit may be kept across frames.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Handle<Collider> collider;
    // The body the hit collider moves with, or empty for a static collider.
    Handle<Rigidbody> rigidbody;
    // The body's transform when there is a body, else the collider's.
    Handle<Transform> transform;
};

}  // namespace sk
