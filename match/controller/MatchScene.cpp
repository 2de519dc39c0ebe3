/*
 * Puts the network view on the controller's object before the controller itself, under a fixed id,
 * so that remote calls find the same object on every client.
 */
#include "match/controller/MatchScene.h"

#include "content/weapons/WeaponTemplates.h"
#include "match/controller/GameController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/roomclient/NetworkView.h"

namespace sk {

void MatchScene::AddObjects(World& world) {
    GameObject& controller = world.CreateGameObject(kControllerObject);
    controller.AddComponent<NetworkView>().SetViewId(GameController::kViewId);
    controller.AddComponent<GameController>();
    WeaponTemplates::AddPoolManager();
}

}  // namespace sk
