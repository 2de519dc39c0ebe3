#include "vehicles/plane/PlaneInputController.h"

#include "match/controller/GameController.h"
#include "platform/engine/Input.h"
#include "platform/engine/MessageTable.h"

namespace sk {

PlaneController* PlaneInputController::LocalPlayersPlane() {
    const GameController* controller = GameController::Get();
    const CharacterMotor* ours = controller != nullptr ? controller->OurPlayer.Get() : nullptr;
    if (ours == nullptr)
        return nullptr;
    // The seat our character sits on is a child of its vehicle.
    for (Transform* t = ours->transform().parent(); t != nullptr; t = t->parent()) {
        if (Vehicle* vehicle = t->gameObject().GetComponent<Vehicle>())
            return dynamic_cast<PlaneController*>(vehicle);
    }
    return nullptr;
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
    // The keys take over the stick only while held.
    const Vector2 keys(Input::GetAxisRaw("Horizontal"), Input::GetAxisRaw("Vertical"));
    if (keys.x != 0.0f || keys.y != 0.0f) {
        plane.SetMoveInput(Vector2(Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")));
        keyboardStick_ = true;
    } else if (keyboardStick_) {
        plane.SetMoveInput(joystickDelta);
        keyboardStick_ = false;
    }
    if (Input::GetKeyDown(KeyCode::E) || Input::GetKeyDown(KeyCode::Space))
        OnEngineUpBtnDown();
    if (Input::GetKeyUp(KeyCode::E) || Input::GetKeyUp(KeyCode::Space))
        OnEngineUpBtnUp();
    if (Input::GetKeyDown(KeyCode::Q) || Input::GetKeyDown(KeyCode::C))
        OnEngineDownBtnDown();
    if (Input::GetKeyUp(KeyCode::Q) || Input::GetKeyUp(KeyCode::C))
        OnEngineDownBtnUp();
}

void PlaneInputController::SetMoveInput(Vector2 input) {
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
