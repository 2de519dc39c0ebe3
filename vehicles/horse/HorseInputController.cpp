#include "vehicles/horse/HorseInputController.h"

#include "match/controller/GameController.h"
#include "platform/base/Mathf.h"
#include "platform/engine/Input.h"
#include "platform/engine/MessageTable.h"

namespace sk {

HorseController* HorseInputController::LocalPlayersHorse() {
    const GameController* controller = GameController::Get();
    const CharacterMotor* ours = controller != nullptr ? controller->OurPlayer.Get() : nullptr;
    if (ours == nullptr)
        return nullptr;
    // The seat our character sits on is a child of its vehicle.
    for (Transform* t = ours->transform().parent(); t != nullptr; t = t->parent()) {
        if (Vehicle* vehicle = t->gameObject().GetComponent<Vehicle>())
            return dynamic_cast<HorseController*>(vehicle);
    }
    return nullptr;
}

void HorseInputController::DeclareMessages(MessageTable& t) {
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
    myHorse = LocalPlayersHorse();
}

void HorseInputController::Update() {
    HorseController* horse = myHorse.Get();
    if (horse == nullptr)
        return;
    if (!*GameController::isMobile) {
        // A key takes over while held; let go, the buttons' values are back.
        accel = Input::GetAxisRaw("Vertical") != 0.0f ? Input::GetAxis("Vertical") : buttonAccel_;
        steer =
            Input::GetAxisRaw("Horizontal") != 0.0f ? Input::GetAxis("Horizontal") : buttonSteer_;
    }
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
