#pragma once

#include "character/input/IJoystickListener.h"
#include "character/input/JoystickController.h"
#include "character/weapons/WeaponTypes.h"
#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/StaticEvent.h"
#include "platform/engine/WorldStatic.h"
#include "platform/ui/Toggle.h"

namespace sk {

class CharacterMotor;

// The in-match controls turned into calls on the local character: the look
// area (and the shoot button, which doubles as one) gives a per-frame look
// drag for the third-person camera and an absolute look offset for the
// first-person camera; the buttons shoot, jump (hold for the jetpack),
// reload, throw and switch the camera; the stick moves the character. On
// touch devices (GameController::isMobile) fingers drive it, elsewhere the
// mouse and the keyboard axes.
class GameInputController : public MonoBehaviour, public IJoystickListener {
public:
    // Local preference of the look sensitivity (float, default 1).
    static constexpr const char* kSensitivityKey = "Sensitivity";
    // The look offset's pitch range, degrees.
    static constexpr float kMaxPitch = 60.0f;
    static constexpr float kMinPitch = -70.0f;
    // A drag across the whole screen width turns this many degrees; in the
    // sniper view a drag across the screen turns kSniperLookDegrees.
    static constexpr float kNormalLookDegrees = 320.0f;
    static constexpr float kSniperLookDegrees = 50.0f;
    // Holding jump this long on the ground starts the jetpack; in the air
    // after kAirborneForJetpack seconds it starts at once.
    static constexpr float kJetpackHold = 0.3f;
    static constexpr float kAirborneForJetpack = 0.12f;
    // The look finger of devices without touch: the mouse.
    static constexpr int kMouseFinger = 1;

    static WorldStatic<Handle<GameInputController>> instance;
    static StaticEvent<> RotationStarted;
    static StaticEvent<> RotationFinished;
    static StaticEvent<bool> AutoshootToggled;

    // ---- set on the template ----
    Handle<JoystickController> myJoystick;
    Handle<GameObject> shootNormalBtn;  // shown only while autoshoot is off
    Handle<GameObject> sniperModeBtn;   // shown by the weapon
    Handle<Toggle> autoshootToggle;

    // ---- state ----
    Vector2 mouseDelta;  // look drag of this frame, pixels x sensitivity
    ShootBtnMode shootBtnMode = ShootBtnMode::ShootOnDown;
    Vector2 moveInput;
    Vector2 moveOffset;  // degrees: x yaw, y pitch in [kMinPitch, kMaxPitch]
    Vector2 offsetAtDragStart;
    bool autoshootEnabled = false;
    float lookScaleX = 0.0f;  // degrees per pixel, before sensitivity
    float lookScaleY = 0.0f;
    int lookFingerId = -1;
    Vector3 dragOrigin;
    Vector3 prevTouchPos;
    Vector3 curTouchPos;
    float jumpPressTime = 0.0f;
    float sensitivity = 1.0f;

    // The controller of the current world, or nullptr.
    static GameInputController* Get() { return (*instance).Get(); }

    void Awake() override;
    Routine StartRoutine() override;
    void Update() override;
    void OnDestroy() override;

    // ---- IJoystickListener ----
    void SetMoveInput(Vector2 input) override;

    // ---- the controls' handlers ----
    void GeneralListenerAreaTouchDown();
    void GeneralListenerAreaTouchUp();
    void ShootBtnDown();
    void ShootBtnUp();
    // The long-press shoot button: shoots with the seconds it was held.
    void ShootBtnUp(float holdDuration);
    void OnJumpBtn();
    void OnJumpBtnUp();
    void ReloadBtnClick();
    void GrenadeThrowBtnClick(int grenadeType);
    void OnAutoshootToggle(bool toggle);
    // First and third person (both must be on the main camera).
    void ToggleFpsTps();
    void ToggleTpsSniperMode();
    void ToggleTpsCamMode();
    // The sniper button: the zoom of the view in use.
    void SniperBtnClick();
    // Our character's head and renderers (hidden in first person).
    void SetHeadVisible(bool visible);

    // ---- called by the weapons, the cameras and the match ----
    void SetShootBtnMode(ShootBtnMode mode);
    void SetSniperButtonVisible(bool visible);
    void SetSensitivity(float value);
    void SetLookScale(bool sniper);
    // Lets go of the look drag, the stick and a held jump (its jetpack
    // stops), so no finger stays held.
    void ReleaseAllInput();
    // Called every frame; public for the cameras' tests.
    void UpdateLookDrag();

private:
    CharacterMotor* OurPlayer() const;
    static bool TouchDevice();
    Routine JumpBtnCRT();
    void ShowShootButton();

    Coroutine jumpRoutine_;
    bool jumpHeld_ = false;
    int matchEndToken_ = 0;
    bool matchEndSubscribed_ = false;
};

}  // namespace sk
