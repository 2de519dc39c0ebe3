#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/WorldStatic.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace sk {

// The in-match pause window: the player's in-match settings, each kept in
// its preference key at once and applied at once, the replay buttons, the
// respawn button of the casual modes, resume, main menu and quit. The match
// goes on while it is open. Every widget may be missing.
//
// Music: "MusicEnabled" 0 mutes, anything else (or no key) plays. Shadows:
// the graphics settings' "Shadows" key (0 none, 1 hard only, 2 all): the
// toggle shows on for any value but 0 and writes 2 or 0.
class PauseWindow : public MonoBehaviour {
public:
    static constexpr const char* kSensitivity = "Sensitivity";
    static constexpr const char* kMusicEnabled = "MusicEnabled";
    static constexpr const char* kMusicVolume = "MusicVolume";
    static constexpr const char* kCameraShake = "CameraShakeEnabled";
    static constexpr const char* kFollowRecoil = "FollowRecoilEnabled";
    static constexpr const char* kLineVisibility = "LineVisibilityEnabled";
    static constexpr const char* kShadows = "Shadows";
    static constexpr const char* kVpnMode = "VPNModeEnabled";
    static constexpr int kVpnRate = 10;
    static constexpr int kNormalRate = 20;
    static constexpr float kVpnKeepAlive = 60.0f;
    static constexpr float kNormalKeepAlive = 38.0f;
    static constexpr float kRespawnDamage = 9999.0f;

    static WorldStatic<Handle<PauseWindow>> instance;
    static PauseWindow* Get() { return (*instance).Get(); }

    Handle<GameObject> saveGamePanel;
    Handle<Slider> sensitivitySlider;
    Handle<Text> sensitivityValueText;
    Handle<Toggle> musicToggle;
    Handle<Slider> volumeSlider;
    Handle<Text> volumeValueText;
    Handle<GameObject> respawnButton;
    Handle<Toggle> shakeToggle;
    Handle<Toggle> lineVisibilityToggle;
    Handle<Toggle> followRecoilToggle;
    Handle<Toggle> vpnModeToggle;
    Handle<Toggle> shadowToggle;
    Handle<GameObject> startRecordButton;
    Handle<GameObject> stopRecordButton;
    Handle<GameObject> startPlaybackButton;
    Handle<GameObject> stopPlaybackButton;
    Handle<GameObject> switchCamButton;

    static void DeclareMessages(MessageTable& t);
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    void Open();
    void OnResume();
    void OnLoadMenu();
    void QuitApplication();
    void ShowSaveGamePanel(bool show);
    void OnRespawn();
    void RefreshReplayButtons();
    void UpdateRespawnButton();

    void OnSensitivityChanged(float value);
    void OnMusicToggled(bool on);
    void OnMusicVolumeChanged(float value);
    void OnCameraShakeToggled(bool on);
    void OnFollowRecoilToggled(bool on);
    void OnLineVisibilityToggled(bool on);
    void OnShadowsToggled(bool on);
    void OnVpnModeToggled(bool on);
    void OnStartRecordClick();
    void OnStopRecordClick();
    void OnStartPlaybackClick();
    void OnStopPlaybackClick();
    void OnSwitchCameraClick();

    void SetSensitivityLabel(float value);
    void ApplyMusicEnabled();
    void SetVolumeLabel(float value);
    void ApplyMusicVolume();
    void ApplyCameraShake();
    void ApplyFollowRecoil();
    void ApplyLineVisibility();
    void ApplyShadows();
    void ApplyVpnMode();

    // The volume label's text: v x 100 rounded half to even, then "%".
    static std::string VolumeText(float volume);

private:
    bool started_ = false;
};

}  // namespace sk
