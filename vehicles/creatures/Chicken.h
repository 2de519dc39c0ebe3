#pragma once

#include <string>
#include <vector>

#include "character/damage/IDamageable.h"
#include "platform/anim/Animator.h"
#include "platform/base/Vector3.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "platform/roomclient/NetworkBehaviour.h"
#include "vehicles/creatures/ChickenState.h"

namespace sk {

class CharacterMotor;

// An ambient, killable chicken of the maps, placed by the master as a room
// object and run by whoever is master: it idles, walks to nearby points,
// pecks and clucks, and runs away for a few seconds from a bullet or a
// shooting player within 15 metres, or from the player whose hit it
// survived. A bullet touch kills it, other damage lowers its 30 hit points,
// fire burns it at 15 a second; it dies in feathers, or burnt by fire, once
// for everyone. The other copies show the state and health the owner streams
// and follow its pose through the template's smoothed transform stream.
//
// Wire contract (Rpcs): "RPC_TakeDamage" (finite, at least 0) from anyone to
// the master; "RPC_Die", "RPC_PlaySound" and "RPC_PlayCluck" from the owner.
// State stream: state (0..3), then health (finite).
class Chicken : public Networked<Chicken>, public IDamageable {
public:
    static const RpcTable& Rpcs();

    // A fire zone burns this many hit points a second.
    static constexpr float kFireDamagePerSecond = 15.0f;
    // A walk ends this close to its target (horizontal metres).
    static constexpr float kArrival = 0.5f;
    // A panic run goes this far away from the danger.
    static constexpr float kRunDistance = 12.0f;
    // A second danger is ignored while more of the run is left.
    static constexpr float kPanicIgnoreAbove = 1.5f;

    // Seconds the death's leftovers stay.
    static constexpr float kFeathersLifetime = 3.0f;
    static constexpr float kBurntRemainsLifetime = 30.0f;

    // ---- fields, in the order of the chicken's record ----
    ChickenState state = ChickenState::Idle;
    float maxHealth = 30.0f;
    float currentHealth = 30.0f;
    bool isInFire = false;
    float walkSpeed = 1.5f;
    float runSpeed = 4.5f;
    float rotationSpeed = 5.0f;
    float minActionTime = 2.0f;
    float maxActionTime = 5.0f;
    float walkRadius = 8.0f;
    float panicRadius = 15.0f;
    float dangerCheckInterval = 0.3f;
    Handle<AudioSource> audioSource;
    std::vector<AudioClip> cluckSounds;
    AudioClip peckSound;
    AudioClip panicSound;
    Handle<GameObject> featherExplosionTemplate;
    Handle<GameObject> burntChickenTemplate;
    AudioClip deathSound;
    Handle<Animator> animator;
    Handle<Rigidbody> chickenRigidbody;
    bool isDead = false;
    float actionTimer = 0.0f;
    float cluckTimer = 0.0f;
    float dangerTimer = 0.0f;
    Vector3 targetPosition;

    // ---- IDamageable ----
    // Any client: the damage goes to the master, which owns the chicken.
    void Damage(float damage, int fromWhom) override;
    void Heal(float amount);
    void SetState(ChickenState value) { state = value; }

    // ---- lifecycle ----
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnSerializeView(ViewStream& stream, const RpcInfo& info) override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // ---- behaviour (owner) ----
    void PickNextAction();
    void TickTimers();
    void MoveToTarget();
    void UpdateAnimator();
    void Cluck();
    void CheckDanger();
    void Panic(Vector3 danger);

    // ---- remote calls ----
    void RPC_TakeDamage(float damage, bool byFire);
    void RPC_Die(bool burn);
    void RPC_PlaySound(const std::string& which);
    void RPC_PlayCluck(int index);

private:
    void ReceiveTakeDamage(float damage, bool byFire, const RpcInfo& info);
    void ReceivePlaySound(std::string which, const RpcInfo& info);
    bool Accept(bool ok, const char* call, const RpcInfo& info) const;
    void SendToAll(const char* call, const std::string& text);
    void SendDie(bool burn);
    // The character of the room's player `actor`, or nullptr.
    CharacterMotor* CharacterOf(int actor) const;
    static bool IsFire(const Collider& other);
    int ViewId() const;

    double lastBadStateWarning_ = -1e9;
};

}  // namespace sk
