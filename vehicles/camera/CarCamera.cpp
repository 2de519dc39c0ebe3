/*
 * Places a chase camera behind a car on each physics step. SetTarget() takes the car's settings
 * and starts the softened frame from the car's own axes; FixedUpdate() then blends that frame and
 * the look direction, moves the looker to the car and derives the camera's pose from the looker.
 * The looker is a separate scene object that the camera creates and destroys itself.
 */
#include "vehicles/camera/CarCamera.h"

#include <cmath>

#include "platform/media/Camera.h"
#include "vehicles/cars/CarController.h"

namespace sk {

namespace {

constexpr float kTiny = 1e-5f;

Vector3 NormalizedOrZero(Vector3 v) {
    return v.sqrMagnitude() < kTiny * kTiny ? Vector3::zero : v.normalized();
}

}  // namespace

void CarCamera::Enable() {
    SetEnabled(true);
    // Keeps its pose in the world but leaves its parent, which would otherwise carry the camera
    // along between physics steps.
    transform().SetParent(nullptr, true);
    if (Camera* camera = GetComponent<Camera>()) {
        camera->SetNearClipPlane(kNearClip);
        camera->SetFieldOfView(kFieldOfView);
    }
}

void CarCamera::Disable() {
    SetEnabled(false);
}

void CarCamera::SetTarget(Transform* car) {
    target = car;
    if (car != nullptr) {
        if (const CarController* controller = car->gameObject().GetComponent<CarController>())
            camParams = controller->camFollowSettings;
    }
    MakeLooker();
    // With nullptr the old targetVehicle and targetBody stay set; it is the empty target that
    // makes FixedUpdate() return early.
    if (car == nullptr)
        return;
    targetVehicle = car->gameObject().GetComponent<VehiclePhysics>();
    // Starting from the car's own axes spares the camera a swing from the previous car's heading.
    smoothForward = car->forward();
    smoothUp = car->up();
    targetBody = car->gameObject().GetComponent<Rigidbody>();
}

void CarCamera::MakeLooker() {
    if (looker)
        return;
    looker = &GameObject::Create(kLookerName).transform();
}

Routine CarCamera::StartRoutine() {
    cameraTransform = &transform();
    co_return;
}

void CarCamera::OnDestroy() {
    if (Transform* made = looker.Get())
        Object::Destroy(made->gameObject());
}

void CarCamera::FixedUpdate() {
    // The car's upright frame is its body's transform.
    const VehiclePhysics* vehicle = targetVehicle.Get();
    if (vehicle == nullptr)
        return;
    lookInput = Vector2(xInputAxis, yInputAxis);
    Transform* car = target.Get();
    if (car == nullptr || !targetBody || !car->gameObject().activeInHierarchy() || !looker)
        return;

    if (stayFlat) {
        targetForward = NormalizedOrZero(Vector3(car->forward().x, 0.0f, car->forward().z));
        targetUp = Vector3::up;
    } else {
        targetForward = car->forward();
        targetUp = car->up();
    }

    // Only the direction of the input counts: (0, 10) becomes (0, 0, 1) and (0, -1) becomes (0, 0,
    // -1).
    const Vector3 wanted = (lookInput.x == 0.0f && lookInput.y == 1.0f)
                               ? Vector3::forward
                               : NormalizedOrZero(Vector3(lookInput.x, 0.0f, lookInput.y));
    lookDir = Vector3::Slerp(lookDir, wanted, kLookBlend);

    // Each step closes 5% of the gap, so about half of a sudden turn is left after 14 steps.
    smoothUp += (targetUp - smoothUp) * kFrameBlend;
    smoothForward += (targetForward - smoothForward) * kFrameBlend;
    // Opposite directions can cancel out while blending, and LookRotation needs a direction that
    // is not zero.
    if (smoothForward.sqrMagnitude() < kTiny * kTiny)
        smoothForward = car->forward();

    Transform& frame = *looker;
    frame.SetRotation(Quaternion::LookRotation(smoothForward, smoothUp));
    frame.SetPosition(car->position());

    // At rest this is diastance itself; with speedDistanceK at 0.5, a speed of 100 makes it 1.5
    // times that.
    const float distance = camParams.diastance + camParams.speedDistanceK * camParams.diastance *
                                                     (vehicle->speed() / 100.0f);
    Transform& self = transform();
    // Needs the looker already turned and moved above. Looking forward, the camera lands at (0,
    // height, -distance) in its space; looking back, at (0, height, distance).
    self.SetPosition(
        frame.TransformPoint(-lookDir * distance + Vector3(0.0f, camParams.height, 0.0f)));
    self.SetRotation(Quaternion::LookRotation(frame.TransformDirection(lookDir), frame.up()));

    // Roll is removed in both modes, while the pitch is replaced only when staying flat.
    const Vector3 euler = self.eulerAngles();
    const float pitch = stayFlat ? camParams.angle : euler.x;
    self.SetEulerAngles(Vector3(pitch, euler.y, 0.0f));
}

}  // namespace sk
