/*
 * Builds each map's arena in code, from nothing but the map's number. A layout derived from that
 * number sizes the ground, walls and cover; a second object then gets containers of spawn points,
 * which are handed to the ArenaScript. Builders are offered to scene systems under the map names,
 * either once for all or to a single system, and run when such a scene is loaded. Parts added from
 * elsewhere run at the end of every build, so they find level and arena complete.
 */
#include "content/maps/MapSceneBuilder.h"

#include <cmath>
#include <mutex>
#include <string>

#include "content/gear/GroundSurfaces.h"
#include "content/models/SceneLook.h"
#include "content/models/StandInModels.h"
#include "core/session/scenes/ScenePartList.h"
#include "match/rooms/ArenaScript.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneSystem.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"

namespace sk {

namespace {

constexpr float kPi = 3.14159265358979f;

// One list for the whole process, shared by all worlds. Being local to the function, it is created
// on first use, so parts can be added even during static initialization.
ScenePartList& Parts() {
    static ScenePartList parts;
    return parts;
}

// A static box of the level, seen with the stand-in material of `surface`.
GameObject& Box(World& world, Transform& parent, const std::string& name, Vector3 position,
                Vector3 size, std::string_view surface) {
    // The position is the centre of the box relative to the parent, and collider and visible box
    // take the same size, so what is seen is what is hit.
    GameObject& go = world.CreateGameObject(name);
    go.transform().SetParent(&parent, false);
    go.transform().SetLocalPosition(position);
    go.AddComponent<BoxCollider>().SetSize(size);
    // Footsteps sound by this tag.
    go.SetTag(GroundSurfaces::TagOf(surface));
    StandInModels::AddBox(go, size, StandInModels::SurfaceMaterial(surface));
    return go;
}

Transform& Container(World& world, Transform& parent, const std::string& name) {
    GameObject& go = world.CreateGameObject(name);
    go.transform().SetParent(&parent, false);
    return go.transform();
}

// Points are named after their container and index, such as TeamAPoints_0, so the container must
// have its name before they are added.
GameObject& Point(World& world, Transform& container, int index, Vector3 at, float yaw) {
    GameObject& point =
        world.CreateGameObject(container.gameObject().name() + "_" + std::to_string(index));
    point.transform().SetParent(&container, false);
    point.transform().SetLocalPosition(at);
    point.transform().SetLocalEulerAngles({0, yaw, 0});
    return point;
}

// `count` points evenly round a circle of `radius` around `center`, facing it.
void Ring(World& world, Transform& container, int count, Vector3 center, float radius,
          float firstAngle) {
    for (int i = 0; i < count; ++i) {
        // Angles start at +z and turn towards +x. With a count of 4 and a first angle of 0, point
        // 1 lies at 90 degrees on +x, and its yaw of 90 + 180 = 270 turns it back to the centre. A
        // count of zero skips the loop, and with it the division.
        const float angle =
            firstAngle + 2 * kPi * static_cast<float>(i) / static_cast<float>(count);
        const Vector3 at{center.x + radius * std::sin(angle), center.y,
                         center.z + radius * std::cos(angle)};
        Point(world, container, i, at, angle * 180.0f / kPi + 180.0f);
    }
}

// `count` points in a row along x, `spacing` apart, centred on `center`.
void Row(World& world, Transform& container, int count, Vector3 center, float spacing, float yaw) {
    for (int i = 0; i < count; ++i) {
        // Four points 3 apart get the offsets -4.5, -1.5, 1.5 and 4.5; an odd count puts one on
        // the centre itself.
        const float offset =
            (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * spacing;
        Point(world, container, i, {center.x + offset, center.y, center.z}, yaw);
    }
}

}  // namespace

// Depends on the map's number alone, so a map gets the same layout wherever it is built. Number 7
// gives a ground of 50 + 2 * 10 = 70, 4 + 2 = 6 covers and 8 + 1 * 2 = 10 general points. The
// other counts keep the values Layout starts with.
MapSceneBuilder::Layout MapSceneBuilder::LayoutFor(MapID map) {
    const int n = static_cast<int>(map);
    Layout layout;
    layout.groundSize = 50.0f + static_cast<float>(n % 5) * 10.0f;
    layout.coverCount = 4 + n % 5;
    layout.generalPoints = 8 + n % 3 * 2;
    return layout;
}

// Fills the given world with one map. The order matters at two points: containers exist before the
// ArenaScript is pointed at them, and the added parts run last.
void MapSceneBuilder::Build(World& world, MapID map) {
    const Layout layout = LayoutFor(map);
    const int n = static_cast<int>(map);
    const float half = layout.groundSize * 0.5f;

    // IconRenderer finds the map by this name and frames only what is under it, so geometry meant
    // for a map's icon must be parented here.
    GameObject& level = world.CreateGameObject("Level");
    Transform& geometry = level.transform();
    // One unit thick and centred at -0.5, so the top lies at y = 0, from which the other heights
    // are measured.
    Box(world, geometry, "Ground", {0, -0.5f, 0}, {layout.groundSize, 1, layout.groundSize},
        "ground");
    // Walls are centred on the ground's edge and at height 2, so they stand from 0 to 4 and reach
    // half a unit inwards.
    Box(world, geometry, "WallNorth", {0, 2, half}, {layout.groundSize, 4, 1}, "wall");
    Box(world, geometry, "WallSouth", {0, 2, -half}, {layout.groundSize, 4, 1}, "wall");
    Box(world, geometry, "WallEast", {half, 2, 0}, {1, 4, layout.groundSize}, "wall");
    Box(world, geometry, "WallWest", {-half, 2, 0}, {1, 4, layout.groundSize}, "wall");
    // Cover on a ring between the centre and the team sides; turned per map.
    for (int i = 0; i < layout.coverCount; ++i) {
        // Even steps round the circle plus a turn of 0.37 radians per map number, so neighbouring
        // maps differ even with equal counts.
        const float angle =
            2 * kPi * static_cast<float>(i) / static_cast<float>(layout.coverCount) +
            static_cast<float>(n) * 0.37f;
        const float r = half * 0.45f;
        // Heights cycle through 1.2, 1.8 and 2.4. Half of it is used as the centre's height below,
        // which sets the box on the ground.
        const float height = 1.2f + static_cast<float>((n + i) % 3) * 0.6f;
        Box(world, geometry, "Cover_" + std::to_string(i),
            {r * std::sin(angle), height * 0.5f, r * std::cos(angle)}, {2.5f, height, 1}, "cover");
    }
    // The battle-royale lobby stands on a platform above the arena.
    const float lobbyHeight = 40.0f;
    // Its top is exactly at lobbyHeight, where the lobby points are placed 0.1 above it. The
    // corners are 8 * 1.414, about 11.3, from the centre, which is less than the bonus ring's
    // radius of 12.5 on the smallest ground.
    Box(world, geometry, "LobbyPlatform", {0, lobbyHeight - 0.5f, 0}, {16, 1, 16}, "platform");
    // Sky, sun and an overview camera; a player's own camera takes over.
    SceneLook::AddOutdoorLight(half, half * 6.0f);
    SceneLook::AddMainCamera({0, half * 0.5f, -half * 1.1f}, {0, 0, 0});

    // A root object of its own beside Level, so the points are no part of the level's geometry.
    GameObject& arenaObject = world.CreateGameObject(kArenaObject);
    Transform& root = arenaObject.transform();
    Transform& general = Container(world, root, "RespawnPoints");
    Transform& teamA = Container(world, root, "TeamAPoints");
    Transform& teamB = Container(world, root, "TeamBPoints");
    Transform& duelA = Container(world, root, "DuelTeamAPoints");
    Transform& duelB = Container(world, root, "DuelTeamBPoints");
    Transform& lobby = Container(world, root, "BattleRoyalePvPLobbyPoints");
    Transform& lobbyA = Container(world, root, "BattleRoyaleTeamALobbyPoints");
    Transform& lobbyB = Container(world, root, "BattleRoyaleTeamBLobbyPoints");
    Transform& sandbox = Container(world, root, "SandboxPoints");
    Transform& zombies = Container(world, root, "ZombieRespawnPoints");
    Transform& bonus = Container(world, root, "BonusPoints");
    Transform& hidden = Container(world, root, "HiddenPoint");
    // Far below the ground, out of sight of the arena.
    hidden.SetLocalPosition({0, -100, 0});

    // Keeps spawns 4 units inside the walls' centre line: on a ground of 50 the team rows stand at
    // z = -21 and 21. The yaws of 0 and 180 turn the two sides towards each other.
    const float edge = half - 4.0f;
    // The rings are scaled by the half size, so they grow with the map. On a ground of 50 the
    // general points lie at radius 17.5, outside the cover at 11.25.
    Ring(world, general, layout.generalPoints, {0, 0.1f, 0}, half * 0.7f, 0);
    Row(world, teamA, layout.teamPoints, {0, 0.1f, -edge}, 3, 0);
    Row(world, teamB, layout.teamPoints, {0, 0.1f, edge}, 3, 180);
    Row(world, duelA, layout.duelPoints, {0, 0.1f, -edge * 0.5f}, 2, 0);
    Row(world, duelB, layout.duelPoints, {0, 0.1f, edge * 0.5f}, 2, 180);
    Ring(world, lobby, layout.lobbyPoints, {0, lobbyHeight + 0.1f, 0}, 5, 0);
    Row(world, lobbyA, layout.teamLobbyPoints, {0, lobbyHeight + 0.1f, -5}, 2, 0);
    Row(world, lobbyB, layout.teamLobbyPoints, {0, lobbyHeight + 0.1f, 5}, 2, 180);
    Ring(world, sandbox, layout.sandboxPoints, {0, 0.1f, 0}, half * 0.3f, 0.4f);
    Ring(world, zombies, layout.zombiePoints, {0, 0.1f, 0}, edge, 0.2f);
    // Outside the lobby platform's shadow: bonuses are dropped on what lies below.
    Ring(world, bonus, layout.bonusPoints, {0, 0.5f, 0}, half * 0.5f, 0.8f);

    // The script gets pointers to the containers made above, so a new kind of point needs a
    // container, a call that fills it and a line here.
    ArenaScript& arena = arenaObject.AddComponent<ArenaScript>();
    arena.RespawnPointsContainer = &general;
    arena.TeamAPointsContainer = &teamA;
    arena.TeamBPointsContainer = &teamB;
    arena.DuelTeamAPointsContainer = &duelA;
    arena.DuelTeamBPointsContainer = &duelB;
    arena.BattleRoyalePvPLobbyPointsContainer = &lobby;
    arena.BattleRoyaleTeamALobbyPointsContainer = &lobbyA;
    arena.BattleRoyaleTeamBLobbyPointsContainer = &lobbyB;
    arena.SandboxPointsContainer = &sandbox;
    arena.ZombieRespawnPointsContainer = &zombies;
    arena.BonusPointsContainer = &bonus;
    arena.HiddenPoint = &hidden;
    arena.isNavMeshArena = true;
    // Stays last: a part may look up anything built above.
    Parts().RunAll(world);
}

// Takes effect from the next build on; worlds already built are not changed.
void MapSceneBuilder::AddPart(std::string name, std::function<void(World&)> part) {
    Parts().Add(std::move(name), std::move(part));
}

// Registers with SceneSystem as a class, not with one instance, and does so once however often or
// from however many threads it is called.
void MapSceneBuilder::RegisterAll() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (int i = 0; i < kMapIDCount; ++i) {
            // Relies on the map ids running from 0 to kMapIDCount - 1 without gaps.
            const MapID map = static_cast<MapID>(i);
            SceneSystem::RegisterBuilder(std::string(MapIDName(map)),
                                         [map](World& world) { Build(world, map); });
        }
    });
}

// Gives the builders to this one scene system, on every call. IconRenderer uses it for the
// short-lived world of each map icon.
void MapSceneBuilder::AddTo(SceneSystem& scenes) {
    for (int i = 0; i < kMapIDCount; ++i) {
        const MapID map = static_cast<MapID>(i);
        // The map is captured by value, because the builder runs long after this loop variable is
        // gone.
        scenes.AddBuilder(std::string(MapIDName(map)), [map](World& world) { Build(world, map); });
    }
}

}  // namespace sk
