// The character's state stream: the owner writes its pose at the stream
// rate, every other copy buffers the records and shows them
// StateBuffer::kDelay seconds behind the shared clock.
#include <cmath>

#include "character/animation/CharacterAnimation.h"
#include "character/motor/CharacterMotor.h"
#include "platform/base/Mathf.h"
#include "platform/roomclient/RoomClient.h"

namespace sk {

namespace {

// Seconds between two warnings about bad records from one copy's owner.
constexpr double kBadStateWarningInterval = 1.0;
// Input from the stream drives the copy's animation; a little slack for rounding.
constexpr float kMaxInput = 1.001f;

// True when none of the three coordinates is NaN or infinite.
bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Bounds the size of a coordinate as well as its finiteness, since a finite but huge value such as
// 1e9 would still throw the copy far off the map.
bool OnAnyMap(Vector3 v) {
    return Finite(v) && std::fabs(v.x) <= CharacterMotor::kMaxCoordinate &&
           std::fabs(v.y) <= CharacterMotor::kMaxCoordinate &&
           std::fabs(v.z) <= CharacterMotor::kMaxCoordinate;
}

}  // namespace

// Both directions share this method, so the order and types written here are the record's format:
// position, yaw, input, spine pitch. ReadState takes them in the same order, and a change on one
// side needs the same change on the other.
void CharacterMotor::OnSerializeView(ViewStream& stream, const RpcInfo& info) {
    (void)info;
    if (stream.IsWriting()) {
        stream.Write(transform().position());
        stream.Write(transform().eulerAngles().y);
        stream.Write(moveNormalDir);
        const CharacterAnimation* animation = Animation();
        const Transform* top = animation != nullptr ? animation->topBody.Get() : nullptr;
        // Without a top body a zero still fills the slot, because readers drop a record that lacks
        // its fourth value.
        stream.Write(top != nullptr ? top->eulerAngles().x : 0.0f);
        return;
    }
    ReadState(stream);
}

void CharacterMotor::ReadState(ViewStream& stream) {
    const auto position = stream.Read<Vector3>();
    const auto yaw = stream.Read<float>();
    const auto input = stream.Read<Vector2>();
    const auto spine = stream.Read<float>();
    if (!position || !yaw || !input || !spine) {
        WarnBadState("a record of the wrong shape");
        return;
    }
    // The finite tests on the input are not redundant: a NaN compares false with kMaxInput and
    // would pass the limit alone.
    if (!OnAnyMap(*position) || !std::isfinite(*yaw) || !std::isfinite(*spine) ||
        !std::isfinite(input->x) || !std::isfinite(input->y) || std::fabs(input->x) > kMaxInput ||
        std::fabs(input->y) > kMaxInput) {
        WarnBadState("a record with values out of range");
        return;
    }
    // The input takes effect at once, while the pose waits in the buffer for its render time.
    moveNormalDir = *input;
    lastReceivedPosition = *position;
    lastReceivedYaw = *yaw;
    lastReceivedSpineAngle = *spine;
    BufferRecord record;
    record.pos = *position;
    // Stamped on reception with the clock Interpolate reads, so render time and record times are
    // comparable.
    record.time = world().Service<RoomClient>().ServerTime();
    record.spineAngle = *spine;
    record.eulerY = *yaw;
    stateBuffer.Add(record);
}

void CharacterMotor::WarnBadState(const char* what) {
    const double now = world().Service<RoomClient>().ServerTime();
    // Warnings inside the interval are swallowed whatever their reason: after one at 5.0 s,
    // another at 5.5 s is silent and one at 6.0 s is logged.
    if (now - lastBadStateWarning_ < kBadStateWarningInterval)
        return;
    lastBadStateWarning_ = now;
    world().log().Warning("State stream of character " + std::to_string(GetViewId()) + ": " + what +
                          " dropped");
}

void CharacterMotor::LateUpdate() {
    if (isRemoteCopy && !isInCar)
        Interpolate();
    // Runs after the interpolation so that the shadow is cast from this frame's position.
    UpdateBlobShadow();
}

void CharacterMotor::Interpolate() {
    const double renderTime = world().Service<RoomClient>().ServerTime() - StateBuffer::kDelay;
    const std::optional<StateBuffer::Pose> pose = stateBuffer.At(renderTime);
    if (!pose)
        return;
    Transform& body = transform();
    body.SetPosition(pose->position);
    const Vector3 euler = body.eulerAngles();
    if (pose->fromYaw == pose->toYaw || pose->t >= 1.0f) {
        body.SetRotation(Quaternion::Euler(euler.x, pose->toYaw, euler.z));
    } else {
        // Turns between two rotations instead of averaging the yaw numbers: halfway from 350 to 10
        // degrees, a plain mean would face 180.
        body.SetRotation(Quaternion::Slerp(Quaternion::Euler(euler.x, pose->fromYaw, euler.z),
                                           Quaternion::Euler(euler.x, pose->toYaw, euler.z),
                                           pose->t));
    }
    spineAngle = pose->spineAngle;
    if (CharacterAnimation* animation = Animation())
        animation->SetSpinePitch(spineAngle);
}

}  // namespace sk
