/*
 * Builds the replay dummy from a humanoid model and puts the replay manager into a world.
 * AddObjects makes sure BuildDummy is registered as a template builder and gives the manager the
 * template's name, by which StartPlayback later finds it.
 */
#include "match/replay/ReplayScene.h"

#include "content/animation/CharacterAnimationContent.h"
#include "content/models/StandInModels.h"
#include "match/replay/ReplayDummyController.h"
#include "match/replay/ReplayManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/engine/World.h"

namespace sk {

void ReplayScene::BuildDummy(GameObject& root) {
    GameObject& body = GameObject::Create("Body");
    body.transform().SetParent(&root.transform(), false);
    StandInModels::Attach(body, "humanoid", "replay_dummy");
    ReplayDummyController& dummy = root.AddComponent<ReplayDummyController>();
    Animator& animator = body.AddComponent<Animator>();
    animator.SetRuntimeAnimatorController(CharacterAnimationContent::Controller());
    dummy.animator = &animator;
    const std::string model = StandInModels::kModelObject;
    dummy.topBody = body.transform().Find(model + "/Hips/Spine");
    if (Transform* hand = body.transform().Find(
            model + "/Hips/Spine/Chest/UpperArm_R/LowerArm_R/Hand_R/Weapon_R")) {
        // When the model has no such bone, weaponHolder stays empty.
        GameObject& guns = GameObject::Create("Guns");
        guns.transform().SetParent(hand, false);
        dummy.weaponHolder = &guns.transform();
    }
    if (Transform* head = body.transform().Find(model + "/Hips/Spine/Chest/Neck/Head")) {
        dummy.headObjects.emplace_back(&head->gameObject());
        GameObject& eyes = GameObject::Create("DummyCamera");
        // The camera is a sibling of the head at the same local position, not its child, so
        // switching off the head object leaves the camera alone.
        eyes.transform().SetParent(head->parent(), false);
        eyes.transform().SetLocalPosition(head->localPosition());
        Camera& camera = eyes.AddComponent<Camera>();
        camera.SetEnabled(false);
        dummy.dummyCamera = &camera;
    }
}

void ReplayScene::AddTemplates(TemplateLibrary& templates) {
    templates.AddBuilder(kDummyTemplate, [](GameObject& root) { BuildDummy(root); });
}

void ReplayScene::AddObjects(World& world) {
    // The library may already hold the builder, which is then left as it is.
    if (!world.templates().Has(kDummyTemplate))
        AddTemplates(world.templates());
    ReplayManager& manager = world.CreateGameObject(kManagerObject).AddComponent<ReplayManager>();
    // Setting the name after AddComponent is early enough, because Awake does not read it.
    manager.replayDummyTemplate = kDummyTemplate;
}

}  // namespace sk
