#pragma once

#include "character/motor/IShotSender.h"
#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "vehicles/base/Vehicle.h"

namespace sk {

// The flyable helicopter. The pilot's client drives its rigid body directly:
// every physics step the stick turns it about its up axis and sets its
// forward speed, the engine buttons its climb, and the visual body tilts with
// the stick and sways while it hovers. Every other copy holds it kinematic
// and follows the owner's pose (the template's NetworkTransformSync).
//
// Wire contract: the vehicle's calls (Vehicle::Rpcs) and "StartShootRPC",
// "StopShootRPC", "PushBulletRPC" from the owner (the pilot once the
// helicopter is its own).
class HelicopterController : public Networked<HelicopterController, Vehicle>, public IShotSender {
public:
    static const RpcTable& Rpcs();

    static constexpr float kFirstIdleDelay = 3.0f;
    static constexpr float kIdleDelay = 5.0f;
    static constexpr float kLeaveFreezeDelay = 7.0f;
    static constexpr float kWreckSeconds = 2.7f;
    static constexpr float kWreckSpinUp = 160.0f;
    static constexpr float kWreckSpinRight = 50.0f;
    static constexpr float kKickBack = 0.4f;
    static constexpr float kKickSeconds = 0.15f;
    // Below this on both stick axes, with the engine held at 0, it hovers.
    static constexpr float kHoverDeadZone = 0.1f;

    // ---- fields, in the order of the helicopter's record ----
    Handle<AudioSource> HelicopterSound;
    Handle<GameObject> heliBody;
    Handle<Rigidbody> heliRigidbody;
    float horizSpeed = 5.0f;
    float vertSpeed = 5.0f;
    float rotationSpeed = 100.0f;
    float maxPitchAngle = 20.0f;
    float maxRollAngle = 15.0f;
    float tiltSpeed = 3.0f;
    float hoverSwaySpeed = 2.0f;
    float hoverSwayAmount = 0.15f;
    Handle<Transform> camPivot;
    Vector2 moveInput;
    float engineInput = 0.0f;
    Handle<Transform> FumePivot;
    Handle<GameObject> fireEffect;
    float currentPitch = 0.0f;
    float currentRoll = 0.0f;
    float swayPhase = 0.0f;
    Vector3 bodyRestPosition;

    // ---- lifecycle ----
    void Awake() override;
    Routine StartRoutine() override;
    void FixedUpdate() override;

    // ---- the vehicle's operations ----
    void ApplyDamageRPC(int dmg, int fromWhom) override;
    void UpdateHp(float newVal, int fromWho) override;
    void SitPlayer(CharacterMotor& driver) override;
    void OnPlayerSitMeRPC(int playerViewId) override;
    void UnseatPlayer(CharacterMotor& driver) override;
    Routine OnPlayerLeaveMeRPC() override;
    void SetPhysicsActive(bool active) override;

    // ---- shooting (IShotSender) ----
    void SendPushBullet(Vector3 position, Vector3 eulerAngles, float timeSinceGameStart) override;
    void StartShooting(float strength);
    void StopShooting();

    // ---- inputs and queries ----
    void SetMoveInput(Vector2 input) { moveInput = input; }
    void SetEngineInput(float value) { engineInput = value; }
    Transform* GetCameraPivot() const { return camPivot.Get(); }

    // One flight step of `dt` seconds (the physics step's body).
    void FlightStep(float dt);
    void AnimateBodyTilt(float dt);

    // ---- remote calls ----
    void StartShootRPC();
    void StopShootRPC();
    void PushBulletRPC(Vector3 position, Vector3 eulerAngles, float timeSinceGameStart);

private:
    Routine ExplodeRoutine();
    Routine CameraKickRoutine();
    void SpinWreck();
    // World pitch and roll of `t` to 0, its heading kept.
    static void Level(Transform& t);

    Coroutine kickRoutine_;
    bool kicking_ = false;
    Vector3 pivotRest_;
};

}  // namespace sk
