#pragma once

#include <vector>

#include "character/motor/IShotSender.h"
#include "hud/nametags/HUDInfo.h"
#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ParticleSystem.h"
#include "platform/media/Projector.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/VehiclePhysics.h"
#include "vehicles/base/Vehicle.h"
#include "vehicles/base/VehicleInfo.h"
#include "vehicles/cars/CarCamParams.h"

namespace sk {

class CarCloneAssist;
class InventoryObject;

// The wheeled vehicle: cars, motorbikes, tanks and a plane that only rolls.
// On the owner the driver's inputs go to the vehicle physics every physics
// step; on every other client the physics is off and the car follows the
// owner's state stream (SmoothMove) while CarCloneAssist turns its wheels. It
// also carries hit points with fire and explosion, a boost, a horn,
// headlights, an optional mounted gun and, for tanks, a turret.
//
// Wire contract: the vehicle's calls (Vehicle::Rpcs) and "OnBoostRPC",
// "SetHornRPC", "ToggleHeadlightsRPC", "StartShootRPC", "StopShootRPC" and
// "PushBulletRPC", all from the owner (the driver once the car is its own).
// State stream: position, rotation, steering, signed squared speed, and for
// tanks the turret yaw and barrel pitch.
class CarController : public Networked<CarController, Vehicle>, public IShotSender {
public:
    static const RpcTable& Rpcs();

    // Stream values farther than this from the origin are not on any map.
    static constexpr float kMaxCoordinate = 10000.0f;
    // The streamed squared speed is checked against this (m²/s²).
    static constexpr float kMaxStreamedSpeed = 1.0e6f;
    // The owner's hand brake while nobody drives.
    static constexpr float kIdleHandBrake = 0.8f;
    // Seconds before an idle car's physics goes off: after start, after a switch-on.
    static constexpr float kFirstIdleDelay = 2.0f;
    static constexpr float kIdleDelay = 4.0f;
    static constexpr float kWreckSeconds = 2.7f;
    static constexpr float kWreckSpin = 160.0f;
    // A car hitting another player's character at 2 m/s or more hurts it.
    static constexpr float kRunOverSqrSpeed = 4.0f;
    static constexpr float kRunOverDamage = 50.0f;

    // ---- fields, in the order of the car's record ----
    CarInfo carInfo;
    CarCamParams camFollowSettings;
    // The car's own health bar, when it carries one.
    Handle<HUDInfo> healthWidget;
    Handle<Transform> FumePivot;
    std::vector<Handle<Transform>> FrontWheelPivots;
    std::vector<Handle<Transform>> BackWheelPivots;
    Handle<VehiclePhysics> vp;
    Handle<CarCloneAssist> cloneAssist;
    float accel = 0.0f;
    float steer = 0.0f;
    float brake = 0.0f;
    float ebrake = 0.0f;
    float boost = 0.0f;
    Handle<GameObject> fireEffect;
    Handle<BoxCollider> underCollider;
    bool useCustomAccelerationTime = false;
    float customAccelerationTime = 3.0f;
    float smoothedAccel = 0.0f;
    float accelVelocity = 0.0f;
    float boostForce = 200.0f;
    float boostDuration = 2.0f;
    float boostCooldown = 5.0f;
    float boostSpeedMultiplier = 1.5f;
    Handle<ParticleSystem> boostEffect;
    bool isBoosting = false;
    bool boostVisualOn = false;
    float boostEndTime = 0.0f;
    float lastBoostTime = -999.0f;
    Handle<Rigidbody> carBody;
    bool hasHorn = true;
    Handle<AudioSource> hornAudioSource;
    std::vector<Handle<GameObject>> headlights;
    std::vector<Handle<ParticleSystem>> boostEffects;
    Handle<AudioSource> boostAudioSource;
    bool headlightsOn = false;
    bool boostEffectsPlaying = false;
    bool isTank = false;
    Handle<Transform> turretPivot;
    Handle<Transform> barrelPivot;
    float turretRotationSpeed = 25.0f;
    float minBarrelPitch = -5.0f;
    float maxBarrelPitch = 80.0f;
    Vector2 turretInput;
    float turretYaw = 0.0f;
    float turretYawTarget = 0.0f;
    float barrelPitch = 0.0f;
    float barrelPitchTarget = 0.0f;
    Vector3 turretBasePosition;
    float turretBaseEulerX = 0.0f;
    float turretBaseEulerZ = 0.0f;
    Vector3 barrelBasePosition;
    float barrelBaseEulerY = 0.0f;
    float barrelBaseEulerZ = 0.0f;
    bool turretPoseCaptured = false;
    // The shadow under the car (the first projector among its children).
    Handle<Projector> shadowProjector;

    // ---- lifecycle ----
    void Awake() override;
    Routine StartRoutine() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnSerializeView(ViewStream& stream, const RpcInfo& info) override;

    // ---- the vehicle's operations ----
    void ApplyDamageRPC(int dmg, int fromWhom) override;
    void UpdateHp(float newVal, int fromWho) override;
    void SitPlayer(CharacterMotor& driver) override;
    void OnPlayerSitMeRPC(int playerViewId) override;
    void UnseatPlayer(CharacterMotor& driver) override;
    Routine OnPlayerLeaveMeRPC() override;
    void SetPhysicsActive(bool active) override;
    void DisablePhysics() override;

    // ---- shooting (IShotSender) ----
    void SendPushBullet(Vector3 position, Vector3 eulerAngles, float timeSinceGameStart) override;
    virtual void StartShooting(float strength);
    virtual void StopShooting();

    // ---- other operations ----
    // Refused during the cooldown, while boosting and once destroyed; else
    // "OnBoostRPC" to all.
    bool TryStartBoost();
    InventoryObject* GetInventoryCarObject() const;
    // The signed squared speed the stream carries: negative while braking
    // with no throttle.
    float StreamedSpeed() const;

    // ---- remote calls ----
    void OnBoostRPC();
    void SetHornRPC(bool play);
    void ToggleHeadlightsRPC();
    void StartShootRPC();
    void StopShootRPC();
    void PushBulletRPC(Vector3 position, Vector3 eulerAngles, float timeSinceGameStart);

private:
    void MakeUnderCollider();
    void UpdateBoostEffects();
    void TurretStep();
    void ReadState(ViewStream& stream);
    void WarnBadState(const char* what);
    void SetShadowProjector(bool on);
    Routine DestructionRoutine();
    Routine StopBoostVisualAfterDelay(float seconds);

    Coroutine boostVisualRoutine_;
    float sqrSpeedBeforeStep_ = 0.0f;
    double lastBadStateWarning_ = -1e9;
};

// A motorbike: a car entered through a "MotoSensTrigger".
class MotoController : public CarController {};

}  // namespace sk
