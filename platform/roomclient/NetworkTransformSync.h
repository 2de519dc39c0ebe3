#pragma once

#include "platform/base/Quaternion.h"
#include "platform/base/Vector3.h"
#include "platform/roomclient/NetworkBehaviour.h"

namespace sk {

// Smoothed position synchronisation: the owner streams its position and
// rotation; every other copy moves toward the last values received by the
// fraction (frame time x smoothing) of the remaining gap each frame.
class NetworkTransformSync : public NetworkBehaviour {
public:
    float smoothing = 10.0f;
    bool syncPosition = true;
    bool syncRotation = true;

    void OnSerializeView(ViewStream& stream, const RpcInfo& info) override;
    void Update() override;

    bool hasTarget() const { return hasTarget_; }
    const Vector3& targetPosition() const { return targetPosition_; }
    const Quaternion& targetRotation() const { return targetRotation_; }

private:
    bool hasTarget_ = false;
    Vector3 targetPosition_;
    Quaternion targetRotation_ = Quaternion::identity;
};

}  // namespace sk
