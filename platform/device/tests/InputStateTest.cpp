/*
 * Checks that InputState turns raw events into state that holds still for a frame. Tests feed
 * keys, mouse, touches and text through the setter calls, then call BeginFrame with the frame's
 * length in seconds, and only then read the results. Most behaviour spans several frames, so
 * tables list the events before each frame and the state expected after it. Each table case starts
 * with a new InputState, because held keys, axis values and fingers carry over between frames.
 */
#include "platform/device/InputState.h"

#include <gtest/gtest.h>

namespace sk {
namespace {

// One frame can take several events, so down and up may both be true, and either can be true
// whatever held says.
struct KeyFrame {
    std::vector<bool> events;  // SetKey calls before this frame
    bool down;
    bool held;
    bool up;
};

TEST(InputStateTest, KeyEdgesLastExactlyOneFrame) {
    struct Case {
        const char* name;
        std::vector<KeyFrame> frames;
    };
    // Edges come from the events, not from comparing held state between frames. A press and
    // release before one BeginFrame gives down and up with held false, and a release followed by a
    // press gives both edges with held true. A repeated press or a release without a press changes
    // nothing and gives no edge.
    const std::vector<Case> cases = {
        {"press, hold, release",
         {{{true}, true, true, false},
          {{}, false, true, false},
          {{true}, false, true, false},  // a repeated press while held is no new edge
          {{false}, false, false, true},
          {{}, false, false, false}}},
        {"tap inside one frame", {{{true, false}, true, false, true}, {{}, false, false, false}}},
        {"release then press again between frames",
         {{{true}, true, true, false}, {{false, true}, true, true, true}}},
        {"release without press", {{{false}, false, false, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InputState input;
        for (std::size_t f = 0; f < c.frames.size(); ++f) {
            SCOPED_TRACE("frame " + std::to_string(f));
            for (bool down : c.frames[f].events) {
                input.SetKey(KeyCode::Space, down);
            }
            input.BeginFrame(0.02f);
            EXPECT_EQ(input.GetKeyDown(KeyCode::Space), c.frames[f].down);
            EXPECT_EQ(input.GetKey(KeyCode::Space), c.frames[f].held);
            EXPECT_EQ(input.GetKeyUp(KeyCode::Space), c.frames[f].up);
            // Space is the only key fed in, so anyKeyDown must match its down edge, and Return
            // serves as a control that must stay up.
            EXPECT_EQ(input.anyKeyDown(), c.frames[f].down);
            EXPECT_FALSE(input.GetKey(KeyCode::Return));
        }
    }
}

TEST(InputStateTest, KeyStateChangesOnlyAtTheFrameStart) {
    InputState input;
    input.BeginFrame(0.02f);
    input.SetKey(KeyCode::W, true);
    EXPECT_FALSE(input.GetKey(KeyCode::W)) << "events wait for the next frame";
    // Axes follow the same rule as keys, so W does not move the vertical axis before the next
    // BeginFrame either.
    EXPECT_EQ(input.GetAxisRaw("Vertical"), 0.0f);
    input.BeginFrame(0.02f);
    EXPECT_TRUE(input.GetKey(KeyCode::W));
    EXPECT_TRUE(input.anyKey());
}

// The held list is the complete set of keys down in that frame, not an addition to the previous
// step. The smoothed value is what GetAxis returns, and raw is the plain direction -1, 0 or 1.
struct AxisStep {
    std::vector<KeyCode> held;
    float value;
    float raw;
};

TEST(InputStateTest, KeyAxesSmoothWithSensitivityGravityAndSnap) {
    struct Case {
        const char* name;
        const char* axis;
        std::vector<AxisStep> steps;  // each step is one frame of 0.1 s
    };
    using K = KeyCode;
    // The axis moves 3 units per second, so 0.3 in each 0.1 s frame, both towards a held key and
    // back to zero. It stops at the ends: 0.9 goes to 1.0 and 0.1 falls to 0. Reversing drops the
    // old value first, so 0.6 becomes -0.3 and not 0.3. Opposite keys give a raw value of 0, and
    // two keys for one side do not double the speed.
    const std::vector<Case> cases = {
        {"rise and fall",
         "Horizontal",
         {{{K::D}, 0.3f, 1},
          {{K::D}, 0.6f, 1},
          {{K::D}, 0.9f, 1},
          {{K::D}, 1.0f, 1},
          {{}, 0.7f, 0},
          {{}, 0.4f, 0},
          {{}, 0.1f, 0},
          {{}, 0.0f, 0}}},
        {"snap through zero on reversal",
         "Horizontal",
         {{{K::RightArrow}, 0.3f, 1}, {{K::RightArrow}, 0.6f, 1}, {{K::LeftArrow}, -0.3f, -1}}},
        {"opposite keys cancel and fall back",
         "Horizontal",
         {{{K::D}, 0.3f, 1}, {{K::A, K::D}, 0.0f, 0}}},
        {"two keys of one side count once", "Horizontal", {{{K::A, K::LeftArrow}, -0.3f, -1}}},
        {"vertical from W and S",
         "Vertical",
         {{{K::W}, 0.3f, 1}, {{K::UpArrow}, 0.6f, 1}, {{K::S}, -0.3f, -1}}},
        {"other axis untouched", "Vertical", {{{K::D}, 0.0f, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InputState input;
        std::vector<KeyCode> held;
        for (std::size_t s = 0; s < c.steps.size(); ++s) {
            SCOPED_TRACE("frame " + std::to_string(s));
            // The previous step's keys are released before the new ones are pressed. A key in both
            // steps therefore gets a release and a press before the same BeginFrame and ends held,
            // and the expected climb from 0.3 to 0.6 shows that this does not restart the axis.
            for (KeyCode k : held) {
                input.SetKey(k, false);
            }
            held = c.steps[s].held;
            for (KeyCode k : held) {
                input.SetKey(k, true);
            }
            input.BeginFrame(0.1f);
            // Repeated float steps gather rounding error, so the smoothed value needs a tolerance,
            // while the raw value is compared exactly.
            EXPECT_NEAR(input.GetAxis(c.axis), c.steps[s].value, 1e-5f);
            EXPECT_EQ(input.GetAxisRaw(c.axis), c.steps[s].raw);
        }
    }
}

TEST(InputStateTest, MouseDeltaButtonsAndScrollPerFrame) {
    InputState input;
    input.SetMousePosition({100, 50});
    input.BeginFrame(0.02f);
    EXPECT_EQ(input.mouseDelta().x, 0.0f) << "the first position is no movement";
    EXPECT_EQ(input.GetAxis("Mouse X"), 0.0f);

    // Movement is measured from the previous frame's position: 130 - 100 gives 30 and 40 - 50
    // gives -10. The mouse axes report a tenth of that, 3.0 and -1.0. The two scroll events before
    // the frame add up to 3.
    input.SetMousePosition({130, 40});
    input.SetMouseButton(0, true);
    input.AddMouseScroll({0, 1});
    input.AddMouseScroll({0, 2});
    input.BeginFrame(0.02f);
    EXPECT_EQ(input.mousePosition().x, 130.0f);
    EXPECT_EQ(input.mouseDelta().x, 30.0f);
    EXPECT_EQ(input.mouseDelta().y, -10.0f);
    EXPECT_NEAR(input.GetAxis("Mouse X"), 3.0f, 1e-5f);
    EXPECT_NEAR(input.GetAxisRaw("Mouse Y"), -1.0f, 1e-5f);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    // Mouse buttons are also readable as key codes, so button 0 and Mouse0 must agree.
    EXPECT_TRUE(input.GetKey(KeyCode::Mouse0));
    EXPECT_FALSE(input.GetMouseButton(1));
    EXPECT_EQ(input.mouseScrollDelta().y, 3.0f);

    input.SetMouseButton(0, false);
    // No new position or scroll arrived, so both deltas return to zero while the position itself
    // would stay.
    input.BeginFrame(0.02f);
    EXPECT_EQ(input.mouseDelta().x, 0.0f);
    EXPECT_EQ(input.GetAxis("Mouse X"), 0.0f);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_EQ(input.mouseScrollDelta().y, 0.0f);

    // Out of range buttons and unknown axes read as nothing.
    input.SetMouseButton(7, true);
    input.BeginFrame(0.02f);
    EXPECT_FALSE(input.GetMouseButton(7));
    EXPECT_FALSE(input.GetMouseButton(-1));
    // This also shows that the out-of-range button did not end up setting some other key or
    // button.
    EXPECT_FALSE(input.anyKey());
    EXPECT_EQ(input.GetAxis("Jump"), 0.0f);
    EXPECT_FALSE(InputState::IsKnownAxis("Jump"));
}

// For Canceled the position is not used, since TouchCanceled takes only the finger.
struct TouchEvent {
    enum Kind { Began, Moved, Ended, Canceled } kind;
    int finger;
    Vector2 position;
};

// One expected touch, compared with GetTouch at the same index, so the order of the list is
// checked too.
struct TouchExpect {
    int finger;
    TouchPhase phase;
    Vector2 position;
    Vector2 delta;
};

TEST(InputStateTest, TouchPhasesFollowFingersAcrossFrames) {
    using E = TouchEvent;
    using P = TouchPhase;
    // The events arrive before BeginFrame, and the touches are the complete list expected after
    // it. An empty touches list means that no finger may be reported.
    struct Frame {
        std::vector<TouchEvent> events;
        std::vector<TouchExpect> touches;
    };
    struct Case {
        const char* name;
        std::vector<Frame> frames;
    };
    // Moves inside a frame merge: 10,10 to 12,10 to 15,14 gives one Moved touch with delta 5,4. A
    // finger that lands and lifts before one BeginFrame shows Began first and Ended a frame later,
    // unlike a key tap, which shows both edges at once. Ended and Canceled touches stay for one
    // frame and then leave the list, so finger 2 moves from index 1 to index 0. A canceled finger
    // keeps its last position.
    const std::vector<Case> cases = {
        {"drag and lift",
         {{{{E::Began, 3, {10, 10}}}, {{3, P::Began, {10, 10}, {0, 0}}}},
          {{}, {{3, P::Stationary, {10, 10}, {0, 0}}}},
          {{{E::Moved, 3, {12, 10}}, {E::Moved, 3, {15, 14}}}, {{3, P::Moved, {15, 14}, {5, 4}}}},
          {{{E::Ended, 3, {16, 14}}}, {{3, P::Ended, {16, 14}, {1, 0}}}},
          {{}, {}}}},
        {"tap inside one frame",
         {{{{E::Began, 0, {5, 5}}, {E::Ended, 0, {5, 5}}}, {{0, P::Began, {5, 5}, {0, 0}}}},
          {{}, {{0, P::Ended, {5, 5}, {0, 0}}}},
          {{}, {}}}},
        {"two fingers keep their order, one canceled",
         {{{{E::Began, 1, {0, 0}}, {E::Began, 2, {50, 50}}},
           {{1, P::Began, {0, 0}, {0, 0}}, {2, P::Began, {50, 50}, {0, 0}}}},
          {{{E::Canceled, 1, {}}, {E::Moved, 2, {40, 50}}},
           {{1, P::Canceled, {0, 0}, {0, 0}}, {2, P::Moved, {40, 50}, {-10, 0}}}},
          {{}, {{2, P::Stationary, {40, 50}, {0, 0}}}}}},
        {"moves of unknown fingers are ignored",
         {{{{E::Moved, 9, {1, 1}}, {E::Ended, 9, {1, 1}}}, {}}}},
        {"the same finger lifts and lands again",
         {{{{E::Began, 4, {1, 1}}}, {{4, P::Began, {1, 1}, {0, 0}}}},
          {{{E::Ended, 4, {1, 1}}}, {{4, P::Ended, {1, 1}, {0, 0}}}},
          {{{E::Began, 4, {9, 9}}}, {{4, P::Began, {9, 9}, {0, 0}}}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InputState input;
        for (std::size_t f = 0; f < c.frames.size(); ++f) {
            SCOPED_TRACE("frame " + std::to_string(f));
            for (const auto& e : c.frames[f].events) {
                switch (e.kind) {
                    case E::Began:
                        input.TouchBegan(e.finger, e.position);
                        break;
                    case E::Moved:
                        input.TouchMoved(e.finger, e.position);
                        break;
                    case E::Ended:
                        input.TouchEnded(e.finger, e.position);
                        break;
                    case E::Canceled:
                        input.TouchCanceled(e.finger);
                        break;
                }
            }
            input.BeginFrame(0.02f);
            const auto& expected = c.frames[f].touches;
            // The count is asserted because the loop reads by index, and an index past the end
            // would give default touches and misleading failures.
            ASSERT_EQ(input.touchCount(), static_cast<int>(expected.size()));
            for (std::size_t i = 0; i < expected.size(); ++i) {
                Touch t = input.GetTouch(static_cast<int>(i));
                EXPECT_EQ(t.fingerId, expected[i].finger);
                EXPECT_EQ(t.phase, expected[i].phase);
                EXPECT_EQ(t.position.x, expected[i].position.x);
                EXPECT_EQ(t.position.y, expected[i].position.y);
                EXPECT_EQ(t.deltaPosition.x, expected[i].delta.x);
                EXPECT_EQ(t.deltaPosition.y, expected[i].delta.y);
            }
        }
    }
}

TEST(InputStateTest, ReleaseAllLiftsKeysButtonsAndFingers) {
    InputState input;
    input.SetKey(KeyCode::LeftShift, true);
    input.SetMouseButton(1, true);
    input.TouchBegan(0, {1, 1});
    input.BeginFrame(0.02f);
    // Keys and buttons end with a normal up edge in the next frame, but fingers end as Canceled,
    // so they can be told apart from a real lift.
    input.ReleaseAll();
    input.BeginFrame(0.02f);
    EXPECT_TRUE(input.GetKeyUp(KeyCode::LeftShift));
    EXPECT_TRUE(input.GetMouseButtonUp(1));
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
    // One more frame clears the up edges and removes the canceled touch.
    input.BeginFrame(0.02f);
    EXPECT_FALSE(input.anyKey());
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0) << "out of range reads as a default touch";
}

TEST(InputStateTest, TypedTextIsBoundedAndLastsOneFrame) {
    InputState input;
    input.AddInputText("ab");
    // This letter takes two bytes in UTF-8. Pieces added before the same frame are joined in call
    // order.
    input.AddInputText("в");
    input.BeginFrame(0.02f);
    EXPECT_EQ(input.inputString(), "abв");
    // Single-byte characters make the cut land exactly on the byte limit, so the ten extra bytes
    // are dropped and the size can be compared exactly.
    input.AddInputText(std::string(InputState::kMaxInputTextBytes + 10, 'x'));
    input.BeginFrame(0.02f);
    EXPECT_EQ(input.inputString().size(), InputState::kMaxInputTextBytes);
    // With no new text the string must be empty again, not repeat the last frame's.
    input.BeginFrame(0.02f);
    EXPECT_EQ(input.inputString(), "");
}

}  // namespace
}  // namespace sk
