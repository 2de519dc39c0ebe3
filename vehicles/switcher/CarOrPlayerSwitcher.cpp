/*
 * Moves the local player between the views on foot, in a vehicle and after death, keeping cameras,
 * controls and seat in step. Awake collects the cameras and listens for forced exits; StartRoutine
 * waits for our player and then listens for its death. Boarding asks the seat first and changes
 * the view only if it agrees, while leaving by force or by death runs through SwitchToPlayer.
 * currentCamera holds the on-foot or vehicle camera last chosen; the killer camera is never
 * recorded there.
 */
#include "vehicles/switcher/CarOrPlayerSwitcher.h"

#include "character/input/GameInputController.h"
#include "character/motor/CharacterMotor.h"
#include "character/seats/CharacterSeat.h"
#include "hud/window/GameWindow.h"
#include "match/controller/GameController.h"
#include "platform/engine/GameObject.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/roomclient/RoomClient.h"
#include "vehicles/base/Vehicle.h"
#include "vehicles/helicopter/HelicopterController.h"
#include "vehicles/plane/PlaneController.h"

namespace sk {

WorldStatic<Handle<CarOrPlayerSwitcher>> CarOrPlayerSwitcher::instance;

// Null until the match controller exists and holds our player, so callers have to check the
// result.
CharacterMotor* CarOrPlayerSwitcher::OurPlayer() const {
    const GameController* controller = GameController::Get();
    return controller != nullptr ? controller->OurPlayer.Get() : nullptr;
}

void CarOrPlayerSwitcher::Awake() {
    instance = this;
    // On the main camera: this object when it is that camera.
    const GameObject* main =
        CompareTag("MainCamera") ? &gameObject() : GameObject::FindWithTag("MainCamera");
    if (main != nullptr) {
        // Here and below only empty handles are filled, so a camera that was already assigned is
        // kept.
        if (!fpsCamera)
            fpsCamera = main->GetComponent<FPSCamera>();
        if (!tpsCamera)
            tpsCamera = main->GetComponent<TPSCamera>();
        if (!carCamera)
            carCamera = main->GetComponent<CarCamera>();
        if (!killerCamera)
            killerCamera = main->GetComponent<KillerCamera>();
        if (!heliCamera)
            heliCamera = main->GetComponent<HeliCamera>();
        if (!horseCamera)
            horseCamera = main->GetComponent<HorseCamera>();
    }
    // Only recorded here; StartRoutine enables it once our player exists.
    currentCamera = fpsCamera.Get();
    // A wreck, or another player who won the race for the seat, puts our
    // driver out.
    Vehicle::LocalDriverMustLeave.Subscribe(*this,
                                            [this](Vehicle* v) { OnLocalDriverMustLeave(v); });
}

Routine CarOrPlayerSwitcher::StartRoutine() {
    // The player may appear well after this object, and both the crash subscription and the weapon
    // lookup need it.
    while (OurPlayer() == nullptr)
        co_await NextFrame{};
    CharacterMotor& ours = *OurPlayer();
    ours.PlayerCrashed.Subscribe(*this, [this](CharacterMotor* dead) { OnPlayerCrashed(dead); });
    // The character's own follow settings until a drawn weapon hands its own.
    const BaseWeaponScript* weapon =
        ours.playerWeaponManager ? ours.playerWeaponManager->CurrentWeapon() : nullptr;
    SetThirdPersonSettings(TPSCamSettingsList::ForWeapon(
        ours.gameObject(), weapon != nullptr ? &weapon->gameObject() : nullptr));
    co_await NextFrame{};
    // The handle is read after the waits, not before them, so a view chosen in the meantime is the
    // one enabled.
    if (BaseCamera* camera = currentCamera.Get())
        camera->Enable();
}

void CarOrPlayerSwitcher::OnDestroy() {
    // A newer switcher may already have put itself into instance, and destroying the older one
    // must not clear that.
    if (Get() == this)
        instance = nullptr;
}

CharacterSeat* CarOrPlayerSwitcher::OurSeat() const {
    CharacterMotor* ours = OurPlayer();
    return ours != nullptr ? ours->GetComponent<CharacterSeat>() : nullptr;
}

// The vehicle our player sits in, or null on foot. The seat's myCar alone does not prove that we
// are seated, since SwitchToVehicle reads it before boarding; hence the isInCar test comes first.
Vehicle* CarOrPlayerSwitcher::SeatedVehicle() const {
    const CharacterMotor* ours = OurPlayer();
    if (ours == nullptr || !ours->isInCar)
        return nullptr;
    // The view id our character carries is tried first. If it is not positive, or finds no view
    // with a Vehicle on it, the seat's own myCar is the fallback.
    if (ours->mySittingCarViewId > 0) {
        if (NetworkView* view = world().Service<RoomClient>().FindView(ours->mySittingCarViewId))
            if (Vehicle* vehicle = view->GetComponent<Vehicle>())
                return vehicle;
    }
    const CharacterSeat* seat = OurSeat();
    return seat != nullptr ? seat->myCar.Get() : nullptr;
}

void CarOrPlayerSwitcher::SetHeadVisible(bool visible) {
    if (GameInputController* input = GameInputController::Get())
        input->SetHeadVisible(visible);
}

// ------------------------------------------------------------------ getting in and out

void CarOrPlayerSwitcher::SwitchToVehicle() {
    // On foot, myCar is the vehicle to board. Without one, or when already seated, nothing
    // changes, so a repeated press does no harm.
    CharacterMotor* ours = OurPlayer();
    CharacterSeat* seat = OurSeat();
    Vehicle* vehicle = seat != nullptr ? seat->myCar.Get() : nullptr;
    if (ours == nullptr || vehicle == nullptr || ours->isInCar)
        return;
    const VehicleType kind = vehicle->vehicleType;
    // The seat may have been taken since the button showed: then we stay on
    // foot with the view we had.
    if (!seat->EnterCar(*vehicle))
        return;
    if (FPSCamera* fps = fpsCamera.Get())
        fps->Disable();
    if (TPSCamera* tps = tpsCamera.Get())
        tps->Disable();
    // Clears any vehicle camera still on, so that just the one picked by the switch below is
    // enabled.
    DisableVehicleCameras();
    switch (kind) {
        case VehicleType::Car:
        case VehicleType::Moto:
            if (CarCamera* chase = carCamera.Get()) {
                chase->Enable();
                chase->SetTarget(&vehicle->transform());
                currentCamera = chase;
                // Seen from behind the car, our driver has a head.
                SetHeadVisible(true);
            }
            break;
        case VehicleType::Heli:
            if (HeliCamera* heli = heliCamera.Get()) {
                heli->Enable();
                // Without a HelicopterController, or with one that has no pivot, the camera
                // follows the vehicle's own transform.
                const auto* copter = dynamic_cast<HelicopterController*>(vehicle);
                Transform* pivot = copter != nullptr ? copter->GetCameraPivot() : nullptr;
                heli->FollowPivot(pivot != nullptr ? pivot : &vehicle->transform());
                currentCamera = heli;
                SetHeadVisible(true);
            }
            break;
        case VehicleType::Plane:
            // The pilot of a plane gets the car's chase camera with the
            // plane's settings.
            if (CarCamera* chase = carCamera.Get()) {
                chase->Enable();
                chase->SetTarget(&vehicle->transform());
                // vehicleType and the class are separate facts, so the cast is checked; if it
                // fails, the chase camera keeps the settings it had.
                if (const auto* plane = dynamic_cast<PlaneController*>(vehicle))
                    chase->camParams = plane->camFollowSettings;
                currentCamera = chase;
                SetHeadVisible(true);
            }
            break;
        case VehicleType::Horse:
            if (HorseCamera* horse = horseCamera.Get()) {
                horse->Enable();
                horse->SetTarget(&vehicle->transform());
                currentCamera = horse;
                SetHeadVisible(true);
            }
            break;
    }
    // The on-foot controls hide and hear no more lifts: a finger held on the
    // stick, the look area or the shoot button must not walk, turn or fire
    // us on getting out.
    if (GameInputController* input = GameInputController::Get())
        input->ReleaseAllInput();
    // Shooting that began on foot is ended explicitly, so it does not run on in the seat.
    if (ours->isNowShooting)
        ours->StopShooting();
    if (GameWindow* window = GameWindow::Get()) {
        window->SetCrosshairVisible(false);
        // Seated, the zone around the vehicle offers nothing more.
        window->SetGetInCarButtonVisible(false);
        // Comes after EnterCar has succeeded, because a panel such as PlaneInputController looks
        // up the vehicle our player sits in as it is enabled, and would find none before that.
        window->ShowVehicleControls(kind);
    }
}

// Takes our player out of the seat and back to the first-person view, whichever view was used
// before boarding. When we are not seated it returns at once, so the forced exits may call it
// freely.
void CarOrPlayerSwitcher::SwitchToPlayer() {
    CharacterSeat* seat = OurSeat();
    // Looked up before LeaveCar, since SeatedVehicle gives a vehicle only while our player is
    // marked as in a car.
    Vehicle* vehicle = SeatedVehicle();
    if (seat == nullptr || vehicle == nullptr)
        return;
    seat->LeaveCar(*vehicle);
    if (FPSCamera* fps = fpsCamera.Get()) {
        fps->Enable();
        currentCamera = fps;
        SetHeadVisible(false);
    }
    if (TPSCamera* tps = tpsCamera.Get())
        tps->Disable();
    DisableVehicleCameras();
    if (GameWindow* window = GameWindow::Get())
        window->ShowOnFootControls();
}

// These three cover all vehicle kinds handled in SwitchToVehicle, as cars, motorbikes and planes
// share the chase camera.
void CarOrPlayerSwitcher::DisableVehicleCameras() {
    if (CarCamera* chase = carCamera.Get())
        chase->Disable();
    if (HeliCamera* heli = heliCamera.Get())
        heli->Disable();
    if (HorseCamera* horse = horseCamera.Get())
        horse->Disable();
}

void CarOrPlayerSwitcher::OnLocalDriverMustLeave(Vehicle* vehicle) {
    // The event names a vehicle, and only the one we sit in concerns us; any other leaves our view
    // alone. The null test matters because SeatedVehicle is also null on foot, and the two would
    // compare equal.
    if (vehicle != nullptr && SeatedVehicle() == vehicle)
        SwitchToPlayer();
}

// ------------------------------------------------------------------ views

void CarOrPlayerSwitcher::ShowKillerCamera(Transform* killer) {
    // All other views go off first, yet currentCamera is left as it was, so IsCurrentCamera keeps
    // answering for the view we died in.
    if (FPSCamera* fps = fpsCamera.Get())
        fps->Disable();
    if (TPSCamera* tps = tpsCamera.Get())
        tps->Disable();
    DisableVehicleCameras();
    if (KillerCamera* camera = killerCamera.Get()) {
        camera->SetTarget(killer);
        camera->Enable();
    }
}

void CarOrPlayerSwitcher::RespawnPlayer() {
    if (CharacterMotor* ours = OurPlayer())
        ours->Respawn();
    KillerCamera* killer = killerCamera.Get();
    // The view is reset only if the killer camera is really showing; otherwise the player respawns
    // with the present camera untouched.
    if (killer != nullptr && killer->isActiveAndEnabled()) {
        killer->Disable();
        if (FPSCamera* fps = fpsCamera.Get()) {
            fps->Enable();
            currentCamera = fps;
            // Whatever view we died in, our head is out of the first person's.
            if (GameInputController* input = GameInputController::Get())
                input->SetHeadVisible(false);
        }
    }
}

void CarOrPlayerSwitcher::OnPlayerCrashed(CharacterMotor* character) {
    // Dying in a seat takes us out first; the killer camera follows.
    if (character != nullptr && character->isInCar)
        SwitchToPlayer();
    // A dead player looks through no scope.
    if (GameWindow* window = GameWindow::Get())
        window->SetSniperScopeVisible(false);
}

// First-person sniper view. The scope overlay follows the state the camera reports after the call
// instead of assuming that the mode was entered.
void CarOrPlayerSwitcher::SwitchCameraToSniperMode() {
    FPSCamera* fps = fpsCamera.Get();
    if (fps == nullptr)
        return;
    fps->EnterSniperMode();
    if (GameWindow* window = GameWindow::Get())
        window->SetSniperScopeVisible(fps->isInSniperMode);
}

void CarOrPlayerSwitcher::ToggleThirdPersonMode() {
    if (TPSCamera* tps = tpsCamera.Get())
        tps->ToggleCamMode();
}

// The third-person counterpart of SwitchCameraToSniperMode; it leaves the window's scope overlay
// alone.
void CarOrPlayerSwitcher::ToggleSniperMode() {
    if (TPSCamera* tps = tpsCamera.Get())
        tps->ToggleSniperMode();
}

void CarOrPlayerSwitcher::SetThirdPersonSettings(const std::vector<TPSCamSettings>& list) {
    if (TPSCamera* tps = tpsCamera.Get())
        tps->SetCamSettings(list);
}

bool CarOrPlayerSwitcher::IsCurrentCamera(const BaseCamera* camera) const {
    // Null is never the current camera. Without the first test, a null argument would match an
    // empty currentCamera.
    return camera != nullptr && currentCamera.Get() == camera;
}

}  // namespace sk
