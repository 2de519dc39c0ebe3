/*
 * Assembles the parts of a humanoid character step by step: network stream, movement capsule,
 * animated model, hit trigger and sounds, plus the animator controller that drives a melee attack.
 * The caller picks the steps and keeps the references they return. Child is the base for the parts
 * that live on their own objects, while AddStream and AddCapsule put components on the root
 * itself.
 */
#include "content/bots/HumanoidBody.h"

#include <utility>
#include <vector>

#include "character/damage/CombatLayers.h"
#include "character/damage/DamageReciver2.h"
#include "content/models/StandInModels.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/GameObject.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/roomclient/NetworkTransformSync.h"
#include "platform/roomclient/NetworkView.h"

namespace sk {

GameObject& HumanoidBody::Child(Transform& parent, const std::string& name, Vector3 at) {
    GameObject& child = GameObject::Create(name);
    // With false the child keeps its local values instead of its world pose, so the position set
    // next is relative to the parent.
    child.transform().SetParent(&parent, false);
    child.transform().SetLocalPosition(at);
    return child;
}

AudioSource& HumanoidBody::Sound(Transform& parent, const char* name) {
    AudioSource& source = Child(parent, name).AddComponent<AudioSource>();
    // Without this the source would try to play as soon as its object wakes.
    source.SetPlayOnAwake(false);
    source.SetSpatialBlend(1.0f);
    return source;
}

void HumanoidBody::AddStream(GameObject& root) {
    root.AddComponent<NetworkView>();
    root.AddComponent<NetworkTransformSync>().smoothing = 12.0f;
}

CharacterController& HumanoidBody::AddCapsule(GameObject& root) {
    CharacterController& controller = root.AddComponent<CharacterController>();
    controller.SetRadius(kRadius);
    controller.SetHeight(kHeight);
    // Half of 1.8 is 0.9, which puts the capsule's bottom at the root's origin, so the root's
    // position is where the feet are.
    controller.SetCenter({0, kHeight * 0.5f, 0});
    root.AddComponent<DamageReciver2>();
    return controller;
}

Animator& HumanoidBody::AddModel(Transform& top, std::string_view colour,
                                 std::shared_ptr<AnimatorController> controller) {
    GameObject& model = Child(top, "Body");
    StandInModels::Attach(model, "humanoid", colour);
    Animator& animator = model.AddComponent<Animator>();
    animator.SetRuntimeAnimatorController(std::move(controller));
    return animator;
}

CapsuleCollider& HumanoidBody::AddHitbox(Transform& top) {
    GameObject& hitbox = Child(top, "Hitbox");
    hitbox.SetTag("BodyPart");
    // Tag and layer mark this child as a body part, apart from the root that carries the movement
    // capsule of the same size.
    hitbox.SetLayer(CombatLayers::kBodyPart);
    CapsuleCollider& capsule = hitbox.AddComponent<CapsuleCollider>();
    capsule.SetRadius(kRadius);
    capsule.SetHeight(kHeight);
    capsule.SetCenter({0, kHeight * 0.5f, 0});
    capsule.SetIsTrigger(true);
    return capsule;
}

std::shared_ptr<AnimatorController> HumanoidBody::MeleeController(const std::string& name,
                                                                  const MeleeClips& clips) {
    auto c = std::make_shared<AnimatorController>(name);
    const std::string prefix = clips.prefix;
    c->AddParameter("Attack", AnimatorControllerParameterType::Bool);
    std::vector<const char*> before;
    // `before` collects the states an attack can start from, in order. With an idle length of 0 it
    // holds only "Run"; otherwise "Idle" comes first and is the state an attack falls back to.
    if (clips.idle > 0) {
        c->AddState("Idle", AnimationClip(prefix + "_idle", clips.idle, true));
        before.push_back("Idle");
    }
    c->AddState("Run", AnimationClip(prefix + "_run", clips.run, true));
    before.push_back("Run");
    AnimationClip attack(prefix + "_attack", clips.attack, true);
    // The clip loops, so the event fires once per cycle while "Attack" stays true. It is added
    // before the clip is handed to the state.
    attack.AddEvent(clips.strike, "AttackEvent");
    c->AddState("Attack", attack);
    // No transition built here leads into or out of "Die", so the state has to be played by name.
    c->AddState("Die", AnimationClip(prefix + "_die", 1.2f, false));
    AnimatorControllerLayer& base = c->layer(0);
    for (const char* from : before) {
        base.FindState(from)
            ->AddTransition("Attack")
            .AddCondition(AnimatorConditionMode::If, 0, "Attack")
            .duration = 0.1f;
    }
    // front() is valid because "Run" is added whether or not there is an idle clip.
    base.FindState("Attack")
        ->AddTransition(before.front())
        .AddCondition(AnimatorConditionMode::IfNot, 0, "Attack")
        .duration = 0.1f;
    return c;
}

}  // namespace sk
