/*
 * Drives a vertical list with taps, drags, the wheel and inertia, and checks both how far the
 * content moved and which rows were clicked. The fixture builds the view, its mask, the content
 * and the rows, and each row's button appends its index to a shared list. A gesture is thus judged
 * twice: a tap must add an index and a drag must add none.
 */
#include "platform/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "platform/ui/tests/UiFixture.h"

namespace sk::uitest {
namespace {

// A 200 x 200 view at the lower left of the screen over a 600 high list of six
// 100 high buttons, top row first.
class ScrollRectTest : public UiTest {
protected:
    ScrollRectTest() {
        view = &Panel("Scroll View", Vector2(0, 0), Vector2(200, 200));
        view->gameObject().AddComponent<RectMask2D>();
        scroll = &view->gameObject().AddComponent<ScrollRect>();
        scroll->horizontal = false;
        // Without inertia the content stays exactly where a drag leaves it, so positions can be
        // compared right after the release. The inertia test switches it back on.
        scroll->inertia = false;
        scroll->movementType = ScrollMovementType::Clamped;
        content = &RectTransform::Create("Content", view);
        // Anchors and pivot at the top edge make the anchored y the distance scrolled: 0 shows the
        // first row, and 600 - 200 = 400 is the end of the list.
        content->SetAnchors(Vector2(0, 1), Vector2(1, 1));
        content->SetPivot(Vector2(0.5f, 1));
        content->SetSizeDelta(Vector2(0, 600));
        content->SetAnchoredPosition(Vector2(0, 0));
        // The group sizes the rows, which set no size of their own. Six of them share the 600
        // units, 100 each.
        auto& list = content->gameObject().AddComponent<VerticalLayoutGroup>();
        list.childControlWidth = true;
        list.childControlHeight = true;
        scroll->SetContent(content);
        for (int i = 0; i < 6; ++i) {
            RectTransform& row = RectTransform::Create("Row" + std::to_string(i), content);
            row.gameObject().AddComponent<Image>();
            auto& b = row.gameObject().AddComponent<Button>();
            // The index is captured by value, so each row reports its own number after the loop
            // has ended.
            b.onClick.AddListener([this, i] { clicked.push_back(i); });
        }
        // The rows need this layout pass before the first tap; until then they have not been
        // placed.
        Canvas::ForceUpdateCanvases();
    }

    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<int> clicked;
};

TEST_F(ScrollRectTest, TapClicksTheRowUnderTheFinger) {
    // Unscrolled, row 0 covers y 100..200 and row 1 y 0..100.
    events().Click(Vector2(100, 150));
    events().Click(Vector2(100, 50));
    EXPECT_EQ(clicked, (std::vector<int>{0, 1}));
    // The normalized position is 1 at the top and 0 at the bottom.
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
}

TEST_F(ScrollRectTest, DraggingScrollsWithoutClickingAndStopsAtTheEnds) {
    events().PointerDown(Vector2(100, 150));
    events().PointerMove(Vector2(100, 200));
    events().PointerMove(Vector2(100, 250));
    events().PointerUp(Vector2(100, 250));
    EXPECT_TRUE(clicked.empty());
    EXPECT_NEAR(content->anchoredPosition().y, 100.0f, 1e-3f);
    // 100 of the 400 units are scrolled, and 1 - 100 / 400 = 0.75.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.75f, 1e-4f);
    // Row 1 is now under the top half of the view.
    events().Click(Vector2(100, 150));
    EXPECT_EQ(clicked, std::vector<int>{1});
    // Row 0 is scrolled out of the view: the mask lets the tap through to nothing.
    events().Click(Vector2(100, 250));
    EXPECT_EQ(clicked, std::vector<int>{1});

    // Dragging far past either end stops at it.
    events().PointerDown(Vector2(100, 100));
    events().PointerMove(Vector2(100, 2000));
    events().PointerUp(Vector2(100, 2000));
    EXPECT_NEAR(content->anchoredPosition().y, 400.0f, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
    events().PointerDown(Vector2(100, 100));
    events().PointerMove(Vector2(100, -2000));
    events().PointerUp(Vector2(100, -2000));
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 1e-3f);
}

TEST_F(ScrollRectTest, NormalizedPositionAndWheel) {
    std::vector<Vector2> heard;
    scroll->onValueChanged.AddListener([&](Vector2 v) { heard.push_back(v); });
    // Halfway through the 400 unit range is an offset of 200, and the setter tells the listeners
    // once.
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->anchoredPosition().y, 200.0f, 1e-3f);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NEAR(heard[0].y, 0.5f, 1e-4f);
    // Wheel up shows what is above.
    events().Scroll(Vector2(100, 100), Vector2(0, 30));
    // The wheel delta of 30 is taken off the offset: 200 - 30 = 170.
    EXPECT_NEAR(content->anchoredPosition().y, 170.0f, 1e-3f);
    // Horizontal moves are refused on a vertical list.
    content->SetAnchoredPosition(Vector2(0, 170));
    events().PointerDown(Vector2(100, 100));
    events().PointerMove(Vector2(150, 100));
    events().PointerUp(Vector2(150, 100));
    EXPECT_NEAR(content->anchoredPosition().x, 0.0f, 1e-3f);
}

TEST_F(ScrollRectTest, InertiaCarriesOnAfterReleaseAndSlowsDown) {
    scroll->inertia = true;
    // Inertia depends on time between moves, so this drag goes through the input state with a Step
    // for each position instead of direct events.
    world().input().SetMousePosition(Vector2(100, 50));
    world().input().SetMouseButton(0, true);
    Step();
    for (int i = 1; i <= 5; ++i) {
        world().input().SetMousePosition(Vector2(100, 50 + 10.0f * static_cast<float>(i)));
        Step();
    }
    world().input().SetMouseButton(0, false);
    Step();
    // Kept as the baseline: any further movement after this comes from inertia, since the button
    // is up.
    const float released = content->anchoredPosition().y;
    EXPECT_GT(scroll->velocity().y, 0.0f);
    Step(10);
    const float later = content->anchoredPosition().y;
    EXPECT_GT(later, released);
    // Long enough for the list to come to rest. The speed has to reach zero, not merely become
    // small, and the content must not run past its end at 400.
    Step(600);
    EXPECT_FLOAT_EQ(scroll->velocity().y, 0.0f);
    EXPECT_LE(content->anchoredPosition().y, 400.0f + 1e-3f);
    EXPECT_TRUE(clicked.empty());
}

}  // namespace
}  // namespace sk::uitest
