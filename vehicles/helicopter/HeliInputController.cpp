#include "vehicles/helicopter/HeliInputController.h"

#include "match/controller/GameController.h"
#include "platform/engine/Input.h"
#include "platform/engine/MessageTable.h"

namespace sk {

HelicopterController* HeliInputController::LocalPlayersHeli() {
    const GameController* controller = GameController::Get();
    const CharacterMotor* ours = controller != nullptr ? controller->OurPlayer.Get() : nullptr;
    if (ours == nullptr)
        return nullptr;
    // The seat our character sits on is a child of its vehicle.
    for (Transform* t = ours->transform().parent(); t != nullptr; t = t->parent()) {
        if (Vehicle* vehicle = t->gameObject().GetComponent<Vehicle>())
            return dynamic_cast<HelicopterController*>(vehicle);
    }
    return nullptr;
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
    // The keys take over the stick only while held.
    const Vector2 keys(Input::GetAxisRaw("Horizontal"), Input::GetAxisRaw("Vertical"));
    if (keys.x != 0.0f || keys.y != 0.0f) {
        heli.SetMoveInput(Vector2(Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")));
        keyboardStick_ = true;
    } else if (keyboardStick_) {
        heli.SetMoveInput(joystickDelta);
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

void HeliInputController::SetMoveInput(Vector2 input) {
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
