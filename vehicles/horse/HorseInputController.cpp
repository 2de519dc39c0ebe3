/*
 * Carries the player's input to the horse found when the panel was enabled. Button handlers store
 * axis values, Update merges in the keys off phones and writes the clamped result to the horse
 * each frame, and the shoot handlers call the horse directly.
 */
#include "vehicles/horse/HorseInputController.h"

#include "match/controller/GameController.h"
#include "platform/base/Mathf.h"
#include "platform/engine/MessageTable.h"
#include "vehicles/input/VehicleInput.h"

namespace sk {

HorseController* HorseInputController::LocalPlayersHorse() {
    return VehicleInput::LocalPlayers<HorseController>();
}

void HorseInputController::DeclareMessages(MessageTable& t) {
    // These names are what the panel's bindings look up, so renaming a handler must leave the
    // string alone.
    t.Add("OnAccelDown", &HorseInputController::OnAccelDown);
    t.Add("OnAccelUp", &HorseInputController::OnAccelUp);
    t.Add("OnBrakeDown", &HorseInputController::OnBrakeDown);
    t.Add("OnBrakeUp", &HorseInputController::OnBrakeUp);
    t.Add("OnLeftDown", &HorseInputController::OnLeftDown);
    t.Add("OnLeftUp", &HorseInputController::OnLeftUp);
    t.Add("OnRightDown", &HorseInputController::OnRightDown);
    t.Add("OnRightUp", &HorseInputController::OnRightUp);
    t.Add("ShootBtnDown", &HorseInputController::ShootBtnDown);
    t.Add("ShootBtnUp", &HorseInputController::ShootBtnUp);
}

void HorseInputController::OnEnable() {
    // Looked up once per enabling, so a change of horse is noticed when the panel is next enabled.
    myHorse = LocalPlayersHorse();
}

void HorseInputController::Update() {
    HorseController* horse = myHorse.Get();
    if (horse == nullptr)
        return;
    // The result overwrites accel and steer each frame, which is why the buttons keep their own
    // values apart. On phones this is skipped and the handlers' writes to accel and steer stand.
    if (!*GameController::isMobile) {
        // A key takes over while held; let go, the buttons' values are back.
        accel = VehicleInput::HeldAxis("Vertical", buttonAccel_);
        steer = VehicleInput::HeldAxis("Horizontal", buttonSteer_);
    }
    // The fields are written directly, so the death test and the clamp of SetThrottle and SetSteer
    // are repeated here.
    if (!horse->isDead) {
        horse->throttleInput = Mathf::Clamp(accel, -1.0f, 1.0f);
        horse->steerInput = Mathf::Clamp(steer, -1.0f, 1.0f);
    }
}

void HorseInputController::ShootBtnDown() {
    if (HorseController* horse = myHorse.Get())
        horse->StartShooting(0.0f);
}

void HorseInputController::ShootBtnUp() {
    if (HorseController* horse = myHorse.Get())
        horse->StopShooting();
}

}  // namespace sk
