#include "content/vehicles/CarPanelTemplate.h"

#include "content/menus/MenuStyle.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonHoldMessage.h"
#include "vehicles/input/CarInputController.h"

namespace sk {

using namespace menu_style;

namespace {

constexpr Color kSteerColor{0.20f, 0.24f, 0.32f, 1.0f};
constexpr Color kBrakeColor{0.72f, 0.18f, 0.16f, 1.0f};
constexpr Color kAccelColor{0.18f, 0.62f, 0.26f, 1.0f};
constexpr Color kExtraColor{0.22f, 0.42f, 0.78f, 1.0f};

// A button that calls `down` on the panel's input while held and `up` when
// let go.
Button& HoldButton(GameObject& panel, const char* name, const char* label, Vector2 size, float x,
                   float y, Color color, const char* down, const char* up) {
    Button& button =
        MakeButton(panel.transform(), name, label, size, x, y, nullptr, {}, std::nullopt, color);
    ButtonHoldMessage::Bind(button, panel, down, up);
    return button;
}

}  // namespace

void CarPanelTemplate::Build(GameObject& panel, GameObject& window) {
    CarInputController& input = panel.AddComponent<CarInputController>();
    // Steering under the left thumb, the pedals under the right one, the
    // rest above the pedals; clear of the chat on the left and of the
    // counters at the bottom middle.
    const Vector2 pedal(130, 110);
    HoldButton(panel, kLeft, "LEFT", pedal, -550, -280, kSteerColor, "OnLeftDown", "OnLeftUp");
    HoldButton(panel, kRight, "RIGHT", pedal, -400, -280, kSteerColor, "OnRightDown", "OnRightUp");
    HoldButton(panel, kBrake, "BRAKE", pedal, 400, -280, kBrakeColor, "OnBrakeDown", "OnBrakeUp");
    HoldButton(panel, kAccel, "GAS", pedal, 550, -280, kAccelColor, "OnAccelDown", "OnAccelUp");

    const Vector2 small(130, 60);
    Button& horn =
        HoldButton(panel, kHorn, "HORN", small, 550, -160, kExtraColor, "OnHornDown", "OnHornUp");
    input.hornBtn = &horn.gameObject();
    MakeButton(panel.transform(), kLights, "LIGHTS", small, 400, -160, &panel, "OnHeadlightsToggle",
               std::nullopt, kExtraColor);
    Button& shoot = HoldButton(panel, kShoot, "FIRE", small, 550, -80, kBrakeColor, "ShootBtnDown",
                               "ShootBtnUp");
    // Shown by the input for a car with a gun.
    shoot.gameObject().SetActive(false);
    input.shootBtn = &shoot.gameObject();

    MakeButton(panel.transform(), kGetOut, "GET OUT", Vector2(150, 60), 300, -80, &window,
               "LeaveCarBtnClick");
}

}  // namespace sk
