// Movement and local control: the owner runs, falls, jumps and turns its
// character toward the aim point; shots and throws are applied on the owner
// and mirrored on every other copy by remote calls.
#include <cmath>

#include "character/animation/CharacterAnimation.h"
#include "character/explosives/BaseGrenade.h"
#include "character/motor/CharacterMotor.h"
#include "character/projectiles/WeaponsPoolManager.h"
#include "hud/window/GameWindow.h"
#include "match/controller/GameController.h"
#include "platform/base/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/roomclient/RoomClient.h"

namespace sk {

namespace {

// Frames in which a jump looks for ground, starting with the frame of the call.
constexpr int kJumpGroundChecks = 10;
// Seconds in the air after which a landing is heard.
constexpr float kLandingAirTime = 0.5f;
// The turn ends within this many degrees of the aim.
constexpr float kAimTolerance = 1.0f;
// Metres a second a thrown grenade leaves the hand at.
constexpr float kGrenadeThrowSpeed = 13.0f;
// Passed with the speed to BaseGrenade::Throw by each copy that spawns the grenade, so the throws
// start from equal numbers.
constexpr float kGrenadeThrowTorque = 11.0f;

// One NaN or infinite component fails the whole vector. The remote calls pass this result to
// Accept, and SetAimPoint uses it to keep a bad point out of the rotations.
bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The yaw of the look rotation from `from` toward `to` (degrees, [0, 360)).
float YawToward(Vector3 from, Vector3 to) {
    // Equal points give no direction to look along, so the caller has to rule them out first, as
    // GetAimAngleOffset does.
    return Quaternion::LookRotation(to - from).eulerAngles().y;
}

void PlayOnce(AudioSource* source, const AudioClip& clip) {
    if (source != nullptr && clip)
        source->PlayOneShot(clip);
}

}  // namespace

// ------------------------------------------------------------------ owner update

void CharacterMotor::Update() {
    if (isPaused || !IsMine() || isRemoteCopy)
        return;
    OwnerUpdate();
}

// The order matters: gravity settles vertVelocity before MoveBody applies it, and the sight pass
// then looks from the position after the move.
void CharacterMotor::OwnerUpdate() {
    // Turn on move: a stick that starts moving turns the body toward the aim.
    const bool strafeStarts = moveNormalDir.x != 0.0f && lastInput_.x == 0.0f;
    // Each axis is compared with its own value of the previous update. Going from (0, 0) to (0.4,
    // 0) starts a turn, 0.4 to 0.9 does not, and adding forward to a held strafe starts one again.
    const bool forwardStarts = moveNormalDir.y != 0.0f && lastInput_.y == 0.0f;
    if (strafeStarts || forwardStarts)
        TurnToAimThen({});
    lastInput_ = moveNormalDir;

    ApplyGravity(IsGrounded());
    MoveBody();
    UpdateLineOfSight();
}

// Runs on every owner update, even when MoveBody then refuses to move, so vertVelocity and
// timeInAir go on changing for a character that is dead or in a car.
void CharacterMotor::ApplyGravity(bool grounded) {
    if (grounded) {
        // Has to be read before timeInAir is cleared below. A fall of 0.6 s is heard on landing; a
        // 0.2 s step off a ledge stays silent.
        if (timeInAir > kLandingAirTime) {
            if (CharacterAnimation* animation = Animation())
                animation->SendGrounded();
            PlayOnce(footstepsAudio.Get(), bonusSounds.grounded);
        }
        timeInAir = 0.0f;
        // Only a clear fall is reset, so the 11 of a fresh jump survives a frame that still counts
        // as grounded. On the ground the value cycles: with gravity 20 and 0.02 s frames, -0.8
        // becomes -1.2, and the next frame resets it to 0 and ends at -0.4, which keeps a slight
        // downward push.
        if (vertVelocity < -1.0f && !isJetFlying)
            vertVelocity = 0.0f;
    } else {
        timeInAir += Time::deltaTime();
    }
    // MAX_NEGATIVE_SPEED_VALUE is stored positive and negated here: from rest, gravity 20 reaches
    // the limit of -30 after 1.5 s. While jet flying, vertVelocity is left as it was set.
    if (!isJetFlying)
        vertVelocity =
            Mathf::Max(vertVelocity - gravity * Time::deltaTime(), -MAX_NEGATIVE_SPEED_VALUE);
    if (CharacterAnimation* animation = Animation())
        animation->SetFall(vertVelocity, grounded);
}

void CharacterMotor::MoveBody() {
    CharacterController* controller = characterController.Get();
    // On this early return currentSpeed and lastVelocity keep the values of the last real move.
    if (playerInfo.hitPoints <= 0.0f || isInCar || controller == nullptr ||
        !controller->isActiveAndEnabled())
        return;
    const BaseWeaponScript* weapon = CurrentWeapon();
    currentSpeed = SpeedValue * (weapon != nullptr ? weapon->moveSpeedMultiplier : 1.0f);
    // Turns the stick from body space into world space. Only x and z of the result are used; the
    // vertical part comes from vertVelocity.
    const Vector3 direction =
        transform().TransformDirection(Vector3(moveNormalDir.x, 0.0f, moveNormalDir.y));
    lastVelocity = Vector3(direction.x * currentSpeed, vertVelocity, direction.z * currentSpeed);
    controller->Move(lastVelocity * Time::deltaTime());
}

// ------------------------------------------------------------------ jump

void CharacterMotor::Jump() {
    StartCoroutine(JumpRoutine());
}

// Looks for ground once a frame, so a jump asked for just before landing still happens. If ten
// checks find none, the request lapses without effect.
Routine CharacterMotor::JumpRoutine() {
    for (int check = 0; check < kJumpGroundChecks; ++check) {
        if (IsGrounded()) {
            // Assigned, not added, so the take-off speed is the same whatever the falling speed
            // was.
            vertVelocity = jumpSpeed;
            if (CharacterAnimation* animation = Animation())
                animation->Jump();
            PlayOnce(footstepsAudio.Get(), bonusSounds.jump);
            co_return;
        }
        co_await NextFrame{};
    }
}

// ------------------------------------------------------------------ aim

bool CharacterMotor::IsThirdPerson() const {
    // Without a match controller this answers false, and then no turn toward the aim runs.
    const GameController* controller = GameController::Get();
    return controller != nullptr && controller->cameraMode == CameraMode::TPS;
}

void CharacterMotor::FaceYawOf(const Quaternion& rotation) {
    // Pitch and roll are dropped, so aiming up or down never tilts the body.
    transform().SetRotation(Quaternion::Euler(0.0f, rotation.eulerAngles().y, 0.0f));
}

void CharacterMotor::SetAimPoint(Vector3 point, CamMode mode) {
    if (!Finite(point))
        return;
    aimPoint = point;
    const CharacterController* controller = characterController.Get();
    if (controller == nullptr)
        return;
    const Vector3 position = transform().position();
    const bool moving = controller->velocity() != Vector3::zero;
    // A character standing still and not shooting keeps its yaw, except in TPSnear, so the camera
    // can move without turning it. Here the body snaps to the aim at once, unlike the gradual turn
    // of TurnToAimRoutine. An aim point equal to the position has no direction and is skipped.
    if ((moving || mode == CamMode::TPSnear || isNowShooting) && point != position)
        FaceYawOf(Quaternion::LookRotation(point - position));
}

float CharacterMotor::GetAimAngleOffset() const {
    const Vector3 position = transform().position();
    if (aimPoint == position)
        return 0.0f;
    // Along the shorter arc: a body at 350 degrees aiming at 10 is 20 off, not 340.
    return Mathf::Abs(
        Mathf::DeltaAngle(transform().eulerAngles().y, YawToward(position, aimPoint)));
}

void CharacterMotor::TurnToAimThen(std::function<void()> action) {
    StartCoroutine(TurnToAimRoutine(std::move(action)));
}

// Outside third person the action is dropped, not run, so a caller that depends on it must check
// the mode first, as StartShooting does.
Routine CharacterMotor::TurnToAimRoutine(std::function<void()> action) {
    if (!IsThirdPerson())
        co_return;
    if (aimPoint == transform().position()) {
        isTurningToAim = false;
        if (action)
            action();
        co_return;
    }
    // Compared along the shorter arc, so a turn across 0/360 ends too.
    while (GetAimAngleOffset() > kAimTolerance) {
        // Worked out again each frame, because the aim point and the character can both move
        // during the turn.
        const Quaternion target = Quaternion::LookRotation(aimPoint - transform().position());
        // The step is capped by frame time: at 0.02 s a frame it is 12 degrees, so a level turn of
        // 90 degrees takes 8 steps.
        FaceYawOf(Quaternion::RotateTowards(transform().rotation(), target,
                                            kTurnSpeed * Time::deltaTime()));
        isTurningToAim = true;
        co_await NextFrame{};
    }
    // Must be cleared before the action runs: StartShooting, when it is the action, returns at
    // once while this flag is set.
    isTurningToAim = false;
    if (action)
        action();
}

// ------------------------------------------------------------------ shooting

void CharacterMotor::StartShooting(float strength) {
    BaseWeaponScript* weapon = CurrentWeapon();
    if (isNowShooting || weapon == nullptr)
        return;
    // lastShootTime starts at -1000, so the first shot does not have to wait out a shootDuration.
    if (Time::time() - lastShootTime < weapon->shootDuration || weapon->IsReloading())
        return;
    if (IsThirdPerson()) {
        if (isTurningToAim)
            return;
        if (GetAimAngleOffset() > kAimTolerance) {
            // Comes back through StartShooting once the turn ends, so the weapon, cooldown and
            // reload checks are made again for the state at that moment.
            TurnToAimThen([this, strength] { StartShooting(strength); });
            return;
        }
    }
    // Blocks further starts until StopShootingRPC clears it.
    isNowShooting = true;
    if (!IsMine())
        return;
    // The owner runs the call directly and sends it to Others only, so its own shot waits for no
    // network and also works outside a room. Sending to All would run it twice here.
    StartShootRPC(strength);
    if (NetworkView* view = networkView();
        view != nullptr && world().Service<RoomClient>().InRoom())
        view->RPC("StartShootRPC", RpcTarget::Others, strength);
}

void CharacterMotor::StopShooting() {
    if (!IsMine())
        return;
    StopShootingRPC();
    if (NetworkView* view = networkView();
        view != nullptr && world().Service<RoomClient>().InRoom())
        view->RPC("StopShootingRPC", RpcTarget::Others);
}

// May be called repeatedly while a target stays in sight: once shooting has begun, further calls
// do nothing.
void CharacterMotor::AutoShootStart() {
    if (!isNowShooting)
        StartShooting(0.0f);
}

void CharacterMotor::AutoShootStop() {
    StopShooting();
}

void CharacterMotor::FireCurrentWeapon() {
    if (BaseWeaponScript* weapon = CurrentWeapon();
        weapon != nullptr && weapon->isActiveAndEnabled())
        weapon->Fire();
}

void CharacterMotor::MeleeStrikeEvent() {
    BaseWeaponScript* weapon = CurrentWeapon();
    // A non-null weapon implies a weapon manager, since CurrentWeapon answers nullptr without one;
    // that is why playerWeaponManager is used unchecked below.
    if (weapon != nullptr && weapon->isActiveAndEnabled())
        playerWeaponManager->MeleeStrike();
}

void CharacterMotor::SendPushBullet(Vector3 position, Vector3 eulerAngles,
                                    float timeSinceGameStart) {
    // Goes to All, so the shooter's own copy also takes its bullet through PushBulletRPC and needs
    // no separate local path.
    if (NetworkView* view = networkView())
        view->RPC("PushBulletRPC", RpcTarget::All, position, eulerAngles, timeSinceGameStart);
}

void CharacterMotor::SendThrowBullet(Vector3 position, Vector3 eulerAngles, float strength) {
    if (NetworkView* view = networkView())
        view->RPC("ThrowBulletRPC", RpcTarget::All, position, eulerAngles, strength);
}

void CharacterMotor::StartShootRPC(float strength) {
    if (!Accept(std::isfinite(strength) && strength >= 0.0f, "StartShootRPC"))
        return;
    BaseWeaponScript* weapon = CurrentWeapon();
    if (weapon == nullptr)
        return;
    // Taken from this client's own clock when the call runs; StartShooting measures its cooldown
    // from it.
    lastShootTime = Time::time();
    weapon->StartFire(strength);
    if (CharacterAnimation* animation = Animation())
        animation->Shoot();
}

void CharacterMotor::StopShootingRPC() {
    BaseWeaponScript* weapon = CurrentWeapon();
    if (weapon == nullptr)
        return;
    isNowShooting = false;
    if (CharacterAnimation* animation = Animation())
        animation->StopShootAnimation();
    weapon->StopFire();
}

void CharacterMotor::PushBulletRPC(Vector3 position, Vector3 eulerAngles,
                                   float timeSinceGameStart) {
    if (!Accept(Finite(position) && Finite(eulerAngles) && std::isfinite(timeSinceGameStart),
                "PushBulletRPC"))
        return;
    if (BaseWeaponScript* weapon = CurrentWeapon())
        weapon->SpawnRemoteBullet(position, eulerAngles, timeSinceGameStart);
}

void CharacterMotor::ThrowBulletRPC(Vector3 position, Vector3 eulerAngles, float strength) {
    if (!Accept(Finite(position) && Finite(eulerAngles) && std::isfinite(strength),
                "ThrowBulletRPC"))
        return;
    if (BaseWeaponScript* weapon = CurrentWeapon())
        weapon->ThrowProjectile(position, eulerAngles, strength);
}

// ------------------------------------------------------------------ grenades

void CharacterMotor::ThrowGrenade(int type) {
    // First step of a throw. ThrowGrenadeRPC then plays the animation on every copy, its release
    // event reaches ReleaseGrenade, and the owner there sends ThrowGrenadeEvR, which spawns the
    // grenade. The counter is only checked here and goes down at the release.
    PlayerWeaponManager* weapons = playerWeaponManager.Get();
    if (!IsMine() || weapons == nullptr)
        return;
    const int* counter = weapons->ThrowableCounter(type);
    if (counter == nullptr || *counter <= 0)
        return;
    // The turn runs alongside the throw; the call below does not wait for it to finish.
    TurnToAimThen({});
    if (NetworkView* view = networkView())
        view->RPC("ThrowGrenadeRPC", RpcTarget::All, static_cast<std::uint8_t>(type));
}

void CharacterMotor::ThrowGrenadeRPC(std::uint8_t grenadeType) {
    BaseWeaponScript* weapon = CurrentWeapon();
    if (weapon == nullptr)
        return;
    // Kept for ReleaseGrenade, since the animation event carries no type.
    pendingGrenadeType = grenadeType;
    if (CharacterAnimation* animation = Animation())
        animation->PlayGrenadeThrow();
    weapon->StopSoundAndReload();
}

void CharacterMotor::ReleaseGrenade() {
    PlayerWeaponManager* weapons = playerWeaponManager.Get();
    // The animation plays on every copy, so its event can arrive on each of them. Only the owner
    // may go on, or the count would drop and the grenade be sent once per client.
    if (!IsMine() || weapons == nullptr)
        return;
    if (int* counter = weapons->ThrowableCounter(pendingGrenadeType);
        counter != nullptr && *counter > 0)
        --*counter;
    // Called after the decrement so that the window shows the new counts.
    if (GameWindow* window = GameWindow::Get())
        window->SetThrowablesCounts(weapons->grenadesCount, weapons->smokeGrenadesCount,
                                    weapons->molotovGrenadesCount, weapons->presentCount);
    // The owner's pivot at the moment of release is sent along, so all copies start the grenade
    // from one place and direction instead of their own animated hand.
    if (Transform* pivot = grenagePivot.Get()) {
        if (NetworkView* view = networkView())
            view->RPC("ThrowGrenadeEvR", RpcTarget::All, pivot->position(), pivot->forward(),
                      pendingGrenadeType);
    }
}

void CharacterMotor::ThrowGrenadeEvR(Vector3 position, Vector3 direction,
                                     std::uint8_t grenadeType) {
    if (!Accept(Finite(position) && Finite(direction), "ThrowGrenadeEvR"))
        return;
    WeaponsPoolManager* pool = WeaponsPoolManager::Instance();
    if (pool == nullptr)
        return;
    // Types other than 2, 4, 5 and 6 give no grenade.
    GameObject* grenade =
        pool->SpawnGrenade(position, Quaternion::LookRotation(direction), grenadeType);
    if (grenade == nullptr)
        return;
    grenade->transform().SetForward(direction);
    if (auto* thrown = grenade->GetComponent<BaseGrenade>()) {
        // The thrower is filled in before Throw, so the grenade already knows whose it is when it
        // starts to move.
        thrown->parentView = networkView();
        thrown->parentViewID = GetViewId();
        thrown->Throw(kGrenadeThrowSpeed, kGrenadeThrowTorque);
    }
    thrownGrenade = grenade;
}

// ------------------------------------------------------------------ weapons

void CharacterMotor::NextWeapon(int n) {
    if (PlayerWeaponManager* weapons = playerWeaponManager.Get())
        weapons->StepWeapon(n);
}

void CharacterMotor::SelectWeaponIndex(int i) {
    if (PlayerWeaponManager* weapons = playerWeaponManager.Get())
        weapons->SelectWeapon(i);
}

void CharacterMotor::ShowCurrentWeapon() {
    // The argument is a hide flag, so false shows the weapon.
    if (PlayerWeaponManager* weapons = playerWeaponManager.Get())
        weapons->HideCurrentWeapon(false);
}

}  // namespace sk
