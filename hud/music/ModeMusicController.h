#pragma once

#include <string>

#include "match/rooms/GameMode.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/WorldStatic.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"

namespace sk {

// The one music player of the game, kept across scenes: the menu's track in
// the main menu, the team-selection track while a team is chosen and the
// current mode's track in a match, each looping, under the music settings
// ("MusicEnabled": 0 mutes, absent or anything else plays; "MusicVolume").
class ModeMusicController : public MonoBehaviour {
public:
    static constexpr const char* kMusicEnabledKey = "MusicEnabled";
    static constexpr const char* kMusicVolumeKey = "MusicVolume";

    static WorldStatic<Handle<ModeMusicController>> instance;
    static ModeMusicController* Get() { return (*instance).Get(); }

    Handle<AudioSource> audioSource;
    AudioClip PvP_Music;
    AudioClip TeamFight_Music;
    AudioClip SniperFight_Music;
    AudioClip PlantBomb_Music;
    AudioClip Duels_Music;
    AudioClip BattleRoyalePvP_Music;
    AudioClip BattleRoyaleTeams_Music;
    AudioClip ZombieSurvival_Music;
    AudioClip ZombieKill_Music;
    AudioClip Sandbox_Music;
    AudioClip Classic_Music;
    AudioClip ChickJump_Music;
    AudioClip OnlyKnifes_Music;
    AudioClip FreeMode_Music;
    AudioClip TeamSelection_Music;
    AudioClip DefaultMusic;

    static void DeclareMessages(MessageTable& t);
    void Awake() override;
    // Outside the main menu: the mode's track, at start and after every
    // later scene load (the controller outlives the scenes).
    void Start() override;
    void OnDestroy() override;

    void PlayIfDifferent(AudioClip clip);
    void PlayModeMusic();
    void Play(const AudioClip& clip);
    void ApplySavedSettings();
    // The track of `mode`, DefaultMusic when it has none.
    const AudioClip& ClipFor(GameMode mode) const;

private:
    void OnSceneLoaded(const std::string& scene);
    int sceneToken_ = 0;
    bool subscribed_ = false;
};

}  // namespace sk
