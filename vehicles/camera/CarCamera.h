#pragma once

#include "character/cameras/BaseCamera.h"
#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/VehiclePhysics.h"
#include "vehicles/cars/CarCamParams.h"

namespace sk {

// The chase camera of cars and motorbikes, on the main camera beside the
// other cameras; the seat switcher turns it on and gives it the car. Every
// physics step it sits behind and above the car, following a softened copy of
// the car's frame ("Camera Looker"), pulls back as the car gets faster and
// can swing round to look back.
class CarCamera : public BaseCamera {
public:
    // Blend of the look direction and of the car frame, per physics step.
    static constexpr float kLookBlend = 0.1f;
    static constexpr float kFrameBlend = 0.05f;
    static constexpr float kNearClip = 0.3f;
    static constexpr float kFieldOfView = 60.0f;
    static constexpr const char* kLookerName = "Camera Looker";

    CarCamParams camParams;
    // Look direction input: (0, 10) looks forward, (0, -1) looks back.
    float xInputAxis = 0.0f;
    float yInputAxis = 0.0f;
    Handle<Transform> cameraTransform;
    Handle<VehiclePhysics> targetVehicle;
    Handle<Transform> target;
    Handle<Rigidbody> targetBody;
    Vector2 lookInput;
    Vector3 lookDir;  // in the looker's space; starts at zero
    Handle<Transform> looker;
    Vector3 smoothForward;
    Vector3 smoothUp;
    Vector3 targetForward;
    Vector3 targetUp;
    // Follow a level frame with the fixed pitch camParams.angle.
    bool stayFlat = false;

    // ---- the camera's operations (the seat switcher's) ----
    // On, unparented, near clip 0.3 and a 60 degree view.
    void Enable() override;
    void Disable() override;
    // Follows `car` (a car's root) with that car's settings; nullptr keeps
    // the camera where it is.
    void SetTarget(Transform* car) override;
    // ---- from the car's input panel ----
    void LookForward() { yInputAxis = 10.0f; }
    void LookBack() { yInputAxis = -1.0f; }

    Routine StartRoutine() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void MakeLooker();
};

}  // namespace sk
