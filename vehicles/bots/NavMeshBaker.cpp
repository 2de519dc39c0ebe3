/*
 * Bakes the world's navigation mesh once, in Start(), and keeps the outcome for built(), logging a
 * warning when it fails.
 */
#include "vehicles/bots/NavMeshBaker.h"

#include "platform/engine/World.h"
#include "platform/nav/NavMeshBuilder.h"

namespace sk {

void NavMeshBaker::Start() {
    built_ = NavMeshBuilder::BuildNavMesh(world());
    if (!built_)
        world().log().Warning("NavMeshBaker: the level gave no walkable navigation mesh");
}

}  // namespace sk
