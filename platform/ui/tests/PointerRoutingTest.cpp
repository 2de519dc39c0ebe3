/*
 * Sends pointer events at screen points into a small scene and checks which object reacts.
 * ButtonScene builds one button and hooks a counter to its click, press and release events, so a
 * test reads the counters to see what got through. The fixture derives from that scene, while the
 * table test builds another one for each row. Events enter either straight through the event
 * system, as a down followed by an up, or through the input state, where a Step has to follow a
 * change before its effect is checked.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/tests/UiFixture.h"

namespace sk::uitest {
namespace {

// The button covers x 100..300 and y 100..200 on screen. The listeners capture this, so the scene
// has to stay at one address for as long as the button can fire.
struct ButtonScene : UiScene {
    ButtonScene() {
        buttonRect = &Panel("Button", Vector2(100, 100), Vector2(200, 100));
        button = &buttonRect->gameObject().AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
        button->onPress.AddListener([this] { ++presses; });
        button->onRelease.AddListener([this] { ++releases; });
    }

    RectTransform* buttonRect = nullptr;
    Button* button = nullptr;
    int clicks = 0;
    int presses = 0;
    int releases = 0;
};

class PointerRoutingTest : public ::testing::Test, public ButtonScene {};

// A row of the routing table. The setup runs on the row's own scene after the button exists, so it
// can change the button or place things above, below or around it.
struct RouteCase {
    const char* name;
    std::function<void(ButtonScene&)> setup;
    Vector2 down;
    Vector2 up;
    int clicks;
    int presses;
};

TEST_F(PointerRoutingTest, ClickReachesOnlyTheTopmostInteractableTarget) {
    // (150, 150) lies on the button and also on the cover below; (500, 500) lies on neither.
    const Vector2 in(150, 150);
    const Vector2 out(500, 500);
    using T = ButtonScene;
    // The cover spans 120..220 on both axes and is created after the button, which makes it the
    // later sibling and so the upper one. The point (290, 110) is on the button but clear of the
    // cover.
    auto cover = [](T& t) -> RectTransform& {
        return t.Panel("Cover", Vector2(120, 120), Vector2(100, 100));
    };
    // The last two numbers are the expected clicks and presses. A press without a click is a valid
    // result: the pointer went down on the button and came up somewhere else.
    const RouteCase cases[] = {
        {"plain click", [](T&) {}, in, in, 1, 1},
        {"released elsewhere", [](T&) {}, in, out, 0, 1},
        {"pressed elsewhere", [](T&) {}, out, in, 0, 0},
        {"moved within the button", [](T&) {}, in, Vector2(280, 190), 1, 1},
        {"not interactable", [](T& t) { t.button->SetInteractable(false); }, in, in, 0, 0},
        {"inactive object", [](T& t) { t.button->gameObject().SetActive(false); }, in, in, 0, 0},
        {"disabled button", [](T& t) { t.button->SetEnabled(false); }, in, in, 0, 0},
        {"covered by a later sibling", [&](T& t) { cover(t); }, in, in, 0, 0},
        {"covered but outside the cover", [&](T& t) { cover(t); }, Vector2(290, 110),
         Vector2(290, 110), 1, 1},
        {"covered by a raw image",
         [](T& t) {
             // The raw image has no click handler, yet it still takes the hit and keeps it from
             // the button.
             t.Widget("Picture", Vector2(120, 120), Vector2(100, 100))
                 .gameObject()
                 .AddComponent<RawImage>();
         },
         in, in, 0, 0},
        {"earlier sibling is below", [&](T& t) { cover(t).SetAsFirstSibling(); }, in, in, 1, 1},
        {"cover not a raycast target",
         [&](T& t) { cover(t).gameObject().GetComponent<Image>()->SetRaycastTarget(false); }, in,
         in, 1, 1},
        {"cover lets rays through",
         [&](T& t) { cover(t).gameObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(false); },
         in, in, 1, 1},
        {"cover under a group that ignores its parents still blocks",
         [&](T& t) {
             // The root group stops blocking for what lies under it. The cover's own group opts
             // out of that inheritance, so the cover goes on taking the hit.
             auto& group = t.root().gameObject().AddComponent<CanvasGroup>();
             group.SetBlocksRaycasts(false);
             cover(t).gameObject().AddComponent<CanvasGroup>().SetIgnoreParentGroups(true);
         },
         in, in, 0, 0},
        {"parent group not interactable",
         [](T& t) { t.root().gameObject().AddComponent<CanvasGroup>().SetInteractable(false); }, in,
         in, 0, 0},
        {"disabled group has no effect",
         [](T& t) {
             // The group stays attached but disabled, so its interactable flag must not count and
             // the button clicks as usual.
             auto& g = t.root().gameObject().AddComponent<CanvasGroup>();
             g.SetInteractable(false);
             g.SetEnabled(false);
         },
         in, in, 1, 1},
        {"higher canvas on top",
         [](T& t) {
             // The blocker fills the 800 x 600 screen, so sorting order alone decides who is hit:
             // 5 places this canvas above the button's.
             Canvas& top = Canvas::Create("Top");
             top.SetSortingOrder(5);
             Canvas::ForceUpdateCanvases();
             t.Panel("Blocker", Vector2(0, 0), Vector2(800, 600), &top.transform());
         },
         in, in, 0, 0},
        {"lower canvas below",
         [](T& t) {
             // This panel is just as large and also newer than the button, yet order -5 puts it
             // underneath. Sorting order outweighs creation order.
             Canvas& below = Canvas::Create("Below");
             below.SetSortingOrder(-5);
             Canvas::ForceUpdateCanvases();
             t.Panel("Backdrop", Vector2(0, 0), Vector2(800, 600), &below.transform());
         },
         in, in, 1, 1},
        {"clipped by a mask",
         [](T& t) {
             // The clip ends at x 120, which leaves only the strip x 100..120 of the button to
             // hit. The press at x 150 falls outside it.
             RectTransform& clip = t.Widget("Clip", Vector2(0, 0), Vector2(120, 600));
             clip.gameObject().AddComponent<RectMask2D>();
             t.buttonRect->SetParent(&clip, true);
         },
         in, in, 0, 0},
        {"inside a mask",
         [](T& t) {
             // Here the clip reaches x 200, so the same press at x 150 is within the visible part.
             RectTransform& clip = t.Widget("Clip", Vector2(0, 0), Vector2(200, 600));
             clip.gameObject().AddComponent<RectMask2D>();
             t.buttonRect->SetParent(&clip, true);
         },
         in, in, 1, 1},
    };
    for (const auto& c : cases) {
        // A fresh scene for each row keeps groups, covers and counters from leaking into the next
        // one.
        ButtonScene t;
        c.setup(t);
        t.events().PointerDown(c.down);
        t.events().PointerUp(c.up);
        EXPECT_EQ(t.clicks, c.clicks) << c.name;
        EXPECT_EQ(t.presses, c.presses) << c.name;
        // Every press is released, wherever the pointer goes up.
        EXPECT_EQ(t.releases, c.presses) << c.name;
    }
}

TEST_F(PointerRoutingTest, MouseAndTouchInputClickLikeTheWindow) {
    InputState& input = world().input();
    input.SetMousePosition(Vector2(150, 150));
    // Button state alone sends nothing to the listeners; the Step after it turns the change into
    // events. Down and up get a Step each so that the press can be checked before the click
    // exists.
    input.SetMouseButton(0, true);
    Step();
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(clicks, 0);
    input.SetMouseButton(0, false);
    Step();
    EXPECT_EQ(clicks, 1);

    // With the mouse marked absent, the clicks that follow can only come from the touches.
    input.SetMousePresent(false);
    input.SetTouchSupported(true);
    input.TouchBegan(3, Vector2(200, 120));
    Step();
    // The finger moves by (10, 10) and is still on the button, so the touch counts as a click.
    input.TouchMoved(3, Vector2(210, 130));
    Step();
    input.TouchEnded(3, Vector2(210, 130));
    Step();
    EXPECT_EQ(clicks, 2);
    // A touch that slides off the button clicks nothing.
    input.TouchBegan(4, Vector2(200, 120));
    Step();
    input.TouchMoved(4, Vector2(600, 500));
    Step();
    input.TouchEnded(4, Vector2(600, 500));
    Step();
    EXPECT_EQ(clicks, 2);
    // The mouse and both touches each release the button, including the touch that slid off,
    // though only two of the three clicked.
    EXPECT_EQ(releases, 3);
}

TEST_F(PointerRoutingTest, ListenersCanBeRemovedOneByOneOrAll) {
    int other = 0;
    // The returned id is the handle for removal. It works once: the second RemoveListener with it
    // finds nothing and returns false.
    const auto id = button->onClick.AddListener([&] { ++other; });
    events().Click(Vector2(150, 150));
    EXPECT_EQ(other, 1);
    EXPECT_TRUE(button->onClick.RemoveListener(id));
    EXPECT_FALSE(button->onClick.RemoveListener(id));
    events().Click(Vector2(150, 150));
    EXPECT_EQ(other, 1);
    EXPECT_EQ(clicks, 2);
    // This drops the fixture's own click counter as well, which is why clicks stays at 2 after the
    // third click.
    button->onClick.RemoveAllListeners();
    events().Click(Vector2(150, 150));
    EXPECT_EQ(clicks, 2);
}

TEST_F(PointerRoutingTest, TintFollowsPressAndInteractivity) {
    const ColorBlock colors = button->colors();
    EXPECT_EQ(button->currentTint(), colors.normalColor);
    events().PointerDown(Vector2(150, 150));
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(button->currentTint(), colors.pressedColor);
    events().PointerUp(Vector2(600, 500));
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(button->currentTint(), colors.normalColor);
    // The group sits on the root, above the button, and no event or Step follows, so the tint has
    // to reflect the parent's state as soon as it is read.
    root().gameObject().AddComponent<CanvasGroup>().SetInteractable(false);
    EXPECT_EQ(button->currentTint(), colors.disabledColor);
}

TEST_F(PointerRoutingTest, ClickOnADestroyedButtonsObjectDoesNothing) {
    events().PointerDown(Vector2(150, 150));
    // The object goes away between down and up, so the release must cope with a pressed target
    // that no longer exists. The counters live in the fixture and can still be read; button and
    // buttonRect must not be used from here on.
    Object::DestroyImmediate(&button->gameObject());
    events().PointerUp(Vector2(150, 150));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(events().Raycast(Vector2(150, 150)), nullptr);
}

// A parent that handles clicks receives those of children without a handler.
struct ClickCounter : MonoBehaviour, IPointerClickHandler {
    int clicks = 0;
    void OnPointerClick(PointerEventData&) override { ++clicks; }
};

TEST_F(PointerRoutingTest, EventsBubbleToTheNearestHandler) {
    RectTransform& parent = Widget("Parent", Vector2(400, 100), Vector2(300, 300));
    auto& counter = parent.gameObject().AddComponent<ClickCounter>();
    // The child covers x 410..460 and y 110..160 on screen, so the click at (420, 120) lands on it
    // and not directly on the parent.
    Panel("Child", Vector2(10, 10), Vector2(50, 50), &parent);
    events().Click(Vector2(420, 120));
    EXPECT_EQ(counter.clicks, 1);
    // Raycast names the object that was hit, not the one that handles the click: here the child is
    // hit and the parent counts.
    EXPECT_EQ(events().Raycast(Vector2(420, 120))->name(), "Child");
}

}  // namespace
}  // namespace sk::uitest
