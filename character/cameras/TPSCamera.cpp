/*
 * Orbits our player from behind one shoulder: look drag turns a two-part rig, and the camera
 * trails the rig's pivot at a smoothed distance. LateUpdate does nothing until SetCamSettings has
 * supplied an entry and Start has built the rig. Its steps run in a fixed order, rotation,
 * shoulder, wall distance, aim, because the later ones read the transforms the earlier ones wrote.
 * The drag total and smoothing velocities persist between frames, so motion carries on from the
 * last one.
 */
#include "character/cameras/TPSCamera.h"

#include "character/cameras/AimRay.h"
#include "character/input/GameInputController.h"
#include "character/motor/CharacterMotor.h"
#include "hud/window/GameWindow.h"
#include "match/controller/GameController.h"
#include "platform/base/Mathf.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/physics/Physics.h"

namespace sk {

StaticEvent<> TPSCamera::Enabled;

namespace {

// The look drag of a frame is this share of the controls' drag.
constexpr float kDragShare = 0.55f;
// Smooth times of the camera moving in toward the pivot and out again.
constexpr float kMoveInTime = 0.1f;
constexpr float kMoveOutTime = 0.3f;
// The shoulder test starts this far right of the player and the wall takes
// the shoulder to this share of the free distance.
constexpr float kShoulderRayStart = 0.41f;
constexpr float kShoulderShare = 0.8f;
// The four obstacle lines run from the pivot to the camera's place shifted
// along the camera's right and up by these.
constexpr float kLineSide = 0.3f;
constexpr float kLineHeight = 0.18f;

float ScreenWidth() {
    return static_cast<float>(Mathf::Max(Screen::width(), 1));
}

}  // namespace

TPSCamera::TPSCamera() {
    LayerCast = Physics::DefaultRaycastLayers;
}

CharacterMotor* TPSCamera::OurPlayer() const {
    const GameController* controller = GameController::Get();
    return controller != nullptr ? controller->OurPlayer.Get() : nullptr;
}

void TPSCamera::Awake() {
    if (!cameraComponent)
        cameraComponent = GetComponent<Camera>();
}

void TPSCamera::Start() {
    if (GameController* controller = GameController::Get())
        controller->cameraMode = CameraMode::TPS;
    GameObject& rootObject = GameObject::Create("TPSCameraPivots");
    GameObject& pivotObject = GameObject::Create("pivot");
    Transform& root = rootObject.transform();
    Transform& p = pivotObject.transform();
    pivotRoot = &root;
    pivot = &p;
    // The pivot is placed and tilted before it gets its parent; at the default settings it sits
    // 0.9 right of the root and 1.58 above it. startPitch is read back so that Look can measure
    // its limits from it.
    p.SetPosition(root.position() + root.right() * currentSettings.pivotShoulderLength +
                  root.up() * currentSettings.pivotHeight);
    p.SetLocalEulerAngles(Vector3(currentSettings.pivotXAngle, 0, 0));
    startPitch = p.localEulerAngles().x;
    p.SetParent(&root, true);
    previousTargetDistance = targetDistance = currentSettings.normalDistanceFromPivotToCamera;
    transform().SetParent(&p, true);
    root.SetLocalScale(Vector3(1, 1, 1));
    transform().SetPosition(p.position() -
                            p.forward() * currentSettings.normalDistanceFromPivotToCamera);
}

void TPSCamera::OnEnable() {
    if (Camera* cam = Cam())
        cam->SetNearClipPlane(kNearClip);
    if (GameController* controller = GameController::Get())
        controller->cameraMode = CameraMode::TPS;
    // The pivot handle is empty until Start has run, so an enable before that leaves the parenting
    // to Start. Later enables bring the camera back under the rig in case it was detached
    // meanwhile.
    if (Transform* p = pivot.Get())
        transform().SetParent(p, true);
    if (GameWindow* window = GameWindow::Get())
        window->OnThirdPersonCameraEnabled();
    if (const CharacterMotor* player = OurPlayer()) {
        // Look adds yawOffset to this heading, so the drag has to restart at zero; otherwise the
        // old turn would be added on top of the character's present yaw.
        startParentAng = player->transform().eulerAngles().y;
        dragTotal = smoothedDrag = dragVelocity = Vector2(0, 0);
    }
}

void TPSCamera::OnDestroy() {
    if (Transform* root = pivotRoot.Get()) {
        // Destroying the root destroys its children too, so the camera has to leave the rig first.
        if (transform().IsChildOf(*root))
            transform().SetParent(nullptr, true);
        Object::Destroy(root->gameObject());
    }
}

// ------------------------------------------------------------------ slots

void TPSCamera::Enable() {
    BaseCamera::Enable();
    SetEnabled(true);
    if (Camera* cam = Cam()) {
        cam->SetFieldOfView(kNormalFieldOfView);
        cam->SetNearClipPlane(kNearClip);
    }
    Enabled.Invoke();
}

void TPSCamera::Disable() {
    SetEnabled(false);
}

void TPSCamera::EnterSniperMode() {
    isInSniperMode = true;
    if (Camera* cam = Cam())
        cam->SetFieldOfView(kSniperFieldOfView);
}

void TPSCamera::ExitSniperMode() {
    isInSniperMode = false;
    if (Camera* cam = Cam())
        cam->SetFieldOfView(kNormalFieldOfView);
}

void TPSCamera::ToggleSniperMode() {
    if (isInSniperMode)
        ExitSniperMode();
    else
        EnterSniperMode();
}

// ------------------------------------------------------------------ settings

bool TPSCamera::UseEntryOf(CamMode mode) {
    for (const TPSCamSettings& entry : SettingsList) {
        if (entry.mode == mode) {
            currentSettings = entry;
            hasSettings = true;
            return true;
        }
    }
    return false;
}

// An empty list leaves currentSettings and hasSettings as they were. A call before Start still
// takes effect: RePlacePivot returns without a pivot, and Start builds the rig from
// currentSettings.
void TPSCamera::SetCamSettings(const std::vector<TPSCamSettings>& list) {
    SettingsList = list;
    // A list without a near entry keeps its first entry rather than none.
    if (!UseEntryOf(CamMode::TPSnear) && !SettingsList.empty()) {
        currentSettings = SettingsList.front();
        hasSettings = true;
    }
    RePlacePivot();
}

void TPSCamera::ToggleCamMode() {
    SetCamMode(currentSettings.mode == CamMode::TPSnear ? CamMode::TPSnormal : CamMode::TPSnear);
}

void TPSCamera::SetCamMode(CamMode mode) {
    // A current distance of 0 locks the mode, which makes ToggleCamMode do nothing as well.
    if (currentSettings.normalDistanceFromPivotToCamera == 0.0f)
        return;
    // A mode the list has no entry for leaves the current one.
    if (UseEntryOf(mode))
        RePlacePivot();
}

void TPSCamera::RePlacePivot() {
    Transform* p = pivot.Get();
    if (p == nullptr)
        return;
    PlaceShoulderPivot();
    const Vector3 local = p->localPosition();
    p->SetLocalPosition(Vector3(local.x, currentSettings.pivotHeight, local.z));
}

void TPSCamera::PlaceShoulderPivot() {
    Transform* root = pivotRoot.Get();
    Transform* p = pivot.Get();
    if (root == nullptr || p == nullptr)
        return;
    const Vector3 at = root->position();
    p->SetPosition(Vector3(at.x, at.y + p->localPosition().y, at.z) +
                   p->right() * currentSettings.pivotShoulderLength);
}

// ------------------------------------------------------------------ every frame

void TPSCamera::LateUpdate() {
    CharacterMotor* player = OurPlayer();
    if (!hasSettings || player == nullptr || !pivot || !pivotRoot)
        return;
    Look(*player);
    PlaceShoulder();
    PullInFromWalls();
    Aim(*player);
}

void TPSCamera::Look(CharacterMotor& player) {
    Transform& root = *pivotRoot;
    Transform& p = *pivot;
    const GameInputController* input = GameInputController::Get();
    frameDrag = (input != nullptr ? input->mouseDelta : Vector2(0, 0)) * kDragShare;
    root.SetPosition(player.transform().position());

    dragTotal.x += frameDrag.x;
    // Euler x reads from 0 to 360, so an upward tilt of 85 degrees comes back as 275, hence the
    // 360 added to the negative limit. Drag that pushes further past a limit is left out of
    // dragTotal, while drag back toward the middle still counts.
    const float pitch = p.localEulerAngles().x;
    const bool atLimit = p.forward().y > 0.0f
                             ? pitch <= currentSettings.maxBottompAng + 360.0f && frameDrag.y > 0.0f
                             : pitch >= currentSettings.maxTopAng && frameDrag.y < 0.0f;
    if (!atLimit)
        dragTotal.y += frameDrag.y;
    // A drag of 100 from the controls adds 55 to the total; with the default scales and a screen
    // 1000 pixels wide, the yaw settles at 1.38 * 55 / 1000 * 360, about 27.3 degrees.
    smoothedDrag =
        Vector2::SmoothDamp(smoothedDrag, dragTotal, dragVelocity, dragSmoothTime) * dragScale;

    // Both axes turn by the screen's width.
    yawOffset = angleScale * (smoothedDrag.x / ScreenWidth() * 360.0f);
    const Vector3 rootAngles = root.eulerAngles();
    root.SetEulerAngles(Vector3(rootAngles.x, yawOffset + startParentAng, rootAngles.z));
    // A positive vertical drag lowers the angle, hence the minus sign. The limits are shifted by
    // startPitch: with -85 and 75 and a startPitch of 3.28, the offset stays between -88.28 and
    // 71.72.
    pitchOffset = Mathf::Clamp(angleScale * (-smoothedDrag.y / ScreenWidth() * 360.0f),
                               currentSettings.maxBottompAng - startPitch,
                               currentSettings.maxTopAng - startPitch);
    const Vector3 pivotAngles = p.localEulerAngles();
    p.SetLocalEulerAngles(Vector3(currentSettings.pivotXAngle + startPitch + pitchOffset,
                                  pivotAngles.y, pivotAngles.z));
    transform().LookAt(p);
}

void TPSCamera::PlaceShoulder() {
    Transform& root = *pivotRoot;
    Transform& p = *pivot;
    const Vector3 at = root.position();
    shoulderBase = Vector3(at.x, at.y + p.localPosition().y, at.z);
    float offset = currentSettings.pivotShoulderLength;
    RaycastHit hit;
    // The ray starts 0.41 out, but the distance to a hit is measured from shoulderBase: a wall 0.6
    // from the base puts the pivot at 0.48, short of the wall.
    if (Physics::Raycast(shoulderBase + p.right() * kShoulderRayStart, p.right(), hit,
                         currentSettings.pivotShoulderLength, LayerCast,
                         QueryTriggerInteraction::Ignore))
        offset = kShoulderShare * Vector3::Distance(shoulderBase, hit.point);
    p.SetPosition(shoulderBase + p.right() * offset);
}

void TPSCamera::PullInFromWalls() {
    Transform& p = *pivot;
    Transform& self = transform();
    const float wanted = currentSettings.normalDistanceFromPivotToCamera;
    const Vector3 from = p.position();
    desiredCameraPosition = from - p.forward() * wanted;
    targetDistance = wanted;
    const Vector3 toCamera = self.position() - from;
    // Lines to four corners around the wanted place catch walls that a single centre line would
    // miss.
    const Vector2 corners[] = {{-kLineSide, kLineHeight},
                               {kLineSide, kLineHeight},
                               {-kLineSide, -kLineHeight},
                               {kLineSide, -kLineHeight}};
    for (const Vector2& corner : corners) {
        const Vector3 end = desiredCameraPosition + self.right() * corner.x + self.up() * corner.y;
        RaycastHit hit;
        if (!Physics::Linecast(from, end, hit, LayerCast, QueryTriggerInteraction::Ignore))
            continue;
        // Just the part of the hit along the pivot-to-camera direction counts, and the nearest
        // wins: 1.4 and 2.1 with a wanted distance of 3 give 1.4.
        const float d = Vector3::Project(hit.point - from, toCamera).magnitude();
        if (d < targetDistance)
            targetDistance = d;
    }
    smoothedDistance = Mathf::SmoothDamp(previousTargetDistance, targetDistance, distanceVelocity,
                                         currentSettings.camDistanceSpeed);
    previousTargetDistance = targetDistance;

    const Vector3 goal = from - p.forward() * smoothedDistance;
    // Moving in uses the shorter time, so the camera gets out from behind a wall quickly and backs
    // off more gently once the way is clear.
    const bool movingOut = Vector3::Distance(self.position(), from) < Vector3::Distance(goal, from);
    self.SetPosition(Vector3::SmoothDamp(self.position(), goal, cameraVelocity,
                                         movingOut ? kMoveOutTime : kMoveInTime));
    if (Camera* main = Camera::main()) {
        // A zero distance in the settings leaves the near plane at its floor.
        const float share = wanted > 0.0f ? smoothedDistance / wanted : 0.0f;
        // With a wanted distance of 3, a smoothed 1.5 halves the near plane to 0.15, and from 0.5
        // downward it stays at 0.05, so less is cut away in front of a pulled-in camera.
        main->SetNearClipPlane(Mathf::Clamp(kNearClip * share, kMinNearClip, kNearClip));
    }
    self.LookAt(p);
}

void TPSCamera::Aim(CharacterMotor& player) {
    Transform& self = transform();
    // Set before the camera check, so the character gets an aim point even without a camera
    // component; the crosshair ray serves the bullets' target alone.
    player.SetAimPoint(self.position() + self.forward() * kAimPointDistance, currentSettings.mode);
    PlayerWeaponManager* weapons = player.playerWeaponManager.Get();
    const Camera* cam = Cam();
    if (cam == nullptr)
        return;
    const Ray ray = CrosshairRay(*cam);
    RaycastHit hit;
    const bool didHit = Physics::Raycast(ray, hit, kAimRayLength, LayerCast);
    if (weapons != nullptr)
        weapons->bulletTargetPoint =
            didHit ? hit.point : ray.origin() + ray.direction() * kAimRayLength;
}

}  // namespace sk
