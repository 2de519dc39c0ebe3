#pragma once

#include <cstdint>

#include "platform/base/Vector3.h"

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
    // The flags' scene views (the manager's and the controllers' are theirs).
    static constexpr std::int32_t kFlagAViewId = 23;
    static constexpr std::int32_t kFlagBViewId = 24;
    // A base stands this far in from the map's edge, in front of its team's
    // spawn row (4 m in).
    static constexpr float kFlagBaseInset = 10.0f;
    // Around the flag's foot and up its pole: a carried or dropped flag
    // floats 1.8 m up, where a character still reaches it.
    static constexpr float kFlagTouchRadius = 1.2f;
    static constexpr Vector3 kFlagPointSize{3, 4, 3};

    // Adds the current mode's objects to the scene being built.
    static void AddObjects(World& world);
    // Adds them to every map scene (MapSceneBuilder part "Modes"; once).
    static void RegisterMapPart();
};

}  // namespace sk
