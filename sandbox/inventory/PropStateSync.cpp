/*
 * Streams a prop's transform from its owner to the other copies. On the owner's side Write
 * compares the transform with the last record sent and stays silent when nothing moved. On the
 * other side Read checks a record and stores it as the target, and Update eases the copy toward it
 * frame by frame until it settles. Write and Read must keep the same field order: position,
 * rotation, scale.
 */
#include "sandbox/inventory/PropStateSync.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/engine/WorldClock.h"
#include "platform/physics/Rigidbody.h"
#include "sandbox/inventory/InventoryObject.h"
#include "sandbox/inventory/PropRoomEvents.h"

namespace sk {

namespace {

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool Finite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// A NaN fails both comparisons, so it counts as out of range here too.
bool ScaleInRange(const Vector3& s) {
    auto ok = [](float v) {
        return v >= PropStateSync::kMinScale && v <= PropStateSync::kMaxScale;
    };
    return ok(s.x) && ok(s.y) && ok(s.z);
}

}  // namespace

void PropStateSync::OnSerializeView(ViewStream& stream, const RpcInfo& info) {
    (void)info;
    if (stream.IsWriting())
        Write(stream);
    else
        Read(stream);
}

void PropStateSync::Write(ViewStream& stream) {
    const Transform& t = transform();
    const Vector3 position = t.position();
    const Quaternion rotation = t.rotation();
    const Vector3 scale = t.localScale();
    const std::uint32_t generation = *PropRoomEvents::joinGeneration;
    // Compared with the last record sent, not with the last call, so slow drift adds up: at 0.0004
    // a call, the third call sees 0.0012, passes 0.001 and sends. The generation is tested for
    // inequality, so two players entering between calls cost one record.
    const bool changed = !written_ || generation != writtenGeneration_ ||
                         Vector3::Distance(position, sentPosition_) > kPositionEpsilon ||
                         Quaternion::Angle(rotation, sentRotation_) > kAngleEpsilon ||
                         Vector3::Distance(scale, sentScale_) > kScaleEpsilon;
    if (!changed)
        return;
    stream.Write(position);
    stream.Write(rotation);
    stream.Write(scale);
    written_ = true;
    writtenGeneration_ = generation;
    sentPosition_ = position;
    sentRotation_ = rotation;
    sentScale_ = scale;
}

// Shared by Read and Update, so a held or freely simulating copy is neither snapped nor eased. An
// object without an InventoryObject follows every valid record.
bool PropStateSync::IgnoresRecords() const {
    const InventoryObject* prop = GetComponent<InventoryObject>();
    if (prop == nullptr)
        return false;
    if (prop->IsHeldHere())
        return true;
    const Rigidbody* rb = prop->body.Get();
    return rb != nullptr && !rb->isKinematic();
}

void PropStateSync::Read(ViewStream& stream) {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    // Read into locals first: a record that breaks off leaves the previous target whole.
    if (!stream.Read(position) || !stream.Read(rotation) || !stream.Read(scale))
        return;
    // Finite has to be tested separately, because a NaN magnitude compares false with the limit
    // and would pass.
    if (!Finite(position) || position.magnitude() > kMaxCoordinate || !Finite(rotation) ||
        !Finite(scale) || !ScaleInRange(scale)) {
        world().log().Warning("Prop state record out of range dropped");
        return;
    }
    targetPosition_ = position;
    targetRotation_ = rotation.normalized();
    targetScale_ = scale;
    if (IgnoresRecords())
        return;
    // The first record that is followed places the copy at once, so it does not glide in from
    // where it was created. Later ones only move the target.
    if (!hasTarget_) {
        Transform& t = transform();
        t.SetPositionAndRotation(targetPosition_, targetRotation_);
        t.SetLocalScale(targetScale_);
    }
    hasTarget_ = true;
    settled_ = false;
}

void PropStateSync::Update() {
    if (!hasTarget_ || settled_ || IsMine() || IgnoresRecords())
        return;
    Transform& t = transform();
    // At smoothing 12 a frame of 1/60 s covers 0.2 of the remaining way, so a gap of 1 m needs
    // about 31 frames to fall below 0.001. A frame of 0.1 s would give 1.2; the clamp makes that
    // 1, which lands on the target instead of past it.
    const float step = std::clamp(world().clock().deltaTime() * smoothing, 0.0f, 1.0f);
    const Vector3 position = Vector3::Lerp(t.position(), targetPosition_, step);
    const Quaternion rotation = Quaternion::Slerp(t.rotation(), targetRotation_, step);
    const Vector3 scale = Vector3::Lerp(t.localScale(), targetScale_, step);
    // Close enough: the copy rests on the record until the next one.
    settled_ = Vector3::Distance(position, targetPosition_) < kPositionEpsilon &&
               Quaternion::Angle(rotation, targetRotation_) < kAngleEpsilon &&
               Vector3::Distance(scale, targetScale_) < kScaleEpsilon;
    // Easing alone only ever gets nearer, so the last step sets the exact target, and Update then
    // returns early.
    if (settled_) {
        t.SetPositionAndRotation(targetPosition_, targetRotation_);
        t.SetLocalScale(targetScale_);
    } else {
        t.SetPositionAndRotation(position, rotation);
        t.SetLocalScale(scale);
    }
}

}  // namespace sk
