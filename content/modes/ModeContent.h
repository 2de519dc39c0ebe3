#pragma once

namespace sk {

class World;

// The rule objects of the game modes in a map scene: the classic round
// controller, the duel controller, the flags, their base points and the
// capture-the-flag manager, and the sniper and knives scoring, each added
// only to the scenes of its mode (the current game type when the map loads)
// and each networked one on a scene view of its own.
class ModeContent {
public:
    static constexpr const char* kClassicObject = "ClassicModeController";
    static constexpr const char* kWingmanObject = "WingmanModeController";
    static constexpr const char* kCaptureFlagObject = "CaptureFlagModeManager";
    static constexpr const char* kSniperAndKnivesObject = "SniperAndKnivesModeManager";

    // Adds the current mode's objects to the scene being built.
    static void AddObjects(World& world);
    // Adds them to every map scene (MapSceneBuilder part "Modes"; once).
    static void RegisterMapPart();
};

}  // namespace sk
