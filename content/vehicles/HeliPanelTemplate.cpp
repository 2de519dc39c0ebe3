#include "content/vehicles/HeliPanelTemplate.h"

#include "content/menus/MenuStyle.h"
#include "content/vehicles/PanelStick.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonHoldMessage.h"
#include "vehicles/helicopter/HeliInputController.h"

namespace sk {

using namespace menu_style;

namespace {

constexpr Color kDownColor{0.72f, 0.18f, 0.16f, 1.0f};
constexpr Color kUpColor{0.18f, 0.62f, 0.26f, 1.0f};

Button& HoldButton(GameObject& panel, const char* name, const char* label, Vector2 size, float x,
                   float y, Color color, const char* down, const char* up) {
    Button& button =
        MakeButton(panel.transform(), name, label, size, x, y, nullptr, {}, std::nullopt, color);
    ButtonHoldMessage::Bind(button, panel, down, up);
    return button;
}

}  // namespace

void HeliPanelTemplate::Build(GameObject& panel, GameObject& window) {
    HeliInputController& input = panel.AddComponent<HeliInputController>();
    // The stick under the left thumb where the car's steering is, the engine
    // under the right one where its pedals are.
    input.myJoystick = &PanelStick::Build(panel, kStick, Vector2(280, 220), -475, -250);
    const Vector2 pedal(130, 110);
    HoldButton(panel, kEngineDown, "DOWN", pedal, 400, -280, kDownColor, "OnEngineDownBtnDown",
               "OnEngineDownBtnUp");
    HoldButton(panel, kEngineUp, "UP", pedal, 550, -280, kUpColor, "OnEngineUpBtnDown",
               "OnEngineUpBtnUp");
    Button& shoot = HoldButton(panel, kShoot, "FIRE", Vector2(130, 60), 550, -160, kDownColor,
                               "ShootBtnDown", "ShootBtnUp");
    // Shown by the input for a helicopter with a gun.
    shoot.gameObject().SetActive(false);
    input.shootBtn = &shoot.gameObject();

    MakeButton(panel.transform(), kGetOut, "GET OUT", Vector2(150, 60), 300, -80, &window,
               "LeaveCarBtnClick");
}

}  // namespace sk
