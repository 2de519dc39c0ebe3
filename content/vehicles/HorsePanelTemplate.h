#pragma once

namespace sk {

class GameObject;

// The widget tree of the horse panel the match screen shows while our player
// rides a horse: its HorseInputController, the turning buttons and the
// forward and back buttons, all acting while held, and the way out.
class HorsePanelTemplate {
public:
    static constexpr const char* kLeft = "LeftButton";
    static constexpr const char* kRight = "RightButton";
    static constexpr const char* kBack = "BackButton";
    static constexpr const char* kForward = "ForwardButton";
    static constexpr const char* kGetOut = "GetOutCarButton";

    // Fills `panel` (a rectangle over the match screen); the way out calls
    // "LeaveCarBtnClick" on `window`.
    static void Build(GameObject& panel, GameObject& window);
};

}  // namespace sk
