#pragma once

#include "character/cameras/BaseCamera.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Transform.h"

namespace sk {

// The helicopter's camera, on the main camera beside the others: it rides on
// the helicopter's camera pivot, so it turns and climbs with it.
class HeliCamera : public BaseCamera {
public:
    Handle<Transform> Target;

    // Off, and off the pivot: a wreck that is removed later does not take the
    // main camera with it.
    void Disable() override;
    // The main camera goes under `pivot`, at its place and turned as it is.
    void FollowPivot(Transform* pivot);
};

}  // namespace sk
