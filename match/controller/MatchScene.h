#pragma once

namespace sk {

class World;

// The in-match objects every map scene carries: the match controller (on its
// scene view) and the projectile pool manager. The game adds them to each map
// scene it builds, after the in-match window (content/hud).
class MatchScene {
public:
    static constexpr const char* kControllerObject = "GameController";

    // Adds them to the scene being built in `world`.
    static void AddObjects(World& world);
};

}  // namespace sk
