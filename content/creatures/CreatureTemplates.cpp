#include "content/creatures/CreatureTemplates.h"

#include <mutex>
#include <string>

#include "character/damage/CombatLayers.h"
#include "character/damage/DamageReciver2.h"
#include "content/models/StandInModels.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/roomclient/NetworkTransformSync.h"
#include "platform/roomclient/NetworkView.h"
#include "vehicles/bodyguards/Bodyguard.h"
#include "vehicles/bodyguards/BodyguardAnimEvents.h"

namespace sk {

namespace {

constexpr float kHeight = 1.8f;
constexpr float kRadius = 0.35f;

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

GameObject& Child(Transform& parent, const std::string& name, Vector3 at = {}) {
    GameObject& child = GameObject::Create(name);
    child.transform().SetParent(&parent, false);
    child.transform().SetLocalPosition(at);
    return child;
}

template <class Fn>
void ForEachBuilder(Fn&& add) {
    for (int kind = 0; kind < static_cast<int>(CreatureTemplates::kBodyguards.size()); ++kind) {
        add(CreatureTemplates::kBodyguards[static_cast<std::size_t>(kind)],
            [kind](GameObject& root) { CreatureTemplates::BuildBodyguard(root, kind); });
    }
}

}  // namespace

std::shared_ptr<AnimatorController> CreatureTemplates::BodyguardController() {
    static const std::shared_ptr<AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>("Bodyguard");
        c->AddParameter("Attack", AnimatorControllerParameterType::Bool);
        c->AddState("Idle", AnimationClip("guard_idle", 1.5f, true));
        c->AddState("Run", AnimationClip("guard_run", 0.6f, true));
        AnimationClip attack("guard_attack", kAttackClipLength, true);
        attack.AddEvent(kAttackStrikeTime, "AttackEvent");
        c->AddState("Attack", attack);
        c->AddState("Die", AnimationClip("guard_die", 1.2f, false));
        AnimatorControllerLayer& base = c->layer(0);
        for (const char* from : {"Idle", "Run"}) {
            base.FindState(from)
                ->AddTransition("Attack")
                .AddCondition(AnimatorConditionMode::If, 0, "Attack")
                .duration = 0.1f;
        }
        base.FindState("Attack")
            ->AddTransition("Idle")
            .AddCondition(AnimatorConditionMode::IfNot, 0, "Attack")
            .duration = 0.1f;
        return c;
    }();
    return controller;
}

void CreatureTemplates::BuildBodyguard(GameObject& root, int kind) {
    const GuardKind& k = kGuards[kind];
    Transform& top = root.transform();
    Bodyguard& guard = root.AddComponent<Bodyguard>();
    guard.hp = k.hp;
    guard.damagePerAttack = k.damage;
    guard.attackDist = k.attackDist;
    root.AddComponent<NetworkView>();
    // Other clients' copies ease toward the owner's pose.
    root.AddComponent<NetworkTransformSync>().smoothing = 12.0f;
    CharacterController& controller = root.AddComponent<CharacterController>();
    controller.SetRadius(kRadius);
    controller.SetHeight(kHeight);
    controller.SetCenter({0, kHeight * 0.5f, 0});
    root.AddComponent<DamageReciver2>();

    GameObject& model = Child(top, "Body");
    StandInModels::Attach(model, "humanoid", k.colour);
    Animator& animator = model.AddComponent<Animator>();
    animator.SetRuntimeAnimatorController(BodyguardController());
    model.AddComponent<BodyguardAnimEvents>();

    // Bullets strike the body part; character capsules pass through it.
    GameObject& hitbox = Child(top, "Hitbox");
    hitbox.SetTag("BodyPart");
    hitbox.SetLayer(CombatLayers::kBodyPart);
    CapsuleCollider& capsule = hitbox.AddComponent<CapsuleCollider>();
    capsule.SetRadius(kRadius);
    capsule.SetHeight(kHeight);
    capsule.SetCenter({0, kHeight * 0.5f, 0});
    capsule.SetIsTrigger(true);

    AudioSource& hit = Child(top, "Hit").AddComponent<AudioSource>();
    hit.SetPlayOnAwake(false);
    hit.SetSpatialBlend(1.0f);
    hit.SetClip(AudioClip("guard_hit", 0.3f));
    guard.animator = &animator;
    guard.charController = &controller;
    guard.hitAudio = &hit;
}

void CreatureTemplates::RegisterAll() {
    static std::once_flag once;
    std::call_once(once, [] {
        ForEachBuilder([](std::string name, TemplateLibrary::Builder builder) {
            TemplateLibrary::RegisterBuilder(std::move(name), std::move(builder));
        });
    });
}

void CreatureTemplates::AddTo(TemplateLibrary& templates) {
    ForEachBuilder([&](std::string name, TemplateLibrary::Builder builder) {
        templates.AddBuilder(std::move(name), std::move(builder));
    });
}

}  // namespace sk
