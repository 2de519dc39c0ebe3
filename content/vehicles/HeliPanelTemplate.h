#pragma once

namespace sk {

class GameObject;

// The widget tree of the helicopter panel the match screen shows while our
// player flies a helicopter: its HeliInputController, the stick that turns
// and flies it, the engine buttons that climb and descend while held, the
// gun (held, shown for a helicopter that carries one) and the way out.
class HeliPanelTemplate {
public:
    static constexpr const char* kStick = "HeliStick";
    static constexpr const char* kEngineDown = "EngineDownButton";
    static constexpr const char* kEngineUp = "EngineUpButton";
    static constexpr const char* kShoot = "ShootButton";
    static constexpr const char* kGetOut = "GetOutCarButton";

    // Fills `panel` (a rectangle over the match screen); the way out calls
    // "LeaveCarBtnClick" on `window`.
    static void Build(GameObject& panel, GameObject& window);
};

}  // namespace sk
