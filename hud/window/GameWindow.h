#pragma once

#include <array>
#include <string>
#include <vector>

#include "hud/finaltables/BattleRoyalePvPFinalTable.h"
#include "hud/finaltables/CaptureFlagFinalTable.h"
#include "hud/finaltables/ChickJumpFinalTable.h"
#include "hud/finaltables/FinalTable.h"
#include "hud/finaltables/SniperFightFinalTable.h"
#include "hud/finaltables/TeamFinalTable.h"
#include "hud/finaltables/WingmanFinalTable.h"
#include "hud/scores/FragsWidget.h"
#include "hud/window/RespawnFadePanel.h"
#include "platform/base/Color.h"
#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/engine/StaticEvent.h"
#include "platform/engine/WorldStatic.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "vehicles/base/VehicleType.h"

namespace sk {

class InventaryWidget;
class InventoryInputController;
class PistonTrigger;
class TextProp;
enum class TriggerPropKind : int;

// The in-match window: the root of the match screen and the one entry point
// through which the match, the weapons, the chat and the rest show or hide a
// piece of it. One per map scene, reached through `instance` (missing outside
// a map scene; callers then skip the HUD). Every piece is set on the scene
// object and may be missing: an operation skips what is not set.
//
// It owns the HUD (`MainUI`) with the match timer, the counters, the chat
// rows, the crosshair and the scores widget, the final tables of the modes,
// and the control panels of the vehicles and the sandbox props (filled by
// those parts of the game).
class GameWindow : public MonoBehaviour {
public:
    // The crosshair tints while it rests on an enemy, and normally.
    static constexpr Color kAimOnEnemyColor{0.8f, 0.0f, 0.0f, 0.67f};
    static constexpr Color kAimNormalColor{0.8f, 0.8f, 0.8f, 0.67f};
    // The near-miss overlay: up to this alpha over the first time, back to
    // none over the second.
    static constexpr float kSuppressionAlpha = 0.6f;
    static constexpr float kSuppressionIn = 0.2f;
    static constexpr float kSuppressionOut = 1.5f;

    static WorldStatic<Handle<GameWindow>> instance;

    GameWindow() = default;
    // Defined with the sandbox pieces, whose handles need their classes.
    GameWindow(const GameWindow& other);

    // ---- roots and panels ----
    Handle<GameObject> MainUI;  // the HUD: hidden under a final table or a chooser
    Handle<GameObject> PlayerControlsPanel;
    Handle<GameObject> CarControlsPanel;
    Handle<GameObject> PlaneControlsPanel;
    Handle<GameObject> HorseControlsPanel;
    Handle<GameObject> PausePanel;
    Handle<GameObject> HeliControlsPanel;
    Handle<GameObject> ConnectionPanel;  // shown until our character is spawned
    Handle<GameObject> WaitingOtherPlayersPanel;
    Handle<GameObject> roundMessagePanel;
    Handle<GameObject> ChatWidget;
    Handle<GameObject> sniperAimPanel;
    Handle<GameObject> cameraModeBtn;
    Handle<GameObject> getInCarButton;
    // ---- texts ----
    Handle<Text> timelLabel;  // the match timer
    Handle<Text> ammoCount;
    Handle<Text> grenadesCount;
    Handle<Text> smokeGrenadesCount;
    Handle<Text> molotovGrenadesCount;
    Handle<Text> presentCount;
    Handle<Text> roundMessageText;
    // ---- chat: one text per shown line, each in a row object (its parent) ----
    std::vector<Handle<Text>> chatLines;
    Handle<InputField> testChat;
    // ---- aim ----
    // The crosshair's object (its bars are images); the recoil moves it.
    Handle<GameObject> crosshair;
    // Where the cameras cast the aim ray; tinted on enemies.
    Handle<Image> AimSprite;
    // ---- widgets ----
    Handle<FragsWidget> fragsWidget;
    // The full-screen fade played around a respawn.
    Handle<RespawnFadePanel> respawnPanel;
    Handle<GameObject>
        teamSelectionPanel;  // its team choice calls MultiplayerController::SelectTeam
    Handle<Canvas> gameWindowCanvas;
    // ---- final tables ----
    Handle<TeamFightFinalTable> teamFightFinalTable;
    Handle<SniperFightFinalTable> sniperFightFinalTable;
    Handle<::sk::ClassicFinalTable> ClassicFinalTable;
    Handle<ZombieKillFinalTable> zombieKillFinalTable;
    Handle<CaptureFlagFinalTable> captureFlagFinalTable;
    Handle<FinalTable> trFinalTable;
    Handle<FinalTable> dmFinalTable;
    Handle<ChickJumpFinalTable> chickJumpFinalTable;
    // ---- the sandbox props' buttons (their props register with the window) ----
    Handle<GameObject> universalInteractButton;
    Handle<GameObject> lampToggleButton;
    Handle<GameObject> lampSettingsButton;
    Handle<GameObject> lampSettingsPanel;
    Handle<GameObject> cameraInteractButton;
    Handle<GameObject> bombButton;
    Handle<GameObject> tvPanel;
    Handle<GameObject> textureButton;
    Handle<GameObject> textPropButton;
    Handle<GameObject> textPropPanel;
    Handle<InputField> textPropInput;
    // The lamp settings panel's controls, filled from the lamp when it opens.
    Handle<ColorPicker> lampColorPicker;
    Handle<Slider> lampIntensitySlider;
    // ---- the sandbox's build controls and inventory window ----
    Handle<InventaryWidget> inventaryWidget;
    Handle<InventoryInputController> inventoryInputController;
    // The props whose trigger zone our player is in.
    Handle<PistonTrigger> pistonTarget;
    Handle<TextProp> textPropTarget;
    // ---- sniper ----
    Handle<Slider> sniperZoomSlider;
    // ---- suppression ----
    Handle<Image> suppressionOverlay;
    Handle<AudioSource> suppressionAudioSource;
    std::vector<AudioClip> whizSounds;
    // ---- recoil ----
    bool FollowRecoilEnabled = false;
    float followRecoilMultiplier = 15.0f;
    float followRecoilReturnSpeed = 10.0f;

    // ---- state ----
    Vector2 recoilTarget;
    Vector2 recoilCurrent;
    Handle<RectTransform> crosshairRect;
    Vector2 crosshairRestPosition;
    Coroutine suppressionRoutine;
    // When the last near miss was reported (negative: none yet).
    float lastSuppressionFlashTime = -1.0f;

    // Whether one of the final tables is up (the window's, the duels' or the
    // battle royale's).
    bool FinalTableShown() const;

    // The window of the current world, or nullptr.
    static GameWindow* Get() { return (*instance).Get(); }

    static void DeclareMessages(MessageTable& t);
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- what the match calls ----
    void SetMainUIVisible(bool visible);
    // Hides the HUD and opens the final table of the current mode.
    void ShowFinalTable();
    // Shows the HUD and hides the current mode's final table.
    void HideFinalTable();
    // The period-end routine's step: the mode's table object on, unfilled.
    void ShowFinalTableObject();
    void HideConnectionPanel();
    // Raised by OpenTeamSelection: the team selection script decides by mode
    // whether its panel shows.
    static StaticEvent<> TeamSelectionOpened;
    void OpenTeamSelection();
    void CloseTeamSelection();
    // The argument is not used.
    void HideWaitingPlayersPanel(int unused);
    // Redraws the score texts (after a character's figures or the team
    // scores arrive).
    void RefreshScores();
    // Fills the chat rows; empty entries hide their rows.
    void ShowChatLines(const std::vector<std::string>& texts);
    void ShowRoundMessage(const std::string& text);
    void HideRoundMessage();
    // The match timer, every frame.
    void UpdateTimerText();

    // ---- what the weapons and cameras call ----
    // The magazine count of the drawn weapon.
    void SetAmmoCount(int ammo);
    // The four throwable counters; a counter's button shows only while its
    // count is not 0.
    void SetThrowablesCounts(int grenades, int smoke, int molotov, int presents);
    // The crosshair heads for kick x followRecoilMultiplier and eases back
    // every frame; (0, 0) recentres it.
    void AddRecoilKick(Vector2 kick);
    void SetCrosshairVisible(bool visible);
    void SetAimOnEnemyColor();
    void SetAimNormalColor();
    void SetSniperScopeVisible(bool visible);
    // An enemy shot passed close by: a whiz and the overlay's fade, restarted.
    void FlashSuppression();
    // The widgets of the match screen that the weapons and bullets reach
    // through the window (GameWindowWidgets.cpp); each skips a missing one.
    // A floating damage number where our bullet struck a body.
    void ShowDamageNumber(float damage, Vector3 point);
    void SetSelectorAmmoLabel(int ammo);
    void SetSelectorWeaponIcon(const Sprite& icon);
    void RebuildWeaponList();
    // Plays the respawn fade, when the window has one; the argument is not
    // used (bound to controls that pass one).
    void PlayRespawnFade(bool unused);
    void OnFirstPersonCameraRestored() {}
    void OnThirdPersonCameraEnabled() {}

    // ---- vehicles and sandbox ----
    // The control panel of the vehicle kind instead of the on-foot controls
    // (the crosshair and the get-in button are the seat switcher's).
    void ShowVehicleControls(VehicleType kind);
    void ShowOnFootControls();
    void SetGetInCarButtonVisible(bool visible);
    // The get-in and get-out buttons: the seat switcher takes our character
    // into its nearby vehicle or out of the one it sits in.
    void EnterCarBtnClick();
    void LeaveCarBtnClick();
    // Forgets every remembered interaction target (after a respawn) and hides
    // their buttons; the texture and text-prop buttons stay as they are.
    void SetAllInteractionTargetsNone();

    // ---- sandbox (GameWindowSandbox.cpp) ----
    // True: the inventory window opens or closes; false: it closes.
    void ShowInventary(bool show);
    void SetPistonTarget(PistonTrigger& piston);
    // Only when `piston` is the remembered one.
    void ClearPistonTarget(PistonTrigger& piston);
    void SetTextPropTarget(TextProp& sign);
    void ClearTextPropTarget(TextProp& sign);
    // The universal button acts on the first remembered target.
    void OnUniversalInteractClick();
    // The text-prop panel's controls, each sent to the remembered sign.
    void OpenTextPropPanel();
    void CloseTextPropPanel();
    void ApplyTextPropText();
    void SetTextPropColor(Color color);
    void SetTextPropFontSize(float size);
    void SetTextPropScale(float scale);
    void SetTextPropFont(int index);
    void SetTextPropBold(bool bold);
    void SetTextPropItalic(bool italic);
    void SetTextPropAlignment(int alignment);
    // The trigger props' buttons as their targets (TriggerPropTargets) come
    // and go: the universal button for doors, animated objects, lifts and
    // televisions (a television also shows `tvPanel`), the lamp's two
    // buttons (hiding them closes its settings), the camera, bomb and
    // texture buttons.
    void ShowPropButtons(TriggerPropKind kind, bool shown);
    // The television buttons.
    void OnTVPower();
    void OnTVNext();
    void OnTVPrev();
    // The lamp buttons and settings.
    void OnLampToggleClick();
    void OnLampSettingsClick();
    void SetLampColor(Color color);
    void SetLampIntensity(float intensity);
    void CloseLampSettings();
    void OnBombClick();
    void OnTextureButtonClick();
    // The camera button: the first press looks through the remembered
    // camera, the next one back through our own.
    void OnCameraButtonClick();
    void ViewTriggerCamera();
    void ReturnToPlayerCamera();

    // ---- the window's own controls ----
    void OnPause();
    void HidePausePanel();
    void OnNextWeapon(int sign);
    void ToggleChatWidget();

private:
    // The touch controls: the on-foot controls, the vehicles' panels and the
    // get-in button. None shows or takes a press while a final table is up;
    // what was asked of them meanwhile applies when the table goes.
    static constexpr std::size_t kTouchControls = 6;
    std::array<Handle<GameObject>*, kTouchControls> TouchControls();
    void SetTouchControlShown(Handle<GameObject>& control, bool shown);
    // Hides the touch controls as a table comes up, restores them as the
    // last one goes (every frame, and at once when the window opens or hides
    // a table).
    void CoverTouchControls();
    bool touchControlsCovered_ = false;
    std::array<bool, kTouchControls> shownUnderTable_{};
    // The tables that are not the window's fields, found in its tree.
    Handle<WingmanFinalTable> wingmanTable_;
    Handle<BattleRoyalePvPFinalTable> battleRoyaleTable_;

    Routine SuppressionFade();
    void SetSuppressionAlpha(float alpha);
    void FollowRecoil();
    void GuardTvPanel();
    // The sandbox part of SetAllInteractionTargetsNone.
    void ForgetSandboxTargets();
    // Whether a television is remembered (the TV-panel guard).
    bool HasTvTarget() const;
    // Our character's death forgets the props' targets (from Awake).
    void WatchOurDeath();
    // Back to our own view when the camera button goes while a prop's camera is shown.
    void LeaveTriggerCamera();
};

}  // namespace sk
