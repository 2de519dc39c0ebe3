/*
 * Streams a transform from its owner and eases the other copies toward it. OnSerializeView only
 * stores a target, apart from the first record, and Update closes the gap frame by frame on copies
 * this client does not control.
 */
#include "platform/roomclient/NetworkTransformSync.h"

#include <algorithm>

#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/engine/WorldClock.h"

namespace sk {

void NetworkTransformSync::OnSerializeView(ViewStream& stream, const RpcInfo& info) {
    (void)info;
    Transform& t = transform();
    if (stream.IsWriting()) {
        if (syncPosition) {
            stream.Write(t.position());
        }
        if (syncRotation) {
            stream.Write(t.rotation());
        }
        return;
    }
    // A record of another shape (other settings on the sender) is ignored.
    bool ok = true;
    Vector3 position = targetPosition_;
    Quaternion rotation = targetRotation_;
    if (syncPosition) {
        // Reads go into locals, so a record that fails halfway leaves the old target whole.
        ok = stream.Read(position) && ok;
    }
    if (syncRotation) {
        ok = stream.Read(rotation) && ok;
    }
    if (!ok) {
        return;
    }
    targetPosition_ = position;
    targetRotation_ = rotation;
    if (!hasTarget_) {
        // The first record places the copy; later ones are eased toward.
        if (syncPosition) {
            t.SetPosition(position);
        }
        if (syncRotation) {
            t.SetRotation(rotation);
        }
    }
    hasTarget_ = true;
}

void NetworkTransformSync::Update() {
    if (!hasTarget_ || IsMine()) {
        return;
    }
    // At smoothing 10, a 0.02 s frame covers 0.2 of the gap. A 0.15 s frame gives 1.5, and the
    // clamp stops it from overshooting the target.
    const float step = std::clamp(world().clock().deltaTime() * smoothing, 0.0f, 1.0f);
    Transform& t = transform();
    if (syncPosition) {
        t.SetPosition(Vector3::Lerp(t.position(), targetPosition_, step));
    }
    if (syncRotation) {
        t.SetRotation(Quaternion::Slerp(t.rotation(), targetRotation_, step));
    }
}

}  // namespace sk
