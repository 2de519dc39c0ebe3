/*
 * Registers as the camera target when a tagged player enters, and moves our view to the video
 * camera or back through the player camera controller. Entering and leaving only change the
 * target; the view changes when one of the two switch methods is called.
 */
#include "sandbox/worldprops/CameraTrigger.h"

#include "character/cameras/PlayerCameraController.h"
#include "platform/physics/Collider.h"
#include "sandbox/worldprops/TriggerPropTargets.h"

namespace sk {

void CameraTrigger::OnTriggerEnter(Collider& other) {
    if (other.CompareTag("Player"))
        TriggerPropTargets::Current().SetCameraTarget(*this);
}

void CameraTrigger::OnTriggerExit(Collider& other) {
    if (other.CompareTag("Player"))
        TriggerPropTargets::Current().ClearCameraTarget(*this);
}

void CameraTrigger::UseVideoCamera() {
    Camera* camera = videoCamera.Get();
    PlayerCameraController* controller = PlayerCameraController::Get();
    // If either is missing, the current view stays as it is.
    if (camera != nullptr && controller != nullptr)
        controller->SwitchToCamera(camera);
}

void CameraTrigger::ReturnToPlayerCamera() {
    if (PlayerCameraController* controller = PlayerCameraController::Get())
        controller->SwitchToMainCamera();
}

}  // namespace sk
