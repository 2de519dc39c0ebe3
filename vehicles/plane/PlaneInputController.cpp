/*
 * Passes the panel's stick, buttons and keys on to the plane held in myHeli. OnEnable picks that
 * plane once, and the handlers read the handle anew at each call, passing nothing on when it is
 * empty. A change of plane therefore reaches the panel only when it is enabled again.
 */
#include "vehicles/plane/PlaneInputController.h"

#include "match/controller/GameController.h"
#include "platform/engine/MessageTable.h"

namespace sk {

PlaneController* PlaneInputController::LocalPlayersPlane() {
    return VehicleInput::LocalPlayers<PlaneController>();
}

void PlaneInputController::DeclareMessages(MessageTable& t) {
    t.Add("ShootBtnDown", &PlaneInputController::ShootBtnDown);
    t.Add("ShootBtnUp", &PlaneInputController::ShootBtnUp);
    t.Add("OnEngineUpBtnDown", &PlaneInputController::OnEngineUpBtnDown);
    t.Add("OnEngineUpBtnUp", &PlaneInputController::OnEngineUpBtnUp);
    t.Add("OnEngineDownBtnDown", &PlaneInputController::OnEngineDownBtnDown);
    t.Add("OnEngineDownBtnUp", &PlaneInputController::OnEngineDownBtnUp);
}

void PlaneInputController::OnEnable() {
    myHeli = LocalPlayersPlane();
    if (JoystickController* stick = myJoystick.Get())
        stick->SetListener(this);
    if (GameObject* button = shootBtn.Get())
        button->SetActive(myHeli && myHeli->HasGun());
}

void PlaneInputController::Update() {
    PlaneController* plane = myHeli.Get();
    if (plane != nullptr && !*GameController::isMobile)
        ReadKeyboard(*plane);
}

void PlaneInputController::ReadKeyboard(PlaneController& plane) {
    // An empty result leaves the plane's moveInput alone, so idle keys do not overwrite what the
    // panel's stick last set.
    if (const std::optional<Vector2> move = keys_.StickKeys(joystickDelta))
        plane.SetMoveInput(*move);
    VehicleInput::EngineKeys(*this);
}

void PlaneInputController::SetMoveInput(Vector2 input) {
    // Stored even without a plane, because ReadKeyboard hands this value to StickKeys on later
    // frames.
    joystickDelta = input;
    if (PlaneController* plane = myHeli.Get())
        plane->SetMoveInput(input);
}

void PlaneInputController::SetEngine(float value) {
    if (PlaneController* plane = myHeli.Get())
        plane->SetEngineInput(value);
}

void PlaneInputController::ShootBtnDown() {
    if (PlaneController* plane = myHeli.Get())
        plane->StartShooting(0.0f);
}

void PlaneInputController::ShootBtnUp() {
    if (PlaneController* plane = myHeli.Get())
        plane->StopShooting();
}

}  // namespace sk
