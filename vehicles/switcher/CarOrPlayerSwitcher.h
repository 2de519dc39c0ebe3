#pragma once

#include <vector>

#include "character/cameras/BaseCamera.h"
#include "character/cameras/FPSCamera.h"
#include "character/cameras/KillerCamera.h"
#include "character/cameras/TPSCamSettings.h"
#include "character/cameras/TPSCamera.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WorldStatic.h"
#include "vehicles/camera/CarCamera.h"
#include "vehicles/helicopter/HeliCamera.h"
#include "vehicles/horse/HorseCamera.h"

namespace sk {

class CharacterMotor;
class CharacterSeat;
class Transform;
class Vehicle;

// Moves the local player between walking and driving: seats our character in
// the vehicle it stands next to, hands the view to that kind's camera and
// swaps the on-screen controls, and the reverse on the way out (the get-out
// button, our death in a seat, a wreck or a lost race for the seat). It is
// also the one place that knows which camera of the main camera object is
// current, so the killer camera, the respawn and the sniper views go
// through it.
class CarOrPlayerSwitcher : public MonoBehaviour {
public:
    static WorldStatic<Handle<CarOrPlayerSwitcher>> instance;

    Handle<FPSCamera> fpsCamera;
    Handle<TPSCamera> tpsCamera;
    Handle<CarCamera> carCamera;
    Handle<HeliCamera> heliCamera;
    Handle<HorseCamera> horseCamera;
    Handle<KillerCamera> killerCamera;
    Handle<BaseCamera> currentCamera;

    static CarOrPlayerSwitcher* Get() { return (*instance).Get(); }

    void Awake() override;
    Routine StartRoutine() override;
    void OnDestroy() override;

    // Our character gets into its nearby vehicle when the seat is still
    // free: the vehicle kind's camera and controls take over. Nothing without
    // a nearby vehicle.
    void SwitchToVehicle();
    // Our character gets out of the vehicle it sits in: first person and the
    // on-foot controls again. Nothing while it sits in none.
    void SwitchToPlayer();

    // All cameras off; the killer camera shows `killer`.
    void ShowKillerCamera(Transform* killer);
    // Respawns our character; a killer camera still on gives way to the
    // first-person camera.
    void RespawnPlayer();
    void OnPlayerCrashed(CharacterMotor* character);
    // The first-person sniper view on or off.
    void SwitchCameraToSniperMode();
    void ToggleThirdPersonMode();
    void ToggleSniperMode();
    void SetThirdPersonSettings(const std::vector<TPSCamSettings>& list);
    bool IsCurrentCamera(const BaseCamera* camera) const;

private:
    // The helicopter, horse and car cameras off; the plane's pilot looks
    // through the car's chase camera.
    void DisableVehicleCameras();
    CharacterMotor* OurPlayer() const;
    CharacterSeat* OurSeat() const;
    // The vehicle our character sits in, or nullptr.
    Vehicle* SeatedVehicle() const;
    void OnLocalDriverMustLeave(Vehicle* vehicle);
    void SetHeadVisible(bool visible);
};

}  // namespace sk
