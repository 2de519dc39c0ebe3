/*
 * Passes the panel's stick, its buttons and, off phones, the keyboard on to the helicopter that
 * was looked up when the panel was enabled. Stick and engine input end as stored values on that
 * helicopter, shots as calls to it. Each path checks the handle first, so input without a
 * helicopter goes nowhere.
 */
#include "vehicles/helicopter/HeliInputController.h"

#include "match/controller/GameController.h"
#include "platform/engine/MessageTable.h"

namespace sk {

HelicopterController* HeliInputController::LocalPlayersHeli() {
    return VehicleInput::LocalPlayers<HelicopterController>();
}

void HeliInputController::DeclareMessages(MessageTable& t) {
    t.Add("ShootBtnDown", &HeliInputController::ShootBtnDown);
    t.Add("ShootBtnUp", &HeliInputController::ShootBtnUp);
    t.Add("OnEngineUpBtnDown", &HeliInputController::OnEngineUpBtnDown);
    t.Add("OnEngineUpBtnUp", &HeliInputController::OnEngineUpBtnUp);
    t.Add("OnEngineDownBtnDown", &HeliInputController::OnEngineDownBtnDown);
    t.Add("OnEngineDownBtnUp", &HeliInputController::OnEngineDownBtnUp);
}

void HeliInputController::OnEnable() {
    // Looked up here and not in Update, so a change of helicopter shows at the next enabling.
    myHeli = LocalPlayersHeli();
    if (JoystickController* stick = myJoystick.Get())
        stick->SetListener(this);
    if (GameObject* button = shootBtn.Get())
        button->SetActive(myHeli && myHeli->HasGun());
}

void HeliInputController::Update() {
    HelicopterController* heli = myHeli.Get();
    if (heli != nullptr && !*GameController::isMobile)
        ReadKeyboard(*heli);
}

void HeliInputController::ReadKeyboard(HelicopterController& heli) {
    // No value means nothing is sent, and the helicopter keeps the stick input it had.
    if (const std::optional<Vector2> move = keys_.StickKeys(joystickDelta))
        heli.SetMoveInput(*move);
    VehicleInput::EngineKeys(*this);
}

void HeliInputController::SetMoveInput(Vector2 input) {
    // Kept even without a helicopter, because ReadKeyboard hands it to StickKeys.
    joystickDelta = input;
    if (HelicopterController* heli = myHeli.Get())
        heli->SetMoveInput(input);
}

void HeliInputController::SetEngine(float value) {
    if (HelicopterController* heli = myHeli.Get())
        heli->SetEngineInput(value);
}

void HeliInputController::ShootBtnDown() {
    if (HelicopterController* heli = myHeli.Get())
        heli->StartShooting(0.0f);
}

void HeliInputController::ShootBtnUp() {
    if (HelicopterController* heli = myHeli.Get())
        heli->StopShooting();
}

}  // namespace sk
