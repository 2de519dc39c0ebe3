/*
 * Adds the input controller to the panel, has PanelParts lay out the shared aircraft widgets, then
 * gives that controller the returned stick and the still hidden gun button.
 */
#include "content/vehicles/HeliPanelTemplate.h"

#include "content/vehicles/PanelParts.h"
#include "platform/engine/GameObject.h"
#include "vehicles/helicopter/HeliInputController.h"

namespace sk {

void HeliPanelTemplate::Build(GameObject& panel, GameObject& window) {
    HeliInputController& input = panel.AddComponent<HeliInputController>();
    const PanelParts::Flight parts =
        PanelParts::BuildFlight(panel, window, {kStick, kEngineDown, kEngineUp, kShoot, kGetOut});
    input.myJoystick = parts.stick;
    input.shootBtn = parts.shoot;
}

}  // namespace sk
