/*
 * Checks which track plays in a match, and when it restarts, mutes or carries on.
 * ModeMusicController picks a clip by mode and plays it on an AudioSource; the tests read that
 * source's clip, mute flag and play time. The play time tells a track left running from one
 * started anew.
 */
#include <gtest/gtest.h>

#include "content/hud/overlay/tests/OverlayBed.h"
#include "platform/engine/PlayerPrefs.h"

namespace sk::testing {
namespace {

TEST(MusicTest, EachModePlaysItsTrackAndTheOthersTheDefault) {
    OverlayBed bed(1);
    ASSERT_TRUE(bed.StartMatch(GameMode::PvP, MapID::Dust2));
    ModeMusicController& music = bed.music(0);
    // Must come before the table below, which expects the default track for this mode because its
    // own clip is now empty.
    music.ZombieKill_Music = AudioClip();  // a mode whose track the scene left unset
    const std::pair<GameMode, AudioClip> cases[] = {
        {GameMode::PvP, music.PvP_Music},
        {GameMode::TeamFight, music.TeamFight_Music},
        {GameMode::Sandbox, music.Sandbox_Music},
        {GameMode::Training, music.DefaultMusic},
        {GameMode::CaptureFlag, music.DefaultMusic},
        {GameMode::ZombieKill, music.DefaultMusic},
    };
    for (const auto& [mode, clip] : cases) {
        SCOPED_TRACE(static_cast<int>(mode));
        // Without this, an unset clip could match another unset one and the case would prove
        // nothing.
        ASSERT_TRUE(clip);
        EXPECT_EQ(music.ClipFor(mode), clip);
    }
}

TEST(MusicTest, TheMatchPlaysItsModesTrackAndTheNextMatchSwitches) {
    OverlayBed bed(1);
    ASSERT_TRUE(bed.StartMatch(GameMode::PvP, MapID::Dust2));
    bed.Step(2);
    // This reference is used again after the scene change, which works only because the source is
    // kept across scenes.
    AudioSource& source = *bed.music(0).audioSource;
    EXPECT_EQ(source.clip(), bed.music(0).PvP_Music);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(source.loop());

    bed.On(0, [&] { bed.controller(0)->GoToMainMenu(); });
    // The first match must be gone before a second room is hosted.
    ASSERT_TRUE(bed.StepUntil([&] { return bed.controller(0) == nullptr; }));
    ASSERT_TRUE(bed.Host(0, "second", GameMode::TeamFight, MapID::Dust2));
    bed.Step(2);
    // The same player, kept across the scenes.
    EXPECT_EQ(&*bed.music(0).audioSource, &source);
    EXPECT_EQ(source.clip(), bed.music(0).TeamFight_Music);
    EXPECT_TRUE(source.isPlaying());
}

TEST(MusicTest, ZeroMutesTheTrackWhichTheSwitchMakesAudibleWhereItIs) {
    OverlayBed bed(1);
    // Set before the match starts, so that the music begins under this setting.
    bed.On(0, [] { PlayerPrefs::SetInt(ModeMusicController::kMusicEnabledKey, 0); });
    ASSERT_TRUE(bed.StartMatch(GameMode::TeamFight, MapID::Dust2));
    bed.Step(10);
    AudioSource& source = *bed.music(0).audioSource;
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(source.mute());
    const float at = source.time();
    // A muted track still runs on, which lets the switch make it audible in the middle.
    EXPECT_GT(at, 0.0f);
    bed.On(0, [&] { bed.window(0).OnPause(); });
    bed.Step();
    bed.On(0, [&] { bed.pause(0).musicToggle->SetIsOn(true); });
    EXPECT_FALSE(source.mute());
    EXPECT_GE(source.time(), at) << "not restarted";
    // The fallback of -1 keeps a missing key from passing as a saved 1.
    bed.On(0, [] { EXPECT_EQ(PlayerPrefs::GetInt(ModeMusicController::kMusicEnabledKey, -1), 1); });
}

TEST(MusicTest, PlayIfDifferentKeepsTheRunningTrackAndModeMusicRestartsIt) {
    OverlayBed bed(1);
    ASSERT_TRUE(bed.StartMatch(GameMode::PvP, MapID::Dust2));
    // Ten frames move the play time above 0; otherwise a restart could not be told from carrying
    // on.
    bed.Step(10);
    ModeMusicController& music = bed.music(0);
    AudioSource& source = *music.audioSource;
    const float at = source.time();
    ASSERT_GT(at, 0.0f);
    bed.On(0, [&] { music.PlayIfDifferent(music.PvP_Music); });
    EXPECT_GE(source.time(), at);
    bed.On(0, [&] { music.PlayModeMusic(); });
    EXPECT_LT(source.time(), at) << "from the start";
    // The team chooser's track, then back to the mode's when a team is joined.
    bed.On(0, [&] { music.PlayIfDifferent(music.TeamSelection_Music); });
    EXPECT_EQ(source.clip(), music.TeamSelection_Music);
    // An absent key means music on.
    bed.On(0, [&] {
        PlayerPrefs::DeleteKey(ModeMusicController::kMusicEnabledKey);
        // The key is read again here, so deleting it takes effect with this call.
        music.PlayModeMusic();
    });
    EXPECT_FALSE(source.mute());
}

}  // namespace
}  // namespace sk::testing
