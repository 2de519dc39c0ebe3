#pragma once

#include <memory>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/anim/RuntimeAnimatorController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Transform.h"
#include "platform/roomclient/NetworkBehaviour.h"

namespace sk {

class BaseWeaponScript;
class CharacterMotor;

// The character's body animation: sets the animator's parameters from the
// character's state on every copy, plays its one-shot states, and relays the
// few that the owner decides (jump, landing, damage reaction, reload) to the
// other copies. Shots are replicated by it: every copy plays the attack, and
// the attack's shoot events fire the weapon there.
//
// Animator vocabulary: "Speed_f" (1 forward or right, 0 back or left, 0.5
// standing), "IsAttack", "Death_b", "WeaponIndex", "Jump", "IsGrounded_b",
// "Land_t", "Fall_f", "Hit", "Deploy", "Inspect", "InspectKnife", and
// "AttackSpeed_f" (how fast the attack cycle plays for the drawn weapon's
// rate of fire); states "TopMovement.Attack", "TopMovement.Idle",
// "TopMovement.Reload", "Death.Death", "Death.Alive", "GrenadeThrow".
class CharacterAnimation : public Networked<CharacterAnimation> {
public:
    static const RpcTable& Rpcs();

    // ---- set on the template ----
    Handle<CharacterMotor> characterMotor;  // found on the object when unset
    Handle<Animator> animator;
    Handle<Transform> topBody;   // its local pitch shows the spine angle
    Handle<GameObject> grenade;  // the hand-held grenade
    // Clip sets swapped in by the drawn weapon's kind (none: the base
    // controller's own clips).
    std::shared_ptr<RuntimeAnimatorController> baseController;
    std::shared_ptr<RuntimeAnimatorController> meleeController;
    std::shared_ptr<RuntimeAnimatorController> loopShootingController;

    float currentSpeed = 0.5f;
    float previousSpeed = 0.5f;
    // Damage reactions received ("PlayDamageReactionRPC").
    int damageReactions = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

    // ---- from the character, its weapons and the cameras ----
    void SetSpeed(float speed);
    void Shoot();
    void StopShootAnimation();
    void ShootCycleEnded();
    void PlayDeath();
    void OnRespawn();
    // Owner: applies here, then tells the other copies.
    void Jump();
    void SendStartJetpackFlight();
    void SendGrounded();
    void OnWeaponSwitched();
    void SetSpinePitch(float angle);
    void SetWeaponIndex(float index);
    void PlayGrenadeThrow();
    void ResetToIdle();
    bool IsShootHeld() const;
    void PlayIdle();
    void SendDamageReaction();
    void PlayDeploy();
    void PlayInspectKnife();
    void SetFall(float vertVelocity, bool grounded);

    // ---- remote calls ----
    void JumpRPC();
    void OnGroundRPC();
    void OnStartFlyingOnJetpackRPC();
    void PlayDamageReactionRPC();
    void ReloadR();

private:
    CharacterMotor* Motor() const { return characterMotor.Get(); }
    BaseWeaponScript* CurrentWeapon() const;
    // The animator when it is active and enabled, else nullptr.
    Animator* Active() const;
    void UseClipsFor(const BaseWeaponScript* weapon);
    void SetBool(const char* name, bool value);
    void Play(const char* state);
    // Evaluates at once when the animator is active.
    void Evaluate();
    void SendToOthers(const char* call);
    void SetAdjustersEnabled(bool bones, bool spines);
    // Seconds of the attack clip the drawn weapon's clip set plays (0 without one).
    float AttackCycleSeconds() const;
};

}  // namespace sk
