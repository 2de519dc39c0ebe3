/*
 * Fits the panel with its input controller and the aircraft widgets of PanelParts; the stick and
 * gun button are passed on afterwards, since they do not exist before BuildFlight returns.
 */
#include "content/vehicles/PlanePanelTemplate.h"

#include "content/vehicles/PanelParts.h"
#include "platform/engine/GameObject.h"
#include "vehicles/plane/PlaneInputController.h"

namespace sk {

void PlanePanelTemplate::Build(GameObject& panel, GameObject& window) {
    PlaneInputController& input = panel.AddComponent<PlaneInputController>();
    const PanelParts::Flight parts =
        PanelParts::BuildFlight(panel, window, {kStick, kEngineDown, kEngineUp, kShoot, kGetOut});
    input.myJoystick = parts.stick;
    input.shootBtn = parts.shoot;
}

}  // namespace sk
