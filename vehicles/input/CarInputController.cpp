/*
 * Gathers the driver's inputs from button messages, held keys and the turret stick, and passes
 * them to the car the local player sits in. The throttle, brake and steering handlers write the
 * panel's own fields, and the per-frame update copies those into the car, so a press takes effect
 * with the next update. Horn, headlights and gun skip the fields and act on the attached car at
 * once. That car is a handle that can be empty, as on foot, so it is tested before use.
 */
#include "vehicles/input/CarInputController.h"

#include "match/controller/GameController.h"
#include "platform/engine/Input.h"
#include "platform/media/Camera.h"
#include "platform/roomclient/NetworkView.h"
#include "vehicles/camera/CarCamera.h"
#include "vehicles/input/VehicleInput.h"

namespace sk {

namespace {

void Show(const Handle<GameObject>& object, bool visible) {
    if (GameObject* o = object.Get())
        o->SetActive(visible);
}

}  // namespace

CarController* CarInputController::LocalPlayersCar() {
    return VehicleInput::LocalPlayers<CarController>();
}

void CarInputController::DeclareMessages(MessageTable& t) {
    t.Add("OnAccelDown", &CarInputController::OnAccelDown);
    t.Add("OnAccelUp", &CarInputController::OnAccelUp);
    t.Add("OnBrakeDown", &CarInputController::OnBrakeDown);
    t.Add("OnBrakeUp", &CarInputController::OnBrakeUp);
    t.Add("OnLeftDown", &CarInputController::OnLeftDown);
    t.Add("OnLeftUp", &CarInputController::OnLeftUp);
    t.Add("OnRightDown", &CarInputController::OnRightDown);
    t.Add("OnRightUp", &CarInputController::OnRightUp);
    t.Add("OnHornDown", &CarInputController::OnHornDown);
    t.Add("OnHornUp", &CarInputController::OnHornUp);
    t.Add("OnHeadlightsToggle", &CarInputController::OnHeadlightsToggle);
    t.Add("ShootBtnDown", &CarInputController::ShootBtnDown);
    t.Add("ShootBtnUp", &CarInputController::ShootBtnUp);
}

// ------------------------------------------------------------------ lifecycle

Routine CarInputController::StartRoutine() {
    // The subscription goes with the panel.
    GameController::MatchTimeEnded.Subscribe(*this, [this] { OnMatchEnded(); });
    // The panel may start before the player is seated, so this looks again each frame until a car
    // is found.
    while (LocalPlayersCar() == nullptr)
        co_await NextFrame{};
    AttachCar();
}

// The start routine attaches just once, so a panel shown again picks up its car here. On foot the
// handle becomes empty and the buttons stay as they were.
void CarInputController::OnEnable() {
    if (GameController::Get() != nullptr && GameController::Get()->OurPlayer)
        AttachCar();
}

void CarInputController::OnDisable() {
    ReleaseAllInput();
}

void CarInputController::AttachCar() {
    currentCar = LocalPlayersCar();
    ShowButtons();
}

void CarInputController::ShowButtons() {
    const CarController* car = currentCar.Get();
    if (car == nullptr)
        return;
    Show(shootBtn, car->HasGun());
    Show(hornBtn, car->hasHorn && car->hornAudioSource);
    Show(turretJoystick, car->isTank);
}

void CarInputController::Update() {
    CarController* car = currentCar.Get();
    if (car == nullptr)
        return;
    const bool phone = *GameController::isMobile;
    if (car->IsAlive() && !phone)
        ReadKeyboard();
    if (car->IsAlive()) {
        // The stick goes straight to the tank, apart from the values that HandOver copies.
        if (car->isTank)
            car->turretInput = turretStick;
        const Camera* main = Camera::main();
        if (CarCamera* chase = main != nullptr ? main->GetComponent<CarCamera>() : nullptr) {
            if (phone || !Input::GetKey(KeyCode::LeftControl))
                chase->LookForward();
            else
                chase->LookBack();
        }
    }
    // Worked out after the keyboard is read, which may change both values. Even a slight throttle
    // or brake frees the hand brake.
    ebrake = (accel != 0.0f || brake != 0.0f) ? 0.0f : kIdleHandBrake;
    HandOver(*car);
}

void CarInputController::ReadKeyboard() {
    // Keys take over while held; let go, the buttons' values are back.
    if (Input::GetAxisRaw("Vertical") != 0.0f) {
        // The raw axis tells whether a key is held, the smoothed one how far: -0.4 gives no
        // throttle and a brake of 0.4.
        const float v = Input::GetAxis("Vertical");
        accel = v >= 0.0f ? v : 0.0f;
        brake = v <= 0.0f ? -v : 0.0f;
    } else {
        accel = buttonAccel_;
        brake = buttonBrake_;
    }
    steer = VehicleInput::HeldAxis("Horizontal", buttonSteer_);
    boost = Input::GetKey(KeyCode::LeftShift) ? 1.0f : 0.0f;
    if (Input::GetKeyDown(KeyCode::H))
        OnHornDown();
    if (Input::GetKeyUp(KeyCode::H))
        OnHornUp();
    if (Input::GetKeyDown(KeyCode::L) || Input::GetKeyDown(KeyCode::F))
        OnHeadlightsToggle();
}

void CarInputController::HandOver(CarController& car) {
    car.accel = accel;
    car.steer = steer;
    car.brake = brake;
    car.ebrake = ebrake;
    car.boost = boost;
}

void CarInputController::ReleaseAllInput() {
    // The hand-over must come before the clearing: a car at full throttle keeps 1 while the panel
    // drops to 0. The turret is the exception and is zeroed on the tank itself.
    if (CarController* car = currentCar.Get()) {
        HandOver(*car);
        if (car->isTank)
            car->turretInput = Vector2::zero;
    }
    accel = brake = steer = boost = 0.0f;
    buttonAccel_ = buttonBrake_ = buttonSteer_ = 0.0f;
    turretStick = Vector2::zero;
    // Sent even if the horn is silent; it needs the car handle, which stays set here.
    OnHornUp();
}

// ------------------------------------------------------------------ buttons

void CarInputController::OnHornDown() {
    // Sent to all clients, so the horn sounds on every copy of the car and not just the driver's.
    if (CarController* car = currentCar.Get(); car != nullptr && car->networkView() != nullptr)
        car->networkView()->RPC("SetHornRPC", RpcTarget::All, true);
}

void CarInputController::OnHornUp() {
    if (CarController* car = currentCar.Get(); car != nullptr && car->networkView() != nullptr)
        car->networkView()->RPC("SetHornRPC", RpcTarget::All, false);
}

void CarInputController::OnHeadlightsToggle() {
    if (CarController* car = currentCar.Get(); car != nullptr && car->networkView() != nullptr)
        car->networkView()->RPC("ToggleHeadlightsRPC", RpcTarget::All);
}

void CarInputController::ShootBtnDown() {
    if (CarController* car = currentCar.Get())
        car->StartShooting(0.0f);
}

void CarInputController::ShootBtnUp() {
    if (CarController* car = currentCar.Get())
        car->StopShooting();
}

}  // namespace sk
