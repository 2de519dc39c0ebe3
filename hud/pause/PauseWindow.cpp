/*
 * Connects the pause window's widgets to the stored preferences and to the running game. Start
 * fills the widgets from the preferences without firing their handlers, registers the handlers,
 * then applies the stored values. Later, most setting handlers write the preference first and then
 * call the matching Apply method, which reads it back, so that order matters. Sensitivity differs:
 * its handler hands the value to the input controller. The replay buttons are worked out again
 * from the recorder's state after each start or stop, and the respawn button from the game mode
 * whenever the window is enabled or opened.
 */
#include "hud/pause/PauseWindow.h"

#include <cmath>

#include "character/cameras/CameraShakeVrask.h"
#include "character/input/GameInputController.h"
#include "character/motor/CharacterMotor.h"
#include "hud/music/ModeMusicController.h"
#include "hud/pause/ReplayControls.h"
#include "hud/window/GameWindow.h"
#include "match/controller/GameController.h"
#include "match/rooms/MultiplayerController.h"
#include "platform/base/Format.h"
#include "platform/engine/Application.h"
#include "platform/engine/DisplaySettings.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SingleInstance.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/roomclient/RoomClient.h"
#include "sandbox/building/InventoryConnectionLine.h"

namespace sk {

WorldStatic<Handle<PauseWindow>> PauseWindow::instance;

namespace {

// Just the value 1 counts as on; the fallback decides when the key is absent. Music and shadows do
// not use this, because there any value but 0 means on.
bool IsOn(const char* key, int fallback) {
    return PlayerPrefs::GetInt(key, fallback) == 1;
}

// Saves at once, so the choice does not depend on a later save.
void Keep(const char* key, bool on) {
    PlayerPrefs::SetInt(key, on ? 1 : 0);
    PlayerPrefs::Save();
}

void Show(const Handle<GameObject>& object, bool visible) {
    if (GameObject* o = object.Get())
        o->SetActive(visible);
}

// Null when the match has no music controller or the controller has no source; the callers then
// leave the sound alone, and the preference still holds the choice.
AudioSource* Music() {
    ModeMusicController* music = ModeMusicController::Get();
    return music != nullptr ? music->audioSource.Get() : nullptr;
}

// Sets a toggle without running its handler, then registers the handler.
template <class F>
void Bind(const Handle<Toggle>& toggle, bool on, PauseWindow& owner, F handler) {
    if (Toggle* t = toggle.Get()) {
        t->SetIsOnWithoutNotify(on);
        t->onValueChanged.AddListener(owner, handler);
    }
}

}  // namespace

// The names are looked up as strings by whoever sends the message, so renaming a method here must
// not change its string.
void PauseWindow::DeclareMessages(MessageTable& t) {
    t.Add("Open", &PauseWindow::Open);
    t.Add("OnResume", &PauseWindow::OnResume);
    t.Add("OnLoadMenu", &PauseWindow::OnLoadMenu);
    t.Add("QuitApplication", &PauseWindow::QuitApplication);
    t.Add("ShowSaveGamePanel", &PauseWindow::ShowSaveGamePanel);
    t.Add("OnRespawn", &PauseWindow::OnRespawn);
}

void PauseWindow::Awake() {
    ClaimSingleInstance(instance, *this, InstanceLifetime::Scene);
}

void PauseWindow::OnDestroy() {
    ReleaseSingleInstance(instance, *this);
}

void PauseWindow::OnEnable() {
    // The first enabling comes before Start, which refreshes these buttons itself at its end.
    // Later enablings refresh here, since recording or playback may have changed while the window
    // was closed.
    if (started_)
        RefreshReplayButtons();
    // The HUD's own pause button only shows the window: the respawn button
    // follows the mode whichever way it opened.
    UpdateRespawnButton();
}

void PauseWindow::Start() {
    started_ = true;
    const float sensitivity = PlayerPrefs::GetFloat(kSensitivity, 1.0f);
    if (Slider* s = sensitivitySlider.Get()) {
        s->SetValueWithoutNotify(sensitivity);
        s->onValueChanged.AddListener(*this, [this](float v) { OnSensitivityChanged(v); });
    }
    SetSensitivityLabel(sensitivity);

    // Compared with 0 rather than passed through IsOn, to agree with ApplyMusicEnabled: a stored 2
    // shows as on and plays.
    Bind(musicToggle, PlayerPrefs::GetInt(kMusicEnabled, 1) != 0, *this,
         [this](bool on) { OnMusicToggled(on); });
    ApplyMusicEnabled();

    const float volume = PlayerPrefs::GetFloat(kMusicVolume, 1.0f);
    if (Slider* s = volumeSlider.Get()) {
        s->SetValueWithoutNotify(volume);
        s->onValueChanged.AddListener(*this, [this](float v) { OnMusicVolumeChanged(v); });
    }

    Bind(shakeToggle, IsOn(kCameraShake, 1), *this, [this](bool on) { OnCameraShakeToggled(on); });
    Bind(followRecoilToggle, IsOn(kFollowRecoil, 0), *this,
         [this](bool on) { OnFollowRecoilToggled(on); });
    Bind(lineVisibilityToggle, IsOn(kLineVisibility, 1), *this,
         [this](bool on) { OnLineVisibilityToggled(on); });
    // A stored 1 shows as on as well, and stays 1 until the player flips the toggle.
    Bind(shadowToggle, PlayerPrefs::GetInt(kShadows, 2) != 0, *this,
         [this](bool on) { OnShadowsToggled(on); });
    Bind(vpnModeToggle, IsOn(kVpnMode, 0), *this, [this](bool on) { OnVpnModeToggled(on); });

    // Takes the handler as a member pointer, so one lambda serves all five replay buttons. An
    // object that is missing or has no Button is skipped.
    auto click = [this](const Handle<GameObject>& object, void (PauseWindow::*handler)()) {
        if (GameObject* o = object.Get()) {
            if (Button* b = o->GetComponent<Button>())
                b->onClick.AddListener(*this, [this, handler] { (this->*handler)(); });
        }
    };
    click(startRecordButton, &PauseWindow::OnStartRecordClick);
    click(stopRecordButton, &PauseWindow::OnStopRecordClick);
    click(startPlaybackButton, &PauseWindow::OnStartPlaybackClick);
    click(stopPlaybackButton, &PauseWindow::OnStopPlaybackClick);
    click(switchCamButton, &PauseWindow::OnSwitchCameraClick);

    // The widgets were set silently, so no handler has run yet; these calls bring the game itself
    // into line with the stored settings.
    SetVolumeLabel(volume);
    ApplyMusicVolume();
    ApplyCameraShake();
    ApplyFollowRecoil();
    ApplyLineVisibility();
    ApplyShadows();
    ApplyVpnMode();
    RefreshReplayButtons();
}

// ------------------------------------------------------------------ buttons

void PauseWindow::Open() {
    gameObject().SetActive(true);
    // Enabling the object already does this through OnEnable, but a window that is already active
    // is not enabled again, so the button is brought up to date here too.
    UpdateRespawnButton();
}

void PauseWindow::OnResume() {
    gameObject().SetActive(false);
}

void PauseWindow::OnLoadMenu() {
    if (GameController* controller = GameController::Get())
        controller->GoToMainMenu();
}

void PauseWindow::QuitApplication() {
    Application::Quit();
}

void PauseWindow::ShowSaveGamePanel(bool show) {
    Show(saveGamePanel, show);
}

// Shown in the four listed modes, and there just when the game's configuration data is present.
void PauseWindow::UpdateRespawnButton() {
    const GameMode mode = *MultiplayerController::gameType;
    const bool casual = mode == GameMode::ChickJump || mode == GameMode::Training ||
                        mode == GameMode::FreeMode || mode == GameMode::Sandbox;
    Show(respawnButton, casual && GameController::gameConfigData() != nullptr);
}

void PauseWindow::OnRespawn() {
    const GameController* controller = GameController::Get();
    CharacterMotor* ours = controller != nullptr ? controller->OurPlayer.Get() : nullptr;
    NetworkView* view = ours != nullptr ? ours->networkView() : nullptr;
    // Without a character or its network view there is nothing to send through, and a view owned
    // by someone else must not be killed from this window.
    if (view == nullptr || !view->IsMine())
        return;
    // The window closes after the checks have passed, so a refused respawn leaves it open.
    OnResume();
    // Our own character dies by its own hand and goes through the usual
    // death and respawn.
    view->RPC("DamageRPC", RpcTarget::All, kRespawnDamage, ours->GetViewId());
}

// ------------------------------------------------------------------ replay

void PauseWindow::RefreshReplayButtons() {
    const IReplayControls* replay = ReplayControls::Current();
    const bool recording = replay != nullptr && replay->IsRecording();
    const bool playing = replay != nullptr && !recording && replay->IsPlaying();
    const bool idle = replay != nullptr && !recording && !playing;
    Show(startRecordButton, idle);
    Show(stopRecordButton, recording);
    Show(startPlaybackButton, idle);
    Show(stopPlaybackButton, playing);
    Show(switchCamButton, playing);
}

void PauseWindow::OnStartRecordClick() {
    if (IReplayControls* replay = ReplayControls::Current()) {
        replay->StartRecording();
        // Read back from the recorder instead of assumed, so the buttons stay right if the start
        // did not take effect.
        RefreshReplayButtons();
    }
}

void PauseWindow::OnStopRecordClick() {
    if (IReplayControls* replay = ReplayControls::Current()) {
        replay->StopRecording();
        RefreshReplayButtons();
    }
}

void PauseWindow::OnStartPlaybackClick() {
    if (IReplayControls* replay = ReplayControls::Current()) {
        replay->StartPlayback();
        RefreshReplayButtons();
    }
}

void PauseWindow::OnStopPlaybackClick() {
    if (IReplayControls* replay = ReplayControls::Current()) {
        replay->StopPlayback();
        RefreshReplayButtons();
    }
}

// No refresh follows, because no button's visibility depends on which camera is in use.
void PauseWindow::OnSwitchCameraClick() {
    if (IReplayControls* replay = ReplayControls::Current())
        replay->ToggleDummyCamera();
}

// ------------------------------------------------------------------ settings

void PauseWindow::OnSensitivityChanged(float value) {
    // A NaN or infinite value is dropped before it can reach the input controller or the label.
    if (!std::isfinite(value))
        return;
    if (GameInputController* input = GameInputController::Get())
        input->SetSensitivity(value);
    SetSensitivityLabel(value);
}

void PauseWindow::OnMusicToggled(bool on) {
    Keep(kMusicEnabled, on);
    ApplyMusicEnabled();
}

void PauseWindow::OnMusicVolumeChanged(float value) {
    // Stops a NaN or infinite volume from being saved, where it would come back at the next Start.
    if (!std::isfinite(value))
        return;
    PlayerPrefs::SetFloat(kMusicVolume, value);
    PlayerPrefs::Save();
    // Reads the volume from the preferences, so it has to follow the write above.
    ApplyMusicVolume();
    SetVolumeLabel(value);
}

void PauseWindow::OnCameraShakeToggled(bool on) {
    Keep(kCameraShake, on);
    ApplyCameraShake();
}

void PauseWindow::OnFollowRecoilToggled(bool on) {
    Keep(kFollowRecoil, on);
    ApplyFollowRecoil();
}

void PauseWindow::OnLineVisibilityToggled(bool on) {
    Keep(kLineVisibility, on);
    ApplyLineVisibility();
}

void PauseWindow::OnShadowsToggled(bool on) {
    // Writes 2 or 0, never 1: a player on hard shadows who switches off and on again ends with all
    // shadows.
    PlayerPrefs::SetInt(kShadows, on ? 2 : 0);
    PlayerPrefs::Save();
    ApplyShadows();
}

void PauseWindow::OnVpnModeToggled(bool on) {
    Keep(kVpnMode, on);
    ApplyVpnMode();
}

void PauseWindow::SetSensitivityLabel(float value) {
    if (Text* label = sensitivityValueText.Get())
        label->SetText(Format::ToString(value, "0.00"));
}

// Halves go to the even side: 0.125 gives 12.5 and reads "12%", while 0.375 gives 37.5 and reads
// "38%".
std::string PauseWindow::VolumeText(float volume) {
    const float percent = volume * 100.0f;
    // nearbyint rounds halves to the even neighbour in the default mode.
    return std::to_string(static_cast<long long>(std::nearbyint(percent))) + "%";
}

void PauseWindow::SetVolumeLabel(float value) {
    if (Text* label = volumeValueText.Get())
        label->SetText(VolumeText(value));
}

// Uses mute rather than volume, so the level chosen with the slider is still there when music is
// switched back on.
void PauseWindow::ApplyMusicEnabled() {
    if (AudioSource* music = Music())
        music->SetMute(PlayerPrefs::GetInt(kMusicEnabled, 1) == 0);
}

void PauseWindow::ApplyMusicVolume() {
    if (AudioSource* music = Music())
        music->SetVolume(PlayerPrefs::GetFloat(kMusicVolume, 1.0f));
}

void PauseWindow::ApplyCameraShake() {
    if (CameraShakeVrask* shake = CameraShakeVrask::Get())
        shake->isEnabled = IsOn(kCameraShake, 1);
}

void PauseWindow::ApplyFollowRecoil() {
    if (GameWindow* window = GameWindow::Get())
        window->FollowRecoilEnabled = IsOn(kFollowRecoil, 0);
}

void PauseWindow::ApplyLineVisibility() {
    *InventoryConnectionLine::IsEnabledGlobal = IsOn(kLineVisibility, 1);
}

void PauseWindow::ApplyShadows() {
    // A value the graphics settings wrote (1: hard only) is applied as it is.
    const int mode = PlayerPrefs::GetInt(kShadows, 2);
    // The range check comes before the cast, so a stored value such as 5 leaves the current shadow
    // quality as it is.
    if (mode >= 0 && mode <= 2)
        QualitySettings::SetShadows(static_cast<ShadowQuality>(mode));
}

// Turning the mode on halves both rates from 20 to 10 and lengthens the background keep-alive from
// 38 to 60. Turning it off sets the normal values again, so the method can be run repeatedly in
// either state.
void PauseWindow::ApplyVpnMode() {
    const bool on = IsOn(kVpnMode, 0);
    const int rate = on ? kVpnRate : kNormalRate;
    RoomClient& rooms = world().Service<RoomClient>();
    rooms.SetSendRate(rate);
    rooms.SetSerializationRate(rate);
    rooms.KeepAliveInBackground = on ? kVpnKeepAlive : kNormalKeepAlive;
}

}  // namespace sk
