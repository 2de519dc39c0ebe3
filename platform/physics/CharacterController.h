#pragma once

#include <vector>

#include "platform/base/Vector3.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsTypes.h"

namespace sk {

namespace detail {
struct MoveContact;
}

// A kinematic upright capsule moved only by Move. Move slides along walls,
// climbs steps up to stepOffset, refuses slopes steeper than slopeLimit, keeps
// skinWidth away from surfaces and sticks to the ground when walking down
// steps no higher than stepOffset. Rigid bodies are pushed out of its way by
// the simulation; it does not push them itself. Its scripts get
// OnControllerColliderHit for each collider a Move touched.
class CharacterController : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius) { radius_ = radius; }
    // Whole height, caps included.
    float height() const { return height_; }
    void SetHeight(float height) { height_ = height; }
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center) { center_ = center; }
    float stepOffset() const { return stepOffset_; }
    void SetStepOffset(float offset) { stepOffset_ = offset < 0.0f ? 0.0f : offset; }
    // Degrees; steeper ground is climbed no further than a wall.
    float slopeLimit() const { return slopeLimit_; }
    void SetSlopeLimit(float degrees) { slopeLimit_ = degrees; }
    float skinWidth() const { return skinWidth_; }
    void SetSkinWidth(float width) { skinWidth_ = width < 0.0f ? 0.0f : width; }
    float minMoveDistance() const { return minMoveDistance_; }
    void SetMinMoveDistance(float distance) { minMoveDistance_ = distance; }

    // Moves by `motion` (world units, not per second) against solid colliders.
    CollisionFlags Move(Vector3 motion);
    // Moves horizontally at `speed` per second for this frame's time, with
    // gravity building a fall speed while off the ground (the y of `speed` is
    // ignored). Returns isGrounded.
    bool SimpleMove(Vector3 speed);

    // The last Move touched ground below.
    bool isGrounded() const { return grounded_; }
    CollisionFlags collisionFlags() const { return flags_; }
    // Displacement of the last Move divided by that frame's time.
    Vector3 velocity() const { return velocity_; }

    detail::ShapeSpec shapeSpec() const override;

protected:
    bool isCharacterCapsule() const override { return true; }

private:
    CollisionFlags MoveOnce(Vector3 motion, bool allowStep, Vector3& position,
                            std::vector<detail::MoveContact>& contacts, bool& retry);

    float radius_ = 0.5f;
    float height_ = 2.0f;
    Vector3 center_{0, 0, 0};
    float stepOffset_ = 0.3f;
    float slopeLimit_ = 45.0f;
    float skinWidth_ = 0.08f;
    float minMoveDistance_ = 0.001f;
    bool grounded_ = false;
    CollisionFlags flags_ = CollisionFlags::None;
    Vector3 velocity_;
    float fallSpeed_ = 0.0f;
};

}  // namespace sk
