#pragma once

namespace sk {

class GameObject;

// The widget tree of the car panel the match screen shows while our player
// drives a car or a motorbike: its CarInputController, the pedals and the
// steering buttons that act while held, the horn (held), the headlights
// (a click), the gun (held, shown for cars that carry one) and the way out.
class CarPanelTemplate {
public:
    static constexpr const char* kLeft = "LeftButton";
    static constexpr const char* kRight = "RightButton";
    static constexpr const char* kBrake = "BrakeButton";
    static constexpr const char* kAccel = "AccelButton";
    static constexpr const char* kHorn = "HornButton";
    static constexpr const char* kLights = "LightsButton";
    static constexpr const char* kShoot = "ShootButton";
    static constexpr const char* kGetOut = "GetOutCarButton";

    // Fills `panel` (a rectangle over the match screen); the way out calls
    // "LeaveCarBtnClick" on `window`.
    static void Build(GameObject& panel, GameObject& window);
};

}  // namespace sk
