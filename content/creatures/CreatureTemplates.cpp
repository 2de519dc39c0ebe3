/*
 * Builds the bodyguards, the chicken and the butterfly swarm by adding components to an empty root
 * and then handing the creature's own component pointers to the parts it drives. One list of names
 * and builders feeds both the process-wide registration and a single world's library. The animator
 * controllers are made on first use and shared by all creatures of a kind, so a change to one at
 * run time would reach every creature using it. Placing the map's swarms goes by template name, so
 * the builders must be registered before that.
 */
#include "content/creatures/CreatureTemplates.h"

#include <mutex>
#include <string>

#include "content/bots/HumanoidBody.h"
#include "content/models/StandInModels.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ParticleSystem.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/roomclient/NetworkTransformSync.h"
#include "platform/roomclient/NetworkView.h"
#include "vehicles/bodyguards/Bodyguard.h"
#include "vehicles/bodyguards/BodyguardAnimEvents.h"
#include "vehicles/creatures/Butterfly.h"
#include "vehicles/creatures/Chicken.h"

namespace sk {

namespace {

// The values in which one bodyguard differs from another; the rest of the body is built alike for
// all. `colour` is what the model is made from.
struct GuardKind {
    float hp;
    float damage;
    float attackDist;
    const char* colour;
};

// In the catalogue's order: the rooster, the eagle, the robot.
constexpr GuardKind kGuards[] = {
    {120.0f, 12.0f, 1.8f, "guard_rooster"},
    {180.0f, 18.0f, 1.9f, "guard_eagle"},
    {300.0f, 25.0f, 2.0f, "guard_robot"},
};

// Passes each template name with its builder to `add`. Both ways of registering go through here,
// so a creature added to this list reaches both.
template <class Fn>
void ForEachBuilder(Fn&& add) {
    // The index ties a name to its row in kGuards, so the two arrays must keep the same length and
    // order; a fourth name without a fourth row would read past the table.
    for (int kind = 0; kind < static_cast<int>(CreatureTemplates::kBodyguards.size()); ++kind) {
        // `kind` is captured by value because the builder is kept and run after this loop has
        // ended.
        add(CreatureTemplates::kBodyguards[static_cast<std::size_t>(kind)],
            [kind](GameObject& root) { CreatureTemplates::BuildBodyguard(root, kind); });
    }
    add(CreatureTemplates::kChicken,
        [](GameObject& root) { CreatureTemplates::BuildChicken(root); });
    add(CreatureTemplates::kButterflySwarm,
        [](GameObject& root) { CreatureTemplates::BuildButterflySwarm(root); });
}

}  // namespace

std::shared_ptr<AnimatorController> CreatureTemplates::BodyguardController() {
    // The strike at 0.45 s falls halfway through the 0.9 s attack clip; the strike time has to
    // stay within the clip's length.
    static const std::shared_ptr<AnimatorController> controller = HumanoidBody::MeleeController(
        "Bodyguard", {"guard", 1.5f, 0.6f, kAttackClipLength, kAttackStrikeTime});
    return controller;
}

// `kind` indexes the table unchecked, so it must be 0 to 2. Kind 1, for example, gets 180 hp, 18
// damage and an attack distance of 1.9.
void CreatureTemplates::BuildBodyguard(GameObject& root, int kind) {
    const GuardKind& k = kGuards[kind];
    Transform& top = root.transform();
    Bodyguard& guard = root.AddComponent<Bodyguard>();
    guard.hp = k.hp;
    guard.damagePerAttack = k.damage;
    guard.attackDist = k.attackDist;
    // Other clients' copies ease toward the owner's pose.
    HumanoidBody::AddStream(root);
    CharacterController& controller = HumanoidBody::AddCapsule(root);
    Animator& animator = HumanoidBody::AddModel(top, k.colour, BodyguardController());
    // The event handler goes on the animated model's object, not on the root, because the attack
    // clip's event is raised where the animator sits.
    animator.gameObject().AddComponent<BodyguardAnimEvents>();
    HumanoidBody::AddHitbox(top);

    AudioSource& hit = HumanoidBody::Sound(top, "Hit");
    hit.SetClip(AudioClip("guard_hit", 0.3f));
    guard.animator = &animator;
    guard.charController = &controller;
    guard.hitAudio = &hit;
}

// Walk, Run and Peck are each entered from any state while their flag is set and fall back to Idle
// when it clears. The flags should be set one at a time: with two set, two any-state conditions
// hold at once.
std::shared_ptr<AnimatorController> CreatureTemplates::ChickenController() {
    static const std::shared_ptr<AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>("Chicken");
        for (const char* flag : {"IsWalking", "IsRunning", "IsPecking"})
            c->AddParameter(flag, AnimatorControllerParameterType::Bool);
        c->AddState("Idle", AnimationClip("chicken_idle", 1.2f, true));
        c->AddState("Walk", AnimationClip("chicken_walk", 0.6f, true));
        c->AddState("Run", AnimationClip("chicken_run", 0.3f, true));
        c->AddState("Peck", AnimationClip("chicken_peck", 0.8f, true));
        const struct {
            const char* state;
            const char* flag;
        } moves[] = {{"Walk", "IsWalking"}, {"Run", "IsRunning"}, {"Peck", "IsPecking"}};
        for (const auto& move : moves) {
            AnimatorStateTransition& in = c->AddAnyStateTransition(move.state);
            in.AddCondition(AnimatorConditionMode::If, 0, move.flag);
            // The flag stays set for as long as the chicken walks, so without this the transition
            // could keep restarting its own state's clip.
            in.canTransitionToSelf = false;
            in.duration = 0.1f;
            // The way back: clearing IsWalking, for example, leads from Walk to Idle over 0.1 s.
            // The 0 is a threshold, which a test of a bool does not use.
            c->layer(0)
                .FindState(move.state)
                ->AddTransition("Idle")
                .AddCondition(AnimatorConditionMode::IfNot, 0, move.flag)
                .duration = 0.1f;
        }
        return c;
    }();
    return controller;
}

void CreatureTemplates::BuildChicken(GameObject& root) {
    Transform& top = root.transform();
    Chicken& chicken = root.AddComponent<Chicken>();
    root.AddComponent<NetworkView>();
    // The owner's walk and runs, eased toward on the other clients.
    root.AddComponent<NetworkTransformSync>().smoothing = 10.0f;
    // Kinematic: the owner moves it over the ground; the trigger meets
    // bullets and fire, and traced shots find it.
    Rigidbody& body = root.AddComponent<Rigidbody>();
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    SphereCollider& trigger = root.AddComponent<SphereCollider>();
    trigger.SetRadius(0.35f);
    // With a radius of 0.35 the sphere spans heights from -0.05 to 0.65, so it reaches just down
    // to the ground.
    trigger.SetCenter({0, 0.3f, 0});
    trigger.SetIsTrigger(true);
    AudioSource& voice = root.AddComponent<AudioSource>();
    // The source has no clip of its own; the sounds are stored in the chicken's fields further
    // down.
    voice.SetPlayOnAwake(false);
    voice.SetSpatialBlend(1.0f);
    Animator& animator = root.AddComponent<Animator>();
    animator.SetRuntimeAnimatorController(ChickenController());
    StandInModels::Attach(root, "chicken");

    // The death's leftovers, copied where it falls.
    GameObject& feathers = HumanoidBody::Child(top, "Feathers");
    ParticleSystem& burst = feathers.AddComponent<ParticleSystem>();
    burst.main().loop = false;
    burst.main().duration = 1.0f;
    burst.main().startLifetime = 1.0f;
    burst.main().startSpeed = 3.0f;
    burst.main().startSize = 0.08f;
    burst.main().startColor = Color(1, 1, 1, 1);
    // No steady stream: the single burst of 30 at time 0 is all that is emitted. At speed 3 for
    // one second each feather flies about 3 units.
    burst.emission().rateOverTime = 0.0f;
    burst.emission().bursts = {ParticleSystemBurst{0.0f, 30, 1, 0.01f}};
    // Switched off so that a living chicken shows no feathers; the burnt body below is switched
    // off likewise.
    feathers.SetActive(false);
    GameObject& burnt = HumanoidBody::Child(top, "BurntChicken");
    StandInModels::AddBox(burnt, {0.35f, 0.25f, 0.45f},
                          StandInModels::ColorMaterial(Color(0.12f, 0.08f, 0.05f, 1)),
                          {0, 0.12f, 0});
    burnt.SetActive(false);

    chicken.audioSource = &voice;
    chicken.animator = &animator;
    chicken.chickenRigidbody = &body;
    chicken.cluckSounds = {AudioClip("chicken_cluck_0", 0.4f), AudioClip("chicken_cluck_1", 0.5f),
                           AudioClip("chicken_cluck_2", 0.3f)};
    chicken.peckSound = AudioClip("chicken_peck", 0.2f);
    chicken.panicSound = AudioClip("chicken_panic", 0.8f);
    chicken.deathSound = AudioClip("chicken_death", 0.6f);
    chicken.featherExplosionTemplate = &feathers;
    chicken.burntChickenTemplate = &burnt;
}

// The root carries only the swarm's component. The two coloured models are inactive children that
// serve as patterns for the butterflies, so they are not seen themselves.
void CreatureTemplates::BuildButterflySwarm(GameObject& root) {
    Butterfly& swarm = root.AddComponent<Butterfly>();
    swarm.zoneSize = {6, 2, 6};
    swarm.butterflyCount = 8;
    swarm.maxSpeed = 1.2f;
    for (const char* colour : {"butterfly_blue", "butterfly_yellow"}) {
        GameObject& model = HumanoidBody::Child(root.transform(), colour);
        StandInModels::Attach(model, "butterfly", colour);
        model.SetActive(false);
        swarm.butterflyObjects.emplace_back(&model);
    }
}

void CreatureTemplates::AddMapSwarms(World& world) {
    (void)world;
    for (const Vector3& at : {Vector3(6, 2.5f, 6), Vector3(-8, 2.5f, -5)})
        Object::InstantiateTemplate(kButterflySwarm, at, Quaternion::identity);
}

void CreatureTemplates::RegisterAll() {
    static std::once_flag once;
    // Later calls do nothing, and a call from another thread waits until the first has finished,
    // so each builder is registered once.
    std::call_once(once, [] {
        ForEachBuilder([](std::string name, TemplateLibrary::Builder builder) {
            TemplateLibrary::RegisterBuilder(std::move(name), std::move(builder));
        });
    });
}

// Has no once-guard, unlike RegisterAll, because every library needs its own set; call it once for
// each.
void CreatureTemplates::AddTo(TemplateLibrary& templates) {
    ForEachBuilder([&](std::string name, TemplateLibrary::Builder builder) {
        templates.AddBuilder(std::move(name), std::move(builder));
    });
}

}  // namespace sk
