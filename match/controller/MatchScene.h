#pragma once

namespace sk {

class World;

// The in-match objects every map scene carries: the in-match window, the
// match controller and the projectile pool manager. The game adds them to each
// map scene it builds.
class MatchScene {
public:
    static constexpr const char* kWindowObject = "GameWindow";
    static constexpr const char* kControllerObject = "GameController";

    // Adds them to the scene being built in `world`.
    static void AddObjects(World& world);
};

}  // namespace sk
