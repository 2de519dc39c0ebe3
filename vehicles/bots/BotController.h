#pragma once

#include <string>

#include "character/damage/IDamageable.h"
#include "character/damage/IHealthOwner.h"
#include "character/motor/CharacterMotor.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Handle.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/roomclient/NetworkBehaviour.h"

namespace sk {

// A computer-driven melee enemy, run by the room's master client: every
// `targetUpdateInterval` seconds it picks the nearest living character (its
// own player unless another is strictly closer) and walks there on the
// navigation mesh; within `attackDist` its attack animation runs on every
// client and the animation's strike event hurts the target on the master.
// Whoever hits the bot lowers its hit points and tells every copy; at zero it
// falls, its collider shrinks and the master destroys it a little later. The
// copies on other clients follow the master's through the smoothed transform
// stream of the template; the bot streams nothing of its own.
//
// Wire contract (Rpcs): "UpdateHP" from anyone (finite values; the last to
// arrive wins), "StartAttackR" (index 1..attackTypesCount) and "StopAttackR"
// from the owner. Bots are room objects, so their owner is the master and a
// new master takes them over.
class BotController : public Networked<BotController>, public IHealthOwner, public IDamageable {
public:
    static const RpcTable& Rpcs();
    static void DeclareMessages(MessageTable& t);

    // The collider keeps this share of its height once the bot is dead.
    static constexpr float kDeadColliderScale = 0.2f;
    // Cross-fade into the death state over this share of its length.
    static constexpr float kDieFade = 0.8f;

    // ---- fields, in the order of the bot's record ----
    Handle<Animator> animator;
    Handle<Animation> animation2;
    Handle<NavMeshAgent> agent;
    float damagePerAttack = 10.0f;
    float attackDist = 1.5f;
    Handle<CharacterMotor> targetPlayer;
    float hp = 100.0f;
    bool isAttacking = false;
    int attackTypesCount = 1;
    float targetUpdateInterval = 2.0f;
    float destroyingDuration = 2.5f;
    Handle<AudioSource> myVoiceAudio;
    Handle<AudioSource> hitAudio;
    AudioClip dieSound;
    // The collider hits land on; shrunk at death (the first capsule under the
    // bot when the template names none).
    Handle<CapsuleCollider> hitCapsule;

    // ---- IHealthOwner / IDamageable ----
    void ApplyDamage(float amount, int attacker) override;
    void AddHealth(float amount) override;
    void Damage(float dmg, int fromWhom) override;
    void Heal(float amount);

    // ---- lifecycle ----
    void Awake() override;
    void Start() override;
    void Update() override;

    // ---- operations ----
    void UpdateAttackState();
    void BeginAttack();
    void EndAttack();
    // At the attack animation's strike, on every copy.
    void HitTarget();
    // The delayed call "UpdateTarget": the target choice (owner).
    void UpdateTarget();
    // The delayed call "DestroySelf": the bot goes for every client.
    void DestroySelf();
    // The room's master changed (every copy): the new master chases.
    virtual void OnMasterClientSwitched();

    // ---- remote calls ----
    void UpdateHP(float newHP);
    void StartAttackR(int attackIndex);
    void StopAttackR();

    bool IsDead() const { return hp <= 0.0f; }
    int GetViewId() const;

protected:
    // Whether this client is the room's master (true outside a room).
    bool IsMasterClient() const;
    // Starts the repeating target choice at once.
    void ScheduleTargetChoice();
    // What moves this copy on its owner: enabled exactly on the master.
    virtual void SetMoverEnabled(bool enabled);

private:
    void ReceiveUpdateHP(float newHP, const RpcInfo& info);
    void ReceiveStartAttack(int attackIndex, const RpcInfo& info);
    bool Accept(bool ok, const char* call, const RpcInfo& info) const;
};

}  // namespace sk
