#pragma once

#include "character/damage/IHealthOwner.h"
#include "character/motor/CharacterMotor.h"
#include "character/motor/IBodyguard.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Handle.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/CharacterController.h"
#include "platform/roomclient/NetworkBehaviour.h"
#include "platform/roomclient/NetworkView.h"

namespace sk {

// A creature a player bought and called: it follows its player's character,
// runs after it when it falls behind, and strikes whoever hurts its player
// within 15 metres. The client of the player who called it runs everything;
// the other copies play what its calls announce and follow the owner's pose
// through the template's smoothed transform stream.
//
// Wire contract (Rpcs): "DamageRPC" from anyone (finite, not negative);
// "UpdateHP", "SyncAnimRun", "SyncAnimIdle", "StartAttackR" (always 0) and
// "StopAttackR" from the owner.
class Bodyguard : public Networked<Bodyguard>, public IHealthOwner, public IBodyguard {
public:
    static const RpcTable& Rpcs();
    static void DeclareMessages(MessageTable& t);

    // Attackers this far from the guarded character or further are ignored.
    static constexpr float kGuardRadius = 15.0f;
    // Seconds from death to the bodyguard going for everyone.
    static constexpr float kDestroyDelay = 3.0f;
    // Seconds of standing still before the idle is announced.
    static constexpr float kIdleAfter = 1.0f;
    static constexpr float kIdleFade = 0.3f;

    // ---- fields, in the order of the bodyguard's record ----
    Handle<NetworkView> attackTarget;
    Handle<CharacterMotor> guardedPlayer;
    float hp = 100.0f;
    Handle<Animator> animator;
    float damagePerAttack = 15.0f;
    float attackDist = 1.8f;
    bool isAttacking = false;
    Handle<AudioSource> hitAudio;
    float minDistToOwner = 2.1f;
    float speed = 8.0f;
    Handle<CharacterController> charController;
    float lastMoveTime = 0.0f;
    bool isRunning = false;

    // ---- IHealthOwner ----
    // Any client: the hit goes to every copy as "DamageRPC".
    void ApplyDamage(float amount, int attacker) override;
    void AddHealth(float amount) override;

    // ---- IBodyguard ----
    void SetOwner(CharacterMotor& owner) override;
    void Dismiss() override;
    Bodyguard* AsBodyguard() override { return this; }

    // ---- lifecycle ----
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // ---- operations (owner) ----
    void UpdateAttackState();
    void BeginAttack();
    void EndAttack();
    void FollowOwner();
    // The attack clip's strike, on the copy where it is raised.
    void HitTarget();
    // The delayed call "DestroySelf".
    void DestroySelf();
    // The guarded character took a hit from the view `attackerViewId`.
    void OnOwnerDamaged(CharacterMotor* victim, int attackerViewId);

    // ---- remote calls ----
    void DamageRPC(float damage, int attackerViewId);
    void UpdateHP(float newHP);
    void SyncAnimRun();
    void SyncAnimIdle();
    void StartAttackR(int attackIndex);
    void StopAttackR();

    bool IsDead() const { return hp <= 0.0f; }
    int GetViewId() const;

private:
    void ReceiveDamage(float damage, int attackerViewId, const RpcInfo& info);
    void ReceiveUpdateHP(float newHP, const RpcInfo& info);
    void ReceiveStartAttack(int attackIndex, const RpcInfo& info);
    bool Accept(bool ok, const char* call, const RpcInfo& info) const;
    void Send(const char* call);
    // The target is gone or down: a corpse is not worth striking.
    bool TargetIsDown() const;
    void Subscribe();
    void Unsubscribe();

    Handle<CharacterMotor> subscribed_;
    bool destroyScheduled_ = false;
};

}  // namespace sk
