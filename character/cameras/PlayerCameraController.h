#pragma once

#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/WorldStatic.h"
#include "platform/media/Camera.h"

namespace sk {

// On the character: swaps our view to a camera placed in the world (a video
// camera prop) and back to the main camera. Only our own character's is
// `Instance`.
class PlayerCameraController : public MonoBehaviour {
public:
    static WorldStatic<Handle<PlayerCameraController>> Instance;

    Handle<Camera> mainCamera;   // the scene's main camera, when our character starts
    Handle<Camera> extraCamera;  // the world camera shown, if any

    static PlayerCameraController* Get() { return (*Instance).Get(); }

    void Start() override;
    void OnDestroy() override;

    // Shows `camera` instead of the main camera, with our whole character in
    // sight. Nothing without the main camera or `camera`.
    void SwitchToCamera(Camera* camera);
    // Back to the main camera; our character shows as the view in use wants
    // it (its head hidden in first person, all of it in third person).
    void SwitchToMainCamera();
};

}  // namespace sk
