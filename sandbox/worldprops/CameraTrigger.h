#pragma once

#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/media/Camera.h"

namespace sk {

class Collider;

// A security camera's view offered to whoever stands at it: any character
// tagged "Player" entering, ours or another's, shows the camera button on
// this client, and any leaving hides it.
class CameraTrigger : public MonoBehaviour {
public:
    Handle<Camera> videoCamera;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // Our view through `videoCamera`, and back to our own camera.
    void UseVideoCamera();
    void ReturnToPlayerCamera();
};

}  // namespace sk
