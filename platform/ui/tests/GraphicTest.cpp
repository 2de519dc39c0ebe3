/*
 * Checks the state that visible widgets carry: the alpha they inherit from groups above them, what
 * survives a copy, and how out of range values are bounded. These tests build widgets in the
 * fixture's single world and read the results straight back. The last test makes its own harness
 * with two worlds instead, to show that pointer input given to one leaves the buttons of the other
 * alone.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/tests/UiFixture.h"

namespace sk::uitest {
namespace {

class GraphicTest : public UiTest {};

TEST_F(GraphicTest, CanvasGroupAlphaMultipliesUntilAGroupIgnoresItsParents) {
    RectTransform& outer = Widget("outer", Vector2(0, 0), Vector2(100, 100));
    RectTransform& inner = Widget("inner", Vector2(0, 0), Vector2(100, 100), &outer);
    Image& image =
        *Panel("image", Vector2(0, 0), Vector2(10, 10), &inner).gameObject().GetComponent<Image>();
    image.SetAlpha(0.8f);
    auto& outerGroup = outer.gameObject().AddComponent<CanvasGroup>();
    auto& innerGroup = inner.gameObject().AddComponent<CanvasGroup>();
    const struct {
        float outerAlpha, innerAlpha;
        bool ignoreParents, outerEnabled;
        float expected;
    } cases[] = {
        {1.0f, 1.0f, false, true, 0.8f},
        {0.5f, 0.5f, false, true, 0.2f},
        {0.5f, 0.5f, true, true, 0.4f},
        {0.0f, 1.0f, false, true, 0.0f},
        {0.0f, 1.0f, false, false, 0.8f},
        // Alpha is clamped to 0..1.
        {2.0f, -1.0f, false, true, 0.0f},
    };
    // The image's own 0.8 is multiplied by each group that counts: 0.8 * 0.5 * 0.5 = 0.2 with both
    // groups, 0.8 * 0.5 = 0.4 when the inner one ignores its parents, and 0.8 again when the outer
    // one is disabled although its alpha is 0. All four settings are written for each case, so
    // nothing carries over from the one before.
    for (const auto& c : cases) {
        outerGroup.SetAlpha(c.outerAlpha);
        innerGroup.SetAlpha(c.innerAlpha);
        innerGroup.SetIgnoreParentGroups(c.ignoreParents);
        outerGroup.SetEnabled(c.outerEnabled);
        EXPECT_NEAR(image.inheritedAlpha(), c.expected, 1e-5f)
            << c.outerAlpha << " " << c.innerAlpha << " " << c.ignoreParents;
    }
}

TEST_F(GraphicTest, CopiesKeepTheirRectanglesAndWiringButNotListeners) {
    RectTransform& rt = Panel("Template", Vector2(30, 40), Vector2(120, 60));
    Image& check = rt.gameObject().AddComponent<Image>();
    Toggle& toggle = rt.gameObject().AddComponent<Toggle>();
    toggle.SetGraphic(&check);
    int heard = 0;
    toggle.onValueChanged.AddListener([&](bool) { ++heard; });

    GameObject& copy = Object::Instantiate(rt.gameObject(), &root(), false);
    auto* copyRect = dynamic_cast<RectTransform*>(&copy.transform());
    ASSERT_NE(copyRect, nullptr);
    EXPECT_EQ(copyRect->sizeDelta(), Vector2(120, 60));
    EXPECT_EQ(copyRect->anchoredPosition(), Vector2(30, 40));
    Toggle* copyToggle = copy.GetComponent<Toggle>();
    ASSERT_NE(copyToggle, nullptr);
    // The check graphic of the copy is the copy's own.
    EXPECT_EQ(&copyToggle->graphic()->gameObject(), &copy);
    EXPECT_EQ(copyToggle->onValueChanged.listenerCount(), 0u);
    // Flipping the current value makes this a real change, so a listener carried over to the copy
    // would be heard.
    copyToggle->SetIsOn(!copyToggle->isOn());
    EXPECT_EQ(heard, 0);
}

TEST_F(GraphicTest, ImageFillIsClampedAndTextSizeBounded) {
    Image& image = *Panel("i", Vector2(0, 0), Vector2(10, 10)).gameObject().GetComponent<Image>();
    const float fills[][2] = {{0.3f, 0.3f}, {-1.0f, 0.0f}, {7.0f, 1.0f}, {NAN, 0.0f}};
    // NaN needs its own case because comparisons with it are false, so a plain pair of range
    // checks can let it through. Here it ends as 0.
    for (const auto& f : fills) {
        image.SetFillAmount(f[0]);
        EXPECT_FLOAT_EQ(image.fillAmount(), f[1]);
    }
    Text& text = Widget("t", Vector2(0, 0), Vector2(10, 10)).gameObject().AddComponent<Text>();
    text.SetFontSize(99999999);
    EXPECT_EQ(text.fontSize(), 1000);
    text.SetFontSize(-4);
    EXPECT_EQ(text.fontSize(), 0);
}

TEST(WorldIsolationTest, PointersOfOneWorldNeverReachAnother) {
    testing::WorldHarness h(2);
    int clicks[2] = {0, 0};
    for (std::size_t i = 0; i < 2; ++i) {
        h.Run(i, [&, i] {
            h.world(i).input().SetScreen(800, 600, 96.0f);
            Canvas& c = Canvas::Create();
            Canvas::ForceUpdateCanvases();
            // The button keeps its default rectangle, which covers the middle of the 800 by 600
            // screen, so (400, 300) hits it in both worlds.
            RectTransform& rt = RectTransform::Create("b", &c.transform());
            rt.gameObject().AddComponent<Image>();
            rt.gameObject().AddComponent<Button>().onClick.AddListener([&, i] { ++clicks[i]; });
        });
    }
    h.world(1).Service<EventSystem>().Click(Vector2(400, 300));
    EXPECT_EQ(clicks[0], 0);
    EXPECT_EQ(clicks[1], 1);
    // World 0 is driven through its input state rather than by a direct call. Press and release
    // get a frame each, so that the event system sees both edges of the click.
    h.world(0).input().SetMousePosition(Vector2(400, 300));
    h.world(0).input().SetMouseButton(0, true);
    h.StepFrames(1);
    h.world(0).input().SetMouseButton(0, false);
    h.StepFrames(1);
    EXPECT_EQ(clicks[0], 1);
    EXPECT_EQ(clicks[1], 1);
}

}  // namespace
}  // namespace sk::uitest
