#include "content/vehicles/CarPanelTemplate.h"

#include "content/menus/MenuStyle.h"
#include "content/vehicles/PanelParts.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "vehicles/input/CarInputController.h"

namespace sk {

using namespace menu_style;

namespace {

constexpr Color kSteerColor{0.20f, 0.24f, 0.32f, 1.0f};
constexpr Color kExtraColor{0.22f, 0.42f, 0.78f, 1.0f};

}  // namespace

void CarPanelTemplate::Build(GameObject& panel, GameObject& window) {
    CarInputController& input = panel.AddComponent<CarInputController>();
    // Steering under the left thumb, the pedals under the right one, the
    // rest above the pedals; clear of the chat on the left and of the
    // counters at the bottom middle.
    const Vector2 pedal(130, 110);
    PanelParts::HoldButton(panel, kLeft, "LEFT", pedal, -550, -280, kSteerColor, "OnLeftDown",
                           "OnLeftUp");
    PanelParts::HoldButton(panel, kRight, "RIGHT", pedal, -400, -280, kSteerColor, "OnRightDown",
                           "OnRightUp");
    PanelParts::HoldButton(panel, kBrake, "BRAKE", pedal, 400, -280, PanelParts::kRed,
                           "OnBrakeDown", "OnBrakeUp");
    PanelParts::HoldButton(panel, kAccel, "GAS", pedal, 550, -280, PanelParts::kGreen,
                           "OnAccelDown", "OnAccelUp");

    const Vector2 small(130, 60);
    Button& horn = PanelParts::HoldButton(panel, kHorn, "HORN", small, 550, -160, kExtraColor,
                                          "OnHornDown", "OnHornUp");
    input.hornBtn = &horn.gameObject();
    MakeButton(panel.transform(), kLights, "LIGHTS", small, 400, -160, &panel, "OnHeadlightsToggle",
               std::nullopt, kExtraColor);
    input.shootBtn = &PanelParts::ShootButton(panel, kShoot, 550, -80);
    PanelParts::GetOutButton(panel, window, kGetOut);
}

}  // namespace sk
