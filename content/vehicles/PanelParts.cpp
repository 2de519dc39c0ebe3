/*
 * Makes the widgets the vehicle panels share. Held buttons get no click target; ButtonHoldMessage
 * ties their press and release to method names on the panel, so the panel's input controller must
 * have handlers under exactly these names. BuildFlight combines the pieces and returns just the
 * two its caller must store.
 */
#include "content/vehicles/PanelParts.h"

#include "content/menus/MenuStyle.h"
#include "content/vehicles/PanelStick.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonHoldMessage.h"

namespace sk {

using namespace menu_style;

Button& PanelParts::HoldButton(GameObject& panel, const char* name, const char* label, Vector2 size,
                               float x, float y, Color color, const char* down, const char* up) {
    Button& button =
        MakeButton(panel.transform(), name, label, size, x, y, nullptr, {}, std::nullopt, color);
    ButtonHoldMessage::Bind(button, panel, down, up);
    return button;
}

GameObject& PanelParts::ShootButton(GameObject& panel, const char* name, float x, float y) {
    Button& shoot =
        HoldButton(panel, name, "FIRE", Vector2(130, 60), x, y, kRed, "ShootBtnDown", "ShootBtnUp");
    shoot.gameObject().SetActive(false);
    return shoot.gameObject();
}

void PanelParts::GetOutButton(GameObject& panel, GameObject& window, const char* name) {
    MakeButton(panel.transform(), name, "GET OUT", Vector2(150, 60), 300, -80, &window,
               "LeaveCarBtnClick");
}

PanelParts::Flight PanelParts::BuildFlight(GameObject& panel, GameObject& window,
                                           const FlightNames& names) {
    Flight parts;
    parts.stick = &PanelStick::Build(panel, names.stick, Vector2(280, 220), -475, -250);
    // The pedals span 335 to 465 and 485 to 615 across and end at -225; the gun, centred at -160
    // and 60 high, starts at -190 and so clears them by 35.
    const Vector2 pedal(130, 110);
    HoldButton(panel, names.engineDown, "DOWN", pedal, 400, -280, kRed, "OnEngineDownBtnDown",
               "OnEngineDownBtnUp");
    HoldButton(panel, names.engineUp, "UP", pedal, 550, -280, kGreen, "OnEngineUpBtnDown",
               "OnEngineUpBtnUp");
    parts.shoot = &ShootButton(panel, names.shoot, 550, -160);
    GetOutButton(panel, window, names.getOut);
    return parts;
}

}  // namespace sk
