#pragma once

#include "character/motor/IShotSender.h"
#include "platform/anim/Animator.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "platform/physics/CharacterController.h"
#include "vehicles/base/Vehicle.h"
#include "vehicles/cars/CarCamParams.h"

namespace sk {

// The rideable horse. It has no rigid-body physics: it walks on a character
// controller, turning by a fixed angle per frame and moving at up to
// maxSpeed, and its animation follows its measured motion. The rider's
// client moves it; every other copy follows the owner's pose (the template's
// NetworkTransformSync) and animates from what it sees. At zero health it
// plays its death instead of exploding.
//
// Wire contract: the vehicle's calls (Vehicle::Rpcs), "UpdateHp" (owner,
// buffered latest only), the seat calls buffered, "StartShootRPC",
// "StopShootRPC" and "PushBulletRPC" from the owner (the rider once the
// horse is its own).
class HorseController : public Networked<HorseController, Vehicle>, public IShotSender {
public:
    static const RpcTable& Rpcs();

    static constexpr const char* kMoveK = "moveK";
    static constexpr const char* kDieState = "Die";
    static constexpr float kMeasureFactor = 70.0f;
    static constexpr float kMovingSpeed = 0.03f;
    static constexpr float kDieSeconds = 1.7f;

    // ---- fields, in the order of the horse's record ----
    Handle<CharacterController> charController;
    Handle<Animator> animator;
    float throttleInput = 0.0f;
    float steerInput = 0.0f;
    CarCamParams camFollowSettings;
    float maxSpeed = 11.0f;
    float maxRotationSpeed = 2.1f;  // degrees per frame
    float measuredSpeed = 0.0f;
    Vector3 lastPosition;
    bool isDead = false;
    Coroutine dieRoutine;

    // ---- lifecycle ----
    void Awake() override;
    Routine StartRoutine() override;
    void Update() override;
    void OnDisable() override;

    // ---- the vehicle's operations ----
    void ApplyDamageRPC(int dmg, int fromWhom) override;
    void UpdateHp(float newVal, int fromWho) override;
    void SitPlayer(CharacterMotor& driver) override;
    void OnPlayerSitMeRPC(int playerViewId) override;
    void UnseatPlayer(CharacterMotor& driver) override;
    Routine OnPlayerLeaveMeRPC() override;

    // ---- shooting (IShotSender) ----
    void SendPushBullet(Vector3 position, Vector3 eulerAngles, float timeSinceGameStart) override;
    void StartShooting(float strength);
    void StopShooting();

    // ---- inputs and steps ----
    void SetThrottle(float value);
    void SetSteer(float value);
    virtual void Move();
    void MeasureSpeed();
    void UpdateAnimation();

    // ---- remote calls ----
    void StartShootRPC();
    void StopShootRPC();
    void PushBulletRPC(Vector3 position, Vector3 eulerAngles, float timeSinceGameStart);

private:
    void ReceiveUpdateHp(float newVal, int fromWho, const RpcInfo& info);
    Routine DieRoutine();
    Routine LeaveRoutine();
    void SetMoveK(float value);
};

}  // namespace sk
