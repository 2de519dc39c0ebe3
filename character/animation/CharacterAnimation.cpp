/*
 * Drives one character's Animator from its motor, its drawn weapon and calls relayed over the
 * network. Update turns the movement input into "Speed_f", while a weapon switch, subscribed to in
 * Start, picks the clip set and the weapon index. "IsAttack" is shared by the shooting, reload,
 * death and idle methods and lives in the animator itself, not in a field. Jump and landing are
 * applied locally and then sent to the other copies. Awake must run before the first weapon
 * switch, because it records the base clips that UseClipsFor falls back on.
 */
#include "character/animation/CharacterAnimation.h"

#include "character/animation/BoneAdjusters.h"
#include "character/input/GameInputController.h"
#include "character/motor/CharacterMotor.h"
#include "character/weapons/PlayerWeaponManager.h"
#include "platform/anim/AnimatorController.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/roomclient/RoomClient.h"

namespace sk {

namespace {

// SetSpeed compares speeds exactly, which works because Update passes these very constants and
// never a blended value.
constexpr float kForward = 1.0f;
constexpr float kBack = 0.0f;
constexpr float kStanding = 0.5f;

}  // namespace

// The table is built once, on the first call. Its strings are the names passed to view->RPC
// further down, so a rename has to be made in both places.
const RpcTable& CharacterAnimation::Rpcs() {
    // The owner decides every one of these; the character never changes hands.
    static const RpcTable table{
        OwnershipMode::Fixed,
        {
            Rpc("JumpRPC", &CharacterAnimation::JumpRPC, RpcSender::Owner),
            Rpc("OnGroundRPC", &CharacterAnimation::OnGroundRPC, RpcSender::Owner),
            Rpc("OnStartFlyingOnJetpackRPC", &CharacterAnimation::OnStartFlyingOnJetpackRPC,
                RpcSender::Owner),
            Rpc("PlayDamageReactionRPC", &CharacterAnimation::PlayDamageReactionRPC,
                RpcSender::Owner),
            Rpc("ReloadR", &CharacterAnimation::ReloadR, RpcSender::Owner),
        }};
    return table;
}

// ------------------------------------------------------------------ lifecycle

void CharacterAnimation::Awake() {
    if (!characterMotor)
        characterMotor = GetComponent<CharacterMotor>();
    // Taken before UseClipsFor can swap in another set; read later, it could be a melee or
    // loop-shooting set, and the character would never get its own clips back.
    if (!baseController) {
        if (const Animator* body = animator.Get())
            baseController = body->runtimeAnimatorController();
    }
}

void CharacterAnimation::Start() {
    PlayerWeaponManager* weapons = GetComponent<PlayerWeaponManager>();
    if (weapons == nullptr) {
        if (const CharacterMotor* motor = Motor())
            weapons = motor->playerWeaponManager.Get();
    }
    if (weapons != nullptr)
        weapons->WeaponSwitched.Subscribe(*this, [this] { OnWeaponSwitched(); });
}

void CharacterAnimation::Update() {
    const CharacterMotor* motor = Motor();
    if (motor == nullptr || !animator)
        return;
    // Forward wins over strafe; copies get the input from the stream.
    const Vector2 input = motor->moveNormalDir;
    // Input (-1, 0) gives 0 and (-1, 1) gives 1: the sideways part counts only when y is exactly
    // zero.
    float speed = kStanding;
    if (input.y != 0.0f)
        speed = input.y > 0.0f ? kForward : kBack;
    else if (input.x != 0.0f)
        speed = input.x > 0.0f ? kForward : kBack;
    SetSpeed(speed);
}

void CharacterAnimation::SetSpeed(float speed) {
    previousSpeed = currentSpeed;
    currentSpeed = speed;
    // Footsteps change only when the speed does, or Play would be called again every frame. Going
    // from 0.5 to 1 turns the loop on and starts the sound; going back to 0.5 only turns the loop
    // off.
    if (currentSpeed != previousSpeed) {
        const CharacterMotor* motor = Motor();
        if (AudioSource* steps = motor != nullptr ? motor->footstepsAudio.Get() : nullptr) {
            // Standing lets the step that is playing finish.
            steps->SetLoop(speed != kStanding);
            if (speed != kStanding)
                steps->Play();
        }
    }
    // Written on every call, changed or not, so an animator that was inactive when the speed
    // changed catches up on the next one.
    if (Animator* body = Active())
        body->SetFloat("Speed_f", speed);
}

// ------------------------------------------------------------------ helpers

BaseWeaponScript* CharacterAnimation::CurrentWeapon() const {
    const CharacterMotor* motor = Motor();
    const PlayerWeaponManager* weapons =
        motor != nullptr ? motor->playerWeaponManager.Get() : nullptr;
    return weapons != nullptr ? weapons->CurrentWeapon() : nullptr;
}

Animator* CharacterAnimation::Active() const {
    Animator* body = animator.Get();
    return body != nullptr && body->isActiveAndEnabled() ? body : nullptr;
}

void CharacterAnimation::SetBool(const char* name, bool value) {
    if (Animator* body = animator.Get())
        body->SetBool(name, value);
}

void CharacterAnimation::Play(const char* state) {
    if (Animator* body = animator.Get())
        body->Play(state, -1, 0.0f);
}

void CharacterAnimation::Evaluate() {
    // A step of zero seconds applies the parameters and states just set without moving the
    // animation on.
    if (Animator* body = Active())
        body->Update(0.0f);
}

void CharacterAnimation::SendToOthers(const char* call) {
    NetworkView* view = networkView();
    // A character without a network id or outside a room sends nothing; Jump and SendGrounded
    // still work there, since they apply their effect locally first.
    if (view != nullptr && view->viewId() > 0 && world().Service<RoomClient>().InRoom())
        view->RPC(call, RpcTarget::Others);
}

void CharacterAnimation::SetAdjustersEnabled(bool bones, bool spines) {
    for (BoneRotation* bone : GetComponentsInChildren<BoneRotation>(true))
        bone->SetEnabled(bones);
    for (SpineRotation* spine : GetComponentsInChildren<SpineRotation>(true))
        spine->SetEnabled(spines);
}

void CharacterAnimation::UseClipsFor(const BaseWeaponScript* weapon) {
    Animator* body = animator.Get();
    if (body == nullptr || !baseController)
        return;
    // Melee is tested first, and a set that was not supplied is passed over: a melee weapon with
    // no melee set can still get the loop-shooting one, and otherwise keeps the base clips. No
    // weapon also means the base clips.
    std::shared_ptr<RuntimeAnimatorController> clips = baseController;
    if (weapon != nullptr && weapon->IsMelee() && meleeController)
        clips = meleeController;
    else if (weapon != nullptr && weapon->isLoopShooting && loopShootingController)
        clips = loopShootingController;
    // Swapping between override sets of one controller keeps every state.
    if (body->runtimeAnimatorController() != clips)
        body->SetRuntimeAnimatorController(clips);
}

// ------------------------------------------------------------------ shooting

float CharacterAnimation::AttackCycleSeconds() const {
    const Animator* body = animator.Get();
    const auto& clips = body != nullptr ? body->runtimeAnimatorController() : nullptr;
    // The state is looked up in the underlying state machine, but its motion is resolved through
    // the set now in use, so the length is that of the clip really played. Any missing link ends
    // in 0.
    const AnimatorController* source = clips ? clips->stateMachineSource() : nullptr;
    const int layer = source != nullptr ? source->LayerIndex("TopMovement") : -1;
    const AnimatorState* attack = layer >= 0 ? source->layer(layer).FindState("Attack") : nullptr;
    return attack != nullptr ? clips->ResolveClip(attack->motion).timingLength() : 0.0f;
}

void CharacterAnimation::Shoot() {
    if (Animator* body = animator.Get(); body != nullptr && body->HasParameter("AttackSpeed_f")) {
        // One attack cycle per shot interval of the drawn weapon.
        const BaseWeaponScript* weapon = CurrentWeapon();
        const float interval = weapon != nullptr ? weapon->shootDuration : 0.0f;
        const float cycle = AttackCycleSeconds();
        // A 0.5 s clip with a shot every 0.1 s plays at 5 times its speed. If either length is
        // unknown or zero the rate is 1, which also avoids a division by zero.
        body->SetFloat("AttackSpeed_f", interval > 0.0f && cycle > 0.0f ? cycle / interval : 1.0f);
    }
    Play("TopMovement.Attack");
    SetBool("IsAttack", true);
}

void CharacterAnimation::StopShootAnimation() {
    const BaseWeaponScript* weapon = CurrentWeapon();
    if (weapon == nullptr)
        return;
    // Reloading is checked first and only clears the flag, so the reload state is not replaced by
    // idle. A weapon that does not loop keeps "IsAttack" until ShootCycleEnded deals with it; a
    // looping one with no shoot cycle is cut to idle at once.
    if (weapon->IsReloading()) {
        SetBool("IsAttack", false);
    } else if (!weapon->isLoopShooting) {
        // The cycle finishes on its own.
    } else if (weapon->hasShootCycle) {
        SetBool("IsAttack", false);
    } else {
        Play("TopMovement.Idle");
        SetBool("IsAttack", false);
    }
}

void CharacterAnimation::ShootCycleEnded() {
    const GameInputController* input = GameInputController::Get();
    const CharacterMotor* motor = Motor();
    // With autoshoot on, a motor that is still shooting keeps both the attack state and the flag.
    // Otherwise the flag is cleared in every case, but without autoshoot only a non-looping weapon
    // that has a shoot cycle is also sent to idle.
    if (input != nullptr && input->autoshootEnabled) {
        if (motor != nullptr && motor->isNowShooting)
            return;
        Play("TopMovement.Idle");
    } else if (const BaseWeaponScript* weapon = CurrentWeapon();
               weapon != nullptr && weapon->hasShootCycle && !weapon->isLoopShooting) {
        Play("TopMovement.Idle");
    }
    SetBool("IsAttack", false);
}

bool CharacterAnimation::IsShootHeld() const {
    const Animator* body = animator.Get();
    return body != nullptr && body->GetBool("IsAttack");
}

void CharacterAnimation::ReloadR() {
    BaseWeaponScript* weapon = CurrentWeapon();
    if (weapon == nullptr)
        return;
    // The flag is touched only if the attack was held, and it outlasts the reload only for weapons
    // that continue shooting afterwards. It is read before the weapon is told to stop.
    if (IsShootHeld())
        SetBool("IsAttack", weapon->continueSootAfterReload);
    weapon->StopFireFromAnimation();
    Play("TopMovement.Reload");
}

// ------------------------------------------------------------------ death and respawn

void CharacterAnimation::PlayDeath() {
    SetBool("IsAttack", false);
    Play("Death.Death");
    if (Animator* body = animator.Get()) {
        Transform& t = body->transform();
        // Only the height is reset, so the body keeps any sideways offset from its parent.
        const Vector3 at = t.localPosition();
        t.SetLocalPosition(Vector3(at.x, 0.0f, at.z));
    }
    SetBool("Death_b", true);
    // BoneRotation writes its bone in LateUpdate, after the animation, so left on it would bend
    // the death pose.
    SetAdjustersEnabled(false, false);
}

void CharacterAnimation::OnRespawn() {
    // The owner's spine stays with its camera; copies get theirs back.
    const CharacterMotor* motor = Motor();
    const bool copy = motor != nullptr && motor->isRemoteCopy;
    for (BoneRotation* bone : GetComponentsInChildren<BoneRotation>(true))
        bone->SetEnabled(true);
    if (copy) {
        for (SpineRotation* spine : GetComponentsInChildren<SpineRotation>(true))
            spine->SetEnabled(true);
    }
    SetBool("Death_b", false);
    SetBool("IsAttack", false);
    const BaseWeaponScript* weapon = CurrentWeapon();
    // Set directly and not through SetWeaponIndex, which would evaluate the animator while it is
    // still in the death state. The single Evaluate at the end shows all the changes together.
    if (Animator* body = animator.Get())
        body->SetFloat("WeaponIndex", weapon != nullptr ? weapon->animIndex : 0.0f);
    Play("Death.Alive");
    Evaluate();
}

void CharacterAnimation::ResetToIdle() {
    SetBool("IsAttack", false);
    SetBool("Death_b", false);
    if (Animator* body = animator.Get())
        body->SetFloat("Speed_f", 0.0f);
    Play("TopMovement.Idle");
}

void CharacterAnimation::PlayIdle() {
    Play("TopMovement.Idle");
    SetBool("IsAttack", false);
}

// ------------------------------------------------------------------ weapons

void CharacterAnimation::OnWeaponSwitched() {
    const BaseWeaponScript* weapon = CurrentWeapon();
    // The clip set goes first because SetWeaponIndex evaluates the animator, and the pose should
    // already come from the new weapon's clips.
    UseClipsFor(weapon);
    SetWeaponIndex(weapon != nullptr ? weapon->animIndex : 0.0f);
}

void CharacterAnimation::SetWeaponIndex(float index) {
    if (Animator* body = animator.Get())
        body->SetFloat("WeaponIndex", index);
    Evaluate();
}

void CharacterAnimation::PlayGrenadeThrow() {
    Play("GrenadeThrow");
    if (GameObject* held = grenade.Get())
        held->SetActive(true);
}

void CharacterAnimation::PlayDeploy() {
    if (Animator* body = animator.Get()) {
        // A trigger waits until a transition uses it, so an inspection asked for earlier could
        // otherwise play once the weapon is drawn.
        body->ResetTrigger("Inspect");
        body->ResetTrigger("InspectKnife");
        body->SetTrigger("Deploy");
    }
}

void CharacterAnimation::PlayInspectKnife() {
    if (Animator* body = animator.Get())
        body->SetTrigger("InspectKnife");
}

// ------------------------------------------------------------------ movement

void CharacterAnimation::SetSpinePitch(float angle) {
    if (Transform* spine = topBody.Get()) {
        const Vector3 angles = spine->localEulerAngles();
        spine->SetLocalEulerAngles(Vector3(angle, angles.y, angles.z));
    }
}

void CharacterAnimation::SetFall(float vertVelocity, bool grounded) {
    if (Animator* body = animator.Get()) {
        body->SetBool("IsGrounded_b", grounded);
        body->SetFloat("Fall_f", vertVelocity);
    }
}

void CharacterAnimation::Jump() {
    // SendToOthers leaves out this copy, so the local call is what makes the owner's own body
    // jump, without waiting for the network.
    JumpRPC();
    SendToOthers("JumpRPC");
}

void CharacterAnimation::SendGrounded() {
    OnGroundRPC();
    SendToOthers("OnGroundRPC");
}

void CharacterAnimation::SendStartJetpackFlight() {
    SendToOthers("OnStartFlyingOnJetpackRPC");
}

void CharacterAnimation::SendDamageReaction() {
    NetworkView* view = networkView();
    // RpcTarget::All includes this copy, so there is no local call as in Jump; adding one would
    // count the reaction twice in damageReactions.
    if (view != nullptr && view->viewId() > 0)
        view->RPC("PlayDamageReactionRPC", RpcTarget::All);
}

// ------------------------------------------------------------------ remote calls

void CharacterAnimation::JumpRPC() {
    // A jump that arrives while the animator is inactive is dropped, not stored for later.
    if (Animator* body = Active()) {
        body->ResetTrigger("Jump");
        body->SetTrigger("Jump");
    }
}

void CharacterAnimation::OnGroundRPC() {
    if (Animator* body = Active()) {
        body->SetBool("IsGrounded_b", true);
        body->SetTrigger("Land_t");
    }
}

void CharacterAnimation::OnStartFlyingOnJetpackRPC() {}

void CharacterAnimation::PlayDamageReactionRPC() {
    ++damageReactions;
    if (Animator* body = animator.Get())
        body->SetTrigger("Hit");
}

}  // namespace sk
