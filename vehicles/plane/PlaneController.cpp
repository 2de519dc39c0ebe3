/*
 * Flies a plane by a simple model on the client that simulates its body, and handles its damage,
 * seat and gun. Each physics step turns the stick into rotation, then adds thrust or braking, lift
 * and a pull toward the nose to the velocity, and limits the speed last. Seat, gun and health
 * changes go out as room calls, whose handlers apply them on the receiving clients. Physics is
 * switched off for an idle plane and for copies that follow their owner.
 */
#include "vehicles/plane/PlaneController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "character/projectiles/WeaponsPoolManager.h"
#include "core/catalogue/ExperienceEvents.h"
#include "platform/base/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/roomclient/RoomClient.h"

namespace sk {

namespace {

constexpr float kGravity = 9.81f;
// Lift never passes this many times the plane's weight.
constexpr float kMaxLiftShare = 1.5f;
constexpr float kDegToRad = 3.14159265f / 180.0f;

// One NaN or infinite part is enough to reject the vector.
bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Maps an angle from 0..360 to -180..180, so 330 becomes -30 and a bank to either side has its own
// sign.
float Signed(float degrees) {
    return degrees > 180.0f ? degrees - 360.0f : degrees;
}

}  // namespace

// Built once on first use, on top of the base vehicle's calls, so those still work on a plane.
const RpcTable& PlaneController::Rpcs() {
    // The gun's calls come from the owner, the pilot once it is its own.
    static const RpcTable table{
        Vehicle::Rpcs(),
        {
            Rpc("StartShootRPC", &PlaneController::StartShootRPC, RpcSender::Owner),
            Rpc("StopShootRPC", &PlaneController::StopShootRPC, RpcSender::Owner),
            Rpc("PushBulletRPC", &PlaneController::PushBulletRPC, RpcSender::Owner),
        }};
    return table;
}

// ------------------------------------------------------------------ lifecycle

void PlaneController::Awake() {
    Vehicle::Awake();
    vehicleType = VehicleType::Plane;
    WireGun(*this);
    planeRigidbody = GetComponent<Rigidbody>();
    if (!planeRigidbody)
        world().log().Warning("Plane " + gameObject().name() + " has no rigid body");
}

Routine PlaneController::StartRoutine() {
    if (IsMine())
        Invoke("DisablePhysics", kFirstIdleDelay);
    else if (Rigidbody* body = planeRigidbody.Get())
        body->SetIsKinematic(true);  // a copy follows the owner's pose
    co_await Vehicle::StartRoutine();
}

void PlaneController::FixedUpdate() {
    FlightStep(Time::fixedDeltaTime());
}

void PlaneController::FlightStep(float dt) {
    Rigidbody* body = planeRigidbody.Get();
    // A kinematic body is parked or follows its owner, so it is not flown here.
    if (body != nullptr && !body->isKinematic() && isBusyByPlayer && IsAlive() && dt > 0.0f) {
        Transform& t = transform();
        // Stick up lifts the nose, stick right rolls right; a bank turns it.
        t.Rotate(Vector3(-moveInput.y * pitchRate * dt, 0, -moveInput.x * rollRate * dt),
                 Space::Self);
        // Rolling right makes z negative: at 330 the bank is -30 degrees, its sine -0.5, and the
        // plane yaws right at half of turnRate.
        const float bank = Signed(t.eulerAngles().z) * kDegToRad;
        t.Rotate(Vector3::up, -std::sin(bank) * turnRate * dt, Space::World);
        // The rotation is set directly above, so spin left in the body, as from a collision, would
        // add to it.
        body->SetAngularVelocity(Vector3::zero);

        const Vector3 nose = t.forward();
        Vector3 v = body->velocity();
        // Negative input is thrust: -1 gives all of it, -0.5 half.
        if (engineInput < 0.0f) {
            v = v + nose * (thrust * -engineInput * dt);
        } else if (engineInput > 0.0f) {
            // Closed, it brakes along the nose only: a stalled plane falls.
            const float ahead = Vector3::Dot(v, nose);
            // Braking takes at most the speed ahead, so it can stop the plane but not push it
            // backward: at 2 ahead, a step of 3 removes 2.
            if (ahead > 0.0f)
                v = v - nose * std::min(ahead, brakeDecel * engineInput * dt);
        }
        // Measured again, since thrust or braking has just changed the velocity. The test below
        // also keeps liftSpeed from being a zero divisor.
        const float forwardSpeed = Vector3::Dot(v, nose);
        if (forwardSpeed > 0.0f && liftSpeed > 0.0f) {
            // Lift grows with the square of the speed: half of liftSpeed carries a quarter of the
            // weight, liftSpeed all of it in level flight, and the limit is reached at about 1.22
            // times liftSpeed.
            const float share =
                std::min(kMaxLiftShare, (forwardSpeed * forwardSpeed) / (liftSpeed * liftSpeed));
            v = v + t.up() * (kGravity * share * dt);
            // The air turns the motion toward the nose, the more the faster it flies.
            const float k =
                Mathf::Clamp01(alignRate * dt * std::min(1.0f, forwardSpeed / liftSpeed));
            const Vector3 along = nose * Vector3::Dot(v, nose);
            // Only the part across the nose shrinks: k of 0 keeps it, k of 1 removes it, and the
            // speed along the nose is untouched.
            v = along + (v - along) * (1.0f - k);
        }
        // A broken result is dropped and the body keeps its previous velocity.
        if (Finite(v))
            body->SetVelocity(v);
    }
    // Outside the flight test, so a plane without a pilot is limited too.
    ClampToMaxSpeed();
}

void PlaneController::ClampToMaxSpeed() {
    Rigidbody* body = planeRigidbody.Get();
    if (body == nullptr)
        return;
    const Vector3 v = body->velocity();
    // The length test avoids normalizing a vector too short to have a direction.
    if (v.sqrMagnitude() > maxSpeed * maxSpeed)
        body->SetVelocity(v.magnitude() <= 1e-5f ? Vector3::zero : v.normalized() * maxSpeed);
}

// ------------------------------------------------------------------ damage

void PlaneController::ApplyDamageRPC(int dmg, int fromWhom) {
    Vehicle::ApplyDamageRPC(dmg, fromWhom);
    // Only the owner sends the health on, and no longer once the plane is destroyed.
    if (!IsMine() || isDestroyed)
        return;
    SendHp(fromWhom);
}

void PlaneController::UpdateHp(float newVal, int fromWho) {
    if (isDestroyed)
        return;
    Vehicle::UpdateHp(newVal, fromWho);
    // Zero health pays the destroyer and starts the explosion, and returns before the low-health
    // fire could begin.
    if (newVal == 0.0f) {
        PayDestroyer(fromWho);
        StartCoroutine(ExplodeRoutine());
        return;
    }
    BurnWhenLow(newVal, fireEffect, FumePivot);
}

Routine PlaneController::ExplodeRoutine() {
    // Raised first, so later health updates return early and the destroyer is not paid twice.
    isDestroyed = true;
    // Only the client whose own character is the pilot raises this, and before the explosion
    // shows.
    if (isBusyByPlayer && myDriver && myDriver->IsMine())
        LocalDriverMustLeave.Invoke(this);
    co_await NextFrame{};
    ShowExplosion(FumePivot);
    if (Rigidbody* body = planeRigidbody.Get(); body != nullptr && IsMine())
        body->AddTorque(Vector3::up * kWreckSpin, ForceMode::Impulse);
    co_await WaitForSeconds{kWreckSeconds};
    // The owner alone removes the wreck for the room.
    if (IsMine())
        world().Service<RoomClient>().Destroy(gameObject());
}

// ------------------------------------------------------------------ seat

void PlaneController::SitPlayer(CharacterMotor& driver) {
    Vehicle::SitPlayer(driver);
    // Buffered, so a client that joins later also learns who sits in the plane.
    TellSeated(driver, RpcTarget::AllBuffered);
}

void PlaneController::OnPlayerSitMeRPC(int playerViewId) {
    // No floating tag over a plane's pilot: the base is not run.
    SeatPilot(playerViewId, engineSound);
}

void PlaneController::UnseatPlayer(CharacterMotor& driver) {
    Vehicle::UnseatPlayer(driver);
    TellUnseated(RpcTarget::AllBuffered);
}

Routine PlaneController::OnPlayerLeaveMeRPC() {
    isBusyByPlayer = false;
    // The flight step reads -1 as full thrust, but it does not fly the plane while isBusyByPlayer
    // is false.
    engineInput = -1.0f;
    if (AudioSource* sound = engineSound.Get())
        sound->Stop();
    co_await WaitForSeconds{kLeaveFreezeDelay};
    // Someone may have sat down during the wait. If the seat is still empty the owner freezes the
    // plane; if it is taken, the owner keeps simulating and the other clients freeze their copies.
    const bool taken = !IsSeatEmpty();
    if ((!taken && IsMine()) || (taken && !IsMine()))
        SetPhysicsActive(false);
}

void PlaneController::SetPhysicsActive(bool active) {
    Vehicle::SetPhysicsActive(active);
    if (Rigidbody* body = planeRigidbody.Get()) {
        body->SetIsKinematic(!active);
        body->SetUseGravity(active);
        // Clearing both velocities keeps old motion from returning when physics is switched on
        // again.
        if (!active) {
            body->SetVelocity(Vector3::zero);
            body->SetAngularVelocity(Vector3::zero);
        }
    }
    CheckIdleAgain(kIdleDelay);
}

// ------------------------------------------------------------------ shooting

void PlaneController::SendPushBullet(Vector3 position, Vector3 eulerAngles,
                                     float timeSinceGameStart) {
    SendBulletCall(position, eulerAngles, timeSinceGameStart);
}

void PlaneController::StartShooting(float strength) {
    (void)strength;
    // The name must match an entry in the call table; the gun itself starts in that call's
    // handler.
    SendShootCall("StartShootRPC");
}

void PlaneController::StopShooting() {
    SendShootCall("StopShootRPC");
}

void PlaneController::StartShootRPC() {
    StartGunFire();
}

void PlaneController::StopShootRPC() {
    StopGunFire();
}

void PlaneController::PushBulletRPC(Vector3 position, Vector3 eulerAngles,
                                    float timeSinceGameStart) {
    ReplayBullet(position, eulerAngles, timeSinceGameStart);
}

}  // namespace sk
