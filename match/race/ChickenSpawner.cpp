#include "match/race/ChickenSpawner.h"

#include "platform/engine/TemplateLibrary.h"
#include "platform/engine/World.h"
#include "platform/roomclient/RoomClient.h"

namespace sk {

void ChickenSpawner::Start() {
    const RoomClient& rooms = world().Service<RoomClient>();
    if (rooms.InRoom() && rooms.IsMasterClient())
        SpawnChickens();
}

void ChickenSpawner::SpawnChickens() {
    // The chickens come with the creatures of their own; until a template of
    // that name exists there is nothing to place.
    if (world().templates().Find(chickenTemplate) == nullptr) {
        world().log().Warning("ChickenSpawner: no template '" + chickenTemplate + "'");
        return;
    }
    RoomClient& rooms = world().Service<RoomClient>();
    for (const Handle<Transform>& point : spawnPoints) {
        if (const Transform* t = point.Get())
            rooms.InstantiateSceneObject(chickenTemplate, t->position(), t->rotation(), 0);
    }
}

}  // namespace sk
