/*
 * Checks what happens to a held pointer when the widget under it goes inactive before the finger
 * lifts. A pad records the pointer events it receives, and the tests press it, hide it, step a
 * frame and count the releases. The rule they share is one release for each press: it comes at the
 * next frame or at the lift, whichever is first, and a later lift adds none. The event system
 * still counts the finger as down until it really lifts. The last test takes the same path through
 * touch input and a real button.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/tests/UiFixture.h"

namespace sk::uitest {
namespace {

// A hold control that notes every pointer event it hears.
struct HoldPad : MonoBehaviour,
                 IPointerDownHandler,
                 IPointerUpHandler,
                 IPointerClickHandler,
                 IBeginDragHandler,
                 IDragHandler,
                 IEndDragHandler {
    // Whole copies of the events are kept, so a test can look at the positions and ids of a
    // release after the pointer has moved on.
    std::vector<PointerEventData> ups;
    int downs = 0;
    int clicks = 0;
    int beginDrags = 0;
    int drags = 0;
    int endDrags = 0;
    // Runs inside the press handler, which lets a test change the pad while the press is still
    // being delivered.
    std::function<void()> onDown;

    void OnPointerDown(PointerEventData&) override {
        ++downs;
        if (onDown) {
            onDown();
        }
    }
    void OnPointerUp(PointerEventData& event) override { ups.push_back(event); }
    void OnPointerClick(PointerEventData&) override { ++clicks; }
    void OnBeginDrag(PointerEventData&) override { ++beginDrags; }
    void OnDrag(PointerEventData&) override { ++drags; }
    void OnEndDrag(PointerEventData&) override { ++endDrags; }
};

class HeldPointerReleaseTest : public UiTest {
protected:
    // A group holding a pad at (100, 100) to (200, 200).
    void SetUp() override {
        // The pad sits under a group so that it can go inactive through its parent while its own
        // active flag stays set.
        group = &Widget("Group", Vector2(0, 0), Vector2(400, 400));
        pad = &Panel("Pad", Vector2(100, 100), Vector2(100, 100), group)
                   .gameObject()
                   .AddComponent<HoldPad>();
    }

    RectTransform* group = nullptr;
    HoldPad* pad = nullptr;
};

// One way for the pad to go inactive, with the step that undoes it. Each show must fully reverse
// its hide, since the next case uses the same pad.
struct GoneCase {
    const char* name;
    std::function<void(HoldPad&, RectTransform& group)> hide;
    std::function<void(HoldPad&, RectTransform& group)> show;
};

TEST_F(HeldPointerReleaseTest, AWidgetThatGoesInactiveWhileHeldIsReleasedOnceWithThePointer) {
    const GoneCase cases[] = {
        {"object deactivated", [](HoldPad& p, RectTransform&) { p.gameObject().SetActive(false); },
         [](HoldPad& p, RectTransform&) { p.gameObject().SetActive(true); }},
        {"component disabled", [](HoldPad& p, RectTransform&) { p.SetEnabled(false); },
         [](HoldPad& p, RectTransform&) { p.SetEnabled(true); }},
        {"parent deactivated", [](HoldPad&, RectTransform& g) { g.gameObject().SetActive(false); },
         [](HoldPad&, RectTransform& g) { g.gameObject().SetActive(true); }},
    };
    // The two points differ so that the release can be checked for both: its position is where the
    // pointer last was, its pressPosition where it went down.
    const Vector2 press(150, 150);
    const Vector2 held(160, 155);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The pad outlives the case, so its counts start again here and the totals below hold for
        // each case.
        pad->ups.clear();
        pad->clicks = 0;
        // Noticed at the next frame.
        events().PointerDown(press, 3);
        events().PointerMove(held, 3);
        c.hide(*pad, *group);
        Step();
        ASSERT_EQ(pad->ups.size(), 1u);
        EXPECT_EQ(pad->ups[0].pointerId, 3);
        EXPECT_EQ(pad->ups[0].position, held);
        EXPECT_EQ(pad->ups[0].pressPosition, press);
        EXPECT_EQ(pad->ups[0].pointerPress.Get(), &pad->gameObject());
        EXPECT_FALSE(pad->ups[0].eligibleForClick);
        EXPECT_TRUE(events().IsPointerDown(3)) << "the finger itself is still down";
        // Back in view before the lift, it was let go of: the lift sends it
        // nothing more and clicks nothing.
        c.show(*pad, *group);
        // This frame runs with the pad active and the finger still down, so it would show a second
        // press or release if coming back into view caused one.
        Step();
        events().PointerUp(held, 3);
        EXPECT_EQ(pad->ups.size(), 1u);
        EXPECT_EQ(pad->clicks, 0);
        EXPECT_FALSE(events().IsPointerDown(3));

        // A lift that comes before any frame notices it: released there, once.
        events().PointerDown(press, 3);
        c.hide(*pad, *group);
        // No frame has run since the hide, so the lift itself has to deliver the release. The
        // frame after it must not add another, which is why the count is read again below.
        events().PointerUp(held, 3);
        EXPECT_EQ(pad->ups.size(), 2u);
        c.show(*pad, *group);
        Step();
        EXPECT_EQ(pad->ups.size(), 2u);
        EXPECT_EQ(pad->clicks, 0);

        // A fresh press works as before.
        events().Click(press, 3);
        // Three releases in this case: one noticed by a frame, one at an early lift and one from
        // this ordinary click, the only one of them to count as a click.
        EXPECT_EQ(pad->ups.size(), 3u);
        EXPECT_EQ(pad->clicks, 1);
    }
}

TEST_F(HeldPointerReleaseTest, AWidgetStillActiveIsReleasedOnlyAtTheLift) {
    events().PointerDown(Vector2(150, 150), 2);
    Step(3);
    events().PointerMove(Vector2(155, 150), 2);
    Step();
    // Hidden and shown again between two frames: nothing was seen inactive.
    pad->gameObject().SetActive(false);
    pad->gameObject().SetActive(true);
    Step();
    EXPECT_TRUE(pad->ups.empty());
    events().PointerUp(Vector2(155, 150), 2);
    // The pointer moved just 5 units since the press, and the lift still counts as a click.
    EXPECT_EQ(pad->ups.size(), 1u);
    EXPECT_EQ(pad->clicks, 1);
}

TEST_F(HeldPointerReleaseTest, OnlyTheFingerOnTheHiddenWidgetIsReleased) {
    HoldPad& other =
        Panel("Other", Vector2(300, 100), Vector2(100, 100)).gameObject().AddComponent<HoldPad>();
    events().PointerDown(Vector2(150, 150), 1);
    events().PointerDown(Vector2(350, 150), 2);
    pad->gameObject().SetActive(false);
    Step();
    ASSERT_EQ(pad->ups.size(), 1u);
    EXPECT_EQ(pad->ups[0].pointerId, 1);
    EXPECT_TRUE(other.ups.empty());
    // Letting go of the widget does not lift the finger: pointer 1 stays down until its own
    // PointerUp below.
    EXPECT_TRUE(events().IsPointerDown(1));
    EXPECT_TRUE(events().IsPointerDown(2));
    events().PointerUp(Vector2(350, 150), 2);
    ASSERT_EQ(other.ups.size(), 1u);
    EXPECT_EQ(other.ups[0].pointerId, 2);
    EXPECT_EQ(other.clicks, 1);
    events().PointerUp(Vector2(150, 150), 1);
    EXPECT_EQ(pad->ups.size(), 1u);
}

TEST_F(HeldPointerReleaseTest, ADragUnderWayEndsAndMovesDragNothingMore) {
    events().PointerDown(Vector2(150, 150), 4);
    // A move of 40 units is enough to start a drag, and the same move also delivers the first drag
    // event.
    events().PointerMove(Vector2(190, 150), 4);
    ASSERT_EQ(pad->beginDrags, 1);
    ASSERT_EQ(pad->drags, 1);
    pad->SetEnabled(false);
    Step();
    EXPECT_EQ(pad->ups.size(), 1u);
    EXPECT_EQ(pad->endDrags, 1);
    pad->SetEnabled(true);
    // The pad is enabled again and the finger is still down and moving, but the drag ended with
    // the release, so the counts stay at one.
    events().PointerMove(Vector2(120, 150), 4);
    events().PointerUp(Vector2(120, 150), 4);
    EXPECT_EQ(pad->drags, 1);
    EXPECT_EQ(pad->endDrags, 1);
    EXPECT_EQ(pad->ups.size(), 1u);
}

TEST_F(HeldPointerReleaseTest, AWidgetThatHidesItselfOnThePressIsStillReleased) {
    // The pad is already inactive when the press call returns, so the event system has to remember
    // what it pressed even though the handler hid it.
    pad->onDown = [this] { pad->gameObject().SetActive(false); };
    events().PointerDown(Vector2(150, 150), 5);
    EXPECT_EQ(pad->downs, 1);
    Step();
    EXPECT_EQ(pad->ups.size(), 1u);
    events().PointerUp(Vector2(150, 150), 5);
    EXPECT_EQ(pad->ups.size(), 1u);
}

TEST_F(HeldPointerReleaseTest, AHeldButtonHiddenByTheGameLetsGoOfItsHold) {
    // Through the world's touches, as a phone plays.
    RectTransform& fireRect = Panel("Fire", Vector2(500, 100), Vector2(100, 100));
    Button& fire = fireRect.gameObject().AddComponent<Button>();
    int presses = 0;
    int releases = 0;
    fire.onPress.AddListener([&] { ++presses; });
    fire.onRelease.AddListener([&] { ++releases; });
    InputState& input = world().input();
    // With the mouse absent, the touch is the only pointer in play, so the single press counted
    // below comes from it.
    input.SetMousePresent(false);
    input.SetTouchSupported(true);
    input.TouchBegan(7, Vector2(550, 150));
    Step();
    ASSERT_EQ(presses, 1);
    Step(2);
    fire.gameObject().SetActive(false);
    Step();
    EXPECT_EQ(releases, 1);
    EXPECT_FALSE(fire.isPressed());
    fire.gameObject().SetActive(true);
    // The button is visible again under the finger at the lift, yet it was already released while
    // hidden, so neither count moves.
    input.TouchEnded(7, Vector2(550, 150));
    Step();
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(presses, 1);
}

}  // namespace
}  // namespace sk::uitest
