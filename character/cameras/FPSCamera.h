#pragma once

#include "character/cameras/BaseCamera.h"
#include "character/motor/BodyPartDmgReceiver.h"
#include "character/motor/CharacterMotor.h"
#include "platform/base/Ray.h"
#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WorldStatic.h"
#include "platform/media/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"

namespace sk {

// The first-person view, the default of the local player: the main camera
// sits in the drawn weapon's aim pivot, the controls' look offset turns the
// character's body (yaw) and its top body (pitch), and every frame a ray
// through the crosshair decides where bullets go and whether the crosshair
// rests on an enemy, which drives autoshoot.
class FPSCamera : public BaseCamera {
public:
    static constexpr float kNearClip = 0.17f;
    static constexpr float kAimRayLength = 300.0f;
    // Where bullets aim when the crosshair ray hits nothing.
    static constexpr float kMissDistance = 60.0f;
    // The zoom slider's range of fields of view.
    static constexpr float kZoomWidest = 40.0f;
    static constexpr float kZoomRange = 30.0f;

    static WorldStatic<Handle<FPSCamera>> instance;

    LayerMask layerMask;  // what the crosshair ray hits
    Handle<Camera> cameraComponent;
    bool isInSniperMode = false;
    Handle<CharacterMotor> player;
    float normalFieldOfView = 65.0f;
    float sniperFieldOfView = 18.0f;
    float normalSmoothTime = 0.1f;
    bool rotationStarted = false;
    Vector2 baseAngles;
    float basePitch = -1.0f;
    Vector3 smoothedLook;
    Vector3 lookVelocity;
    float lastPitch = 0.0f;
    Ray aimRay;
    RaycastHit aimHit;
    bool aimOnEnemy = false;
    Handle<BodyPartDmgReceiver> aimedBodyPart;
    float aimOnEnemyTime = 0.0f;

    // The first-person camera of the current world, or nullptr.
    static FPSCamera* Get() { return (*instance).Get(); }

    FPSCamera();

    Routine StartRoutine() override;
    void LateUpdate() override;

    void Enable() override;
    void Disable() override;
    // The sniper button: toggles the sniper view.
    void EnterSniperMode() override;
    void SetSniperMode(bool on);
    // The scope's zoom slider: 40 degrees below 0, down to 10 at 1 and above.
    void SetZoom(float z);
    // The crosshair ray's hit, or 300 m ahead.
    Vector3 GetAimPoint() const;
    // The local player leaves the match: the camera stays where it is.
    void Detach();

    // ---- handlers ----
    void OnMatchTimeEnded();
    void OnContinueMatch();
    void OnWeaponSwitched();
    void CaptureBaseAngles();

private:
    CharacterMotor* Player() const;
    Camera* Cam() const { return cameraComponent.Get(); }
    void AttachToAimPivot();
    void CrosshairAim();
    void ClearEnemyAim();
};

}  // namespace sk
