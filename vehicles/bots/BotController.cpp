/*
 * Runs a bot in two halves: its owner decides, and remote calls carry the outcome to every copy.
 * On the owner a repeating UpdateTarget sets targetPlayer, and Update compares its distance with
 * attackDist, so that BeginAttack or EndAttack sends the change that flips isAttacking. The strike
 * in the animation comes back through HitTarget, which deals damage on the owner alone. Damage to
 * the bot is subtracted where it is dealt and the new total is sent; a total at or below zero
 * starts the death steps in UpdateHP.
 */
#include "vehicles/bots/BotController.h"

#include <cmath>
#include <string>

#include "character/damage/DamageReciver2.h"
#include "match/controller/GameController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/roomclient/RoomClient.h"
#include "vehicles/bots/BotMasterWatch.h"

namespace sk {

const RpcTable& BotController::Rpcs() {
    // Hit points come from whichever client hit the bot; the attack state
    // from the bot's owner, the master.
    static const RpcTable table{
        OwnershipMode::Fixed,
        {
            Rpc("UpdateHP", &BotController::ReceiveUpdateHP, RpcSender::Anyone),
            Rpc("StartAttackR", &BotController::ReceiveStartAttack, RpcSender::Owner),
            Rpc("StopAttackR", &BotController::StopAttackR, RpcSender::Owner),
        }};
    return table;
}

void BotController::DeclareMessages(MessageTable& t) {
    // These strings must match the ones given to Invoke, InvokeRepeating and CancelInvoke below,
    // since the delayed calls find their method by name.
    t.Add("UpdateTarget", &BotController::UpdateTarget);
    t.Add("DestroySelf", &BotController::DestroySelf);
}

// ------------------------------------------------------------------ lifecycle

void BotController::Awake() {
    if (!hitCapsule)
        hitCapsule = gameObject().GetComponentInChildren<CapsuleCollider>(true);
    // A second watch would report each master change to the bot twice.
    if (GetComponent<BotMasterWatch>() == nullptr)
        gameObject().AddComponent<BotMasterWatch>();
    // Only the owner's copy steers; elsewhere the agent would pull against the streamed position.
    if (NavMeshAgent* a = agent.Get())
        a->SetEnabled(IsMine());
}

void BotController::Start() {
    if (IsMine())
        ScheduleTargetChoice();
}

void BotController::Update() {
    if (IsMine())
        UpdateAttackState();
}

// ------------------------------------------------------------------ damage

void BotController::ApplyDamage(float amount, int attacker) {
    (void)attacker;
    NetworkView* view = networkView();
    // A dead bot takes no more hits, so nothing sent from here starts the death steps again.
    if (view == nullptr || hp <= 0.0f)
        return;
    // Checked before the subtraction: with a NaN in hp, `hp <= 0` would be false for good and the
    // bot could not die.
    if (!std::isfinite(amount)) {
        world().log().Warning("Bot " + std::to_string(GetViewId()) +
                              ": damage that is not a number ignored");
        return;
    }
    // Subtracting here first lets quick hits add up: from 100, two hits of 30 send 70 and then 40.
    hp -= amount;
    view->RPC("UpdateHP", RpcTarget::All, hp);
}

// Bots cannot be healed: this and Heal leave hp as it is.
void BotController::AddHealth(float amount) {
    (void)amount;
}

void BotController::Damage(float dmg, int fromWhom) {
    ApplyDamage(dmg, fromWhom);
}

void BotController::Heal(float amount) {
    (void)amount;
}

void BotController::UpdateHP(float newHP) {
    hp = newHP;
    if (newHP > 0.0f)
        return;
    if (Animator* a = animator.Get())
        a->CrossFade("Die", kDieFade);
    else if (Animation* legacy = animation2.Get())
        legacy->Play("Die");
    // Copies that do not own the bot have their agent disabled, so only an active one on the mesh
    // is stopped.
    if (NavMeshAgent* a = agent.Get(); a != nullptr && a->isActiveAndEnabled() && a->isOnNavMesh())
        a->Stop();
    // Shrunk again by every further call at or below zero.
    if (CapsuleCollider* capsule = hitCapsule.Get()) {
        // A height of 2.0 becomes 0.4, and a second call would make it 0.08.
        capsule->SetHeight(capsule->height() * kDeadColliderScale);
        capsule->SetCenter(Vector3::zero);
    }
    // One client schedules the removal, and RoomClient::Destroy then takes the bot away for all.
    // The delay leaves time for the death animation.
    if (IsMine())
        Invoke("DestroySelf", destroyingDuration);
    if (AudioSource* voice = myVoiceAudio.Get()) {
        voice->SetClip(dieSound);
        voice->SetLoop(false);
        voice->Play();
    }
}

// ------------------------------------------------------------------ attack

void BotController::UpdateAttackState() {
    const CharacterMotor* target = targetPlayer.Get();
    if (target == nullptr || hp <= 0.0f)
        return;
    // Squares are compared to save the root: a reach of 1.5 gives 2.25, so a target 1.2 m away
    // (1.44) is attacked. Testing isAttacking as well keeps the calls to changes instead of one
    // per frame.
    const float d2 = (target->transform().position() - transform().position()).sqrMagnitude();
    const float reach2 = attackDist * attackDist;
    if (d2 < reach2 && !isAttacking)
        BeginAttack();
    else if (d2 >= reach2 && isAttacking)
        EndAttack();
}

void BotController::BeginAttack() {
    if (NavMeshAgent* a = agent.Get(); a != nullptr && a->isActiveAndEnabled())
        a->Stop();
    // At least one type, so the range is never empty. Range leaves out its upper end: with three
    // types it gives 0 to 2, and adding 1 makes the 1 to 3 that ReceiveStartAttack accepts.
    const int count = attackTypesCount > 0 ? attackTypesCount : 1;
    const int index = Random::Range(0, count) + 1;
    if (NetworkView* view = networkView())
        view->RPC("StartAttackR", RpcTarget::All, index);
}

void BotController::EndAttack() {
    if (NavMeshAgent* a = agent.Get(); a != nullptr && a->isActiveAndEnabled())
        a->Resume();
    if (NetworkView* view = networkView())
        view->RPC("StopAttackR", RpcTarget::All);
}

void BotController::StartAttackR(int attackIndex) {
    (void)attackIndex;
    if (Animator* a = animator.Get())
        a->SetBool("Attack", true);
    else if (Animation* legacy = animation2.Get())
        legacy->Play("Attack");
    isAttacking = true;
}

void BotController::StopAttackR() {
    isAttacking = false;
    if (Animator* a = animator.Get())
        a->SetBool("Attack", false);
    else if (Animation* legacy = animation2.Get())
        legacy->Play("Run");
}

void BotController::HitTarget() {
    CharacterMotor* target = targetPlayer.Get();
    if (target == nullptr)
        return;
    // Played before the ownership check, so another client's copy that has a target sounds too.
    if (AudioSource* audio = hitAudio.Get())
        audio->Play();
    if (!IsMine())
        return;
    // Measured again because the target may have moved since the swing began. Exactly at the reach
    // still hurts, although an attack starts only below it.
    const float d2 = (target->transform().position() - transform().position()).sqrMagnitude();
    if (d2 > attackDist * attackDist)
        return;
    // Attacker 0: a bot's kill is credited to nobody.
    if (DamageReciver2* receiver = target->GetComponent<DamageReciver2>())
        receiver->Damage(damagePerAttack, 0);
}

// ------------------------------------------------------------------ target

void BotController::UpdateTarget() {
    const GameController* controller = GameController::Get();
    CharacterMotor* ours = controller != nullptr ? controller->OurPlayer.Get() : nullptr;
    if (ours == nullptr)
        return;
    const Vector3 at = transform().position();
    CharacterMotor* candidate = ours;
    float best = (ours->transform().position() - at).sqrMagnitude();
    for (const Handle<CharacterMotor>& handle : controller->Players) {
        CharacterMotor* character = handle.Get();
        if (character == nullptr || !character->IsAlive())
            continue;
        const float d2 = (character->transform().position() - at).sqrMagnitude();
        // Strictly nearer, so a tie keeps the earlier candidate: with our player at 3 m (9),
        // another at 2 m (4) wins, but one also at 3 m does not.
        if (d2 < best) {
            best = d2;
            candidate = character;
        }
    }
    targetPlayer = candidate;
    // This is the target's position now; the walk is corrected only at the next repeat.
    if (NavMeshAgent* a = agent.Get(); a != nullptr && a->isActiveAndEnabled())
        a->SetDestination(candidate->transform().position());
}

void BotController::DestroySelf() {
    if (NetworkView* view = networkView())
        world().Service<RoomClient>().Destroy(*view);
}

// ------------------------------------------------------------------ master

void BotController::OnMasterClientSwitched() {
    // Cancelled first, so a client that already had the timer does not end up with two.
    CancelInvoke("UpdateTarget");
    const bool master = IsMasterClient();
    if (master)
        ScheduleTargetChoice();
    SetMoverEnabled(master);
}

void BotController::SetMoverEnabled(bool enabled) {
    if (NavMeshAgent* a = agent.Get())
        a->SetEnabled(enabled);
}

bool BotController::IsMasterClient() const {
    const RoomClient& rooms = world().Service<RoomClient>();
    return !rooms.InRoom() || rooms.IsMasterClient();
}

void BotController::ScheduleTargetChoice() {
    InvokeRepeating("UpdateTarget", 0.0f, targetUpdateInterval);
}

int BotController::GetViewId() const {
    const NetworkView* view = networkView();
    return view != nullptr ? view->viewId() : 0;
}

// ------------------------------------------------------------------ remote calls

bool BotController::Accept(bool ok, const char* call, const RpcInfo& info) const {
    if (!ok) {
        world().log().Warning(std::string("Remote call '") + call + "' on bot " +
                              std::to_string(GetViewId()) + " from actor " +
                              std::to_string(info.SenderActor()) + " dropped");
    }
    return ok;
}

void BotController::ReceiveUpdateHP(float newHP, const RpcInfo& info) {
    if (Accept(std::isfinite(newHP), "UpdateHP", info))
        UpdateHP(newHP);
}

void BotController::ReceiveStartAttack(int attackIndex, const RpcInfo& info) {
    // The same floor of one as in BeginAttack, so a count of 0 still accepts index 1.
    if (Accept(attackIndex >= 1 && attackIndex <= std::max(1, attackTypesCount), "StartAttackR",
               info))
        StartAttackR(attackIndex);
}

}  // namespace sk
