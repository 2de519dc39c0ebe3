/*
 * Runs the small HUD controls inside a simulated world and checks what they leave on the scene
 * objects. Each test builds its scene through On, lets frames or seconds pass so that the engine's
 * hooks run, and then reads the result. Lists and handles have to be filled before the first step,
 * because Start reads them then.
 */
#include <gtest/gtest.h>

#include "hud/smallcontrols/AutoHideAfter.h"
#include "hud/smallcontrols/DraggableButtonOnPanel.h"
#include "hud/smallcontrols/UITransparencyToggle.h"
#include "platform/engine/Engine.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace sk {
namespace {

class SmallControlsTest : public ::testing::Test {
protected:
    SmallControlsTest() : h(1, 0.05f) {}
    // Runs scene code inside the harness's world 0, where the tests create objects and call
    // components.
    template <class F>
    void On(F&& f) {
        h.Run(0, std::forward<F>(f));
    }
    testing::WorldHarness h;
};

TEST_F(SmallControlsTest, AutoHideHidesHalfASecondAfterTheLastShowing) {
    Handle<GameObject> object;
    On([&] {
        GameObject& o = GameObject::Create("Hint");
        o.AddComponent<AutoHideAfter>();
        object = &o;
    });
    h.StepSeconds(0.3f);
    // Hiding and showing at 0.3 s replaces the Hide due at 0.5 s with one due at 0.8 s. The checks
    // fall on both sides of that: at 0.65 s the object must still be active, at 0.9 s it must not.
    On([&] {
        object->SetActive(false);
        object->SetActive(true);
    });
    h.StepSeconds(0.35f);
    EXPECT_TRUE(object->activeSelf()) << "0.65 s after the first showing, 0.35 after the second";
    h.StepSeconds(0.25f);
    EXPECT_FALSE(object->activeSelf());
}

TEST_F(SmallControlsTest, TransparencyFadesAllButTheKeptBranchAndKeepsTouches) {
    UITransparencyToggle* toggle = nullptr;
    Handle<CanvasGroup> faded;
    Handle<GameObject> kept;
    Handle<GameObject> keptChild;
    On([&] {
        Canvas& canvas = Canvas::Create("Hud");
        GameObject& root = canvas.gameObject();
        RectTransform& a = RectTransform::Create("Fire", &canvas.transform());
        a.gameObject().AddComponent<Image>();
        RectTransform& b = RectTransform::Create("Chat", &canvas.transform());
        b.gameObject().AddComponent<Image>();
        RectTransform& c = RectTransform::Create("ChatRow", &b);
        c.gameObject().AddComponent<Image>();
        c.gameObject().SetActive(false);  // inactive ones are gathered too
        RectTransform& empty = RectTransform::Create("Empty", &canvas.transform());
        (void)empty;
        toggle = &root.AddComponent<UITransparencyToggle>();
        toggle->elementsToKeepVisible.emplace_back(&b.gameObject());
        kept = &b.gameObject();
        keptChild = &c.gameObject();
        // Added before Start runs, so this also checks that Gather takes an existing group instead
        // of adding a second one.
        faded = &a.gameObject().AddComponent<CanvasGroup>();
    });
    // Start runs within this frame and gathers the groups.
    h.StepFrames(1);
    // The fire button only: the chat and its row are kept, the empty node
    // draws nothing; the canvas root has no graphic.
    ASSERT_EQ(toggle->fadedGroups.size(), 1u);
    EXPECT_EQ(toggle->fadedGroups[0], faded);
    // The row is not listed itself; it is kept because its parent, the chat, is.
    EXPECT_TRUE(toggle->IsKeptVisible(keptChild->transform()));
    On([&] { toggle->ToggleTransparency(); });
    EXPECT_FLOAT_EQ(faded->alpha(), 0.0f);
    EXPECT_TRUE(faded->interactable());
    EXPECT_TRUE(faded->blocksRaycasts());
    // A kept element is left untouched: Gather must not even add a group to it.
    EXPECT_EQ(kept->GetComponent<CanvasGroup>(), nullptr);
    On([&] { toggle->ToggleTransparency(); });
    EXPECT_FLOAT_EQ(faded->alpha(), 1.0f);
}

TEST_F(SmallControlsTest, ADragMovesEveryListedButtonAndAnEmptyListSwitchesItOff) {
    DraggableButtonOnPanel* panel = nullptr;
    DraggableButtonOnPanel* none = nullptr;
    Button* jump = nullptr;
    Button* fire = nullptr;
    On([&] {
        Canvas& canvas = Canvas::Create("Hud");
        canvas.SetScaleFactor(2.0f);
        auto button = [&](const char* name, Vector2 at) {
            RectTransform& rect = RectTransform::Create(name, &canvas.transform());
            rect.SetAnchoredPosition(at);
            Button& b = rect.gameObject().AddComponent<Button>();
            // Starts non-interactable, so that the later check proves Start switched it on.
            b.SetInteractable(false);
            return &b;
        };
        jump = button("Jump", Vector2(10, 10));
        fire = button("Fire", Vector2(-50, 20));
        GameObject& drag = RectTransform::Create("DragPanel", &canvas.transform()).gameObject();
        panel = &drag.AddComponent<DraggableButtonOnPanel>();
        panel->draggableButtons = {Handle<Button>(jump), Handle<Button>(fire)};
        // Its list stays empty, which must make Start disable the component.
        none = &GameObject::Create("Empty").AddComponent<DraggableButtonOnPanel>();
    });
    h.StepFrames(1);
    EXPECT_TRUE(jump->interactable()) << "made pressable at start";
    EXPECT_FALSE(none->enabled());
    On([&] {
        PointerEventData event;
        event.delta = Vector2(40, -20);
        panel->OnDrag(event);
    });
    // At scale 2 the drag of (40, -20) becomes (20, -10): (10, 10) goes to (30, 0) and (-50, 20)
    // to (-30, 10).
    EXPECT_EQ(jump->rectTransform()->anchoredPosition(), Vector2(30, 0));
    EXPECT_EQ(fire->rectTransform()->anchoredPosition(), Vector2(-30, 10));
}

}  // namespace
}  // namespace sk
