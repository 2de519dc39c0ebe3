/*
 * Checks the video player, line, trail and light components: playback against the clock, limits on
 * their settings, and points that age. Make adds a component to an inactive object and leaves it
 * so; tests that depend on frames activate the object after setting it up. The line and light
 * tests work on the inactive object, since their setters and getters need no frames.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/media/Light.h"
#include "platform/media/LineRenderer.h"
#include "platform/media/TrailRenderer.h"
#include "platform/media/VideoPlayer.h"

namespace sk {
namespace {

class PlayersTest : public ::testing::Test {
protected:
    // Quarter seconds are exact in binary, so video times can be compared exactly after several
    // frames.
    PlayersTest() : harness_(1, 0.25f) {}
    template <class T>
    T& Make(const char* name) {
        T* c = nullptr;
        harness_.Run(0, [&] {
            GameObject& go = GameObject::Create(name);
            go.SetActive(false);
            c = &go.AddComponent<T>();
        });
        return *c;
    }
    testing::WorldHarness harness_;
};

TEST_F(PlayersTest, VideoPlaysByTheClockAndLoopsOrStopsAtTheEnd) {
    VideoPlayer& tv = Make<VideoPlayer>("tv");
    tv.SetPlayOnAwake(false);
    tv.gameObject().SetActive(true);
    int ends = 0;
    // The handler refers to a local counter, which must outlive the player's last event.
    tv.loopPointReached += [&](VideoPlayer&) { ++ends; };
    tv.Play();
    EXPECT_FALSE(tv.isPlaying()) << "nothing to play";
    EXPECT_TRUE(harness_.world().log().Contains("nothing to play", LogLevel::Warning));

    tv.SetClip(VideoClip("news", 1.0));
    tv.Play();
    harness_.StepFrames(2);
    EXPECT_TRUE(tv.isPlaying());
    EXPECT_DOUBLE_EQ(tv.time(), 0.5);
    tv.Pause();
    harness_.StepFrames(2);
    EXPECT_DOUBLE_EQ(tv.time(), 0.5);
    EXPECT_TRUE(tv.isPaused());
    // Play after Pause goes on from 0.5, so two frames reach the end at 1.0. A restart would still
    // be playing at 0.5.
    tv.Play();
    harness_.StepFrames(2);
    EXPECT_FALSE(tv.isPlaying()) << "a one-shot clip stops at its end";
    // The event is raised at the end of a clip that does not loop as well.
    EXPECT_EQ(ends, 1);

    tv.SetLooping(true);
    tv.Play();
    // Five frames are 1.25 s: the clip wraps once at 1.0, which raises the second event, and
    // stands at 0.25.
    harness_.StepFrames(5);
    EXPECT_TRUE(tv.isPlaying());
    EXPECT_DOUBLE_EQ(tv.time(), 0.25);
    EXPECT_EQ(ends, 2);
    tv.SetClip(VideoClip("sport", 3.0));
    EXPECT_FALSE(tv.isPlaying()) << "a new clip stops the old one";
    tv.SetUrl("https://example.invalid/stream");
    tv.Play();
    harness_.StepFrames(40);
    EXPECT_TRUE(tv.isPlaying()) << "a url of unknown length plays on";
    // Unlike Pause, Stop goes back to the start.
    tv.Stop();
    EXPECT_DOUBLE_EQ(tv.time(), 0.0);
}

TEST_F(PlayersTest, LinePositionsAreBoundedAndBlendAlongTheLine) {
    LineRenderer& line = Make<LineRenderer>("line");
    EXPECT_EQ(line.positionCount(), 2);
    const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    line.SetPositions(points);
    // SetPositions also sets the count, here from the initial 2 to 3.
    EXPECT_EQ(line.positionCount(), 3);
    EXPECT_EQ(line.GetPosition(2), Vector3(1, 1, 0));
    line.SetPosition(7, Vector3(9, 9, 9));  // out of range: ignored
    // Reading out of range gives zero instead of failing.
    EXPECT_EQ(line.GetPosition(7), Vector3::zero);
    line.SetPositionCount(5);
    EXPECT_EQ(line.GetPosition(4), Vector3::zero);
    line.SetPositionCount(-3);
    EXPECT_EQ(line.positionCount(), 0);
    line.SetPositionCount(1 << 30);
    // A negative count becomes 0 and a huge one is capped, which keeps a bad value from asking for
    // memory for a billion points.
    EXPECT_EQ(line.positionCount(), LineRenderer::kMaxPositions);
    line.SetStartWidth(0.2f);
    line.SetEndWidth(0.0f);
    line.SetWidthMultiplier(2.0f);
    line.SetStartColor(Color::red);
    line.SetEndColor(Color::blue);
    // Halfway, the width is (0.2 + 0.0) / 2 = 0.1, doubled by the multiplier to 0.2.
    EXPECT_FLOAT_EQ(line.WidthAt(0.5f), 0.2f);
    EXPECT_EQ(line.ColorAt(0.5f), Color(0.5f, 0, 0.5f, 1));
}

TEST_F(PlayersTest, TrailSamplesMovementAndForgetsOldPoints) {
    TrailRenderer& trail = Make<TrailRenderer>("trail");
    trail.SetTime(0.5f);
    trail.SetMinVertexDistance(0.5f);
    trail.gameObject().SetActive(true);
    harness_.StepFrames(1);
    // The first active frame records the starting point, without any movement.
    EXPECT_EQ(trail.positionCount(), 1);
    trail.transform().SetPosition(Vector3(0.2f, 0, 0));
    harness_.StepFrames(1);
    EXPECT_EQ(trail.positionCount(), 1) << "moved less than minVertexDistance";
    // Each move is 0.5 or more from the last recorded point and adds one. After the loop the first
    // of the three is just 0.5 s old and still counts, as points go when they are older than that.
    for (int i = 1; i <= 3; ++i) {
        trail.transform().SetPosition(Vector3(static_cast<float>(i), 0, 0));
        harness_.StepFrames(1);
    }
    // Points older than 0.5 s are gone: the start ones have aged out.
    EXPECT_EQ(trail.positionCount(), 3);
    EXPECT_EQ(trail.GetPosition(2), Vector3(3, 0, 0));
    trail.SetEmitting(false);
    // Points go on ageing while emission is off; three frames are 0.75 s, past the 0.5 s limit.
    harness_.StepFrames(3);
    EXPECT_EQ(trail.positionCount(), 0);
    trail.SetEmitting(true);
    harness_.StepFrames(1);
    trail.Clear();
    EXPECT_EQ(trail.positionCount(), 0);

    // Autodestruct removes the object once the last point has aged out.
    const Handle<TrailRenderer> handle(trail);
    trail.SetAutodestruct(true);
    trail.SetEmitting(false);
    // Adds a point by hand even with emission off. It keeps the object alive at 0.25 s; by 1 s it
    // has aged out and the object goes with it.
    trail.AddPosition(Vector3::zero);
    harness_.StepFrames(1);
    EXPECT_TRUE(handle);
    harness_.StepFrames(3);
    EXPECT_FALSE(handle);
}

TEST_F(PlayersTest, LightSettingsStayInRange) {
    Light& lamp = Make<Light>("lamp");
    lamp.SetIntensity(-2.0f);
    EXPECT_FLOAT_EQ(lamp.intensity(), 0.0f);
    // The spot angle is held below a half turn, so 400 becomes 179.
    lamp.SetSpotAngle(400.0f);
    EXPECT_FLOAT_EQ(lamp.spotAngle(), 179.0f);
    lamp.SetShadowStrength(2.0f);
    EXPECT_FLOAT_EQ(lamp.shadowStrength(), 1.0f);
    lamp.SetColor(Color(0.2f, 0.4f, 0.6f, 1));
    // Disabling the light keeps its settings, so the colour is still there when it is enabled
    // again.
    lamp.SetEnabled(false);
    EXPECT_FALSE(lamp.enabled());
    EXPECT_EQ(lamp.color(), Color(0.2f, 0.4f, 0.6f, 1));
}

}  // namespace
}  // namespace sk
