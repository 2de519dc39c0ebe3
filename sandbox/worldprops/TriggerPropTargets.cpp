#include "sandbox/worldprops/TriggerPropTargets.h"

#include "sandbox/worldprops/AnimatedObjectTrigger.h"
#include "sandbox/worldprops/BombTrigger.h"
#include "sandbox/worldprops/Door.h"
#include "sandbox/worldprops/ElevatorTrigger.h"
#include "sandbox/worldprops/LampTrigger.h"
#include "sandbox/worldprops/TVTrigger.h"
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

void TriggerPropTargets::SetAnimatedObjectTarget(AnimatedObjectTrigger& object) {
    animatedObject_ = &object;
}

void TriggerPropTargets::ClearAnimatedObjectTarget(AnimatedObjectTrigger& object) {
    if (animatedObject_.Get() == &object)
        animatedObject_ = nullptr;
}

void TriggerPropTargets::SetElevatorTarget(ElevatorTrigger& lift) {
    elevator_ = &lift;
}

void TriggerPropTargets::ClearElevatorTarget(ElevatorTrigger& lift) {
    if (elevator_.Get() == &lift)
        elevator_ = nullptr;
}

void TriggerPropTargets::SetTVTarget(TVTrigger& tv) {
    tv_ = &tv;
}

void TriggerPropTargets::ClearTVTarget(TVTrigger& tv) {
    if (tv_.Get() == &tv)
        tv_ = nullptr;
}

void TriggerPropTargets::SetLampTarget(LampTrigger& lamp) {
    lamp_ = &lamp;
}

void TriggerPropTargets::ClearLampTarget(LampTrigger& lamp) {
    if (lamp_.Get() == &lamp)
        lamp_ = nullptr;
    bomb_ = nullptr;
}

void TriggerPropTargets::SetBombTarget(BombTrigger& bomb) {
    bomb_ = &bomb;
}

void TriggerPropTargets::ClearBombTarget(BombTrigger& bomb) {
    if (bomb_.Get() == &bomb)
        bomb_ = nullptr;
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
    animatedObject_ = nullptr;
    elevator_ = nullptr;
    tv_ = nullptr;
    lamp_ = nullptr;
    bomb_ = nullptr;
}

bool TriggerPropTargets::Interact() {
    if (Door* target = door()) {
        target->Toggle();
        return true;
    }
    if (AnimatedObjectTrigger* target = animatedObject()) {
        target->Toggle();
        return true;
    }
    if (ElevatorTrigger* target = elevator()) {
        target->Toggle();
        return true;
    }
    if (TVTrigger* target = tv()) {
        target->NextChannel();
        return true;
    }
    return false;
}

}  // namespace sk
