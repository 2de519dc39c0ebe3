#pragma once

#include <vector>

#include "platform/base/Vector3.h"
#include "platform/engine/Handle.h"

namespace sk {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// A point where two colliders touch, seen from the receiving side: the normal
// points from the other collider towards this one.
struct ContactPoint {
    Vector3 point;
    Vector3 normal;
    float separation = 0.0f;  // negative while the shapes overlap
    Handle<Collider> thisCollider;
    Handle<Collider> otherCollider;
};

// What a contact callback receives: the other side and how the two touched.
class Collision {
public:
    Handle<Collider> collider;      // the other collider
    Handle<Rigidbody> rigidbody;    // the other collider's body, if any
    Handle<Transform> transform;    // the other body's transform, else the collider's
    Handle<GameObject> gameObject;  // the other collider's object
    std::vector<ContactPoint> contacts;
    // Velocity of the other side minus this side at the first contact point,
    // taken before the step that made the contact resolved it.
    Vector3 relativeVelocity;
    // Total impulse the solver applied along the contact normals in the step.
    Vector3 impulse;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    ContactPoint GetContact(int index) const { return contacts.at(index); }
};

}  // namespace sk
