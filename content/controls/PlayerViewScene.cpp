#include "content/controls/PlayerViewScene.h"

#include <mutex>

#include "content/controls/ControlsLayout.h"
#include "content/maps/MapSceneBuilder.h"
#include "hud/window/GameWindow.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/World.h"

namespace sk {

void PlayerViewScene::AddObjects(World& world) {
    World::Scope scope(world);
    ControlsLayout::Register();
    GameObject* controls = Object::InstantiateTemplate(ControlsLayout::kTemplate);
    if (controls == nullptr)
        return;
    controls->SetName(kControlsObject);
    // The controls' crosshair is the aim sprite until the window has its own.
    if (GameWindow* window = GameWindow::Get(); window != nullptr && !window->crosshair) {
        if (Transform* crosshair = controls->transform().Find("Crosshair"))
            window->crosshair = &crosshair->gameObject();
    }
}

void PlayerViewScene::RegisterMapPart() {
    static std::once_flag once;
    std::call_once(once,
                   [] { MapSceneBuilder::AddPart("PlayerView", &PlayerViewScene::AddObjects); });
}

}  // namespace sk
