/*
 * Runs a networked chicken whose decisions are made on one copy, the one for which IsMine holds.
 * That copy's Update counts down the timers that pick actions, cluck and look for danger, then
 * moves the body. OnSerializeView streams state and health to the other copies, whose Update only
 * feeds the animator. Damage travels as a remote call to the master, which subtracts it and, once
 * health reaches zero, sends RPC_Die to all. isDead, set there on each copy, stops later updates
 * and damage.
 */
#include "vehicles/creatures/Chicken.h"

#include <cmath>
#include <string>

#include "character/motor/CharacterMotor.h"
#include "match/controller/GameController.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/roomclient/RoomClient.h"

namespace sk {

namespace {

// The number of ChickenState values, 0 to 3. OnSerializeView drops a streamed state at or above
// it, so it must grow with the enum.
constexpr int kStates = 4;

}  // namespace

const RpcTable& Chicken::Rpcs() {
    // Damage reaches the master from whoever dealt it; the rest comes from
    // the chicken's owner, the master.
    static const RpcTable table{
        OwnershipMode::Fixed,
        {
            Rpc("RPC_TakeDamage", &Chicken::ReceiveTakeDamage, RpcSender::Anyone),
            Rpc("RPC_Die", &Chicken::RPC_Die, RpcSender::Owner),
            Rpc("RPC_PlaySound", &Chicken::ReceivePlaySound, RpcSender::Owner),
            Rpc("RPC_PlayCluck", &Chicken::RPC_PlayCluck, RpcSender::Owner),
        }};
    return table;
}

// ------------------------------------------------------------------ lifecycle

void Chicken::Awake() {
    // A reference that is already set is kept; only an empty one is looked up on this object.
    if (!audioSource)
        audioSource = GetComponent<AudioSource>();
    if (!animator)
        animator = GetComponent<Animator>();
    if (!chickenRigidbody)
        chickenRigidbody = GetComponent<Rigidbody>();
}

void Chicken::Start() {
    if (Rigidbody* body = chickenRigidbody.Get()) {
        body->SetInterpolation(RigidbodyInterpolation::Interpolate);
        // With rotation about X and Z frozen, physics cannot tip the chicken over, while it can
        // still turn about Y.
        body->SetConstraints(RigidbodyConstraints::FreezeRotationX |
                             RigidbodyConstraints::FreezeRotationZ);
    }
    currentHealth = maxHealth;
    targetPosition = transform().position();
    if (IsMine()) {
        // A copy that is not the owner here keeps its timers at 0. If it becomes the owner later,
        // its first TickTimers therefore acts on all three at once instead of waiting.
        cluckTimer = Random::Range(2.0f, 5.0f);
        PickNextAction();
    }
}

void Chicken::Update() {
    if (isDead)
        return;
    if (IsMine()) {
        TickTimers();
        MoveToTarget();
    }
    UpdateAnimator();
}

void Chicken::OnSerializeView(ViewStream& stream, const RpcInfo& info) {
    (void)info;
    if (stream.IsWriting()) {
        stream.Write(static_cast<std::int32_t>(state));
        stream.Write(currentHealth);
        return;
    }
    const auto s = stream.Read<std::int32_t>();
    const auto health = stream.Read<float>();
    // Both values are checked before either is stored, so a bad record changes neither. The range
    // test also has to precede the cast to ChickenState below.
    if (!s || *s < 0 || *s >= kStates || !health || !std::isfinite(*health)) {
        // One line a second at most: a bad peer sends many.
        if (Time::timeAsDouble() - lastBadStateWarning_ >= 1.0) {
            lastBadStateWarning_ = Time::timeAsDouble();
            world().log().Warning("Chicken " + std::to_string(ViewId()) + ": state record dropped");
        }
        return;
    }
    state = static_cast<ChickenState>(*s);
    currentHealth = *health;
}

// ------------------------------------------------------------------ behaviour

void Chicken::PickNextAction() {
    // A run cannot be replaced from here; TickTimers first sets it to Idle when its time is up.
    if (state == ChickenState::Run)
        return;
    const float r = Random::value();
    // One draw is split into 35 % Idle, 35 % Walk and 30 % Peck: 0.2 gives Idle, 0.5 gives Walk,
    // 0.9 gives Peck.
    state = r < 0.35f ? ChickenState::Idle : r < 0.7f ? ChickenState::Walk : ChickenState::Peck;
    actionTimer = Random::Range(minActionTime, maxActionTime);
    if (state == ChickenState::Walk) {
        const Vector2 c = Random::insideUnitCircle();
        targetPosition = transform().position() + Vector3(c.x * walkRadius, 0, c.y * walkRadius);
    } else if (state == ChickenState::Peck) {
        SendToAll("RPC_PlaySound", "peck");
    }
}

void Chicken::TickTimers() {
    const float dt = Time::deltaTime();
    actionTimer -= dt;
    if (actionTimer <= 0.0f) {
        // A run ends in one frame of idling; the next frame picks anew.
        if (state == ChickenState::Run)
            state = ChickenState::Idle;
        else
            PickNextAction();
    }
    cluckTimer -= dt;
    if (cluckTimer <= 0.0f)
        Cluck();
    dangerTimer -= dt;
    if (dangerTimer <= 0.0f) {
        dangerTimer = dangerCheckInterval;
        CheckDanger();
    }
}

void Chicken::MoveToTarget() {
    if (state != ChickenState::Walk && state != ChickenState::Run)
        return;
    Vector3 h = targetPosition - transform().position();
    // Height is left out so that a target above or below neither prevents arrival nor tilts the
    // body.
    h.y = 0.0f;
    if (h.magnitude() > kArrival) {
        const float dt = Time::deltaTime();
        transform().SetRotation(Quaternion::Slerp(transform().rotation(),
                                                  Quaternion::LookRotation(h), dt * rotationSpeed));
        const float pace = state == ChickenState::Walk ? walkSpeed : runSpeed;
        // The step follows the current heading, not the straight line to the target, so the path
        // curves while Slerp is still turning the body. At 1.5 m/s and a frame of 0.02 s it is
        // 0.03 m long.
        transform().SetPosition(transform().position() + transform().forward() * (pace * dt));
    } else if (state == ChickenState::Walk) {
        // Only a walk ends by arriving. A run that reaches its target stays in Run, without
        // moving, until actionTimer expires.
        PickNextAction();
    }
}

void Chicken::UpdateAnimator() {
    Animator* a = animator.Get();
    if (a == nullptr)
        return;
    a->SetBool("IsWalking", state == ChickenState::Walk);
    a->SetBool("IsRunning", state == ChickenState::Run);
    a->SetBool("IsPecking", state == ChickenState::Peck);
}

void Chicken::Cluck() {
    if (state != ChickenState::Run && !cluckSounds.empty()) {
        // The owner draws the index and sends it, so that the copies play the same cluck rather
        // than one each of their own choosing.
        const int index = Random::Range(0, static_cast<int>(cluckSounds.size()));
        if (NetworkView* view = networkView())
            view->RPC("RPC_PlayCluck", RpcTarget::All, index);
    }
    cluckTimer = Random::Range(4.0f, 10.0f);
}

void Chicken::CheckDanger() {
    // Trigger colliders are included, so a bullet whose collider is a trigger still counts. The
    // first danger found decides the direction of flight and ends the search.
    for (const Handle<Collider>& handle :
         Physics::OverlapSphere(transform().position(), panicRadius, Physics::AllLayers,
                                QueryTriggerInteraction::Collide)) {
        const Collider* collider = handle.Get();
        if (collider == nullptr)
            continue;
        if (collider->CompareTag("Bullet")) {
            Panic(collider->transform().position());
            return;
        }
        const CharacterMotor* character =
            collider->gameObject().GetComponentInParent<CharacterMotor>();
        if (character != nullptr && character->isNowShooting) {
            Panic(character->transform().position());
            return;
        }
    }
}

void Chicken::Panic(Vector3 danger) {
    // With 2 s of a run left a new danger is ignored, with 1 s left the run starts again. Without
    // this test a lasting danger would renew the run and resend the panic sound at each check.
    if (state == ChickenState::Run && actionTimer > kPanicIgnoreAbove)
        return;
    state = ChickenState::Run;
    Vector3 away = transform().position() - danger;
    away.y = 0.0f;
    const Vector3 u = away.normalized();
    // For a danger 5 m away along +z, u is (0, 0, -1) and the target lies 12 m towards -z,
    // whatever the distance of the danger.
    targetPosition = transform().position() + Vector3(u.x * kRunDistance, 0, u.z * kRunDistance);
    actionTimer = Random::Range(3.0f, 5.0f);
    SendToAll("RPC_PlaySound", "panic");
}

// ------------------------------------------------------------------ damage

void Chicken::Damage(float damage, int fromWhom) {
    (void)fromWhom;
    if (isDead)
        return;
    // Health is not touched here. The master subtracts the damage, and its state stream brings the
    // new value back to this client.
    if (NetworkView* view = networkView())
        view->RPC("RPC_TakeDamage", RpcTarget::MasterClient, damage, false);
}

void Chicken::Heal(float amount) {
    if (IsMine() && !isDead)
        currentHealth = std::fmin(currentHealth + amount, maxHealth);
}

void Chicken::OnTriggerEnter(Collider& other) {
    // Bullets can exist on several clients, so only the owner's copy reports a touch; otherwise
    // one bullet would be reported once per client.
    if (!IsMine() || isDead || !other.CompareTag("Bullet"))
        return;
    // A bullet touch is always lethal.
    if (NetworkView* view = networkView())
        view->RPC("RPC_TakeDamage", RpcTarget::MasterClient, maxHealth, false);
}

void Chicken::OnTriggerStay(Collider& other) {
    if (!IsMine() || isDead || !IsFire(other))
        return;
    isInFire = true;
    currentHealth -= kFireDamagePerSecond * Time::deltaTime();
    if (currentHealth <= 0.0f)
        SendDie(true);
}

void Chicken::OnTriggerExit(Collider& other) {
    if (IsMine() && IsFire(other))
        isInFire = false;
}

bool Chicken::IsFire(const Collider& other) {
    return other.CompareTag("MolotovFire") || other.CompareTag("Fire");
}

void Chicken::RPC_TakeDamage(float damage, bool byFire) {
    if (!IsMine() || isDead)
        return;
    currentHealth -= damage;
    // A hit that was not fire still leaves burnt remains when the chicken stands in fire at that
    // moment.
    if (currentHealth <= 0.0f)
        SendDie(byFire || isInFire);
}

void Chicken::SendDie(bool burn) {
    if (NetworkView* view = networkView())
        view->RPC("RPC_Die", RpcTarget::All, burn);
}

void Chicken::RPC_Die(bool burn) {
    // More lethal damage can arrive before the first RPC_Die has run and send another one. This
    // test lets the death run once per copy.
    if (isDead)
        return;
    isDead = true;
    if (Rigidbody* body = chickenRigidbody.Get()) {
        body->SetIsKinematic(true);
        body->SetDetectCollisions(false);
    }
    const Vector3 at = transform().position();
    if (deathSound)
        AudioSource::PlayClipAtPoint(deathSound, at);
    const GameObject* leftover = burn ? burntChickenTemplate.Get() : featherExplosionTemplate.Get();
    if (leftover != nullptr) {
        // Templates may be kept switched off inside the chicken's own tree.
        GameObject& copy = Object::Instantiate(
            *leftover, at, burn ? transform().rotation() : Quaternion::identity);
        copy.SetActive(true);
        Object::Destroy(&copy, burn ? kBurntRemainsLifetime : kFeathersLifetime);
    }
    // Only the owner removes the networked object. The remains and the death sound were created
    // apart from it, so they outlast it.
    if (IsMine()) {
        if (NetworkView* view = networkView())
            world().Service<RoomClient>().Destroy(*view);
    }
}

// ------------------------------------------------------------------ sounds

void Chicken::RPC_PlaySound(const std::string& which) {
    AudioSource* source = audioSource.Get();
    if (source == nullptr)
        return;
    // A name other than "panic" or "peck" selects no clip and plays nothing.
    const AudioClip* clip = which == "panic" ? &panicSound : which == "peck" ? &peckSound : nullptr;
    if (clip == nullptr || !*clip)
        return;
    source->SetClip(*clip);
    source->Play();
}

void Chicken::RPC_PlayCluck(int index) {
    AudioSource* source = audioSource.Get();
    if (source == nullptr || index < 0 || index >= static_cast<int>(cluckSounds.size()))
        return;
    source->PlayOneShot(cluckSounds[static_cast<std::size_t>(index)]);
}

// ------------------------------------------------------------------ remote calls

int Chicken::ViewId() const {
    const NetworkView* view = networkView();
    return view != nullptr ? view->viewId() : 0;
}

void Chicken::SendToAll(const char* call, const std::string& text) {
    if (NetworkView* view = networkView())
        view->RPC(call, RpcTarget::All, text);
}

// Hands back ok unchanged, so a receiver can test its arguments and log a refusal in one
// condition.
bool Chicken::Accept(bool ok, const char* call, const RpcInfo& info) const {
    if (!ok) {
        world().log().Warning(std::string("Remote call '") + call + "' on chicken " +
                              std::to_string(ViewId()) + " from actor " +
                              std::to_string(info.SenderActor()) + " dropped");
    }
    return ok;
}

CharacterMotor* Chicken::CharacterOf(int actor) const {
    GameController* controller = GameController::Get();
    // Actor 0 ends the search before it starts, so a character whose OwnerActor is 0 is never
    // taken for the sender.
    if (controller == nullptr || actor == 0)
        return nullptr;
    for (CharacterMotor* character : controller->GetAllPlayers()) {
        if (character != nullptr && character->OwnerActor() == actor)
            return character;
    }
    return nullptr;
}

// The arguments are checked before RPC_TakeDamage uses them. A NaN would stick in currentHealth
// and make the later test for zero fail for good, and a negative value would heal. The damage has
// to be applied before the fright below, which depends on the health that is left.
void Chicken::ReceiveTakeDamage(float damage, bool byFire, const RpcInfo& info) {
    if (!Accept(std::isfinite(damage) && damage >= 0.0f, "RPC_TakeDamage", info))
        return;
    RPC_TakeDamage(damage, byFire);
    // A hit it survives frightens it away from the shooter: gun shots here
    // are traced, so no bullet flies by to frighten it.
    if (IsMine() && !isDead && currentHealth > 0.0f) {
        if (const CharacterMotor* shooter = CharacterOf(info.SenderActor()))
            Panic(shooter->transform().position());
    }
}

void Chicken::ReceivePlaySound(std::string which, const RpcInfo& info) {
    (void)info;
    RPC_PlaySound(which);
}

}  // namespace sk
