#pragma once

namespace sk {

class World;

// What a map scene needs for the local player to see and steer the match:
// the touch controls (ControlsLayout) with their input controller. The game
// adds it to every map scene after the match objects.
class PlayerViewScene {
public:
    static constexpr const char* kControlsObject = "TouchControls";

    // Adds the objects to the scene being built in `world`.
    static void AddObjects(World& world);
    // Registers AddObjects as a part of every map scene (once per process).
    static void RegisterMapPart();
};

}  // namespace sk
