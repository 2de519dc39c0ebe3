/*
 * Runs a guard creature whose decisions are made on its owner's client and shown on all. The
 * owner's copy picks a target from the guarded character's damage event; each late update then
 * settles the attack state before following the character. Attacks, animations and hit points
 * travel as remote calls to all copies, the owner's included. A hit goes out as DamageRPC, the
 * owner's copy subtracts it and announces the new total in UpdateHP, and a total of zero or less
 * starts the death.
 */
#include "vehicles/bodyguards/Bodyguard.h"

#include <cmath>
#include <string>

#include "character/damage/DamageReciver2.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/roomclient/RoomClient.h"
#include "vehicles/bots/BotController.h"

namespace sk {

// Calls that carry arguments go to Receive wrappers, which check the values first; those without
// go straight to their method. The names must match the strings passed to RPC and Send.
const RpcTable& Bodyguard::Rpcs() {
    // Hits come from whoever hit it; everything else from its owner.
    static const RpcTable table{
        OwnershipMode::Fixed,
        {
            Rpc("DamageRPC", &Bodyguard::ReceiveDamage, RpcSender::Anyone),
            Rpc("UpdateHP", &Bodyguard::ReceiveUpdateHP, RpcSender::Owner),
            Rpc("SyncAnimRun", &Bodyguard::SyncAnimRun, RpcSender::Owner),
            Rpc("SyncAnimIdle", &Bodyguard::SyncAnimIdle, RpcSender::Owner),
            Rpc("StartAttackR", &Bodyguard::ReceiveStartAttack, RpcSender::Owner),
            Rpc("StopAttackR", &Bodyguard::StopAttackR, RpcSender::Owner),
        }};
    return table;
}

void Bodyguard::DeclareMessages(MessageTable& t) {
    // Invoke in UpdateHP uses this name, so the two strings must stay the same.
    t.Add("DestroySelf", &Bodyguard::DestroySelf);
}

// ------------------------------------------------------------------ lifecycle

void Bodyguard::Awake() {
    if (!animator) {
        animator = GetComponent<Animator>();
        if (!animator)
            animator = gameObject().GetComponentInChildren<Animator>(true);
    }
    if (!charController)
        charController = GetComponent<CharacterController>();
    // Only the owner's copy moves itself; the others follow its stream.
    if (CharacterController* controller = charController.Get())
        controller->SetEnabled(IsMine());
}

void Bodyguard::Start() {
    if (Animator* a = animator.Get())
        a->Play("Idle");
    // SetOwner subscribes only once the bodyguard has started; a character linked earlier is
    // picked up here.
    if (IsMine())
        Subscribe();
}

void Bodyguard::LateUpdate() {
    if (!IsMine())
        return;
    UpdateAttackState();
    FollowOwner();
}

void Bodyguard::OnDestroy() {
    Unsubscribe();
    // The link is cleared only if it still points here, so a bodyguard that has since taken this
    // one's place keeps its own.
    if (CharacterMotor* owner = guardedPlayer.Get();
        owner != nullptr && owner->GetBodyguard() == this)
        owner->myBodyguard.Reset();
}

void Bodyguard::SetOwner(CharacterMotor& owner) {
    guardedPlayer = &owner;
    owner.myBodyguard = static_cast<IBodyguard*>(this);
    // Linked after the start: listen from now on.
    if (started() && IsMine())
        Subscribe();
}

void Bodyguard::Subscribe() {
    CharacterMotor* owner = guardedPlayer.Get();
    // Start and SetOwner can both lead here; a second subscription to the same character would
    // handle one hit twice.
    if (owner == nullptr || subscribed_.Get() == owner)
        return;
    Unsubscribe();
    subscribed_ = owner;
    // Bound to this bodyguard: a torn-down bodyguard hears nothing.
    owner->DamagedBySomeone.Subscribe(
        *this, [this](CharacterMotor* victim, int attacker) { OnOwnerDamaged(victim, attacker); });
}

void Bodyguard::Unsubscribe() {
    // Goes by subscribed_ and not guardedPlayer, because SetOwner has already overwritten the
    // latter when the character changes.
    if (CharacterMotor* owner = subscribed_.Get())
        owner->DamagedBySomeone.UnsubscribeAll(*this);
    subscribed_.Reset();
}

// ------------------------------------------------------------------ target

void Bodyguard::OnOwnerDamaged(CharacterMotor* victim, int attackerViewId) {
    (void)victim;
    const CharacterMotor* owner = guardedPlayer.Get();
    // An attacker of 0 means a hit credited to nobody, as HitTarget sends it, so there is no view
    // to look for.
    if (owner == nullptr || attackerViewId <= 0)
        return;
    // A player's own blast, or a stray hit of its own bodyguard, names no enemy.
    if (attackerViewId == owner->GetViewId() || attackerViewId == GetViewId())
        return;
    NetworkView* attacker = world().Service<RoomClient>().FindView(attackerViewId);
    if (attacker == nullptr)
        return;
    // Measured from the guarded character, not from the bodyguard, and compared squared: the limit
    // is 15 * 15 = 225, so an attacker at exactly 15 m is ignored. A later attacker within range
    // replaces the current target.
    const float d2 =
        (attacker->transform().position() - owner->transform().position()).sqrMagnitude();
    if (d2 < kGuardRadius * kGuardRadius)
        attackTarget = attacker;
}

// Asks the target's components in turn. A view that is gone counts as down; one with none of the
// three components counts as standing, and remains the target until it goes or is replaced.
bool Bodyguard::TargetIsDown() const {
    const NetworkView* target = attackTarget.Get();
    if (target == nullptr)
        return true;
    if (const CharacterMotor* character = target->GetComponent<CharacterMotor>())
        return !character->IsAlive();
    if (const BotController* bot = target->GetComponent<BotController>())
        return bot->IsDead();
    if (const Bodyguard* guard = target->GetComponent<Bodyguard>())
        return guard->IsDead();
    return false;
}

// ------------------------------------------------------------------ attack

void Bodyguard::UpdateAttackState() {
    if (!attackTarget || hp <= 0.0f)
        return;
    if (TargetIsDown()) {
        attackTarget.Reset();
        if (isAttacking)
            EndAttack();
        return;
    }
    // With the default reach of 1.8 m the squared limit is 3.24: nearer starts the attack, that
    // distance or more ends it. isAttacking changes when the announced call runs on this copy, and
    // testing it here stops the call from being sent again every frame after that.
    const float d2 = (attackTarget->transform().position() - transform().position()).sqrMagnitude();
    const float reach2 = attackDist * attackDist;
    if (d2 < reach2 && !isAttacking)
        BeginAttack();
    else if (d2 >= reach2 && isAttacking)
        EndAttack();
}

void Bodyguard::BeginAttack() {
    // The index must be 0, since ReceiveStartAttack drops any other value.
    if (NetworkView* view = networkView())
        view->RPC("StartAttackR", RpcTarget::All, 0);
}

void Bodyguard::EndAttack() {
    Send("StopAttackR");
}

void Bodyguard::StartAttackR(int attackIndex) {
    (void)attackIndex;
    if (Animator* a = animator.Get())
        a->SetBool("Attack", true);
    isAttacking = true;
}

void Bodyguard::StopAttackR() {
    isAttacking = false;
    if (Animator* a = animator.Get())
        a->SetBool("Attack", false);
}

void Bodyguard::HitTarget() {
    NetworkView* target = attackTarget.Get();
    if (target == nullptr)
        return;
    if (AudioSource* audio = hitAudio.Get())
        audio->Play();
    // The clip can raise its event on several copies; without the owner check one strike could
    // land once for each. The distance is measured again below because the target may have moved
    // since the attack began.
    if (!IsMine() || hp <= 0.0f || TargetIsDown())
        return;
    const float d2 = (target->transform().position() - transform().position()).sqrMagnitude();
    if (d2 > attackDist * attackDist)
        return;
    DamageReciver2* receiver = target->GetComponent<DamageReciver2>();
    if (receiver == nullptr)
        receiver = target->gameObject().GetComponentInChildren<DamageReciver2>();
    // Attacker 0, like a bot's strike: the kill is credited to nobody.
    if (receiver != nullptr)
        receiver->Damage(damagePerAttack, 0);
}

// ------------------------------------------------------------------ following

void Bodyguard::FollowOwner() {
    const CharacterMotor* owner = guardedPlayer.Get();
    if (hp <= 0.0f || owner == nullptr)
        return;
    const Vector3 target = owner->transform().position();
    const Vector3 v = target - transform().position();
    const float now = Time::time();
    // Near its character it stands still, but the idle waits until more than a second has passed
    // since the last move, so brief halts don't switch clips. Last moved at 10.0, it sends nothing
    // at 10.8 and SyncAnimIdle at 11.1, once, because isRunning is then cleared.
    if (v.magnitude() < minDistToOwner) {
        if (now - lastMoveTime > kIdleAfter && isRunning) {
            Send("SyncAnimIdle");
            isRunning = false;
        }
        return;
    }
    transform().LookAt(target);
    // LookAt also tilts the body when the character stands higher or lower; keeping only the turn
    // about y leaves it upright.
    const Vector3 euler = transform().localEulerAngles();
    transform().SetLocalEulerAngles({0.0f, euler.y, 0.0f});
    if (CharacterController* controller = charController.Get();
        controller != nullptr && controller->enabled())
        controller->SimpleMove(v.normalized() * speed);
    // isRunning is set after this test, so a run is announced when it begins and not on each frame
    // of it.
    if (!isRunning)
        Send("SyncAnimRun");
    lastMoveTime = now;
    isRunning = true;
}

void Bodyguard::SyncAnimRun() {
    if (Animator* a = animator.Get())
        a->Play("Run");
}

void Bodyguard::SyncAnimIdle() {
    if (Animator* a = animator.Get())
        a->CrossFade("Idle", kIdleFade);
}

// ------------------------------------------------------------------ damage

void Bodyguard::ApplyDamage(float amount, int attacker) {
    // A NaN would spoil hp for good and a negative amount would heal. ReceiveDamage repeats the
    // test on arrival, because any client may send the call.
    if (!std::isfinite(amount) || amount < 0.0f) {
        world().log().Warning("Bodyguard " + std::to_string(GetViewId()) +
                              ": damage that is negative or not a number ignored");
        return;
    }
    if (NetworkView* view = networkView())
        view->RPC("DamageRPC", RpcTarget::All, amount, attacker);
}

void Bodyguard::AddHealth(float amount) {
    (void)amount;
}

void Bodyguard::DamageRPC(float damage, int attackerViewId) {
    (void)attackerViewId;
    // All copies get the hit, but only the owner's counts it, which keeps a single total. With hp
    // 10 and damage 15 the total sent is -5, not cut to 0; later hits then stop here.
    if (!IsMine() || hp <= 0.0f)
        return;
    hp -= damage;
    if (NetworkView* view = networkView())
        view->RPC("UpdateHP", RpcTarget::All, hp);
}

void Bodyguard::UpdateHP(float newHP) {
    hp = newHP;
    if (newHP > 0.0f)
        return;
    if (Animator* a = animator.Get())
        a->Play("Die");
    // The flag keeps a repeated total of zero or less from scheduling the removal twice.
    if (IsMine() && !destroyScheduled_) {
        destroyScheduled_ = true;
        Invoke("DestroySelf", kDestroyDelay);
    }
}

void Bodyguard::Dismiss() {
    DestroySelf();
}

void Bodyguard::DestroySelf() {
    // Dismiss comes here without asking who owns the bodyguard, so the check belongs here; on
    // another client's copy nothing happens.
    if (NetworkView* view = networkView(); view != nullptr && IsMine())
        world().Service<RoomClient>().Destroy(*view);
}

// ------------------------------------------------------------------ remote calls

int Bodyguard::GetViewId() const {
    const NetworkView* view = networkView();
    // Without a view the id is 0, which OnOwnerDamaged has already ruled out for attackers, so it
    // can't match one.
    return view != nullptr ? view->viewId() : 0;
}

void Bodyguard::Send(const char* call) {
    if (NetworkView* view = networkView())
        view->RPC(call, RpcTarget::All);
}

// Hands the verdict back so that a wrapper can log and decide in one condition; a dropped call
// leaves the bodyguard's state unchanged.
bool Bodyguard::Accept(bool ok, const char* call, const RpcInfo& info) const {
    if (!ok) {
        world().log().Warning(std::string("Remote call '") + call + "' on bodyguard " +
                              std::to_string(GetViewId()) + " from actor " +
                              std::to_string(info.SenderActor()) + " dropped");
    }
    return ok;
}

void Bodyguard::ReceiveDamage(float damage, int attackerViewId, const RpcInfo& info) {
    if (Accept(std::isfinite(damage) && damage >= 0.0f, "DamageRPC", info))
        DamageRPC(damage, attackerViewId);
}

void Bodyguard::ReceiveUpdateHP(float newHP, const RpcInfo& info) {
    if (Accept(std::isfinite(newHP), "UpdateHP", info))
        UpdateHP(newHP);
}

void Bodyguard::ReceiveStartAttack(int attackIndex, const RpcInfo& info) {
    if (Accept(attackIndex == 0, "StartAttackR", info))
        StartAttackR(attackIndex);
}

}  // namespace sk
