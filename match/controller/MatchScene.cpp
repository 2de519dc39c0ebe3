#include "match/controller/MatchScene.h"

#include "content/weapons/WeaponTemplates.h"
#include "hud/window/GameWindow.h"
#include "match/controller/GameController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/roomclient/NetworkView.h"

namespace sk {

void MatchScene::AddObjects(World& world) {
    world.CreateGameObject(kWindowObject).AddComponent<GameWindow>();
    GameObject& controller = world.CreateGameObject(kControllerObject);
    controller.AddComponent<NetworkView>().SetViewId(GameController::kViewId);
    controller.AddComponent<GameController>();
    WeaponTemplates::AddPoolManager();
}

}  // namespace sk
