/*
 * Assembles horses in code and hands the recipes to the template library. RegisterAll and AddTo
 * both walk Ids through ForEachBuilder, which pairs each template name with a builder that calls
 * Build for that id. Build fills the given root with components, hangs the model and the pivots
 * under it and links them to the HorseController. The horses share one AnimatorController, made on
 * the first call of Controller.
 */
#include "content/vehicles/HorseTemplates.h"

#include <mutex>

#include "character/damage/DamageReciver2.h"
#include "content/catalogue/CatalogueContent.h"
#include "content/models/StandInModels.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/roomclient/NetworkTransformSync.h"
#include "platform/roomclient/NetworkView.h"
#include "vehicles/horse/HorseController.h"

namespace sk {

namespace {

constexpr int kIgnoreRaycastLayer = 2;
constexpr float kHeight = 2.0f;
constexpr float kRadius = 0.6f;

GameObject& Child(Transform& parent, const std::string& name, Vector3 at = {}) {
    GameObject& child = GameObject::Create(name);
    child.transform().SetParent(&parent, false);
    child.transform().SetLocalPosition(at);
    return child;
}

// The builder captures its id by value because it may run long after this loop, when the vector
// returned by Ids is gone; a reference would dangle.
template <class Add>
void ForEachBuilder(Add&& add) {
    for (const std::string& id : HorseTemplates::Ids())
        add(HorseTemplates::TemplateName(id),
            [id](GameObject& root) { HorseTemplates::Build(root, id); });
}

}  // namespace

std::vector<std::string> HorseTemplates::Ids() {
    return {"horse_brown", "horse_white"};
}

std::string HorseTemplates::TemplateName(std::string_view id) {
    return CatalogueContent::DefaultTemplateName("Vehicle", id);
}

std::shared_ptr<AnimatorController> HorseTemplates::Controller() {
    static const std::shared_ptr<AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>("Horse");
        c->AddParameter(HorseController::kMoveK, AnimatorControllerParameterType::Float);
        c->AddState("Idle", AnimationClip("horse_idle", 1.0f, true));
        c->AddState("Walk", AnimationClip("horse_gallop", 0.7f, true));
        // Plays once instead of looping, and no transition here leads into or out of it, so it has
        // to be started by name.
        c->AddState(HorseController::kDieState, AnimationClip("horse_die", 1.5f, false));
        AnimatorControllerLayer& base = c->layer(0);
        // The two thresholds meet at 0.5 and both comparisons are strict: 0.6 starts the walk, 0.4
        // ends it, and exactly 0.5 keeps the current state.
        base.FindState("Idle")
            ->AddTransition("Walk")
            .AddCondition(AnimatorConditionMode::Greater, 0.5f, HorseController::kMoveK)
            .duration = 0.15f;
        base.FindState("Walk")
            ->AddTransition("Idle")
            .AddCondition(AnimatorConditionMode::Less, 0.5f, HorseController::kMoveK)
            .duration = 0.15f;
        return c;
    }();
    return controller;
}

void HorseTemplates::Build(GameObject& root, std::string_view id) {
    Transform& top = root.transform();
    root.AddComponent<NetworkView>();
    CharacterController& controller = root.AddComponent<CharacterController>();
    controller.SetRadius(kRadius);
    controller.SetHeight(kHeight);
    controller.SetCenter({0, kHeight * 0.5f, 0});
    root.AddComponent<DamageReciver2>();
    root.AddComponent<NetworkTransformSync>().smoothing = kSmoothing;
    HorseController& horse = root.AddComponent<HorseController>();
    horse.vehicleType = VehicleType::Horse;
    horse.maxHP = 200.0f;
    horse.expPoints = 15;
    horse.camFollowSettings = CarCamParams{2.8f, 6.0f, 10.0f};
    horse.charController = &controller;

    GameObject* model = StandInModels::AttachForItem(root, id);
    // Without a model, an empty child of the same name carries the Animator, so horse.animator is
    // set either way.
    GameObject& animated = model != nullptr ? *model : Child(top, StandInModels::kModelObject);
    Animator& animator = animated.AddComponent<Animator>();
    animator.SetRuntimeAnimatorController(Controller());
    horse.animator = &animator;
    // The seat comes from the model when it has one at this path; otherwise a point 1.75 above the
    // root takes its place, so the rider's pivot is set in both cases.
    Transform* seat = animated.transform().Find("Body/Seat");
    horse.PlayerPlacePivot =
        seat != nullptr ? seat : &Child(top, "PlayerPlace", {0, 1.75f, 0}).transform();
    horse.hudPivot = &Child(top, "HudPivot", Vector3(0, kHeight + 0.6f, 0)).transform();

    GameObject& zone = Child(top, kEntryZone);
    zone.SetTag("HorseSensTrigger");
    zone.SetLayer(kIgnoreRaycastLayer);
    BoxCollider& trigger = zone.AddComponent<BoxCollider>();
    trigger.SetIsTrigger(true);
    // Reaches past the body, so that it can be entered from outside the capsule: 1.2 to each side
    // against a radius of 0.6. In height, 2.4 about a centre of 1.0 covers -0.2 to 2.2.
    trigger.SetSize(Vector3(2.4f, kHeight + 0.4f, 3.4f));
    trigger.SetCenter(Vector3(0, kHeight * 0.5f, 0));
}

void HorseTemplates::RegisterAll() {
    static std::once_flag once;
    // Later calls do nothing; AddTo has no such guard and adds its builders on every call.
    std::call_once(once, [] {
        ForEachBuilder([](std::string name, TemplateLibrary::Builder builder) {
            TemplateLibrary::RegisterBuilder(std::move(name), std::move(builder));
        });
    });
}

void HorseTemplates::AddTo(TemplateLibrary& templates) {
    ForEachBuilder([&](std::string name, TemplateLibrary::Builder builder) {
        templates.AddBuilder(std::move(name), std::move(builder));
    });
}

}  // namespace sk
