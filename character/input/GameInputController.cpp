/*
 * Turns presses, releases and per-frame pointer positions into calls on the local character and
 * into a look offset in degrees. A press records the finger and the drag's origin, each update
 * recomputes the offset from that origin, and a release stores the offset as the base of the next
 * drag. The shoot button runs through the same drag, so one finger can aim and fire. The character
 * is looked up again for each action, and without one the action skips it while the controller's
 * own state still changes.
 */
#include "character/input/GameInputController.h"

#include "character/cameras/FPSCamera.h"
#include "character/cameras/TPSCamera.h"
#include "character/motor/CharacterMotor.h"
#include "core/session/StorageController.h"
#include "match/controller/GameController.h"
#include "platform/base/Mathf.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Input.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/media/Camera.h"
#include "platform/media/Renderer.h"
#include "vehicles/switcher/CarOrPlayerSwitcher.h"

namespace sk {

WorldStatic<Handle<GameInputController>> GameInputController::instance;
StaticEvent<> GameInputController::RotationStarted;
StaticEvent<> GameInputController::RotationFinished;
StaticEvent<bool> GameInputController::AutoshootToggled;

namespace {

const char* ModeName(ShootBtnMode mode) {
    return mode == ShootBtnMode::ShootOnUp ? "ShootOnUp" : "ShootOnDown";
}

Vector3 Flat(Vector2 p) {
    return Vector3(p.x, p.y, 0.0f);
}

}  // namespace

bool GameInputController::TouchDevice() {
    return *GameController::isMobile;
}

// Gives nullptr without a match controller or without a character, so callers must check the
// result. It is not cached, as the character can change or go while this controller lives on.
CharacterMotor* GameInputController::OurPlayer() const {
    const GameController* controller = GameController::Get();
    return controller != nullptr ? controller->OurPlayer.Get() : nullptr;
}

// ------------------------------------------------------------------ lifecycle

void GameInputController::Awake() {
    instance = this;
    // A listener that the stick finds on its own inputListenerObject in Start takes the place of
    // this one.
    if (JoystickController* stick = myJoystick.Get())
        stick->SetListener(this);
    SetLookScale(false);
    autoshootEnabled = StorageController::IsAutoshootOn();
    // Set without notifying, since a change event would run OnAutoshootToggle, which saves the
    // preference again and fires AutoshootToggled.
    if (Toggle* toggle = autoshootToggle.Get())
        toggle->SetIsOnWithoutNotify(autoshootEnabled);
    ShowShootButton();
    sensitivity = PlayerPrefs::GetFloat(kSensitivityKey, 1.0f);
}

Routine GameInputController::StartRoutine() {
    co_await NextFrame{};
    // Match end lets go of every finger; the subscription goes with us.
    GameController::MatchTimeEnded.Subscribe(*this, [this] { ReleaseAllInput(); });
}

void GameInputController::OnDestroy() {
    // Clears the entry only while it still points here; a newer controller that has already
    // registered itself stays reachable.
    if (Get() == this)
        instance = nullptr;
}

void GameInputController::Update() {
    UpdateLookDrag();
}

// ------------------------------------------------------------------ stick

void GameInputController::SetMoveInput(Vector2 input) {
    // Kept even when there is no character to steer.
    moveInput = input;
    if (CharacterMotor* player = OurPlayer())
        player->moveNormalDir = input;
}

// ------------------------------------------------------------------ look drag

void GameInputController::UpdateLookDrag() {
    if (lookFingerId == -1) {
        // Without a drag there is no drag this frame (the last one must not
        // keep turning the third-person camera).
        mouseDelta = Vector2(0, 0);
        return;
    }
    if (TouchDevice()) {
        for (const Touch& touch : Input::touches()) {
            if (touch.fingerId == lookFingerId) {
                prevTouchPos = curTouchPos;
                curTouchPos = Flat(touch.position);
            }
        }
    } else {
        prevTouchPos = curTouchPos;
        curTouchPos = Flat(Input::mousePosition());
    }
    mouseDelta =
        Vector2(curTouchPos.x - prevTouchPos.x, curTouchPos.y - prevTouchPos.y) * sensitivity;
    // At a pitch limit a drag further on moves the origin, so turning back
    // leaves the limit at once.
    if ((mouseDelta.y > 0.0f && moveOffset.y >= kMaxPitch) ||
        (mouseDelta.y < 0.0f && moveOffset.y <= kMinPitch)) {
        // With the pitch at 60, sensitivity 1 and 0.25 degrees per pixel, a further 40 pixels up
        // moves the origin along. Coming back 10 pixels then gives -10 * 0.25 + 60 = 57.5 at once;
        // with the old origin those 40 pixels would have to be undone first.
        dragOrigin = curTouchPos;
        offsetAtDragStart = moveOffset;
    }
    // Worked out from the whole distance since the origin, not by adding up frame deltas. From x =
    // 100 to 300 at 0.25 degrees per pixel, sensitivity 1 and a start of 10, the yaw is 200 * 0.25
    // + 10 = 60. Yaw has no limit and doesn't wrap; only the pitch is clamped.
    moveOffset.x = (curTouchPos.x - dragOrigin.x) * sensitivity * lookScaleX + offsetAtDragStart.x;
    moveOffset.y = Mathf::Clamp(
        (curTouchPos.y - dragOrigin.y) * sensitivity * lookScaleY + offsetAtDragStart.y, kMinPitch,
        kMaxPitch);
}

void GameInputController::GeneralListenerAreaTouchDown() {
    if (TouchDevice()) {
        for (const Touch& touch : Input::touches()) {
            if (touch.phase != TouchPhase::Began)
                continue;
            lookFingerId = touch.fingerId;
            // All three positions start at the press point, so the first delta holds only movement
            // made after the press and the view doesn't jump to the finger.
            curTouchPos = prevTouchPos = dragOrigin = Flat(touch.position);
        }
    } else {
        lookFingerId = kMouseFinger;
        curTouchPos = prevTouchPos = dragOrigin = Flat(Input::mousePosition());
    }
    RotationStarted.Invoke();
}

void GameInputController::GeneralListenerAreaTouchUp() {
    if (TouchDevice()) {
        for (const Touch& touch : Input::touches()) {
            if (touch.fingerId == lookFingerId)
                lookFingerId = -1;
        }
    } else {
        lookFingerId = -1;
    }
    prevTouchPos = curTouchPos;
    // A press sets only the origin, so this saved offset is what lets the next drag go on from
    // where the view now points.
    offsetAtDragStart = moveOffset;
    // Fires on each call, also when ReleaseAllInput comes here with no drag held, so listeners can
    // get a finish without a start.
    RotationFinished.Invoke();
}

// ------------------------------------------------------------------ buttons

void GameInputController::ShootBtnDown() {
    GeneralListenerAreaTouchDown();
    if (shootBtnMode == ShootBtnMode::ShootOnDown) {
        if (CharacterMotor* player = OurPlayer())
            player->StartShooting(0.0f);
    }
}

void GameInputController::ShootBtnUp() {
    GeneralListenerAreaTouchUp();
    CharacterMotor* player = OurPlayer();
    if (player == nullptr)
        return;
    // In this mode the shot is started and stopped within the one release, so the start has to
    // come first.
    if (shootBtnMode == ShootBtnMode::ShootOnUp)
        player->StartShooting(0.0f);
    player->StopShooting();
}

void GameInputController::ShootBtnUp(float holdDuration) {
    GeneralListenerAreaTouchUp();
    if (CharacterMotor* player = OurPlayer())
        player->StartShooting(holdDuration);
}

void GameInputController::OnJumpBtn() {
    if (CharacterMotor* player = OurPlayer())
        player->Jump();
    // The coroutine measures the hold from this time, so it must be set before the coroutine
    // starts.
    jumpPressTime = Time::time();
    jumpHeld_ = true;
    // A wait left from an earlier press would otherwise run on beside the new one and send
    // StartFlight as well.
    if (jumpRoutine_)
        StopCoroutine(jumpRoutine_);
    jumpRoutine_ = StartCoroutine(JumpBtnCRT());
}

void GameInputController::OnJumpBtnUp() {
    jumpHeld_ = false;
    // A release before the hold time is up ends the wait here, so a short tap is just a jump.
    // StopFlight goes out either way, whether or not the jetpack had started.
    if (jumpRoutine_)
        StopCoroutine(jumpRoutine_);
    // The jetpack on the character hears this by name.
    if (CharacterMotor* player = OurPlayer())
        player->gameObject().BroadcastMessage("StopFlight");
}

Routine GameInputController::JumpBtnCRT() {
    const CharacterMotor* player = OurPlayer();
    // Chosen once per press. On the ground, a press at 10.0 s starts the jetpack in the first
    // frame later than 10.3 s. In the air for longer than 0.12 s the wait is 0, and as the loop
    // compares with <=, it still lets one frame pass.
    const float wait =
        player != nullptr && player->timeInAir > kAirborneForJetpack ? 0.0f : kJetpackHold;
    while (Time::time() - jumpPressTime <= wait)
        co_await NextFrame{};
    // Looked up again because the character from the press may be gone after the wait.
    if (CharacterMotor* now = OurPlayer())
        now->gameObject().BroadcastMessage("StartFlight");
}

void GameInputController::ReloadBtnClick() {
    const CharacterMotor* player = OurPlayer();
    if (player == nullptr || !player->playerWeaponManager)
        return;
    if (BaseWeaponScript* weapon = player->playerWeaponManager->CurrentWeapon())
        weapon->Reload();
}

void GameInputController::GrenadeThrowBtnClick(int grenadeType) {
    if (CharacterMotor* player = OurPlayer())
        player->ThrowGrenade(grenadeType);
}

void GameInputController::OnAutoshootToggle(bool toggle) {
    const Toggle* control = autoshootToggle.Get();
    // The toggle's own state wins; the argument counts only when no toggle is set.
    autoshootEnabled = control != nullptr ? control->isOn() : toggle;
    StorageController::SetAutoshoot(autoshootEnabled);
    ShowShootButton();
    AutoshootToggled.Invoke(autoshootEnabled);
}

void GameInputController::ShowShootButton() {
    if (GameObject* button = shootNormalBtn.Get())
        button->SetActive(!autoshootEnabled);
}

// ------------------------------------------------------------------ views

void GameInputController::ToggleFpsTps() {
    Camera* main = Camera::main();
    FPSCamera* fps = main != nullptr ? main->GetComponent<FPSCamera>() : nullptr;
    TPSCamera* tps = main != nullptr ? main->GetComponent<TPSCamera>() : nullptr;
    // Both cameras must be found before either is touched, so a missing one leaves the current
    // view running.
    if (fps == nullptr || tps == nullptr)
        return;
    // Read before the switch: the first-person camera being enabled means that the third person is
    // next.
    const bool toThird = fps->enabled();
    if (toThird) {
        fps->Disable();
        tps->Enable();
    } else {
        tps->Disable();
        fps->Enable();
    }
    SetHeadVisible(toThird);
    if (CarOrPlayerSwitcher* switcher = CarOrPlayerSwitcher::Get())
        switcher->currentCamera = toThird ? static_cast<BaseCamera*>(tps) : fps;
}

void GameInputController::ToggleTpsSniperMode() {
    if (CarOrPlayerSwitcher* switcher = CarOrPlayerSwitcher::Get())
        switcher->ToggleSniperMode();
}

void GameInputController::ToggleTpsCamMode() {
    if (CarOrPlayerSwitcher* switcher = CarOrPlayerSwitcher::Get())
        switcher->ToggleThirdPersonMode();
}

void GameInputController::SniperBtnClick() {
    const FPSCamera* fps = FPSCamera::Get();
    // The zoom differs by view: first person asks the switcher for its sniper camera, any other
    // view toggles the third-person sniper mode.
    if (fps != nullptr && fps->isActiveAndEnabled()) {
        if (CarOrPlayerSwitcher* switcher = CarOrPlayerSwitcher::Get())
            switcher->SwitchCameraToSniperMode();
    } else {
        ToggleTpsSniperMode();
    }
}

void GameInputController::SetHeadVisible(bool visible) {
    CharacterMotor* player = OurPlayer();
    PlayerClothingManager* clothing =
        player != nullptr ? player->playerClothingManager.Get() : nullptr;
    // Without a clothing manager nothing changes, not even the renderers below.
    if (clothing == nullptr)
        return;
    if (Transform* head = clothing->HeadContainer.Get())
        head->gameObject().SetActive(visible);
    if (visible) {
        // Showing also enables each renderer under the character, those on inactive objects
        // included. Hiding only deactivates the head, so the two directions are not mirror images.
        for (Renderer* renderer : player->GetComponentsInChildren<Renderer>(true))
            renderer->SetEnabled(true);
    }
}

// ------------------------------------------------------------------ settings

void GameInputController::SetShootBtnMode(ShootBtnMode mode) {
    Debug::Log(std::string("SetShootBtnMode = ") + ModeName(mode));
    shootBtnMode = mode;
}

void GameInputController::SetSniperButtonVisible(bool visible) {
    if (GameObject* button = sniperModeBtn.Get())
        button->SetActive(visible);
}

void GameInputController::SetSensitivity(float value) {
    sensitivity = value;
    // Written under the key that Awake reads, so the next controller starts with this value.
    PlayerPrefs::SetFloat(kSensitivityKey, value);
    PlayerPrefs::Save();
}

void GameInputController::SetLookScale(bool sniper) {
    // At least 1, so a screen size of 0 can't cause a division by zero. The size is read only
    // here, so the scales keep it until the next call.
    const float width = static_cast<float>(Mathf::Max(Screen::width(), 1));
    const float height = static_cast<float>(Mathf::Max(Screen::height(), 1));
    if (sniper) {
        // Each axis has its own scale: on a 1000 x 500 screen this gives 0.05 degrees per pixel
        // across and 0.1 up. The normal view uses the width for both, so 1280 pixels give 0.25
        // either way.
        lookScaleX = kSniperLookDegrees / width;
        lookScaleY = kSniperLookDegrees / height;
    } else {
        lookScaleX = lookScaleY = kNormalLookDegrees / width;
    }
}

void GameInputController::ReleaseAllInput() {
    GeneralListenerAreaTouchUp();
    // The stick sends its listener a zero vector as it lets go, which ends the walk without
    // waiting for its next update.
    if (JoystickController* stick = myJoystick.Get())
        stick->Release();
    // A held JUMP is a held finger too: its hold must not start the jetpack,
    // nor keep one flying, once we sit down, die or pause.
    if (jumpHeld_)
        OnJumpBtnUp();
}

}  // namespace sk
