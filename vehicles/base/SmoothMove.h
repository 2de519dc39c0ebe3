#pragma once

#include <cstddef>
#include <vector>

#include "platform/base/Quaternion.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/roomclient/NetworkView.h"

namespace sk {

// Moves a copy of a vehicle that this client does not own along the poses
// its owner streams, shown kDelay seconds in the past so that there are
// nearly always two snapshots to blend between.
class SmoothMove : public MonoBehaviour {
public:
    static constexpr double kDelay = 0.2;
    // Whatever the stream rate, a copy never keeps more than this.
    static constexpr std::size_t kMaxSnapshots = 32;

    // One received pose, stamped with the shared clock at reception.
    struct BufferRecord {
        Vector3 pos;
        Quaternion rot;
        double time = 0;
    };

    // Oldest first. After each insertion it keeps the last snapshot before
    // the render time and every later one: at ten a second that is at most
    // 4; at higher rates more, so that the snapshots reach back past the
    // delay (four at twenty a second would not, and the copy would jump from
    // snapshot to snapshot instead of gliding).
    std::vector<BufferRecord> snapshots;
    Handle<NetworkView> view;
    int count = 0;

    void AddSnapshot(Vector3 position, Quaternion rotation);
    // Places the object at the render time (copies that are not the owner).
    void Interpolate();

    void OnEnable() override;
    void Update() override;
};

}  // namespace sk
