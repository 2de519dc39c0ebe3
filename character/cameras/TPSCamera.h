#pragma once

#include <vector>

#include "character/cameras/BaseCamera.h"
#include "character/cameras/TPSCamSettings.h"
#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Handle.h"
#include "platform/engine/StaticEvent.h"
#include "platform/engine/Transform.h"
#include "platform/media/Camera.h"
#include "platform/physics/LayerMask.h"

namespace sk {

class CharacterMotor;

// The third-person orbit camera: a rig ("TPSCameraPivots", with its child
// "pivot" at the shoulder) follows our player and carries the look drag as
// yaw and pitch; the camera sits behind the pivot at the settings' distance,
// pulled in by walls between them, and hands the character its aim point and
// the bullets their target every frame.
class TPSCamera : public BaseCamera {
public:
    static constexpr float kNormalFieldOfView = 60.0f;
    static constexpr float kSniperFieldOfView = 18.0f;
    static constexpr float kNearClip = 0.3f;
    static constexpr float kMinNearClip = 0.05f;
    // Metres of the aim point ahead of the camera, and of the crosshair ray.
    static constexpr float kAimPointDistance = 10.0f;
    static constexpr float kAimRayLength = 300.0f;
    static constexpr float kMissDistance = 1000.0f;

    // Raised when the camera is enabled.
    static StaticEvent<> Enabled;

    std::vector<TPSCamSettings> SettingsList;
    TPSCamSettings currentSettings;
    bool hasSettings = false;
    Handle<Transform> pivotRoot;
    Handle<Transform> pivot;
    LayerMask LayerCast;  // what blocks the camera, the shoulder and the aim ray
    Vector3 desiredCameraPosition;
    float previousTargetDistance = 0.0f;
    float targetDistance = 0.0f;
    float smoothedDistance = 0.0f;
    float distanceVelocity = 0.0f;
    Vector3 cameraVelocity;
    Handle<Camera> cameraComponent;
    bool isInSniperMode = false;
    Vector2 frameDrag;
    Vector2 dragTotal;
    Vector2 smoothedDrag;
    Vector2 dragVelocity;
    float startParentAng = 0.0f;
    float startPitch = 0.0f;
    float yawOffset = 0.0f;
    float pitchOffset = 0.0f;
    float dragSmoothTime = 0.025f;
    float angleScale = 1.38f;
    float dragScale = 1.0f;
    Vector3 shoulderBase;

    TPSCamera();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void Enable() override;
    void Disable() override;
    void EnterSniperMode() override;
    void ExitSniperMode();
    void ToggleSniperMode();
    void SetCamSettings(const std::vector<TPSCamSettings>& list);
    void ToggleCamMode();
    void SetCamMode(CamMode mode);
    void PlaceShoulderPivot();

private:
    CharacterMotor* OurPlayer() const;
    Camera* Cam() const { return cameraComponent.Get(); }
    void Look(CharacterMotor& player);
    void PlaceShoulder();
    void PullInFromWalls();
    void Aim(CharacterMotor& player);
    // Makes the list's first entry of `mode` current; false when it has none.
    bool UseEntryOf(CamMode mode);
    void RePlacePivot();
};

}  // namespace sk
