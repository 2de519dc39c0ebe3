/*
 * Drives tweens in a world that is stepped a fixed number of frames, then reads back values,
 * callback counts and the runner's count of active tweens. Every test starts from a scene with one
 * panel whose rect, image and canvas group serve as tween targets. The frame counts stand for time
 * at 60 frames per second, so they have to be reworked whenever a duration or delay changes.
 * Callbacks capture locals by reference, which works because all stepping happens before the test
 * returns.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine/WorldClock.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/TweenRunner.h"
#include "platform/ui/Tweens.h"
#include "platform/ui/tests/UiFixture.h"

namespace sk::uitest {
namespace {

struct TweenScene : UiScene {
    TweenScene() {
        // With its anchors and pivot at the lower left, the panel starts at anchored position
        // (100, 100), and the start values in the cases below depend on that.
        rect = &Panel("Target", Vector2(100, 100), Vector2(50, 50));
        image = rect->gameObject().GetComponent<Image>();
        group = &rect->gameObject().AddComponent<CanvasGroup>();
    }
    TweenRunner& runner() { return world().Service<TweenRunner>(); }

    RectTransform* rect = nullptr;
    Image* image = nullptr;
    CanvasGroup* group = nullptr;
};

class TweenTest : public ::testing::Test, public TweenScene {};

// The functions take the scene as an argument because each case runs on a scene of its own, not on
// the fixture's.
struct KindCase {
    const char* name;
    std::function<Tween(TweenScene&)> make;
    std::function<float(TweenScene&)> read;  // one component of the tweened value
    float start;
    float end;
};

TEST_F(TweenTest, EveryKindReachesItsEndAndCompletesOnce) {
    using T = TweenScene;
    // The local move starts at 100 - 400 = -300 because local positions count from the root's
    // centre on a screen 800 wide. Each reader picks a component that really changes, such as y
    // from 100 to 300 for the move.
    const KindCase cases[] = {
        {"scale", [](T& t) { return Tweens::Scale(*t.rect, 1.4f, 0.5f); },
         [](T& t) { return t.rect->localScale().y; }, 1.0f, 1.4f},
        {"move", [](T& t) { return Tweens::Move(*t.rect, Vector3(125, 300, 0), 0.5f); },
         [](T& t) { return t.rect->position().y; }, 100.0f, 300.0f},
        {"local move", [](T& t) { return Tweens::LocalMove(*t.rect, Vector3(0, 0, 0), 0.5f); },
         [](T& t) { return t.rect->localPosition().x; }, 100.0f - 400.0f, 0.0f},
        {"anchored", [](T& t) { return Tweens::AnchorPos(*t.rect, Vector2(100, 40), 0.5f); },
         [](T& t) { return t.rect->anchoredPosition().y; }, 100.0f, 40.0f},
        {"image alpha", [](T& t) { return Tweens::Fade(*t.image, 0.1f, 0.5f); },
         [](T& t) { return t.image->color().a; }, 1.0f, 0.1f},
        {"group alpha", [](T& t) { return Tweens::Fade(*t.group, 0.0f, 0.5f); },
         [](T& t) { return t.group->alpha(); }, 1.0f, 0.0f},
        {"colour", [](T& t) { return Tweens::ColorTo(*t.image, Color(0, 0.5f, 1, 1), 0.5f); },
         [](T& t) { return t.image->color().r; }, 1.0f, 0.0f},
    };
    for (const auto& c : cases) {
        // A new scene per case gives untouched start values and a runner that counts this case's
        // tween alone.
        TweenScene t;
        int completions = 0;
        // Linear easing makes the value at half time the plain mean of start and end, which the
        // check below relies on.
        Tween tw = c.make(t).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
        EXPECT_NEAR(c.read(t), c.start, 1e-3f) << c.name;
        t.harness_.StepFrames(15);  // a quarter second at 60 frames per second
        // The tolerance grows with the range. The move covers 200 units, so 2 units of error pass,
        // while being one frame out would be 200 / 30, about 6.7 units, and fail.
        EXPECT_NEAR(c.read(t), (c.start + c.end) / 2, 1e-2f * std::abs(c.end - c.start) + 1e-4f)
            << c.name;
        EXPECT_TRUE(tw.IsActive()) << c.name;
        // 35 frames in all, past the 30 that half a second needs.
        t.harness_.StepFrames(20);
        EXPECT_FLOAT_EQ(c.read(t), c.end) << c.name;
        // Extra frames after the end would show up a second completion.
        t.harness_.StepFrames(5);
        EXPECT_EQ(completions, 1) << c.name;
        EXPECT_FALSE(tw.IsActive()) << c.name;
        EXPECT_TRUE(tw.IsComplete()) << c.name;
        EXPECT_EQ(t.runner().activeCount(), 0u) << c.name;
    }
}

TEST_F(TweenTest, DiesWithItsTargetWithoutCompleting) {
    bool completed = false;
    Tween tw = Tweens::Fade(*image, 0.0f, 1.0f).OnComplete([&] { completed = true; });
    // This one targets another component of the same object, so one destroyed object has to end
    // both tweens.
    Tween other = Tweens::Scale(rect->transform(), 2.0f, 1.0f);
    Step(10);
    Object::Destroy(&rect->gameObject());
    // Two seconds, twice the tweens' duration, so a surviving tween would have completed by now.
    Step(120);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_FALSE(other.IsActive());
    EXPECT_EQ(runner().activeCount(), 0u);
    // Calls on a dead tween are harmless.
    tw.Complete();
    tw.Kill();
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, KillByTargetObjectWithOrWithoutCompleting) {
    int completions = 0;
    int kills = 0;
    Tweens::Fade(*image, 0.0f, 1.0f).OnComplete([&] { ++completions; }).OnKill([&] { ++kills; });
    Tweens::Scale(*rect, 3.0f, 1.0f).OnComplete([&] { ++completions; });
    Image& otherImage =
        *Panel("Other", Vector2(0, 0), Vector2(10, 10)).gameObject().GetComponent<Image>();
    Tween unrelated = Tweens::Fade(otherImage, 0.5f, 1.0f);
    Step(5);
    // Killing by object takes the tweens of all its components.
    EXPECT_EQ(Tweens::Kill(rect->gameObject()), 2);
    EXPECT_EQ(completions, 0);
    // Only the fade was given an OnKill callback, so two killed tweens count as one kill here.
    EXPECT_EQ(kills, 1);
    EXPECT_TRUE(unrelated.IsActive());
    // With true the tween is completed as it is killed, so the alpha jumps to its end value of
    // 0.5.
    EXPECT_EQ(Tweens::Kill(otherImage, true), 1);
    EXPECT_FLOAT_EQ(otherImage.color().a, 0.5f);
    // The alpha stays where the kill left it; two more seconds of steps must not move it.
    const float alpha = image->color().a;
    Step(120);
    EXPECT_FLOAT_EQ(image->color().a, alpha);
}

TEST_F(TweenTest, DelayLoopsAndYoyo) {
    std::vector<float> values;
    int completions = 0;
    // In frames: the delay lasts 15, each loop 30, and the second loop runs backwards, so the
    // tween ends at 0 on about frame 75.
    Tweens::Value(*rect, 0.0f, 1.0f, 0.5f, [&](float v) { values.push_back(v); })
        .SetEase(Ease::Linear)
        .SetDelay(0.25f)
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete([&] { ++completions; });
    Step(14);  // inside the delay
    EXPECT_TRUE(values.empty());
    Step(1 + 30);  // delay over, then the first loop
    // An assertion that stops the test, since back() on an empty vector is undefined.
    ASSERT_FALSE(values.empty());
    EXPECT_NEAR(values.back(), 1.0f, 0.04f);
    // Frame 60, the middle of the second loop. A frame changes the value by 1/30, so the tolerance
    // of 0.04 forgives being one frame out.
    Step(15);  // half way back
    EXPECT_NEAR(values.back(), 0.5f, 0.04f);
    Step(20);
    EXPECT_FLOAT_EQ(values.back(), 0.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ScaledTweensStopWithTimeAndUnscaledOnesRunOn) {
    world().clock().SetTimeScale(0.0f);
    Tween scaled = Tweens::Fade(*image, 0.0f, 0.5f);
    // SetUpdate(true) makes this tween ignore the time scale, which is zero here.
    Tween unscaled = Tweens::Fade(*group, 0.0f, 0.5f).SetUpdate(true);
    Step(60);
    EXPECT_FLOAT_EQ(image->color().a, 1.0f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_TRUE(scaled.IsActive());
    EXPECT_FALSE(unscaled.IsActive());
}

TEST_F(TweenTest, CompletionMayStartTheNextTween) {
    // Flash: to opaque, then fade out, then hide; as a damage indicator does.
    image->SetColor(Color(1, 1, 1, 0));
    bool shown = false;
    // The first callback starts a second tween on the same image while the runner is still
    // finishing the first.
    Tweens::ColorTo(*image, Color::white, 0.3f).OnComplete([this, &shown] {
        shown = true;
        Tweens::Fade(*image, 0.0f, 0.3f).OnComplete([this] {
            rect->gameObject().SetActive(false);
        });
    });
    ASSERT_TRUE(harness_.StepUntil([&] { return shown; }));
    // The fade made in that frame starts moving on the next one.
    EXPECT_FLOAT_EQ(image->color().a, 1.0f);
    EXPECT_TRUE(rect->gameObject().activeSelf());
    // The fade needs 0.3 * 60 = 18 frames.
    Step(20);
    EXPECT_FLOAT_EQ(image->color().a, 0.0f);
    EXPECT_FALSE(rect->gameObject().activeSelf());
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndCallsBackOnce) {
    int completions = 0;
    Tween tw = Tweens::AnchorPos(*rect, Vector2(0, 0), 2.0f).OnComplete([&] { ++completions; });
    tw.Complete();
    tw.Complete();
    EXPECT_EQ(rect->anchoredPosition(), Vector2(0, 0));
    EXPECT_EQ(completions, 1);
    // Past the 120 frames of the full duration, so a leftover tween would have called back again.
    Step(200);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, RunsInItsTargetsWorldWhicheverWorldMadeIt) {
    World& other = harness_.AddWorld();
    {
        // Makes the other world current while the tween is created; the tween must still go to the
        // world of its target.
        World::Scope scope(other);
        Tweens::Fade(*image, 0.0f, 0.1f);
    }
    EXPECT_EQ(runner().activeCount(), 1u);
    EXPECT_EQ(other.FindService<TweenRunner>(), nullptr);
    Step(10);
    EXPECT_FLOAT_EQ(image->color().a, 0.0f);
}

}  // namespace
}  // namespace sk::uitest
