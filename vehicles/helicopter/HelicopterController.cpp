/*
 * Flies a helicopter from stored stick and engine input and handles its damage, seat and gun.
 * FixedUpdate turns the input into velocity through FlightStep, which does nothing while the rigid
 * body is kinematic, so whoever switches that flag decides which copy flies. Delayed work runs in
 * routines that look at ownership, the seat or the pivot again after their wait.
 */
#include "vehicles/helicopter/HelicopterController.h"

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

// `from` moved toward `to` by the fraction `f`.
Vector3 Toward(Vector3 from, Vector3 to, float f) {
    // `f` is not clamped here: callers keep it within 0 to 1, or the result would overshoot `to`.
    return from + (to - from) * f;
}

}  // namespace

const RpcTable& HelicopterController::Rpcs() {
    // The gun's calls come from the owner: the pilot, once it is its own.
    static const RpcTable table{
        Vehicle::Rpcs(),
        {
            Rpc("StartShootRPC", &HelicopterController::StartShootRPC, RpcSender::Owner),
            Rpc("StopShootRPC", &HelicopterController::StopShootRPC, RpcSender::Owner),
            Rpc("PushBulletRPC", &HelicopterController::PushBulletRPC, RpcSender::Owner),
        }};
    return table;
}

// ------------------------------------------------------------------ lifecycle

void HelicopterController::Awake() {
    Vehicle::Awake();
    vehicleType = VehicleType::Heli;
    WireGun(*this);
    heliRigidbody = GetComponent<Rigidbody>();
    // The hover sway swings about this place, and the body settles back to it in flight.
    if (GameObject* body = heliBody.Get())
        bodyRestPosition = body->transform().localPosition();
    if (!heliRigidbody)
        world().log().Warning("Helicopter " + gameObject().name() + " has no rigid body");
}

Routine HelicopterController::StartRoutine() {
    if (IsMine())
        Invoke("DisablePhysics", kFirstIdleDelay);
    else if (Rigidbody* body = heliRigidbody.Get())
        body->SetIsKinematic(true);  // a copy follows the owner's pose
    co_await Vehicle::StartRoutine();
}

void HelicopterController::FixedUpdate() {
    FlightStep(Time::fixedDeltaTime());
}

void HelicopterController::FlightStep(float dt) {
    Rigidbody* body = heliRigidbody.Get();
    if (body == nullptr || body->isKinematic())
        return;
    Transform& t = transform();
    // At full stick and 100 degrees a second, a step of 0.02 s turns it by 2 degrees. The turn
    // comes before the forward vector is read, so the velocity already follows the new heading.
    t.Rotate(Vector3::up, moveInput.x * rotationSpeed * dt, Space::Self);
    const Vector3 forward = t.forward();
    // Replaced, not added to: letting go of the stick stops it at once.
    body->SetVelocity(Vector3(forward.x * moveInput.y * horizSpeed, engineInput * vertSpeed,
                              forward.z * moveInput.y * horizSpeed));
    const Vector3 euler = t.localEulerAngles();
    // Keeps the root upright after a bump; the visible tilt is on heliBody alone. With the nose
    // pitched by 60 degrees, the x and z of the forward vector would halve, and the speed with
    // them.
    t.SetLocalEulerAngles(Vector3(0, euler.y, 0));
    AnimateBodyTilt(dt);
}

void HelicopterController::AnimateBodyTilt(float dt) {
    GameObject* body = heliBody.Get();
    if (body == nullptr)
        return;
    Transform& t = body->transform();
    // The share of the remaining way covered in this step. With tiltSpeed 3 and 0.02 s it is 0.06,
    // so full forward stick takes the pitch from 0 to 1.2 degrees, then to 2.328. The clamp keeps
    // a long step from overshooting.
    const float k = Mathf::Clamp01(dt * tiltSpeed);
    currentPitch += (moveInput.y * maxPitchAngle - currentPitch) * k;
    // Negated because a negative z angle leans the body to the right.
    currentRoll += (-moveInput.x * maxRollAngle - currentRoll) * k;
    t.SetLocalEulerAngles(Vector3(currentPitch, 0, currentRoll));
    const bool hovering = std::fabs(moveInput.y) < kHoverDeadZone &&
                          std::fabs(moveInput.x) < kHoverDeadZone && engineInput == 0.0f;
    if (hovering) {
        // The phase stands still in flight, so the next hover goes on from where the last one
        // stopped.
        swayPhase += dt * hoverSwaySpeed;
        const Vector3 goal =
            bodyRestPosition + Vector3(0, std::sin(swayPhase) * hoverSwayAmount, 0);
        t.SetLocalPosition(Toward(t.localPosition(), goal, Mathf::Clamp01(2.0f * dt)));
    } else {
        t.SetLocalPosition(Toward(t.localPosition(), bodyRestPosition, k));
    }
}

// ------------------------------------------------------------------ damage

void HelicopterController::ApplyDamageRPC(int dmg, int fromWhom) {
    Vehicle::ApplyDamageRPC(dmg, fromWhom);
    // Only the owner goes on to send the hit points, so a hit that reaches several copies is
    // announced once.
    if (!IsMine() || isDestroyed)
        return;
    SendHp(fromWhom);
}

void HelicopterController::UpdateHp(float newVal, int fromWho) {
    // A wreck explodes and pays once.
    if (isDestroyed)
        return;
    Vehicle::UpdateHp(newVal, fromWho);
    // Relies on the value arriving as exactly 0, not below it, when the points run out.
    if (newVal == 0.0f) {
        PayDestroyer(fromWho);
        StartCoroutine(ExplodeRoutine());
        return;
    }
    BurnWhenLow(newVal, fireEffect, FumePivot);
}

Routine HelicopterController::ExplodeRoutine() {
    // Set before the first wait, so a second 0 that arrives meanwhile is turned away in UpdateHp.
    isDestroyed = true;
    // Raised only on the client whose own player sits in the seat, a frame before the explosion
    // shows.
    if (isBusyByPlayer && myDriver && myDriver->IsMine())
        LocalDriverMustLeave.Invoke(this);
    co_await NextFrame{};
    ShowExplosion(FumePivot);
    if (IsMine())
        SpinWreck();
    co_await WaitForSeconds{kWreckSeconds};
    if (IsMine())
        world().Service<RoomClient>().Destroy(gameObject());
}

void HelicopterController::SpinWreck() {
    if (Rigidbody* body = heliRigidbody.Get()) {
        body->AddTorque(Vector3::up * kWreckSpinUp, ForceMode::Impulse);
        body->AddTorque(transform().right() * kWreckSpinRight, ForceMode::Impulse);
    }
}

// ------------------------------------------------------------------ seat

void HelicopterController::SitPlayer(CharacterMotor& driver) {
    Vehicle::SitPlayer(driver);
    TellSeated(driver, RpcTarget::All);
}

void HelicopterController::OnPlayerSitMeRPC(int playerViewId) {
    Vehicle::OnPlayerSitMeRPC(playerViewId);
    SeatPilot(playerViewId, HelicopterSound);
}

void HelicopterController::UnseatPlayer(CharacterMotor& driver) {
    Vehicle::UnseatPlayer(driver);
    TellUnseated(RpcTarget::All);
}

// Frees the seat at once and settles the physics after the wait. Empty and ours: frozen and
// levelled. Taken but not ours: frozen, so that this copy follows the new owner. Taken and ours:
// left flying. Empty and not ours: left alone.
Routine HelicopterController::OnPlayerLeaveMeRPC() {
    isBusyByPlayer = false;
    // An empty helicopter does not fly on with its last pilot's stick.
    moveInput = Vector2::zero;
    engineInput = 0.0f;
    if (AudioSource* sound = HelicopterSound.Get())
        sound->Stop();
    co_await WaitForSeconds{kLeaveFreezeDelay};
    // Read after the wait, since another pilot may have boarded in those 7 seconds.
    const bool taken = !IsSeatEmpty();
    if (!taken && IsMine()) {
        SetPhysicsActive(false);
        Level(transform());
        if (GameObject* body = heliBody.Get())
            Level(body->transform());
    } else if (taken && !IsMine()) {
        SetPhysicsActive(false);
    }
}

void HelicopterController::Level(Transform& t) {
    const Vector3 euler = t.eulerAngles();
    t.SetRotation(Quaternion::Euler(0, euler.y, 0));
}

void HelicopterController::SetPhysicsActive(bool active) {
    Vehicle::SetPhysicsActive(active);
    if (Rigidbody* body = heliRigidbody.Get()) {
        body->SetIsKinematic(!active);
        if (!active) {
            body->SetVelocity(Vector3::zero);
            body->SetAngularVelocity(Vector3::zero);
        }
    }
    CheckIdleAgain(kIdleDelay);
}

// ------------------------------------------------------------------ shooting

void HelicopterController::SendPushBullet(Vector3 position, Vector3 eulerAngles,
                                          float timeSinceGameStart) {
    SendBulletCall(position, eulerAngles, timeSinceGameStart);
}

void HelicopterController::StartShooting(float strength) {
    // The strength is not sent: every copy starts the gun at 0.
    (void)strength;
    SendShootCall("StartShootRPC");
}

void HelicopterController::StopShooting() {
    SendShootCall("StopShootRPC");
}

void HelicopterController::StartShootRPC() {
    StartGunFire();
    // The gun fires without a camera pivot too; only the kick needs one.
    if (!camPivot)
        return;
    // A kick during a kick returns to the place before the first one.
    if (kicking_)
        StopCoroutine(kickRoutine_);
    else
        pivotRest_ = camPivot->localPosition();
    kickRoutine_ = StartCoroutine(CameraKickRoutine());
}

void HelicopterController::StopShootRPC() {
    StopGunFire();
}

void HelicopterController::PushBulletRPC(Vector3 position, Vector3 eulerAngles,
                                         float timeSinceGameStart) {
    ReplayBullet(position, eulerAngles, timeSinceGameStart);
}

Routine HelicopterController::CameraKickRoutine() {
    // Set before the first wait, so the next shot finds the kick running and leaves pivotRest_
    // alone. Otherwise a shot in mid-kick would take the displaced pivot as its rest place, and
    // the camera would creep back.
    kicking_ = true;
    const Vector3 p0 = pivotRest_;
    if (Transform* pivot = camPivot.Get())
        pivot->SetLocalPosition(p0 - Vector3(0, 0, kKickBack));
    float t = 0.0f;
    while (true) {
        co_await NextFrame{};
        // Fetched anew each frame, as the pivot can be destroyed during the wait.
        Transform* pivot = camPivot.Get();
        if (pivot == nullptr)
            break;
        t += Time::deltaTime();
        if (t >= kKickSeconds) {
            // The easing below only approaches the rest place; this puts the pivot on it exactly.
            pivot->SetLocalPosition(p0);
            break;
        }
        // The fraction itself grows with time. In frames of 0.05 s, the 0.4 behind the rest place
        // shrinks by a third to 0.267, then by two thirds to 0.089.
        pivot->SetLocalPosition(
            Toward(pivot->localPosition(), p0, Mathf::Clamp01(t / kKickSeconds)));
    }
    kicking_ = false;
}

}  // namespace sk
