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

namespace sk {

class CharacterMotor;
class Transform;

// The one place that knows which camera of the main camera object is
// current: the player's first- and third-person views, the killer camera
// after a death, and the sniper views go through it. (Getting into and out
// of vehicles, with their cameras, joins it with the vehicles.)
class CarOrPlayerSwitcher : public MonoBehaviour {
public:
    static WorldStatic<Handle<CarOrPlayerSwitcher>> instance;

    Handle<FPSCamera> fpsCamera;
    Handle<TPSCamera> tpsCamera;
    Handle<KillerCamera> killerCamera;
    Handle<BaseCamera> currentCamera;

    static CarOrPlayerSwitcher* Get() { return (*instance).Get(); }

    void Awake() override;
    Routine StartRoutine() override;
    void OnDestroy() override;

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
    CharacterMotor* OurPlayer() const;
};

}  // namespace sk
