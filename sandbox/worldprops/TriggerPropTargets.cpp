#include "sandbox/worldprops/TriggerPropTargets.h"

#include "sandbox/worldprops/Door.h"
#include "sandbox/worldprops/ElevatorTrigger.h"
#include "sandbox/worldprops/TextureChangerTrigger.h"

namespace sk {

namespace {
WorldStatic<TriggerPropTargets> targets;
}  // namespace

TriggerPropTargets& TriggerPropTargets::Current() {
    return *targets;
}

void TriggerPropTargets::SetDoorTarget(Door& door) {
    door_ = &door;
}

void TriggerPropTargets::ClearDoorTarget(Door& door) {
    if (door_.Get() == &door)
        door_ = nullptr;
}

void TriggerPropTargets::SetElevatorTarget(ElevatorTrigger& lift) {
    elevator_ = &lift;
}

void TriggerPropTargets::ClearElevatorTarget(ElevatorTrigger& lift) {
    if (elevator_.Get() == &lift)
        elevator_ = nullptr;
}

void TriggerPropTargets::SetTextureChangerTarget(TextureChangerTrigger& changer) {
    textureChanger_ = &changer;
}

void TriggerPropTargets::ClearTextureChangerTarget(TextureChangerTrigger& changer) {
    if (textureChanger_.Get() == &changer)
        textureChanger_ = nullptr;
}

void TriggerPropTargets::ForgetAll() {
    door_ = nullptr;
    elevator_ = nullptr;
}

bool TriggerPropTargets::Interact() {
    if (Door* target = door()) {
        target->Toggle();
        return true;
    }
    if (ElevatorTrigger* target = elevator()) {
        target->Toggle();
        return true;
    }
    return false;
}

}  // namespace sk
