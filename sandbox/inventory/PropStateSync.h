#pragma once

#include <cstdint>

#include "platform/base/Quaternion.h"
#include "platform/base/Vector3.h"
#include "platform/roomclient/NetworkBehaviour.h"

namespace sk {

// A placed prop's state stream: the owner writes position, rotation and
// scale when they changed since the last record (and once more for every
// player who enters the room), so hundreds of resting props send nothing.
// The other copies ease toward the last record; a copy that its own player
// holds, or that simulates its own body for a moment, ignores the records.
class PropStateSync : public NetworkBehaviour {
public:
    // Movement below these is not sent (metres, degrees, scale).
    static constexpr float kPositionEpsilon = 0.001f;
    static constexpr float kAngleEpsilon = 0.05f;
    static constexpr float kScaleEpsilon = 0.0005f;
    // Records beyond this distance from the origin are not on any map.
    static constexpr float kMaxCoordinate = 10000.0f;
    // Scales a record may carry.
    static constexpr float kMinScale = 0.01f;
    static constexpr float kMaxScale = 100.0f;

    float smoothing = 12.0f;

    void OnSerializeView(ViewStream& stream, const RpcInfo& info) override;
    void Update() override;

    bool hasTarget() const { return hasTarget_; }
    const Vector3& targetPosition() const { return targetPosition_; }
    const Quaternion& targetRotation() const { return targetRotation_; }
    const Vector3& targetScale() const { return targetScale_; }

private:
    void Write(ViewStream& stream);
    void Read(ViewStream& stream);
    bool IgnoresRecords() const;

    bool written_ = false;
    std::uint32_t writtenGeneration_ = 0;
    Vector3 sentPosition_;
    Quaternion sentRotation_ = Quaternion::identity;
    Vector3 sentScale_;

    bool hasTarget_ = false;
    bool settled_ = false;
    Vector3 targetPosition_;
    Quaternion targetRotation_ = Quaternion::identity;
    Vector3 targetScale_ = Vector3(1, 1, 1);
};

}  // namespace sk
