#pragma once

#include <vector>

#include "match/replay/EntityFrame.h"
#include "match/replay/ReplayDummyController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

namespace sk {

// The recording of one character and, during playback, its dummy.
struct ReplayTrack {
    int viewId = 0;
    std::vector<EntityFrame> frames;
    Handle<GameObject> dummy;
    Handle<ReplayDummyController> dummyController;
};

}  // namespace sk
