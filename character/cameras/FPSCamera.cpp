/*
 * Drives the first-person view: the camera rides on our character's aim pivot, look input turns
 * the body and bends the spine, and a ray through the crosshair sets where bullets go.
 * StartRoutine waits for our character, attaches the camera and subscribes to match and weapon
 * events. LateUpdate stays idle until CaptureBaseAngles has stored the starting yaw, then turns
 * the character and runs CrosshairAim, which also drives the crosshair colour and autoshoot.
 */
#include "character/cameras/FPSCamera.h"

#include "character/animation/CharacterAnimation.h"
#include "character/cameras/AimRay.h"
#include "character/input/GameInputController.h"
#include "character/motor/BodyPartDmgReceiver.h"
#include "character/motor/CharacterMotor.h"
#include "hud/window/GameWindow.h"
#include "match/controller/GameController.h"
#include "platform/base/Mathf.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Slider.h"
#include "vehicles/switcher/CarOrPlayerSwitcher.h"

namespace sk {

WorldStatic<Handle<FPSCamera>> FPSCamera::instance;

FPSCamera::FPSCamera() {
    layerMask = Physics::DefaultRaycastLayers;
}

// The attached player comes first; the controller's player fills in before StartRoutine has set
// the handle or once it has gone empty.
CharacterMotor* FPSCamera::Player() const {
    if (CharacterMotor* attached = player.Get())
        return attached;
    const GameController* controller = GameController::Get();
    return controller != nullptr ? controller->OurPlayer.Get() : nullptr;
}

// ------------------------------------------------------------------ start

Routine FPSCamera::StartRoutine() {
    if (!cameraComponent)
        cameraComponent = GetComponent<Camera>();
    instance = this;
    // Claimed before the waits below, so a change found after them means another camera took over
    // in between.
    if (GameController* controller = GameController::Get())
        controller->cameraMode = CameraMode::FPS;
    co_await NextFrame{};
    GameInputController::RotationStarted.Subscribe(*this, [this] { CaptureBaseAngles(); });
    GameInputController::RotationFinished.Subscribe(*this, [] {});
    // Looks again every frame, because the steps below need both our character and its weapon
    // manager.
    for (;;) {
        const GameController* controller = GameController::Get();
        const CharacterMotor* ours = controller != nullptr ? controller->OurPlayer.Get() : nullptr;
        if (ours != nullptr && ours->playerWeaponManager)
            break;
        co_await NextFrame{};
    }
    // Not null here: the loop ends only with a controller present, and nothing has suspended
    // since.
    GameController* controller = GameController::Get();
    // Third person took the view meanwhile: it keeps it.
    if (controller->cameraMode != CameraMode::FPS)
        co_return;
    GameController::MatchTimeEnded.Subscribe(*this, [this] { OnMatchTimeEnded(); });
    GameController::ContinueMatch.Subscribe(*this, [this] { OnContinueMatch(); });
    player = controller->OurPlayer.Get();
    AttachToAimPivot();
    if (GameWindow* window = GameWindow::Get())
        window->OnFirstPersonCameraRestored();
    if (Camera* cam = Cam()) {
        cam->SetNearClipPlane(kNearClip);
        cam->SetFieldOfView(normalFieldOfView);
    }
    co_await NextFrame{};
    Enable();
    // Covers the case where no rotation has started yet; if one has, the angles are already stored
    // and this does nothing.
    CaptureBaseAngles();
    // Checked again, since the character may have gone during the frame waited above.
    if (CharacterMotor* attached = player.Get()) {
        if (PlayerWeaponManager* weapons = attached->playerWeaponManager.Get())
            weapons->WeaponSwitched.Subscribe(*this, [this] { OnWeaponSwitched(); });
    }
}

void FPSCamera::AttachToAimPivot() {
    CharacterMotor* ours = Player();
    if (ours == nullptr)
        return;
    // The local pose is zeroed after parenting, so the camera sits exactly on the pivot whatever
    // pose it had before.
    transform().SetParent(&ours->GetAimPivot(), false);
    transform().SetLocalPosition(Vector3::zero);
    transform().SetLocalRotation(Quaternion::identity);
}

// ------------------------------------------------------------------ slots

void FPSCamera::Enable() {
    BaseCamera::Enable();
    // The character's turn and shot rules follow the view in use.
    if (GameController* controller = GameController::Get())
        controller->cameraMode = CameraMode::FPS;
    AttachToAimPivot();
    // Starts the view unzoomed, with the normal look scale and field of view.
    SetSniperMode(false);
}

void FPSCamera::Disable() {
    BaseCamera::Disable();
    // The base Disable is empty, so this is what stops LateUpdate.
    SetEnabled(false);
    SetSniperMode(false);
}

void FPSCamera::EnterSniperMode() {
    SetSniperMode(!isInSniperMode);
}

void FPSCamera::SetSniperMode(bool on) {
    isInSniperMode = on;
    // Done before the camera check, so the look scale follows the mode even without a camera.
    if (GameInputController* input = GameInputController::Get())
        input->SetLookScale(on);
    Camera* cam = Cam();
    if (cam == nullptr)
        return;
    if (!on) {
        cam->SetFieldOfView(normalFieldOfView);
        return;
    }
    const GameWindow* window = GameWindow::Get();
    // The zoom slider decides the field of view when the window has one; otherwise a fixed sniper
    // value is used.
    if (const Slider* slider = window != nullptr ? window->sniperZoomSlider.Get() : nullptr)
        SetZoom(slider->value());
    else
        cam->SetFieldOfView(sniperFieldOfView);
}

// Maps 0 to 1 onto a narrowing field of view: 0 gives kZoomWidest, 0.5 takes off half of
// kZoomRange, and values outside the range count as its nearest end.
void FPSCamera::SetZoom(float z) {
    if (Camera* cam = Cam())
        cam->SetFieldOfView(z < 0.0f ? kZoomWidest
                                     : kZoomWidest - kZoomRange * Mathf::Min(z, 1.0f));
}

// Does its own raycast instead of reading aimHit, so it also works between frames. With no hit it
// returns the far end of the ray, and with no camera a point straight ahead of this object.
Vector3 FPSCamera::GetAimPoint() const {
    const Camera* cam = Cam();
    if (cam == nullptr)
        return transform().position() + transform().forward() * kAimRayLength;
    const Ray ray = CrosshairRay(*cam);
    RaycastHit hit;
    if (Physics::Raycast(ray, hit, kAimRayLength, layerMask, QueryTriggerInteraction::Collide))
        return hit.point;
    return ray.origin() + ray.direction() * kAimRayLength;
}

void FPSCamera::Detach() {
    Disable();
    // Keeps the world pose, so the view stays where it was when the character lets go of it.
    transform().SetParent(nullptr, true);
}

// ------------------------------------------------------------------ handlers

void FPSCamera::OnMatchTimeEnded() {
    // A camera that is not in use has nothing to release.
    if (!enabled())
        return;
    transform().SetParent(nullptr, true);
    SetEnabled(false);
    SetSniperMode(false);
}

void FPSCamera::OnContinueMatch() {
    // Every camera may hear the event, but only the one the switcher holds as current may come
    // back on.
    const CarOrPlayerSwitcher* switcher = CarOrPlayerSwitcher::Get();
    if (switcher == nullptr || !switcher->IsCurrentCamera(this))
        return;
    SetEnabled(true);
    AttachToAimPivot();
}

void FPSCamera::OnWeaponSwitched() {
    if (isActiveAndEnabled())
        AttachToAimPivot();
}

void FPSCamera::CaptureBaseAngles() {
    // A basePitch of -1 means not captured yet. The first capture sets it to 0, so later rotations
    // keep the same base yaw.
    if (basePitch != -1.0f)
        return;
    const CharacterMotor* ours = Player();
    if (ours == nullptr)
        return;
    baseAngles.y = ours->transform().eulerAngles().y;
    basePitch = 0.0f;
    rotationStarted = true;
}

// ------------------------------------------------------------------ every frame

void FPSCamera::LateUpdate() {
    CharacterMotor* ours = Player();
    if (!rotationStarted || ours == nullptr)
        return;
    const GameInputController* input = GameInputController::Get();
    // Used as a total offset from the base yaw, not as a step per frame: with a base of 90 and a
    // smoothed x of 20 the body faces 110, and stays there while the offset holds.
    const Vector2 offset = input != nullptr ? input->moveOffset : Vector2(0, 0);
    smoothedLook = Vector3::SmoothDamp(smoothedLook, Vector3(offset.x, offset.y, 0.0f),
                                       lookVelocity, normalSmoothTime);
    Transform& body = ours->transform();
    const Vector3 angles = body.localEulerAngles();
    body.SetLocalEulerAngles(Vector3(angles.x, baseAngles.y + smoothedLook.x, angles.z));
    lastPitch = smoothedLook.y;
    // Pitch goes to the spine alone; the body above keeps its own x and z angles.
    if (CharacterAnimation* animation = ours->GetComponent<CharacterAnimation>())
        animation->SetSpinePitch(-smoothedLook.y);
    // Runs last, after the body has turned for this frame.
    CrosshairAim();
}

void FPSCamera::ClearEnemyAim() {
    aimOnEnemyTime = 0.0f;
    if (GameWindow* window = GameWindow::Get())
        window->SetAimNormalColor();
    const GameInputController* input = GameInputController::Get();
    CharacterMotor* ours = Player();
    // Shooting is stopped only with autoshoot on, so with it off a trigger held by hand is not cut
    // short when the aim leaves an enemy.
    if (input != nullptr && input->autoshootEnabled && ours != nullptr && ours->isNowShooting)
        ours->AutoShootStop();
    aimOnEnemy = false;
}

void FPSCamera::CrosshairAim() {
    CharacterMotor* ours = Player();
    const Camera* cam = Cam();
    if (ours == nullptr || cam == nullptr)
        return;
    PlayerWeaponManager* weapons = ours->playerWeaponManager.Get();
    aimRay = CrosshairRay(*cam);
    // Cleared first, so a miss does not leave last frame's hit behind.
    aimHit = RaycastHit{};
    if (!Physics::Raycast(aimRay, aimHit, kAimRayLength, layerMask,
                          QueryTriggerInteraction::Collide)) {
        // A miss still needs a target, so shots head for a point far along the ray.
        if (weapons != nullptr)
            weapons->bulletTargetPoint = aimRay.origin() + aimRay.direction() * kMissDistance;
        if (aimOnEnemy)
            ClearEnemyAim();
        return;
    }
    // Set before asking what was hit: walls, team mates and enemies all stop the aim at the same
    // point.
    if (weapons != nullptr)
        weapons->bulletTargetPoint = aimHit.point;
    const Collider* collider = aimHit.collider.Get();
    BodyPartDmgReceiver* part =
        collider != nullptr ? collider->gameObject().GetComponent<BodyPartDmgReceiver>() : nullptr;
    aimedBodyPart = part;
    const CharacterMotor* owner = part != nullptr ? part->myPlayer.Get() : nullptr;
    // Scenery has no damage receiver, and a receiver without a player is treated the same way.
    if (owner == nullptr) {
        if (aimOnEnemy)
            ClearEnemyAim();
        return;
    }
    if (owner == ours || owner->GetViewId() == ours->GetViewId())
        return;
    // A team mate is no enemy: the crosshair lets go of whoever it was on.
    if (ours->myTeam != TeamID::None && owner->myTeam == ours->myTeam) {
        if (aimOnEnemy)
            ClearEnemyAim();
        return;
    }
    aimOnEnemy = true;
    // Adds up over successive frames on enemies and is reset by ClearEnemyAim, so sliding straight
    // from one enemy to another keeps the time. With a delay of 0.25 s at 30 frames a second,
    // autoshoot starts on the eighth frame.
    aimOnEnemyTime += Time::deltaTime();
    if (GameWindow* window = GameWindow::Get())
        window->SetAimOnEnemyColor();
    const GameInputController* input = GameInputController::Get();
    const BaseWeaponScript* weapon = weapons != nullptr ? weapons->CurrentWeapon() : nullptr;
    // Holds on every further frame on the enemy too, so AutoShootStart is called repeatedly, not
    // once per target.
    if (input != nullptr && input->autoshootEnabled && weapon != nullptr &&
        aimOnEnemyTime >= weapon->autoshootAimDelay)
        ours->AutoShootStart();
}

}  // namespace sk
