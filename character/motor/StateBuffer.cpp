/*
 * Buffers received poses in order of arrival and works out the pose for a moment slightly in the
 * past. Add trims what playback has passed, and At finds the two records around the render time
 * and blends them, or snaps to a single one.
 */
#include "character/motor/StateBuffer.h"

#include "platform/base/Mathf.h"

namespace sk {

void StateBuffer::Add(const BufferRecord& record) {
    records_.push_back(record);
    const double renderTime = record.time - kDelay;
    std::size_t drop = 0;
    // The oldest is needed only while the next one is not yet before the
    // render time (which only moves on).
    while (records_.size() - drop > 1 &&
           (records_[drop + 1].time < renderTime || records_.size() - drop > kMaxRecords))
        ++drop;
    records_.erase(records_.begin(), records_.begin() + static_cast<std::ptrdiff_t>(drop));
}

StateBuffer::Pose StateBuffer::Snap(const BufferRecord& record) {
    Pose pose;
    pose.position = record.pos;
    pose.fromYaw = record.eulerY;
    pose.toYaw = record.eulerY;
    pose.t = 1.0f;
    pose.spineAngle = record.spineAngle;
    return pose;
}

std::optional<StateBuffer::Pose> StateBuffer::At(double renderTime) const {
    if (records_.empty())
        return std::nullopt;
    // A lone record is shown at once, even if newer than the render time.
    if (records_.size() == 1)
        return Snap(records_.front());
    // The last record strictly before the render time.
    std::size_t last = records_.size();
    for (std::size_t i = records_.size(); i-- > 0;) {
        if (records_[i].time < renderTime) {
            last = i;
            break;
        }
    }
    if (last == records_.size())
        return std::nullopt;
    // Playback has run past the newest record: hold it, without extrapolating.
    if (last + 1 == records_.size())
        return Snap(records_.back());
    const BufferRecord& from = records_[last];
    const BufferRecord& to = records_[last + 1];
    // The search guarantees from.time < renderTime <= to.time, so the divisor is above zero.
    const float t =
        Mathf::Clamp01(static_cast<float>((renderTime - from.time) / (to.time - from.time)));
    Pose pose;
    pose.position = Vector3::Lerp(from.pos, to.pos, t);
    pose.fromYaw = from.eulerY;
    pose.toYaw = to.eulerY;
    pose.t = t;
    pose.spineAngle = Mathf::Repeat(Mathf::LerpAngle(from.spineAngle, to.spineAngle, t), 360.0f);
    return pose;
}

}  // namespace sk
