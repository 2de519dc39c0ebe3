/*
 * Adds rate times frame time to its own copy of the local Euler angles and writes that to the
 * transform, which is read back only in OnEnable and StartSpin.
 */
#include "vehicles/base/RotateObjest.h"

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace sk {

void RotateObjest::StartSpin() {
    SetEnabled(true);
    currentAngles = transform().localEulerAngles();
    anglesTaken = true;
}

void RotateObjest::StopSpin() {
    SetEnabled(false);
}

void RotateObjest::OnEnable() {
    currentAngles = transform().localEulerAngles();
    anglesTaken = true;
}

void RotateObjest::LateUpdate() {
    if (!anglesTaken)
        return;
    currentAngles = currentAngles + angles * Time::deltaTime();
    transform().SetLocalEulerAngles(currentAngles);
}

}  // namespace sk
