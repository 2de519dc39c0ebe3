#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/base/Vector3.h"

namespace sk {

// One record of a character's state stream as a remote copy received it.
struct BufferRecord {
    Vector3 pos;
    double time = 0;          // the receiving client's shared clock at reception
    float spineAngle = 0.0f;  // degrees
    float eulerY = 0.0f;      // body yaw, degrees
};

// The stream records of a remote copy, played back kDelay seconds behind the
// shared clock. It keeps every record the playback may still need: the last
// one before the render time and those after it. At ten records a second that
// is at most 4; at higher rates more, so that the records always reach back
// past the delay (four records at twenty a second would not, and the copy
// would never move).
class StateBuffer {
public:
    static constexpr double kDelay = 0.2;
    // Whatever the rate, a copy never keeps more than this.
    static constexpr std::size_t kMaxRecords = 32;

    // Where the copy stands at a render time: the position and the spine
    // pitch already interpolated, the body yaw as the two yaws to turn
    // between (equal when snapped) and the factor.
    struct Pose {
        Vector3 position;
        float fromYaw = 0.0f;
        float toYaw = 0.0f;
        float t = 1.0f;  // in [0, 1]
        float spineAngle = 0.0f;
    };

    // Appends a record (its time is the reception time) and drops the records
    // older than the last one before that time's render time.
    void Add(const BufferRecord& record);
    // The pose to show at `renderTime`; nullopt when the copy keeps its
    // placement (no record yet, or every record is newer than the render time).
    std::optional<Pose> At(double renderTime) const;

    std::size_t size() const { return records_.size(); }
    bool empty() const { return records_.empty(); }
    const std::vector<BufferRecord>& records() const { return records_; }
    void Clear() { records_.clear(); }

private:
    static Pose Snap(const BufferRecord& record);
    std::vector<BufferRecord> records_;
};

}  // namespace sk
