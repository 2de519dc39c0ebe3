/*
 * Remembers, for each kind of prop, the one the player can act on, and keeps the window's buttons
 * in step with it. Props call the Set and Clear methods from their triggers; these go through
 * Remember and Forget, which change the slot and then the buttons. The interact methods read the
 * slots in a fixed order and let the first prop found act.
 */
#include "sandbox/worldprops/TriggerPropTargets.h"

#include "hud/window/GameWindow.h"
#include "sandbox/worldprops/AnimatedObjectTrigger.h"
#include "sandbox/worldprops/BombTrigger.h"
#include "sandbox/worldprops/CameraTrigger.h"
#include "sandbox/worldprops/Door.h"
#include "sandbox/worldprops/ElevatorTrigger.h"
#include "sandbox/worldprops/LampTrigger.h"
#include "sandbox/worldprops/TVTrigger.h"
#include "sandbox/worldprops/TextureChangerTrigger.h"

namespace sk {

namespace {

// One set for each world, so several worlds in a process do not share targets. Current() gives the
// set of the world that is current at the call.
WorldStatic<TriggerPropTargets> targets;

// Without a window the target is still remembered; just no buttons change.
void ShowButtons(TriggerPropKind kind, bool shown) {
    if (GameWindow* window = GameWindow::Get())
        window->ShowPropButtons(kind, shown);
}

// The latest prop entered wins. Walk into lamp A, then B, and the slot holds B; leaving A then
// changes nothing, while leaving B empties the slot. A is not restored, even if the player still
// stands in it, until it is set again.
template <class T>
void Remember(Handle<T>& slot, T& prop, TriggerPropKind kind) {
    slot = &prop;
    ShowButtons(kind, true);
}

// Only the remembered prop is forgotten; another one's leaving changes nothing.
template <class T>
void Forget(Handle<T>& slot, T& prop, TriggerPropKind kind) {
    if (slot.Get() != &prop)
        return;
    slot = nullptr;
    ShowButtons(kind, false);
}

}  // namespace

TriggerPropTargets& TriggerPropTargets::Current() {
    return *targets;
}

// The pairs below differ only in slot and kind. Both halves of a pair must name the same two, or
// clearing would leave the buttons showing.
void TriggerPropTargets::SetDoorTarget(Door& door) {
    Remember(door_, door, TriggerPropKind::Door);
}

void TriggerPropTargets::ClearDoorTarget(Door& door) {
    Forget(door_, door, TriggerPropKind::Door);
}

void TriggerPropTargets::SetAnimatedObjectTarget(AnimatedObjectTrigger& object) {
    Remember(animatedObject_, object, TriggerPropKind::AnimatedObject);
}

void TriggerPropTargets::ClearAnimatedObjectTarget(AnimatedObjectTrigger& object) {
    Forget(animatedObject_, object, TriggerPropKind::AnimatedObject);
}

void TriggerPropTargets::SetElevatorTarget(ElevatorTrigger& lift) {
    Remember(elevator_, lift, TriggerPropKind::Elevator);
}

void TriggerPropTargets::ClearElevatorTarget(ElevatorTrigger& lift) {
    Forget(elevator_, lift, TriggerPropKind::Elevator);
}

void TriggerPropTargets::SetTVTarget(TVTrigger& tv) {
    Remember(tv_, tv, TriggerPropKind::TV);
}

void TriggerPropTargets::ClearTVTarget(TVTrigger& tv) {
    Forget(tv_, tv, TriggerPropKind::TV);
}

void TriggerPropTargets::SetLampTarget(LampTrigger& lamp) {
    Remember(lamp_, lamp, TriggerPropKind::Lamp);
}

void TriggerPropTargets::ClearLampTarget(LampTrigger& lamp) {
    Forget(lamp_, lamp, TriggerPropKind::Lamp);
}

void TriggerPropTargets::SetBombTarget(BombTrigger& bomb) {
    Remember(bomb_, bomb, TriggerPropKind::Bomb);
}

void TriggerPropTargets::ClearBombTarget(BombTrigger& bomb) {
    Forget(bomb_, bomb, TriggerPropKind::Bomb);
}

void TriggerPropTargets::SetCameraTarget(CameraTrigger& camera) {
    Remember(camera_, camera, TriggerPropKind::Camera);
}

void TriggerPropTargets::ClearCameraTarget(CameraTrigger& camera) {
    Forget(camera_, camera, TriggerPropKind::Camera);
}

void TriggerPropTargets::SetTextureChangerTarget(TextureChangerTrigger& changer) {
    Remember(textureChanger_, changer, TriggerPropKind::TextureChanger);
}

void TriggerPropTargets::ClearTextureChangerTarget(TextureChangerTrigger& changer) {
    Forget(textureChanger_, changer, TriggerPropKind::TextureChanger);
}

// Empties the slots directly, so no button call is made from here. A prop left afterwards finds
// its slot empty, and Forget does nothing.
void TriggerPropTargets::ForgetAll() {
    door_ = nullptr;
    animatedObject_ = nullptr;
    elevator_ = nullptr;
    tv_ = nullptr;
    lamp_ = nullptr;
    bomb_ = nullptr;
    camera_ = nullptr;
}

// Only one prop acts per press: with a door and a lift both remembered, the door toggles and the
// lift stays put.
bool TriggerPropTargets::InteractBeforePiston() {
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
    return false;
}

bool TriggerPropTargets::Interact() {
    if (InteractBeforePiston())
        return true;
    // Counts as handled even when the television is off, though NextChannel then changes nothing.
    if (TVTrigger* target = tv()) {
        target->NextChannel();
        return true;
    }
    return false;
}

}  // namespace sk
