/*
 * Sets up a multi-client match for bot tests and moves things about in it. Construction registers
 * the mesh part, then gives each world the bot templates. After that the helpers act inside one
 * world through On() and rely on stepping the bed to carry the result to the other clients. A wall
 * is the exception: it is not networked, so it is made in each world separately.
 */
#include "vehicles/bots/testing/BotBed.h"

#include <mutex>

#include "content/bots/BotTemplates.h"
#include "content/maps/MapSceneBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/roomclient/NetworkView.h"

namespace sk::testing {

namespace {

void RegisterNavMeshPart() {
    static std::once_flag once;
    // AddPart is a static call shared by the beds of a process, so the flag keeps a second bed
    // from adding the part again.
    std::call_once(once, [] {
        MapSceneBuilder::AddPart("NavMesh", [](World& w) { BotTemplates::BuildArenaNavMesh(w); });
    });
}

}  // namespace

BotBed::BotBed(std::size_t worlds, int streamRate) : BotBed(worlds, streamRate, true) {}

BotBed::BotBed(std::size_t worlds, int streamRate, bool navMesh) : MatchBed(worlds, streamRate) {
    if (navMesh)
        RegisterNavMeshPart();
    for (std::size_t i = 0; i < worlds; ++i)
        PrepareBots(i);
}

void BotBed::PrepareBots(std::size_t i) {
    BotTemplates::AddTo(world(i).templates());
}

std::size_t BotBed::Master() {
    for (std::size_t i = 0; i < size(); ++i) {
        if (client(i).InRoom() && client(i).IsMasterClient())
            return i;
    }
    return 0;
}

std::int32_t BotBed::SpawnBot(const std::string& templateName, Vector3 at, float yaw) {
    const std::size_t m = Master();
    std::int32_t id = 0;
    On(m, [&] {
        GameObject* object =
            client(m).InstantiateSceneObject(templateName, at, Quaternion::Euler(0, yaw, 0), 0);
        if (object != nullptr)
            id = object->GetComponent<NetworkView>()->viewId();
    });
    return id;
}

// Only the owner's world moves the character; the other copies must follow over the network while
// the bed steps.
bool BotBed::Place(std::size_t of, Vector3 at) {
    On(of, [&] { Ours(of)->transform().SetPosition(at); });
    return StepUntil(
        [&] {
            for (std::size_t i = 0; i < size(); ++i) {
                if (!client(i).InRoom())
                    continue;
                const Vector3 p = CopyOf(i, of)->transform().position();
                // Height is left out, so a copy at (0.05, 0.3, 8) counts as standing at (0, 0, 8).
                if (Vector3::Distance({p.x, 0, p.z}, {at.x, 0, at.z}) > 0.1f)
                    return false;
            }
            return true;
        },
        120);
}

void BotBed::AddWall(Vector3 center, Vector3 size) {
    // The parameter hides the method of the same name, hence this->size().
    for (std::size_t i = 0; i < this->size(); ++i) {
        On(i, [&] {
            GameObject& wall = world(i).CreateGameObject("TestWall");
            wall.transform().SetPosition(center);
            wall.AddComponent<BoxCollider>().SetSize(size);
            // Built last, once the collider has its place and size, so that the new mesh takes the
            // wall into account.
            NavMeshBuilder::BuildNavMesh(world(i));
        });
    }
}

}  // namespace sk::testing
