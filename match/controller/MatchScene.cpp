#include "match/controller/MatchScene.h"

#include "hud/window/GameWindow.h"
#include "match/controller/GameController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace sk {

void MatchScene::AddObjects(World& world) {
    world.CreateGameObject(kWindowObject).AddComponent<GameWindow>();
    world.CreateGameObject(kControllerObject).AddComponent<GameController>();
}

}  // namespace sk
