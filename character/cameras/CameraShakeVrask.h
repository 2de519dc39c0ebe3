#pragma once

#include "platform/base/Quaternion.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/WorldStatic.h"

namespace sk {

// The recoil kick of our shots on the camera it sits on: each shot adds to
// a kick that snaps in and decays within a fraction of a second. What it
// added last frame is taken off before the new pose is added, so the
// camera's own pose is left alone. Off when the preference
// "CameraShakeEnabled" is 0.
class CameraShakeVrask : public MonoBehaviour {
public:
    static constexpr const char* kEnabledKey = "CameraShakeEnabled";

    static WorldStatic<Handle<CameraShakeVrask>> instance;

    bool isEnabled = true;
    float returnSpeed = 10.0f;
    float snapSpeed = 25.0f;
    float jitterIntensity = 0.02f;
    Vector3 targetKick;  // Euler degrees
    Vector3 currentKick;
    Vector3 targetOffset;  // metres
    Vector3 currentOffset;
    Quaternion appliedRotation = Quaternion::identity;
    Vector3 appliedOffset;

    static CameraShakeVrask* Get() { return (*instance).Get(); }

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

    void AddRecoil(float pitchKick, float yawSpread, float rollSpread);
};

}  // namespace sk
