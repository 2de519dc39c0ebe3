#include "content/modes/ModeContent.h"

#include <mutex>

#include "content/maps/MapSceneBuilder.h"
#include "match/modes/ClassicModeController.h"
#include "match/modes/SniperAndKnivesModeManager.h"
#include "match/rooms/MultiplayerController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/roomclient/NetworkView.h"

namespace sk {

namespace {

template <class T>
T& AddNetworked(World& world, const char* name, std::int32_t viewId) {
    GameObject& object = world.CreateGameObject(name);
    object.AddComponent<NetworkView>().SetViewId(viewId);
    return object.AddComponent<T>();
}

}  // namespace

void ModeContent::AddObjects(World& world) {
    switch (*MultiplayerController::gameType) {
        case GameMode::Classic:
            AddNetworked<ClassicModeController>(world, kClassicObject,
                                                ClassicModeController::kViewId);
            break;
        case GameMode::SniperFight:
        case GameMode::OnlyKnifes:
            world.CreateGameObject(kSniperAndKnivesObject)
                .AddComponent<SniperAndKnivesModeManager>();
            break;
        default:
            break;
    }
}

void ModeContent::RegisterMapPart() {
    static std::once_flag once;
    std::call_once(once, [] { MapSceneBuilder::AddPart("Modes", &ModeContent::AddObjects); });
}

}  // namespace sk
