/*
 * Runs the horse's movement, animation, health, seat and gun calls. Update measures the motion
 * since the last frame, moves the character controller by the stored inputs and animates from the
 * measurement, so a copy moved by the network animates as well. For damage the owner sends out hit
 * points, and UpdateHp turns a value at or below zero into a single death that pays, plays and
 * then removes the horse. The seat and gun methods come in pairs: a local call that sends, and an
 * RPC that acts on arrival. isDead shuts off movement, inputs, damage, boarding and new shots.
 */
#include "vehicles/horse/HorseController.h"

#include <cmath>
#include <string>

#include "core/catalogue/ExperienceEvents.h"
#include "platform/base/Mathf.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/roomclient/RoomClient.h"

namespace sk {

namespace {

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

const RpcTable& HorseController::Rpcs() {
    // Hit points are resent on every change: a late joiner needs the last
    // only. Below zero is death like zero, so this front takes it.
    static const RpcTable table{
        Vehicle::Rpcs(),
        {
            Rpc("UpdateHp", &HorseController::ReceiveUpdateHp, RpcSender::Owner,
                RpcBuffering::LatestOnly),
            Rpc("StartShootRPC", &HorseController::StartShootRPC, RpcSender::Owner),
            Rpc("StopShootRPC", &HorseController::StopShootRPC, RpcSender::Owner),
            Rpc("PushBulletRPC", &HorseController::PushBulletRPC, RpcSender::Owner),
        }};
    return table;
}

// ------------------------------------------------------------------ lifecycle

void HorseController::Awake() {
    Vehicle::Awake();
    vehicleType = VehicleType::Horse;
    WireGun(*this);
    charController = GetComponent<CharacterController>();
    // An animator already assigned is kept; otherwise the children are searched. A missing part is
    // only logged, as Move and UpdateAnimation skip their work without it.
    if (!animator)
        animator = gameObject().GetComponentInChildren<Animator>(true);
    if (!charController)
        world().log().Error("HorseController: no character controller found on " +
                            gameObject().name());
    if (!animator)
        world().log().Error("HorseController: no animation state machine found on " +
                            gameObject().name());
    // Without this the first measurement would run from the origin: a horse placed 10 away would
    // read 100 * 70 = 7000 and start out running.
    lastPosition = transform().position();
}

Routine HorseController::StartRoutine() {
    SetMoveK(0.0f);
    co_await Vehicle::StartRoutine();
}

void HorseController::Update() {
    if (isDead)
        return;
    // Measured before Move, so the value covers the whole of the last frame's motion, whether it
    // came from Move or from a synchronised pose.
    MeasureSpeed();
    Move();
    UpdateAnimation();
}

void HorseController::OnDisable() {
    throttleInput = 0.0f;
    steerInput = 0.0f;
    SetMoveK(0.0f);
}

void HorseController::SetThrottle(float value) {
    // The finite check is separate because clamping does not reliably remove a NaN.
    if (!isDead && std::isfinite(value))
        throttleInput = Mathf::Clamp(value, -1.0f, 1.0f);
}

void HorseController::SetSteer(float value) {
    if (!isDead && std::isfinite(value))
        steerInput = Mathf::Clamp(value, -1.0f, 1.0f);
}

void HorseController::Move() {
    CharacterController* controller = charController.Get();
    if (controller == nullptr || !controller->enabled())
        return;
    // Per frame, not per second; reversing turns the other way.
    const float steer = throttleInput < 0.0f ? -steerInput : steerInput;
    // Turns before reading forward, so this frame's velocity already has the new heading. No
    // throttle is needed to turn.
    transform().Rotate(Vector3::up, steer * maxRotationSpeed, Space::Self);
    const Vector3 velocity = transform().forward() * (throttleInput * maxSpeed);
    if (!Finite(velocity))
        return;
    controller->SimpleMove(velocity);
}

void HorseController::MeasureSpeed() {
    const Vector3 now = transform().position();
    // The squared distance avoids a root, so the value grows with the square of the step: doubling
    // the step makes it four times as large.
    measuredSpeed = (now - lastPosition).sqrMagnitude() * kMeasureFactor;
    lastPosition = now;
}

void HorseController::UpdateAnimation() {
    Animator* a = animator.Get();
    if (a == nullptr)
        return;
    // With the factor of 70, the threshold of 0.03 is a step of about 0.0207 per frame; shorter
    // ones count as standing.
    const float x = measuredSpeed < kMovingSpeed ? 0.0f : 1.0f;
    if (a->GetFloat(kMoveK) != x)
        a->SetFloat(kMoveK, x);
}

void HorseController::SetMoveK(float value) {
    if (Animator* a = animator.Get())
        a->SetFloat(kMoveK, value);
}

// ------------------------------------------------------------------ damage and death

void HorseController::ApplyDamageRPC(int dmg, int fromWhom) {
    if (isDead)
        return;
    Vehicle::ApplyDamageRPC(dmg, fromWhom);
    // Every copy runs the base handling, but just the owner answers with hit points, so a hit
    // yields one update and not one per client.
    if (IsMine())
        SendHp(fromWhom);
}

void HorseController::ReceiveUpdateHp(float newVal, int fromWho, const RpcInfo& info) {
    // UpdateHp takes whatever is not above zero as death, and a NaN compares as not above zero, so
    // non-finite values are stopped here.
    if (Accept(std::isfinite(newVal), "UpdateHp", info))
        TakeReceivedHp(newVal, fromWho);
}

void HorseController::UpdateHp(float newVal, int fromWho) {
    if (isDead)
        return;
    currentHp = newVal;
    if (newVal > 0.0f)
        return;
    // Set before the payout, so a second update at or below zero returns early and neither pays
    // nor starts the routine again.
    isDead = true;
    PayDestroyer(fromWho);
    if (!dieRoutine)
        dieRoutine = StartCoroutine(DieRoutine());
}

Routine HorseController::DieRoutine() {
    // Cleared directly, because SetThrottle and SetSteer refuse values once isDead is set.
    throttleInput = 0.0f;
    steerInput = 0.0f;
    // The flag is tested along with myDriver because LeaveRoutine lowers the flag and leaves
    // myDriver as it was. Only the rider's own client raises the event.
    if (isBusyByPlayer && myDriver && myDriver->IsMine())
        LocalDriverMustLeave.Invoke(this);
    if (Animator* a = animator.Get())
        a->CrossFade(kDieState, 0.1f);
    co_await WaitForSeconds{kDieSeconds};
    // The removal is a room-wide call, so the owner alone makes it, after the death animation has
    // had its 1.7 seconds.
    if (IsMine() && networkView() != nullptr)
        world().Service<RoomClient>().Destroy(gameObject());
}

// ------------------------------------------------------------------ seat

void HorseController::SitPlayer(CharacterMotor& driver) {
    if (isDead)
        return;
    Vehicle::SitPlayer(driver);
    // Buffered, so a player who joins later also receives the seat call.
    TellSeated(driver, RpcTarget::AllBuffered);
}

void HorseController::OnPlayerSitMeRPC(int playerViewId) {
    Vehicle::OnPlayerSitMeRPC(playerViewId);
    if (const NetworkView* view = NetworkView::Find(playerViewId)) {
        if (CharacterMotor* driver = view->GetComponent<CharacterMotor>())
            myDriver = driver;
    }
    // Set even when the driver's view is not found here, so the horse still counts as taken.
    isBusyByPlayer = true;
}

void HorseController::UnseatPlayer(CharacterMotor& driver) {
    Vehicle::UnseatPlayer(driver);
    TellUnseated(RpcTarget::AllBuffered);
}

Routine HorseController::OnPlayerLeaveMeRPC() {
    return LeaveRoutine();
}

Routine HorseController::LeaveRoutine() {
    throttleInput = 0.0f;
    steerInput = 0.0f;
    isBusyByPlayer = false;
    // The inputs stop at once, while the animation is reset a frame later, after this frame's work
    // can no longer set it running again.
    co_await NextFrame{};
    SetMoveK(0.0f);
}

// ------------------------------------------------------------------ shooting

void HorseController::SendPushBullet(Vector3 position, Vector3 eulerAngles,
                                     float timeSinceGameStart) {
    if (!isDead && HasGun())
        SendBulletCall(position, eulerAngles, timeSinceGameStart);
}

void HorseController::StartShooting(float strength) {
    (void)strength;
    if (!isDead && HasGun())
        SendShootCall("StartShootRPC");
}

void HorseController::StopShooting() {
    // Unlike StartShooting, this does not test isDead, so a button released after the horse's
    // death still sends the stop.
    if (HasGun())
        SendShootCall("StopShootRPC");
}

void HorseController::StartShootRPC() {
    StartGunFire();
}

void HorseController::StopShootRPC() {
    StopGunFire();
}

void HorseController::PushBulletRPC(Vector3 position, Vector3 eulerAngles,
                                    float timeSinceGameStart) {
    ReplayBullet(position, eulerAngles, timeSinceGameStart);
}

}  // namespace sk
