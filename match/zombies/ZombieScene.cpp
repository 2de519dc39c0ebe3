/*
 * Builds the zombie modes' objects in code: one with the wave manager and its screen controls, one
 * with the grinder. AddObjects creates the widgets first, then the manager, and hands it their
 * addresses together with template names and marker points. The manager's Start hooks up the
 * button and hides the bar, so these fields must be filled before it runs.
 */
#include "match/zombies/ZombieScene.h"

#include <string>
#include <vector>

#include "content/bots/BotTemplates.h"
#include "match/zombies/ZombieGrinder.h"
#include "match/zombies/ZombieKillManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetFactory.h"

namespace sk {

namespace {

std::vector<std::string> ZombieTemplates() {
    // The order matters: spawn weights refer to templates by their index in this list.
    return {BotTemplates::kZombies.begin(), BotTemplates::kZombies.end()};
}

Transform& Point(Transform& parent, const char* name, Vector3 at) {
    GameObject& point = GameObject::Create(name);
    // With false the point does not keep its world position, and the offset set next counts from
    // the parent.
    point.transform().SetParent(&parent, false);
    point.transform().SetLocalPosition(at);
    return point.transform();
}

void Place(Component& widget, float x, float y) {
    if (RectTransform* rect = widget.GetComponent<RectTransform>())
        rect->SetAnchoredPosition(Vector2(x, y));
}

}  // namespace

void ZombieScene::AddObjects(World& world) {
    // The waves: the build controls over the match screen.
    GameObject& waves = world.CreateGameObject(kWavesObject);
    // The id is a constant, so each client's copy of the object has the same one and remote calls
    // find their counterpart.
    waves.AddComponent<NetworkView>().SetViewId(ZombieKillManager::kViewId);
    Canvas& canvas = WidgetFactory::ScreenCanvas("ZombieKillHud", Vector2(1280, 720), 15);
    canvas.transform().SetParent(&waves.transform(), false);
    Transform& hud = canvas.transform();
    Button& build = WidgetFactory::MakeButton(hud, "BuildButton", "BUILD", Vector2(220, 60));
    Place(build, 0, -250);
    Slider& bar = WidgetFactory::MakeSlider(hud, "BuildProgress", Vector2(400, 24));
    Place(bar, 0, 280);
    Text& timer = WidgetFactory::Label(hud, "BuildTimer", "", Vector2(400, 40));
    Place(timer, 0, 310);
    Text& instruction = WidgetFactory::Label(
        hud, "BuildInstruction", "Постройте укрепление перед волнами зомби", Vector2(600, 40));
    Place(instruction, 0, -200);
    Image& end = WidgetFactory::Panel(hud, "EndPanel", Vector2(600, 300));
    WidgetFactory::Label(end.transform(), "EndText", "Вы выжили!", Vector2(560, 80));
    // Hidden until WaveRoutine finds no zombies left and switches it on.
    end.gameObject().SetActive(false);
    // The canvas hands out its transform as a plain Transform, and the pinning needs the rectangle
    // type.
    if (auto* rect = dynamic_cast<RectTransform*>(&hud))
        WidgetFactory::PinToNearestEdges(*rect, Vector2(1280, 720));

    ZombieKillManager& manager = waves.AddComponent<ZombieKillManager>();
    // zombieSpawnPoints is left empty here, which makes the manager's Start take the arena's
    // points.
    manager.zombieTemplates = ZombieTemplates();
    manager.buildButton = &build;
    manager.buildProgressBar = &bar;
    manager.buildTimerText = &timer;
    manager.buildingInstructionText = &instruction;
    manager.buildingTemplate = BotTemplates::kFortification;
    manager.buildingLocation = &Point(waves.transform(), "BuildingLocation", {0, 0, 0});
    manager.helicopterTemplate = BotTemplates::kRescueHelicopter;
    // 12 units above the wave object's origin, where the building stands.
    manager.helicopterSpawnPoint = &Point(waves.transform(), "HelicopterPoint", {0, 12, 0});
    manager.endPanel = &end.gameObject();

    GameObject& grinderObject = world.CreateGameObject(kGrinderObject);
    // A second view with its own id keeps the grinder's remote calls apart from the manager's.
    grinderObject.AddComponent<NetworkView>().SetViewId(ZombieGrinder::kViewId);
    grinderObject.AddComponent<ZombieGrinder>().zombieTemplates = ZombieTemplates();
}

}  // namespace sk
