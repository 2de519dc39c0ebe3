#pragma once

#include "platform/base/Vector3.h"
#include "platform/engine/Handle.h"

namespace sk {

class CharacterController;
class Collider;
class GameObject;
class Rigidbody;
class Transform;

// A collider that a character controller's Move ran into.
class ControllerColliderHit {
public:
    Handle<CharacterController> controller;
    Handle<Collider> collider;
    Handle<Rigidbody> rigidbody;
    Handle<GameObject> gameObject;
    Handle<Transform> transform;
    Vector3 point;
    Vector3 normal;
    Vector3 moveDirection;
    float moveLength = 0.0f;
};

}  // namespace sk
