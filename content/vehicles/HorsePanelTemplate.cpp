/*
 * Builds a panel whose input controller is given no reference to its buttons: each riding button
 * sends its press and release to the panel by method name, where the controller on the same object
 * answers.
 */
#include "content/vehicles/HorsePanelTemplate.h"

#include "content/vehicles/PanelParts.h"
#include "platform/engine/GameObject.h"
#include "vehicles/horse/HorseInputController.h"

namespace sk {

namespace {

constexpr Color kSteerColor{0.20f, 0.24f, 0.32f, 1.0f};

// Fixes the size and height shared by the four riding buttons; being 130 wide and set 150 apart,
// LEFT at -550 and RIGHT at -400 leave a gap of 20.
void HoldButton(GameObject& panel, const char* name, const char* label, float x, Color color,
                const char* down, const char* up) {
    PanelParts::HoldButton(panel, name, label, Vector2(130, 110), x, -280, color, down, up);
}

}  // namespace

void HorsePanelTemplate::Build(GameObject& panel, GameObject& window) {
    panel.AddComponent<HorseInputController>();
    // Laid out like the car's: turning under the left thumb, forward and
    // back under the right one.
    HoldButton(panel, kLeft, "LEFT", -550, kSteerColor, "OnLeftDown", "OnLeftUp");
    HoldButton(panel, kRight, "RIGHT", -400, kSteerColor, "OnRightDown", "OnRightUp");
    HoldButton(panel, kBack, "BACK", 400, PanelParts::kRed, "OnBrakeDown", "OnBrakeUp");
    HoldButton(panel, kForward, "GO", 550, PanelParts::kGreen, "OnAccelDown", "OnAccelUp");

    PanelParts::GetOutButton(panel, window, kGetOut);
}

}  // namespace sk
