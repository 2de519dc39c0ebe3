/*
 * Adds recoil to the camera's local pose and takes it off again. AddRecoil only moves the targets;
 * LateUpdate removes last frame's share, lets the targets decay to zero while the current values
 * chase them, then applies the new share and remembers it for the next frame.
 */
#include "character/cameras/CameraShakeVrask.h"

#include "platform/base/Mathf.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace sk {

WorldStatic<Handle<CameraShakeVrask>> CameraShakeVrask::instance;

void CameraShakeVrask::Awake() {
    // The first live instance keeps the slot; OnDestroy empties it only if this one holds it.
    if (!Get())
        instance = this;
    isEnabled = PlayerPrefs::GetInt(kEnabledKey, 1) == 1;
}

void CameraShakeVrask::OnDestroy() {
    if (Get() == this)
        instance = nullptr;
}

void CameraShakeVrask::AddRecoil(float pitchKick, float yawSpread, float rollSpread) {
    if (!isEnabled)
        return;
    targetKick.x -= pitchKick;
    targetKick.y += Random::Range(-yawSpread, yawSpread);
    targetKick.z += Random::Range(-rollSpread, rollSpread);
    const float x = Random::Range(-1.0f, 1.0f);
    const float y = Random::Range(-1.0f, 1.0f);
    const float z = Random::Range(-0.5f, 0.5f);
    targetOffset += Vector3(x, y, z) * jitterIntensity;
}

void CameraShakeVrask::LateUpdate() {
    Transform& self = transform();
    // Undone by multiplying with the inverse on the right, the side it was applied on.
    self.SetLocalRotation(self.localRotation() * Quaternion::Inverse(appliedRotation));
    self.SetLocalPosition(self.localPosition() - appliedOffset);
    // Checked after the undo, so switching the shake off mid-kick leaves no tilt behind.
    if (!isEnabled) {
        targetKick = currentKick = targetOffset = currentOffset = Vector3::zero;
        appliedRotation = Quaternion::identity;
        appliedOffset = Vector3::zero;
        return;
    }
    // Clamped so that a long frame cannot overshoot. With the default speeds at 30 frames a second
    // r is 1/3 and s is 5/6: a pitch kick of 3 sets the target to -3, which decays to -2 while the
    // current kick moves from 0 to about -1.67.
    const float r = Mathf::Clamp01(returnSpeed * Time::deltaTime());
    const float s = Mathf::Clamp01(snapSpeed * Time::deltaTime());
    targetKick = Vector3::Lerp(targetKick, Vector3::zero, r);
    currentKick = Vector3::Lerp(currentKick, targetKick, s);
    targetOffset = Vector3::Lerp(targetOffset, Vector3::zero, r);
    currentOffset = Vector3::Lerp(currentOffset, targetOffset, s);
    appliedRotation = Quaternion::Euler(currentKick);
    appliedOffset = currentOffset;
    self.SetLocalRotation(self.localRotation() * appliedRotation);
    self.SetLocalPosition(self.localPosition() + appliedOffset);
}

}  // namespace sk
