#pragma once

#include "character/cameras/TPSCamSettings.h"

namespace sk {

class GameObject;
class World;

// What a map scene needs for the local player to see and steer the match:
// the touch controls (ControlsLayout) with their input controller, and on the
// map's main camera the player's views (first person, the default; third
// person; the killer camera; the recoil shake) with the switcher that picks
// one. The game adds it to every map scene after the match objects; until
// our character exists the main camera keeps the map's overview.
class PlayerViewScene {
public:
    static constexpr const char* kControlsObject = "TouchControls";

    // The third-person camera's follow settings of a character with no
    // weapon of its own: behind, and near over the shoulder.
    static TPSCamSettings NormalFollow();
    static TPSCamSettings NearFollow();

    // Adds the objects to the scene being built in `world`.
    static void AddObjects(World& world);
    // Registers AddObjects as a part of every map scene (once per process).
    static void RegisterMapPart();
    // Gives a character template its own follow settings and the controller
    // that lends our view to cameras in the world.
    static void AddToCharacter(GameObject& root);
};

}  // namespace sk
