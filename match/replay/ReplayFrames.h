#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

#include "platform/base/Mathf.h"

namespace sk {

// Where a playback time falls among a list of samples: the first pair
// around it (or the first sample), and how far between them.
struct ReplayLookup {
    std::size_t a = 0;
    std::size_t b = 0;
    float k = 0.0f;  // unclamped share from a to b (0 for a pair of one time)
    float c = 0.0f;  // clamped to 0..1
};

template <class Frame>
ReplayLookup LookupFrames(const std::vector<Frame>& frames, float t) {
    ReplayLookup out;
    if (frames.empty())
        return out;
    for (std::size_t i = 0; i + 1 < frames.size(); ++i) {
        if (frames[i].time <= t && t <= frames[i + 1].time) {
            out.a = i;
            break;
        }
    }
    out.b = out.a + 1 < frames.size() ? out.a + 1 : out.a;
    const float span = frames[out.b].time - frames[out.a].time;
    const float k = (t - frames[out.a].time) / span;
    out.k = std::isfinite(k) ? k : 0.0f;
    out.c = Mathf::Clamp01(out.k);
    return out;
}

}  // namespace sk
