/*
 * Plays received poses back late on the shared server clock. AddSnapshot stamps and stores a pose,
 * then trims the buffer; Update either empties it, when the view is ours, or has Interpolate place
 * the object. Poses outside the buffered times are held at the nearest end and not extrapolated.
 */
#include "vehicles/base/SmoothMove.h"

#include "platform/base/Mathf.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/roomclient/RoomClient.h"

namespace sk {

void SmoothMove::OnEnable() {
    if (!view)
        view = gameObject().GetComponentInParent<NetworkView>(true);
}

void SmoothMove::AddSnapshot(Vector3 position, Quaternion rotation) {
    const double now = world().Service<RoomClient>().ServerTime();
    snapshots.push_back({position, rotation, now});
    // Drop what the playback can no longer reach: everything before the last
    // snapshot older than the render time.
    const double renderTime = now - kDelay;
    // With now at 10.0 the render time is 9.8; of snapshots at 9.6, 9.7, 9.9 and 10.0 the one at
    // 9.7 becomes the first kept, since the blend still starts from it.
    std::size_t keepFrom = 0;
    for (std::size_t i = 0; i < snapshots.size(); ++i) {
        if (snapshots[i].time < renderTime)
            keepFrom = i;
    }
    // The cap wins over the reach: the oldest go even if playback could still use them.
    if (snapshots.size() - keepFrom > kMaxSnapshots)
        keepFrom = snapshots.size() - kMaxSnapshots;
    snapshots.erase(snapshots.begin(), snapshots.begin() + static_cast<std::ptrdiff_t>(keepFrom));
}

void SmoothMove::Update() {
    // Taken before the clear below, so it tells how many snapshots this frame found.
    count = static_cast<int>(snapshots.size());
    const NetworkView* v = view.Get();
    if (v != nullptr && v->IsMine()) {
        // Our own vehicle: a copy that hands it back later starts from the
        // new owner's snapshots, not from where it last followed it.
        snapshots.clear();
        return;
    }
    Interpolate();
}

void SmoothMove::Interpolate() {
    if (snapshots.empty())
        return;
    Transform& t = transform();
    if (snapshots.size() == 1) {
        t.SetPositionAndRotation(snapshots.front().pos, snapshots.front().rot);
        return;
    }
    const double renderTime = world().Service<RoomClient>().ServerTime() - kDelay;
    int last = -1;
    for (int i = 0; i < static_cast<int>(snapshots.size()); ++i) {
        if (snapshots[static_cast<std::size_t>(i)].time < renderTime)
            last = i;
    }
    // Playback has not reached the oldest snapshot yet, so the object waits there.
    if (last < 0) {
        t.SetPositionAndRotation(snapshots.front().pos, snapshots.front().rot);
        return;
    }
    // The stream has fallen behind the render time: hold the newest pose.
    if (last == static_cast<int>(snapshots.size()) - 1) {
        t.SetPositionAndRotation(snapshots.back().pos, snapshots.back().rot);
        return;
    }
    const BufferRecord& from = snapshots[static_cast<std::size_t>(last)];
    const BufferRecord& to = snapshots[static_cast<std::size_t>(last) + 1];
    // For snapshots at 9.7 and 9.9 and a render time of 9.8 the blend is 0.1 / 0.2, halfway.
    const double span = to.time - from.time;
    const float f =
        span > 0 ? Mathf::Clamp01(static_cast<float>((renderTime - from.time) / span)) : 1.0f;
    t.SetPositionAndRotation(Vector3::Lerp(from.pos, to.pos, f),
                             Quaternion::Lerp(from.rot, to.rot, f));
}

}  // namespace sk
