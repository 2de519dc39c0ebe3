/*
 * Switches the pieces of the match screen on and off for the rest of the game and runs the few
 * that move by themselves. Awake claims the shared instance and records the crosshair's rest
 * position; Update then redraws the timer, eases the crosshair and checks two conditions by
 * polling: whether a final table is up and whether the television panel still has a target. The
 * current mode picks both the timer's source and the final table. While a table is up, requests
 * for the touch controls are stored instead of applied, then carried out when it goes.
 */
#include "hud/window/GameWindow.h"

#include <algorithm>
#include <cmath>

#include "hud/finaltables/BattleRoyalePvPFinalTable.h"
#include "hud/finaltables/CaptureFlagFinalTable.h"
#include "hud/finaltables/ChickJumpFinalTable.h"
#include "hud/finaltables/FinalTable.h"
#include "hud/finaltables/SniperFightFinalTable.h"
#include "hud/finaltables/TeamFinalTable.h"
#include "hud/finaltables/WingmanFinalTable.h"
#include "hud/scores/FragsWidget.h"
#include "match/controller/GameController.h"
#include "match/rooms/MultiplayerController.h"
#include "menus/common/MenuUi.h"
#include "platform/base/Format.h"
#include "platform/engine/Random.h"
#include "platform/engine/SingleInstance.h"
#include "platform/engine/Time.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "vehicles/switcher/CarOrPlayerSwitcher.h"

namespace sk {

WorldStatic<Handle<GameWindow>> GameWindow::instance;
StaticEvent<> GameWindow::TeamSelectionOpened;

namespace {

using menu_ui::SetActive;

GameMode CurrentMode() {
    return *MultiplayerController::gameType;
}

// The parent object of a counter's text: its button.
GameObject* ParentOf(const Text& text) {
    Transform* parent = text.transform().parent();
    return parent != nullptr ? &parent->gameObject() : nullptr;
}

// Any count other than 0 shows the button. A label without a parent only gets its text.
void SetCounter(const Handle<Text>& label, int count) {
    Text* text = label.Get();
    if (text == nullptr)
        return;
    text->SetText(std::to_string(count));
    if (GameObject* button = ParentOf(*text))
        button->SetActive(count != 0);
}

// Minutes and seconds of a time rounded to the millisecond, two digits each;
// hours are not shown.
std::string MinutesAndSeconds(double seconds) {
    // Rounding to whole milliseconds comes first: 125.9996 s becomes 126000 ms and reads 02:06,
    // where plain truncation would give 02:05. Negative times read 00:00, and 3725 s reads 02:05
    // because minutes wrap at 60.
    const long long ms = std::llround(std::max(0.0, seconds) * 1000.0);
    const long long minutes = ms / 60000 % 60;
    const long long secs = ms / 1000 % 60;
    return Format::String("{0:D2}:{1:D2}", minutes, secs);
}

// Modes whose timer counts up from the scene's load.
bool CountsUp(GameMode mode) {
    // A mode not listed here gets the time left in the level, so a new mode that should count up
    // needs its own case.
    switch (mode) {
        case GameMode::ChickJump:
        case GameMode::Training:
        case GameMode::OnlyKnifes:
        case GameMode::Duels:
        case GameMode::SniperFight:
        case GameMode::FreeMode:
        case GameMode::ZombieGrinder:
        case GameMode::Sandbox:
        case GameMode::PlantBomb:
        case GameMode::PresentFight:
        case GameMode::Classic:
            return true;
        default:
            return false;
    }
}

}  // namespace

void GameWindow::DeclareMessages(MessageTable& t) {
    // The strings are the keys the handlers are found by, so renaming a method must leave its
    // string as the senders spell it.
    t.Add("OnPause", &GameWindow::OnPause);
    t.Add("HidePausePanel", &GameWindow::HidePausePanel);
    t.Add("OnNextWeapon", &GameWindow::OnNextWeapon);
    t.Add("ToggleChatWidget", &GameWindow::ToggleChatWidget);
    t.Add("EnterCarBtnClick", &GameWindow::EnterCarBtnClick);
    t.Add("LeaveCarBtnClick", &GameWindow::LeaveCarBtnClick);
}

// ------------------------------------------------------------------ lifecycle

void GameWindow::Awake() {
    // A window that fails the claim stops here; its crosshairRect stays empty, which makes
    // FollowRecoil do nothing.
    if (!ClaimSingleInstance(instance, *this, InstanceLifetime::Scene))
        return;
    SetActive(bombButton, false);
    SetActive(universalInteractButton, false);
    WatchOurDeath();
    if (GameObject* aim = crosshair.Get()) {
        // Taken once, before any recoil: FollowRecoil adds its offset to this position every
        // frame, so a later reading could include a kick. A transform of another kind leaves the
        // crosshair still.
        if (auto* rect = dynamic_cast<RectTransform*>(&aim->transform())) {
            crosshairRect = rect;
            crosshairRestPosition = rect->anchoredPosition();
        }
    }
    // The true argument takes in inactive children, so a table that is hidden at load is found as
    // well.
    wingmanTable_ = GetComponentInChildren<WingmanFinalTable>(true);
    battleRoyaleTable_ = GetComponentInChildren<BattleRoyalePvPFinalTable>(true);
}

void GameWindow::Start() {
    // UpdateTimerText goes on writing to the hidden label in this mode.
    if (GameController::gameConfigData() != nullptr && CurrentMode() == GameMode::ZombieSurvival)
        SetActive(timelLabel, false);
}

void GameWindow::Update() {
    // Some tables are opened by their modes, and the chick-jump table hides
    // itself: the controls follow whatever table is up.
    CoverTouchControls();
    UpdateTimerText();
    GuardTvPanel();
    FollowRecoil();
}

void GameWindow::OnDestroy() {
    ReleaseSingleInstance(instance, *this);
}

// ------------------------------------------------------------------ the match

void GameWindow::UpdateTimerText() {
    const GameController* controller = GameController::Get();
    Text* label = timelLabel.Get();
    // The modes that count up need the controller too, although their time comes from the engine's
    // clock.
    if (controller == nullptr || label == nullptr)
        return;
    const double seconds =
        CountsUp(CurrentMode()) ? Time::timeSinceLevelLoad() : controller->TimeUntilTheEndOfLevel;
    label->SetText(MinutesAndSeconds(seconds));
}

void GameWindow::SetMainUIVisible(bool visible) {
    SetActive(MainUI, visible);
}

// The HUD goes in every mode, even one without a case below, for which no table is opened here.
void GameWindow::ShowFinalTable() {
    SetActive(MainUI, false);
    switch (CurrentMode()) {
        case GameMode::TeamFight:
            if (TeamFightFinalTable* table = teamFightFinalTable.Get())
                table->ShowResult();
            break;
        case GameMode::PvP:
            if (FinalTable* table = dmFinalTable.Get())
                table->Show();
            break;
        case GameMode::ZombieKill:
            if (ZombieKillFinalTable* table = zombieKillFinalTable.Get())
                table->ShowResult();
            break;
        case GameMode::SniperFight:
        case GameMode::OnlyKnifes:  // the sniper table serves both restricted-weapon modes
            if (SniperFightFinalTable* table = sniperFightFinalTable.Get())
                table->ShowResult();
            break;
        case GameMode::Classic:
            // The qualified name is needed because the member ClassicFinalTable hides the class of
            // the same name inside GameWindow.
            if (::sk::ClassicFinalTable* table = ClassicFinalTable.Get())
                table->ShowResult();
            break;
        case GameMode::CaptureFlag:
            if (CaptureFlagFinalTable* table = captureFlagFinalTable.Get())
                table->ShowResult();
            break;
        case GameMode::ChickJump:
            if (ChickJumpFinalTable* table = chickJumpFinalTable.Get())
                table->ShowResult(ChickJumpFinalTable::kNoTimeText,
                                  ChickJumpFinalTable::kPeriodEndCoins);
            break;
        default:
            break;
    }
    CoverTouchControls();
}

void GameWindow::ShowFinalTableObject() {
    // Only the table this window filled as the period ended: another mode's
    // table would open empty over it.
    Component* table = nullptr;
    switch (CurrentMode()) {
        case GameMode::PvP:
            table = dmFinalTable.Get();
            break;
        case GameMode::SniperFight:
        case GameMode::OnlyKnifes:
            table = sniperFightFinalTable.Get();
            break;
        case GameMode::TeamFight:
            table = teamFightFinalTable.Get();
            break;
        case GameMode::ChickJump:
            table = chickJumpFinalTable.Get();
            break;
        default:
            break;
    }
    // The tables' common Component base lets one activation serve them all. For a mode without a
    // case, such as Classic, the pointer stays null and nothing opens.
    if (table != nullptr)
        table->gameObject().SetActive(true);
    CoverTouchControls();
}

// The table is chosen by the mode at the time of this call, so call it before the mode changes;
// otherwise the earlier table stays open and keeps the touch controls covered.
void GameWindow::HideFinalTable() {
    SetActive(MainUI, true);
    switch (CurrentMode()) {
        case GameMode::TeamFight:
            if (TeamFightFinalTable* table = teamFightFinalTable.Get())
                table->Hide();
            break;
        case GameMode::SniperFight:
        case GameMode::OnlyKnifes:
            if (SniperFightFinalTable* table = sniperFightFinalTable.Get())
                table->Hide();
            break;
        case GameMode::PvP:
            if (FinalTable* table = dmFinalTable.Get())
                table->Hide();
            break;
        case GameMode::CaptureFlag:
            if (CaptureFlagFinalTable* table = captureFlagFinalTable.Get())
                table->Hide();
            break;
        case GameMode::Training:
            if (FinalTable* table = trFinalTable.Get())
                table->Hide();
            break;
        case GameMode::Classic:
            if (::sk::ClassicFinalTable* table = ClassicFinalTable.Get())
                table->Hide();
            break;
        case GameMode::ChickJump:
            if (ChickJumpFinalTable* table = chickJumpFinalTable.Get())
                table->Hide();
            break;
        default:
            break;
    }
    CoverTouchControls();
}

// Tests the whole parent chain, so a table that is switched on under a hidden parent does not
// count. CoverTouchControls relies on this answer: a table missing from the array would leave the
// touch controls usable over it.
bool GameWindow::FinalTableShown() const {
    const Component* tables[] = {
        teamFightFinalTable.Get(),  sniperFightFinalTable.Get(), ClassicFinalTable.Get(),
        zombieKillFinalTable.Get(), captureFlagFinalTable.Get(), trFinalTable.Get(),
        dmFinalTable.Get(),         chickJumpFinalTable.Get(),   wingmanTable_.Get()};
    for (const Component* table : tables) {
        if (table != nullptr && table->gameObject().activeInHierarchy())
            return true;
    }
    // The battle royale's object always listens; its panel is what shows.
    const BattleRoyalePvPFinalTable* royale = battleRoyaleTable_.Get();
    return royale != nullptr && royale->panel && royale->panel->activeInHierarchy();
}

// The position in this array is also the index into shownUnderTable_, so the order must not vary
// between covering and restoring. Adding a control means raising kTouchControls, and an array left
// one entry short would hold a null pointer that the loops dereference.
std::array<Handle<GameObject>*, GameWindow::kTouchControls> GameWindow::TouchControls() {
    return {&PlayerControlsPanel, &CarControlsPanel,   &HeliControlsPanel,
            &PlaneControlsPanel,  &HorseControlsPanel, &getInCarButton};
}

void GameWindow::SetTouchControlShown(Handle<GameObject>& control, bool shown) {
    if (!touchControlsCovered_) {
        SetActive(control, shown);
        return;
    }
    // Controls are matched by the address of their handle, so callers must pass the member itself,
    // not a copy. Entering a car under a table stores true at index 1 (car panel) and false at
    // index 0 (on-foot panel), and both take effect once the table goes.
    const auto controls = TouchControls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i] == &control)
            shownUnderTable_[i] = shown;
    }
}

void GameWindow::CoverTouchControls() {
    const bool covered = FinalTableShown();
    // Acts only when the state changes. A second covering pass would read the controls it had
    // hidden itself, record them all as off and bring none of them back.
    if (covered == touchControlsCovered_)
        return;
    const auto controls = TouchControls();
    if (covered) {
        // Hidden, a held control is let go of by the event system.
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const GameObject* control = controls[i]->Get();
            // Reads the control's own flag, not the hierarchy's: ShowFinalTable has already hidden
            // MainUI, and a control beneath it would otherwise be recorded as off.
            shownUnderTable_[i] = control != nullptr && control->activeSelf();
            SetActive(*controls[i], false);
        }
        touchControlsCovered_ = true;
        return;
    }
    touchControlsCovered_ = false;
    for (std::size_t i = 0; i < controls.size(); ++i)
        SetActive(*controls[i], shownUnderTable_[i]);
}

void GameWindow::HideConnectionPanel() {
    SetActive(ConnectionPanel, false);
}

void GameWindow::OpenTeamSelection() {
    // The panel goes on before the event, so a listener that decides against it has the last word.
    SetActive(teamSelectionPanel, true);
    TeamSelectionOpened.Invoke();
}

void GameWindow::CloseTeamSelection() {
    // Switches the HUD on whatever its state was; OpenTeamSelection does not touch it.
    SetMainUIVisible(true);
    SetActive(teamSelectionPanel, false);
}

void GameWindow::HideWaitingPlayersPanel(int unused) {
    (void)unused;
    SetActive(WaitingOtherPlayersPanel, false);
}

void GameWindow::RefreshScores() {
    if (FragsWidget* widget = fragsWidget.Get())
        widget->RefreshScores();
}

void GameWindow::ShowChatLines(const std::vector<std::string>& texts) {
    for (const Handle<Text>& line : chatLines) {
        if (const Text* text = line.Get()) {
            if (GameObject* row = ParentOf(*text))
                row->SetActive(false);
        }
    }
    // Texts beyond the number of rows are dropped: with 5 rows, 7 texts show the first 5, while 2
    // texts leave the last 3 rows hidden. The caller therefore puts the lines that matter first.
    for (std::size_t i = 0; i < chatLines.size(); ++i) {
        Text* text = chatLines[i].Get();
        if (text == nullptr)
            continue;
        const std::string line = i < texts.size() ? texts[i] : std::string();
        text->SetText(line);
        if (GameObject* row = ParentOf(*text))
            row->SetActive(!line.empty());
    }
}

// The message stays until HideRoundMessage is called; there is no timer here.
void GameWindow::ShowRoundMessage(const std::string& text) {
    SetActive(roundMessagePanel, true);
    menu_ui::SetText(roundMessageText, text);
}

void GameWindow::HideRoundMessage() {
    SetActive(roundMessagePanel, false);
}

// ------------------------------------------------------------------ weapons and cameras

void GameWindow::SetAmmoCount(int ammo) {
    menu_ui::SetText(ammoCount, std::to_string(ammo));
}

void GameWindow::SetThrowablesCounts(int grenades, int smoke, int molotov, int presents) {
    SetCounter(grenadesCount, grenades);
    SetCounter(smokeGrenadesCount, smoke);
    SetCounter(molotovGrenadesCount, molotov);
    SetCounter(presentCount, presents);
}

void GameWindow::AddRecoilKick(Vector2 kick) {
    // A new kick replaces the target instead of adding to it. With the default multiplier, (0, 2)
    // puts the target 30 units above the rest position, where it stays until the next call.
    recoilTarget = kick * followRecoilMultiplier;
}

void GameWindow::SetCrosshairVisible(bool visible) {
    SetActive(crosshair, visible);
}

void GameWindow::SetAimOnEnemyColor() {
    if (Image* aim = AimSprite.Get())
        aim->SetColor(kAimOnEnemyColor);
}

void GameWindow::SetAimNormalColor() {
    if (Image* aim = AimSprite.Get())
        aim->SetColor(kAimNormalColor);
}

void GameWindow::SetSniperScopeVisible(bool visible) {
    // The scope's zoom goes to the first-person camera once it is part of the
    // match.
    SetActive(sniperAimPanel, visible);
}

void GameWindow::FollowRecoil() {
    RectTransform* rect = crosshairRect.Get();
    if (rect == nullptr)
        return;
    // While following is off, each frame clears both offsets, so a kick reported meanwhile is lost
    // and the crosshair does not jump when following is switched on.
    if (!FollowRecoilEnabled) {
        rect->SetAnchoredPosition(crosshairRestPosition);
        recoilTarget = Vector2();
        recoilCurrent = Vector2();
        return;
    }
    // Covers a share of the remaining distance each frame: at 0.02 s and speed 10 the share is
    // 0.2, so towards 30 the offset goes 0, 6, 10.8. The clamp matters on long frames: 0.15 s
    // would give 1.5 and overshoot, but lands on the target instead.
    const float t = std::clamp(Time::deltaTime() * followRecoilReturnSpeed, 0.0f, 1.0f);
    recoilCurrent = recoilCurrent + (recoilTarget - recoilCurrent) * t;
    rect->SetAnchoredPosition(crosshairRestPosition + recoilCurrent);
}

void GameWindow::FlashSuppression() {
    // Recorded before the overlay check, so the time is kept even in a window without an overlay.
    lastSuppressionFlashTime = Time::time();
    if (!suppressionOverlay)
        return;
    // Two fades running together would write different alphas to the same image each frame.
    StopCoroutine(suppressionRoutine);
    suppressionRoutine = StartCoroutine(SuppressionFade());
}

void GameWindow::SetSuppressionAlpha(float alpha) {
    if (Image* overlay = suppressionOverlay.Get()) {
        // Only the alpha is replaced, so the overlay keeps the tint set on it in the scene.
        Color c = overlay->color();
        c.a = alpha;
        overlay->SetColor(c);
    }
}

Routine GameWindow::SuppressionFade() {
    // One random whiz per start of the routine. The upper bound of the integer range is exclusive,
    // so the index stays within the list; the empty check keeps an empty list from being indexed.
    if (AudioSource* source = suppressionAudioSource.Get();
        source != nullptr && !whizSounds.empty())
        source->PlayOneShot(whizSounds[static_cast<std::size_t>(
            Random::Range(0, static_cast<int>(whizSounds.size())))]);
    // Alpha rises in proportion to time: 0.1 s in, half of 0.6 is 0.3. The cap makes the last step
    // land on exactly 0.6 however long that frame was. A restarted fade begins near 0 again,
    // whatever alpha the stopped one had reached.
    float t = 0.0f;
    while (t < kSuppressionIn) {
        t += Time::deltaTime();
        SetSuppressionAlpha(std::min(t / kSuppressionIn, 1.0f) * kSuppressionAlpha);
        co_await NextFrame{};
    }
    // The way back mirrors it: after 0.75 s the alpha is 0.3, and the last step reaches 0. Without
    // the cap a long final frame would push it below zero.
    t = 0.0f;
    while (t < kSuppressionOut) {
        t += Time::deltaTime();
        SetSuppressionAlpha(kSuppressionAlpha -
                            std::min(t / kSuppressionOut, 1.0f) * kSuppressionAlpha);
        co_await NextFrame{};
    }
}

// ------------------------------------------------------------------ vehicles and sandbox

void GameWindow::ShowVehicleControls(VehicleType kind) {
    switch (kind) {
        case VehicleType::Heli:
            SetTouchControlShown(HeliControlsPanel, true);
            break;
        case VehicleType::Plane:
            SetTouchControlShown(PlaneControlsPanel, true);
            break;
        case VehicleType::Horse:
            SetTouchControlShown(HorseControlsPanel, true);
            break;
        case VehicleType::Car:
        case VehicleType::Moto:
            SetTouchControlShown(CarControlsPanel, true);
            break;
    }
    SetTouchControlShown(PlayerControlsPanel, false);
    SetActive(cameraModeBtn, false);
}

// Takes no vehicle kind, so it switches every vehicle panel off. The get-in button goes as well,
// until SetGetInCarButtonVisible asks for it again.
void GameWindow::ShowOnFootControls() {
    SetTouchControlShown(CarControlsPanel, false);
    SetTouchControlShown(PlayerControlsPanel, true);
    SetTouchControlShown(getInCarButton, false);
    SetTouchControlShown(HeliControlsPanel, false);
    SetTouchControlShown(PlaneControlsPanel, false);
    SetTouchControlShown(HorseControlsPanel, false);
    SetActive(cameraModeBtn, true);
    SetCrosshairVisible(true);
}

void GameWindow::SetGetInCarButtonVisible(bool visible) {
    SetTouchControlShown(getInCarButton, visible);
}

// Only passes the tap on; no panel is switched here, and without a switcher nothing happens.
void GameWindow::EnterCarBtnClick() {
    if (CarOrPlayerSwitcher* switcher = CarOrPlayerSwitcher::Get())
        switcher->SwitchToVehicle();
}

void GameWindow::LeaveCarBtnClick() {
    if (CarOrPlayerSwitcher* switcher = CarOrPlayerSwitcher::Get())
        switcher->SwitchToPlayer();
}

void GameWindow::SetAllInteractionTargetsNone() {
    // The props' targets are forgotten and their buttons go.
    SetActive(universalInteractButton, false);
    SetActive(lampToggleButton, false);
    SetActive(lampSettingsButton, false);
    SetActive(lampSettingsPanel, false);
    SetActive(cameraInteractButton, false);
    SetActive(bombButton, false);
    SetActive(tvPanel, false);
    ForgetSandboxTargets();
}

void GameWindow::GuardTvPanel() {
    // A shown panel without a television goes, with what it opened.
    if (!menu_ui::IsShown(tvPanel) || HasTvTarget())
        return;
    SetActive(tvPanel, false);
    SetActive(lampSettingsPanel, false);
    SetActive(universalInteractButton, false);
    SetActive(bombButton, false);
}

// ------------------------------------------------------------------ own controls

void GameWindow::OnPause() {
    // Only the panel changes; the engine's clock is not touched here, so the timer keeps running
    // behind it.
    SetActive(PausePanel, true);
}

void GameWindow::HidePausePanel() {
    SetActive(PausePanel, false);
}

void GameWindow::OnNextWeapon(int sign) {
    GameController* controller = GameController::Get();
    CharacterMotor* ours = controller != nullptr ? controller->OurPlayer.Get() : nullptr;
    // The sign goes to the character unchanged; before it is spawned the press is ignored.
    if (ours != nullptr)
        ours->NextWeapon(sign);
}

void GameWindow::ToggleChatWidget() {
    // Flips the chat's own flag, so the toggle stays correct even while a parent object is hidden.
    if (GameObject* chat = ChatWidget.Get())
        chat->SetActive(!chat->activeSelf());
}

}  // namespace sk
