#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/catalogue/MapID.h"

namespace sk {

class World;
class SceneSystem;

// The generated arena of every map: ground, border walls and cover boxes with
// static colliders, and an "Arena" object whose ArenaScript holds every spawn
// point container (general, team, duel, battle-royale lobbies, sandbox,
// zombie and bonus points) and a hidden point, so any mode a map offers finds
// its points. The layout is derived from the map's number, so it is the same
// on every device.
class MapSceneBuilder {
public:
    static constexpr const char* kArenaObject = "Arena";

    // Sizes of one map's layout.
    struct Layout {
        float groundSize = 60.0f;  // square ground, metres
        int coverCount = 6;
        int generalPoints = 8;
        int teamPoints = 5;  // per team
        int duelPoints = 2;  // per team
        int lobbyPoints = 6;
        int teamLobbyPoints = 3;  // per team
        int sandboxPoints = 4;
        int zombiePoints = 6;
        int bonusPoints = 4;
    };

    static Layout LayoutFor(MapID map);
    // Builds the map's scene into `world` (called inside a scene load).
    static void Build(World& world, MapID map);
    // Registers a scene builder under every map member's name (once per process).
    static void RegisterAll();
    // The same builders for one world only.
    static void AddTo(SceneSystem& scenes);
    // Adds objects of other libraries (the match controller, the in-match
    // window) to every map scene, after the arena, in the order added.
    // Registered once at start-up; a second part of the same name replaces
    // the first.
    static void AddPart(std::string name, std::function<void(World&)> part);
};

}  // namespace sk
