/*
 * Switches the view between the main camera and a world camera by turning their whole game objects
 * on and off. Start publishes the local character's controller as Instance and finds the main
 * camera, without which both switches do nothing; extraCamera remembers what SwitchToMainCamera
 * has to turn off.
 */
#include "character/cameras/PlayerCameraController.h"

#include "character/cameras/TPSCamera.h"
#include "character/input/GameInputController.h"
#include "character/motor/CharacterMotor.h"
#include "platform/engine/GameObject.h"

namespace sk {

WorldStatic<Handle<PlayerCameraController>> PlayerCameraController::Instance;

void PlayerCameraController::Start() {
    const CharacterMotor* motor = GetComponent<CharacterMotor>();
    if (motor == nullptr || !motor->IsMine())
        return;
    Instance = this;
    // The main camera object carries the views; it is looked up by its tag
    // because the main camera may be off while another view is shown.
    if (const GameObject* main = GameObject::FindWithTag("MainCamera"))
        mainCamera = main->GetComponent<Camera>();
}

void PlayerCameraController::OnDestroy() {
    // Controllers of other characters get destroyed too and must not clear ours.
    if (Get() == this)
        Instance = nullptr;
}

void PlayerCameraController::SwitchToCamera(Camera* camera) {
    Camera* main = mainCamera.Get();
    if (main == nullptr || camera == nullptr)
        return;
    main->gameObject().SetActive(false);
    if (Camera* previous = extraCamera.Get())
        previous->gameObject().SetActive(false);
    // Switched on last, so asking for the camera already shown turns it off and on again rather
    // than leaving it off.
    camera->gameObject().SetActive(true);
    extraCamera = camera;
    if (GameInputController* input = GameInputController::Get())
        input->SetHeadVisible(true);
}

void PlayerCameraController::SwitchToMainCamera() {
    Camera* main = mainCamera.Get();
    if (main == nullptr)
        return;
    if (Camera* extra = extraCamera.Get())
        extra->gameObject().SetActive(false);
    main->gameObject().SetActive(true);
    extraCamera = nullptr;
    const TPSCamera* tps = main->GetComponent<TPSCamera>();
    if (GameInputController* input = GameInputController::Get())
        input->SetHeadVisible(tps != nullptr && tps->enabled());
}

}  // namespace sk
