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
#include "vehicles/cars/CarCamParams.h"

namespace sk {

// The aircraft. While a pilot sits in it, physics and gravity are on at the
// pilot's client and the flight model flies it there: thrust along the nose
// while the engine is open (-1), a brake while it is closed (+1), lift growing
// with the square of the forward speed, the stick pitching (y) and rolling
// (x) it, and a bank turning it; the speed never passes maxSpeed. Every other
// copy holds it kinematic and follows the owner's pose (the template's
// NetworkTransformSync). It burns and explodes like the helicopter.
//
// Wire contract: the vehicle's calls (Vehicle::Rpcs), the seat calls
// buffered, and "StartShootRPC", "StopShootRPC", "PushBulletRPC" from the
// owner (the pilot once the plane is its own).
class PlaneController : public Networked<PlaneController, Vehicle>, public IShotSender {
public:
    static const RpcTable& Rpcs();

    static constexpr float kFirstIdleDelay = 3.0f;
    static constexpr float kIdleDelay = 5.0f;
    static constexpr float kLeaveFreezeDelay = 4.0f;
    static constexpr float kWreckSeconds = 2.7f;
    static constexpr float kWreckSpin = 160.0f;

    // ---- fields, in the order of the plane's record ----
    Handle<Rigidbody> planeRigidbody;
    Vector2 moveInput;
    float engineInput = 0.0f;
    float maxSpeed = 45.0f;
    Handle<Transform> FumePivot;
    Handle<GameObject> fireEffect;
    // ---- the flight model's tuning ----
    float thrust = 14.0f;     // m/s² along the nose at full engine
    float brakeDecel = 6.0f;  // m/s² against the motion with the engine closed
    float liftSpeed = 20.0f;  // forward speed whose lift carries the plane's weight
    float pitchRate = 60.0f;  // degrees per second at full stick
    float rollRate = 90.0f;
    float turnRate = 45.0f;  // degrees per second of heading at a 90 degree bank
    float alignRate = 2.0f;  // per second: how fast the motion turns to the nose
    CarCamParams camFollowSettings{3.5f, 11.0f};
    Handle<AudioSource> engineSound;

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
    Transform* GetCameraPivot() { return &transform(); }

    // The flight model's step of `dt` seconds, then the speed cap.
    void FlightStep(float dt);
    void ClampToMaxSpeed();

    // ---- remote calls ----
    void StartShootRPC();
    void StopShootRPC();
    void PushBulletRPC(Vector3 position, Vector3 eulerAngles, float timeSinceGameStart);

private:
    Routine ExplodeRoutine();
};

}  // namespace sk
