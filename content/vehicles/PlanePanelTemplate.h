#pragma once

namespace sk {

class GameObject;

// The widget tree of the plane panel the match screen shows while our player
// flies a plane: its PlaneInputController, the stick that pitches and rolls
// it, the two engine buttons (held), the gun (held, shown for a plane that
// carries one) and the way out.
class PlanePanelTemplate {
public:
    static constexpr const char* kStick = "PlaneStick";
    static constexpr const char* kEngineDown = "EngineDownButton";
    static constexpr const char* kEngineUp = "EngineUpButton";
    static constexpr const char* kShoot = "ShootButton";
    static constexpr const char* kGetOut = "GetOutCarButton";

    // Fills `panel` (a rectangle over the match screen); the way out calls
    // "LeaveCarBtnClick" on `window`.
    static void Build(GameObject& panel, GameObject& window);
};

}  // namespace sk
