/*
 * Keeps one looping track playing through a single audio source across scene loads. Awake claims
 * the shared instance, and only the claimed one goes on in Start to play and to follow later scene
 * loads. PlayModeMusic picks the track through ClipFor from the current game mode, PlayIfDifferent
 * takes one from its caller, and both end in Play, which applies the saved settings.
 */
#include "hud/music/ModeMusicController.h"

#include "match/rooms/MultiplayerController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SingleInstance.h"

namespace sk {

WorldStatic<Handle<ModeMusicController>> ModeMusicController::instance;

namespace {

// The menu scene plays its own track.
constexpr const char* kMainMenuScene = "MainMenu";

}  // namespace

void ModeMusicController::DeclareMessages(MessageTable& t) {
    // The strings are the names under which the methods are reached, so renaming a method must not
    // change them unless the senders change too.
    t.Add("PlayIfDifferent", &ModeMusicController::PlayIfDifferent);
    t.Add("PlayModeMusic", &ModeMusicController::PlayModeMusic);
}

void ModeMusicController::Awake() {
    if (!ClaimSingleInstance(instance, *this, InstanceLifetime::Persistent))
        return;
    if (!audioSource)
        audioSource = GetComponent<AudioSource>();
}

void ModeMusicController::Start() {
    // A copy that does not hold the instance neither plays nor subscribes, so two tracks never
    // start from here.
    if (Get() != this)
        return;
    // The scene already active is handled here directly; the subscription below is for the loads
    // that follow.
    if (SceneManager::GetActiveScene().name != kMainMenuScene)
        PlayModeMusic();
    sceneToken_ = SceneManager::sceneLoaded().Subscribe(
        [this](const std::string& scene) { OnSceneLoaded(scene); });
    subscribed_ = true;
}

void ModeMusicController::OnSceneLoaded(const std::string& scene) {
    // Loading the menu leaves the source untouched, so the menu's track has to be requested by
    // another caller.
    if (scene != kMainMenuScene)
        PlayModeMusic();
}

void ModeMusicController::OnDestroy() {
    // False for a copy that returned early from Start and so has no token to give back.
    if (subscribed_)
        SceneManager::sceneLoaded().Unsubscribe(sceneToken_);
    ReleaseSingleInstance(instance, *this);
}

void ModeMusicController::PlayIfDifferent(AudioClip clip) {
    const AudioSource* source = audioSource.Get();
    // The same clip is not restarted and plays on without a break. An empty clip fails the last
    // test and goes on to Play, which stops the source.
    if (source != nullptr && source->clip() == clip && clip)
        return;
    Play(clip);
}

const AudioClip& ModeMusicController::ClipFor(GameMode mode) const {
    const AudioClip* clip = nullptr;
    switch (mode) {
        case GameMode::PvP:
            clip = &PvP_Music;
            break;
        case GameMode::TeamFight:
            clip = &TeamFight_Music;
            break;
        case GameMode::ZombieSurvival:
            clip = &ZombieSurvival_Music;
            break;
        case GameMode::BattleRoyalePvP:
            clip = &BattleRoyalePvP_Music;
            break;
        case GameMode::BattleRoyaleTeams:
            clip = &BattleRoyaleTeams_Music;
            break;
        case GameMode::ChickJump:
            clip = &ChickJump_Music;
            break;
        case GameMode::ZombieKill:
            clip = &ZombieKill_Music;
            break;
        case GameMode::OnlyKnifes:
            clip = &OnlyKnifes_Music;
            break;
        case GameMode::Duels:
            clip = &Duels_Music;
            break;
        case GameMode::SniperFight:
            clip = &SniperFight_Music;
            break;
        case GameMode::FreeMode:
            clip = &FreeMode_Music;
            break;
        case GameMode::Sandbox:
            clip = &Sandbox_Music;
            break;
        case GameMode::PlantBomb:
            clip = &PlantBomb_Music;
            break;
        case GameMode::Classic:
            clip = &Classic_Music;
            break;
        // A mode not listed above leaves clip null and so gets DefaultMusic.
        default:
            break;
    }
    // A listed mode whose track was left empty falls back as well. The result refers to a member,
    // so it lives only as long as this controller.
    return clip != nullptr && *clip ? *clip : DefaultMusic;
}

void ModeMusicController::PlayModeMusic() {
    // Uses Play and not PlayIfDifferent, so the track starts again even when the mode has not
    // changed.
    Play(ClipFor(*MultiplayerController::gameType));
}

void ModeMusicController::Play(const AudioClip& clip) {
    AudioSource* source = audioSource.Get();
    if (source == nullptr)
        return;
    if (!clip) {
        source->Stop();
        return;
    }
    source->SetClip(clip);
    source->SetLoop(true);
    // Mute and volume are set before Play, so a muted player hears nothing of the new track.
    ApplySavedSettings();
    source->Stop();
    source->Play();
}

void ModeMusicController::ApplySavedSettings() {
    AudioSource* source = audioSource.Get();
    if (source == nullptr)
        return;
    // A missing key reads as 1, so music is on until a 0 is saved; a missing volume reads as 1.0.
    source->SetMute(PlayerPrefs::GetInt(kMusicEnabledKey, 1) == 0);
    source->SetVolume(PlayerPrefs::GetFloat(kMusicVolumeKey, 1.0f));
}

}  // namespace sk
