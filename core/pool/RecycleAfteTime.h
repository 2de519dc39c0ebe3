#pragma once

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Routine.h"

namespace sk {

// Gives its object back to the pool `time` seconds (scaled) after each spawn.
// The timer runs from every activation, so a reused copy waits again; giving
// the copy back early ends the wait.
class RecycleAfteTime : public MonoBehaviour {
public:
    float time = 2.0f;

    void OnEnable() override;

private:
    Routine RecycleLater();
};

}  // namespace sk
