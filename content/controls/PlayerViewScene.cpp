#include "content/controls/PlayerViewScene.h"

#include <mutex>

#include "character/cameras/CameraShakeVrask.h"
#include "character/cameras/FPSCamera.h"
#include "character/cameras/KillerCamera.h"
#include "character/cameras/PlayerCameraController.h"
#include "character/cameras/TPSCamera.h"
#include "character/damage/CombatLayers.h"
#include "content/controls/ControlsLayout.h"
#include "content/maps/MapSceneBuilder.h"
#include "hud/window/GameWindow.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/World.h"
#include "platform/physics/Physics.h"
#include "vehicles/camera/CarCamera.h"
#include "vehicles/helicopter/HeliCamera.h"
#include "vehicles/horse/HorseCamera.h"
#include "vehicles/switcher/CarOrPlayerSwitcher.h"

namespace sk {

namespace {

// What the cameras' casts see: everything but the characters' capsules (the
// body parts, triggers, stand for the characters).
constexpr int kCameraCasts = Physics::DefaultRaycastLayers & ~(1 << CombatLayers::kPlayer);

void AddViews(GameObject& mainCamera) {
    mainCamera.AddComponent<FPSCamera>().layerMask = kCameraCasts;
    TPSCamera& tps = mainCamera.AddComponent<TPSCamera>();
    tps.LayerCast = kCameraCasts;
    tps.SetEnabled(false);
    mainCamera.AddComponent<KillerCamera>().SetEnabled(false);
    mainCamera.AddComponent<CarCamera>().SetEnabled(false);
    mainCamera.AddComponent<HeliCamera>().SetEnabled(false);
    mainCamera.AddComponent<HorseCamera>().SetEnabled(false);
    mainCamera.AddComponent<CameraShakeVrask>();
    mainCamera.AddComponent<CarOrPlayerSwitcher>();
}

// Puts the views on the map's main camera and hands the window the crosshair
// once the scene's objects are in place (while the scene is being built they
// cannot be looked up).
class PlayerViewRig : public MonoBehaviour {
public:
    Handle<GameObject> controls;

    void Awake() override {
        // The controls' crosshair stands in until the window has its own;
        // then it gives way, so that one crosshair shows.
        GameWindow* window = GameWindow::Get();
        Transform* own = controls ? controls->transform().Find("Crosshair") : nullptr;
        if (window != nullptr && own != nullptr) {
            if (!window->crosshair)
                window->crosshair = &own->gameObject();
            else if (window->crosshair.Get() != &own->gameObject())
                own->gameObject().SetActive(false);
        }
        // The touch controls are the on-foot controls the window hides while
        // our character sits in a vehicle (the window's own panel is empty).
        if (window != nullptr && controls) {
            if (const GameObject* empty = window->PlayerControlsPanel.Get())
                controls->SetActive(empty->activeSelf());
            window->PlayerControlsPanel = controls.Get();
        }
        if (GameObject* mainCamera = GameObject::FindWithTag("MainCamera")) {
            // The views wake together, after the disabled ones are marked so.
            World::BuildScope scope(world());
            AddViews(*mainCamera);
        } else {
            world().log().Warning("PlayerViewScene: the map has no main camera; no player view");
        }
        Object::Destroy(gameObject());
    }
};

}  // namespace

TPSCamSettings PlayerViewScene::NormalFollow() {
    TPSCamSettings s;
    s.mode = CamMode::TPSnormal;
    s.normalDistanceFromPivotToCamera = 3.2f;
    s.pivotShoulderLength = 0.7f;
    s.pivotHeight = 1.6f;
    return s;
}

TPSCamSettings PlayerViewScene::NearFollow() {
    TPSCamSettings s;
    s.mode = CamMode::TPSnear;
    s.normalDistanceFromPivotToCamera = 2.0f;
    s.pivotShoulderLength = 0.6f;
    s.pivotHeight = 1.55f;
    return s;
}

void PlayerViewScene::AddObjects(World& world) {
    World::Scope scope(world);
    ControlsLayout::Register();
    GameObject* controls = Object::InstantiateTemplate(ControlsLayout::kTemplate);
    if (controls != nullptr)
        controls->SetName(kControlsObject);
    world.CreateGameObject("PlayerViewRig").AddComponent<PlayerViewRig>().controls = controls;
}

void PlayerViewScene::RegisterMapPart() {
    static std::once_flag once;
    std::call_once(once,
                   [] { MapSceneBuilder::AddPart("PlayerView", &PlayerViewScene::AddObjects); });
}

void PlayerViewScene::AddToCharacter(GameObject& root) {
    root.AddComponent<TPSCamSettingsList>().camSettingsList = {NormalFollow(), NearFollow()};
    root.AddComponent<PlayerCameraController>();
}

}  // namespace sk
