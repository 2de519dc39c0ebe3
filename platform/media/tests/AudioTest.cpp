/*
 * Drives audio sources through a simulated world in fixed 0.125 s frames and checks their clock,
 * play log, audible volume and clean-up. The fixture builds a source inside harness_.Run; a test
 * then calls it directly and moves time on with StepFrames. Sources made in one test share that
 * world, its log and the listener's volume and pause, so a listener setting stays in force for the
 * rest of the test.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/media/AudioListener.h"
#include "platform/media/AudioSource.h"

namespace sk {
namespace {

class AudioTest : public ::testing::Test {
protected:
    // 0.125 is a power of two, so frame times add up without rounding: 8 frames are exactly 1 s,
    // which the end-of-clip cases rely on.
    AudioTest() : harness_(1, 0.125f) {}

    AudioSource& MakeSource(const AudioClip& clip, bool playOnAwake = false) {
        AudioSource* s = nullptr;
        harness_.Run(0, [&] {
            GameObject& go = GameObject::Create("speaker");
            go.SetActive(false);  // set up before it wakes
            s = &go.AddComponent<AudioSource>();
            s->SetClip(clip);
            s->SetPlayOnAwake(playOnAwake);
            // Activation is what starts a play-on-awake source, so the clip and the flag must be
            // in place before this call.
            go.SetActive(true);
        });
        return *s;
    }

    testing::WorldHarness harness_;
};

TEST_F(AudioTest, AClipOfKnownLengthStopsByItselfUnlessItLoops) {
    struct Case {
        const char* label;
        float length;
        bool loop;
        float pitch;
        int frames;  // of 0.125 s
        bool playing;
        float time;
    };
    // The expected time is frames * 0.125 * pitch. Ten looping frames give 1.25 s, which wraps to
    // 0.25; four frames at pitch 2 reach 1.0, the end, where the source stops and its time reads 0
    // again.
    const Case cases[] = {
        {"half way", 1.0f, false, 1.0f, 4, true, 0.5f},
        {"just before the end", 1.0f, false, 1.0f, 7, true, 0.875f},
        {"at the end", 1.0f, false, 1.0f, 8, false, 0.0f},
        {"looping wraps", 1.0f, true, 1.0f, 10, true, 0.25f},
        {"double pitch ends early", 1.0f, false, 2.0f, 4, false, 0.0f},
        {"half pitch lasts longer", 1.0f, false, 0.5f, 12, true, 0.75f},
        {"unknown length plays on", 0.0f, false, 1.0f, 100, true, 12.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Sources from earlier cases stay in the world, which does no harm because a case reads
        // its own source.
        AudioSource& s = MakeSource(AudioClip("step", c.length));
        s.SetLoop(c.loop);
        s.SetPitch(c.pitch);
        s.Play();
        harness_.StepFrames(c.frames);
        EXPECT_EQ(s.isPlaying(), c.playing);
        EXPECT_NEAR(s.time(), c.time, 1e-4f);
    }
}

TEST_F(AudioTest, OneShotsAreRecordedLayeredAndEndedByStop) {
    AudioSource& s = MakeSource(AudioClip("engine", 0.0f));
    s.SetVolume(0.8f);
    EXPECT_FALSE(s.isPlaying());
    s.PlayOneShot(AudioClip("shot", 0.5f), 0.5f);
    s.PlayOneShot(AudioClip("shell"), 1.0f);  // unknown length: recorded, not held
    EXPECT_TRUE(s.isPlaying()) << "a one-shot of known length sounds";
    ASSERT_EQ(s.playLog().size(), 2u);
    EXPECT_EQ(s.playLog()[0].clip, "shot");
    EXPECT_TRUE(s.playLog()[0].oneShot);
    // The log holds the effective volume: the source's 0.8 times the one-shot's 0.5.
    EXPECT_FLOAT_EQ(s.playLog()[0].volume, 0.4f);
    // Four frames are 0.5 s, the whole length of "shot". The main clip was not started, so nothing
    // else keeps the source playing.
    harness_.StepFrames(4);
    EXPECT_FALSE(s.isPlaying());

    // Over a looping main clip; Stop ends both.
    s.SetLoop(true);
    s.Play();
    s.PlayOneShot(AudioClip("shot", 0.5f));
    // Counts come from the log, so the shot that has already ended still counts.
    EXPECT_EQ(s.CountPlays("shot"), 2);
    EXPECT_EQ(s.CountPlays("engine"), 1);
    s.Stop();
    EXPECT_FALSE(s.isPlaying());

    s.PlayOneShot(AudioClip());
    EXPECT_TRUE(
        harness_.world().log().Contains("PlayOneShot was called with no clip", LogLevel::Warning));
    // The log keeps the newest starts only.
    for (int i = 0; i < 100; ++i)
        s.PlayOneShot(AudioClip("beep", 0.1f));
    // The cap must not exceed the number of starts logged in this test, so the loop has to grow if
    // the cap does.
    EXPECT_EQ(s.playLog().size(), AudioSource::kMaxPlayLog);
}

TEST_F(AudioTest, EnablingPlaysOnAwakeAndDisablingStops) {
    AudioSource& s = MakeSource(AudioClip("music", 10.0f), true);
    EXPECT_TRUE(s.isPlaying());
    harness_.StepFrames(2);
    s.gameObject().SetActive(false);
    EXPECT_FALSE(s.isPlaying());
    // A source on an inactive object refuses to play and logs a warning.
    s.Play();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(
        harness_.world().log().Contains("cannot play a disabled audio source", LogLevel::Warning));
    s.gameObject().SetActive(true);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.time(), 0.0f) << "starts over";

    // Audio runs on real time: a zero time scale does not hold it, the listener's pause does.
    harness_.Run(0, [] { Time::SetTimeScale(0.0f); });
    harness_.StepFrames(2);
    EXPECT_FLOAT_EQ(s.time(), 0.25f);
    harness_.Run(0, [] { AudioListener::SetPause(true); });
    harness_.StepFrames(2);
    EXPECT_FLOAT_EQ(s.time(), 0.25f);
    // The source goes on from the held 0.25 s. The two paused frames are not caught up, or the
    // time would read 0.75.
    s.SetIgnoreListenerPause(true);
    harness_.StepFrames(2);
    EXPECT_FLOAT_EQ(s.time(), 0.5f);
}

TEST_F(AudioTest, AudibleVolumeFollowsMuteListenerAndDistance) {
    AudioSource& s = MakeSource(AudioClip("hum", 1.0f));
    s.SetVolume(1.0f);
    s.SetSpatialBlend(1.0f);
    // Linear rolloff is full up to the minimum distance and silent from the maximum on. At 7 it
    // gives (12 - 7) / (12 - 2) = 0.5.
    s.SetRolloffMode(AudioRolloffMode::Linear);
    s.SetMinDistance(2.0f);
    s.SetMaxDistance(12.0f);
    struct Case {
        float distance;
        float expected;
    };
    for (const Case& c :
         {Case{1.0f, 1.0f}, Case{7.0f, 0.5f}, Case{12.0f, 0.0f}, Case{30.0f, 0.0f}}) {
        SCOPED_TRACE(c.distance);
        EXPECT_NEAR(s.AudibleVolume(Vector3(c.distance, 0, 0)), c.expected, 1e-5f);
    }
    s.SetSpatialBlend(0.0f);
    EXPECT_FLOAT_EQ(s.AudibleVolume(Vector3(30, 0, 0)), 1.0f) << "a flat sound ignores distance";
    harness_.Run(0, [] { AudioListener::SetVolume(0.5f); });
    EXPECT_FLOAT_EQ(s.AudibleVolume(Vector3::zero), 0.5f);
    s.SetMute(true);
    EXPECT_FLOAT_EQ(s.AudibleVolume(Vector3::zero), 0.0f);
    // The setter clamps to 1. The source is still muted here, so muting leaves the stored volume
    // alone.
    s.SetVolume(3.0f);
    EXPECT_FLOAT_EQ(s.volume(), 1.0f);
}

TEST_F(AudioTest, PlayClipAtPointCleansUpAfterTheClip) {
    harness_.Run(0,
                 [] { AudioSource::PlayClipAtPoint(AudioClip("boom", 0.5f), Vector3(1, 2, 3)); });
    GameObject* temp = nullptr;
    // The name must match the one PlayClipAtPoint gives its temporary object.
    harness_.Run(0, [&] { temp = GameObject::Find("One shot audio"); });
    ASSERT_NE(temp, nullptr);
    EXPECT_TRUE(temp->GetComponent<AudioSource>()->isPlaying());
    // The clip ends after four frames; two more leave room for the object to be removed.
    harness_.StepFrames(6);
    // The object is looked up again because the old pointer may no longer be valid.
    harness_.Run(0, [&] { temp = GameObject::Find("One shot audio"); });
    EXPECT_EQ(temp, nullptr);
}

}  // namespace
}  // namespace sk
