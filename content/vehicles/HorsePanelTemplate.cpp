#include "content/vehicles/HorsePanelTemplate.h"

#include "content/menus/MenuStyle.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonHoldMessage.h"
#include "vehicles/horse/HorseInputController.h"

namespace sk {

using namespace menu_style;

namespace {

constexpr Color kSteerColor{0.20f, 0.24f, 0.32f, 1.0f};
constexpr Color kBackColor{0.72f, 0.18f, 0.16f, 1.0f};
constexpr Color kForwardColor{0.18f, 0.62f, 0.26f, 1.0f};

void HoldButton(GameObject& panel, const char* name, const char* label, float x, Color color,
                const char* down, const char* up) {
    Button& button = MakeButton(panel.transform(), name, label, Vector2(130, 110), x, -280, nullptr,
                                {}, std::nullopt, color);
    ButtonHoldMessage::Bind(button, panel, down, up);
}

}  // namespace

void HorsePanelTemplate::Build(GameObject& panel, GameObject& window) {
    panel.AddComponent<HorseInputController>();
    // Laid out like the car's: turning under the left thumb, forward and
    // back under the right one.
    HoldButton(panel, kLeft, "LEFT", -550, kSteerColor, "OnLeftDown", "OnLeftUp");
    HoldButton(panel, kRight, "RIGHT", -400, kSteerColor, "OnRightDown", "OnRightUp");
    HoldButton(panel, kBack, "BACK", 400, kBackColor, "OnBrakeDown", "OnBrakeUp");
    HoldButton(panel, kForward, "GO", 550, kForwardColor, "OnAccelDown", "OnAccelUp");

    MakeButton(panel.transform(), kGetOut, "GET OUT", Vector2(150, 60), 300, -80, &window,
               "LeaveCarBtnClick");
}

}  // namespace sk
