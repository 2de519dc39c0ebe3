#pragma once

#include "character/input/IJoystickListener.h"
#include "platform/base/Vector2.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Routine.h"
#include "vehicles/cars/CarController.h"
#include "vehicles/input/CarControlType.h"

namespace sk {

// The input panel of cars, motorbikes and tanks that the in-match window
// shows while the local player drives one: its buttons (bound by name), the
// keyboard on devices that are not phones and the turret stick become the
// car's driver inputs; it sends the horn and headlight calls, starts and
// stops the mounted gun and turns the chase camera forward or back.
//
// On a desktop the keyboard takes over an input only while one of its keys
// is held, so the on-screen buttons work there too.
class CarInputController : public MonoBehaviour, public IJoystickListener {
public:
    // The hand brake while neither throttle nor brake is held.
    static constexpr float kIdleHandBrake = 0.63181f;

    // ---- set on the panel ----
    Handle<GameObject> shootBtn;
    Handle<GameObject> hornBtn;
    Handle<GameObject> turretJoystick;
    CarControlType controlType = CarControlType::ClassicArrows;

    // ---- state ----
    Handle<CarController> currentCar;
    float accel = 0.0f;
    float brake = 0.0f;
    float steer = 0.0f;
    float ebrake = 0.0f;
    float boost = 0.0f;
    Vector2 turretStick;

    // The car the local player sits in, or nullptr (on foot, or in another
    // kind of vehicle).
    static CarController* LocalPlayersCar();

    // The button handlers by name, for the panel's bindings.
    static void DeclareMessages(MessageTable& t);

    Routine StartRoutine() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // ---- the panel's buttons ----
    void OnAccelDown() { accel = buttonAccel_ = 1.0f; }
    void OnAccelUp() { accel = buttonAccel_ = 0.0f; }
    void OnBrakeDown() { brake = buttonBrake_ = 1.0f; }
    void OnBrakeUp() { brake = buttonBrake_ = 0.0f; }
    void OnLeftDown() { steer = buttonSteer_ = -1.0f; }
    void OnLeftUp() { steer = buttonSteer_ = 0.0f; }
    void OnRightDown() { steer = buttonSteer_ = 1.0f; }
    void OnRightUp() { steer = buttonSteer_ = 0.0f; }
    void OnHornDown();
    void OnHornUp();
    void OnHeadlightsToggle();
    void ShootBtnDown();
    void ShootBtnUp();

    // ---- IJoystickListener: the turret stick ----
    void SetMoveInput(Vector2 input) override { turretStick = input; }

    // The car gets the inputs once more, then the panel's are cleared (the
    // hand brake keeps its value) and the horn stops.
    void ReleaseAllInput();
    void OnMatchEnded() { ReleaseAllInput(); }

private:
    void AttachCar();
    void ShowButtons();
    void ReadKeyboard();
    void HandOver(CarController& car);

    // What the buttons hold, kept apart from what the keyboard sets.
    float buttonAccel_ = 0.0f;
    float buttonBrake_ = 0.0f;
    float buttonSteer_ = 0.0f;
};

}  // namespace sk
