/*
 * Places the camera anew each frame: LateUpdate stores the step time and, by mode, runs the follow
 * or the fly-out, which both write the transform directly. SetTarget supplies the horse and its
 * settings, while SetMode and SetDistanceFactor prepare the distances and the shot's start that
 * those two read. With no target the follow leaves the camera where it is.
 */
#include "vehicles/horse/HorseCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Mathf.h"
#include "platform/base/Quaternion.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "vehicles/horse/HorseController.h"

namespace sk {

void HorseCamera::Enable() {
    SetEnabled(true);
    transform().SetParent(nullptr, true);
}

void HorseCamera::Disable() {
    SetEnabled(false);
}

void HorseCamera::SetTarget(Transform* target) {
    followTarget = target;
    if (target == nullptr)
        return;
    if (const HorseController* horse = target->gameObject().GetComponent<HorseController>())
        camParams = horse->camFollowSettings;
}

void HorseCamera::SetMode(std::uint8_t m) {
    mode = m;
    if (m == 2) {
        flyOutStart = transform().position();
        flyOutStartTime = Time::time();
    } else if (m == 1) {
        initNearDistance = 15.0f;
    } else if (m == 0) {
        initNearDistance = 8.0f;
    }
}

// A factor of 0 gives the near distance itself; in mode 0, f = 0.5 gives 1.5 * 8 = 12.
void HorseCamera::SetDistanceFactor(float f) {
    if (std::isfinite(f))
        targetDistance = (f + 1.0f) * initNearDistance;
}

void HorseCamera::Start() {
    currentDistance = initNearDistance;
    targetDistance = initNearDistance;
    yawFollowRate = 7.0f;
}

void HorseCamera::LateUpdate() {
    stepTime = Time::fixedDeltaTime();
    if (mode == 0 || mode == 1)
        FollowTarget();
    else if (mode == 2)
        FlyOutShot();
}

void HorseCamera::FollowTarget() {
    const Transform* target = followTarget.Get();
    if (target == nullptr)
        return;
    Transform& cam = transform();
    const float h = camParams.height;
    // The blend starts from the settings' distance every frame.
    currentDistance = camParams.diastance + (targetDistance - camParams.diastance) *
                                                Mathf::Clamp01(stepTime * distanceBlendRate);
    const float ty = target->eulerAngles().y;
    const float cy = cam.eulerAngles().y;
    // Wraps the difference into 0 to 360, and the step below takes the shorter way round: from 350
    // to 10, -340 becomes 20; from 10 to 350, 340 becomes -20.
    float d = (ty - cy) - std::floor((ty - cy) / 360.0f) * 360.0f;
    d = std::clamp(d, 0.0f, 360.0f);
    if (d > 180.0f)
        d -= 360.0f;
    const float heading = cy + d * Mathf::Clamp01(yawFollowRate * stepTime);
    const Vector3 behind = Quaternion::Euler(0, heading, 0) * Vector3::forward;
    // The height eases from where the camera stands now, so it is read before SetPosition.
    const float previousHeight = cam.position().y;
    Vector3 at = target->position() - behind * currentDistance;
    at.y = previousHeight +
           (target->position().y + h - previousHeight) * Mathf::Clamp01(stepTime * kHeightBlend);
    cam.SetPosition(at);
    cam.LookAt(target->position() + Vector3(0, h, 0));
    // LookAt gives the yaw and roll; its pitch is then replaced by the settings' angle, so this
    // has to follow it.
    const Vector3 euler = cam.localEulerAngles();
    cam.SetLocalEulerAngles(Vector3(camParams.angle, euler.y, euler.z));
}

void HorseCamera::FlyOutShot() {
    // The clamp makes the shot last one second: after half of it the camera is halfway to (0, 15,
    // 0), and at the end it stays there.
    const float t = Mathf::Clamp01(Time::time() - flyOutStartTime);
    Transform& cam = transform();
    cam.SetPosition(flyOutStart + (Vector3(0, 15, 0) - flyOutStart) * t);
    cam.LookAt(Vector3(0, 5, 50));
}

}  // namespace sk
