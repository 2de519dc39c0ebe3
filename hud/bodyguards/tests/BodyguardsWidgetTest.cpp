// The bodyguard picker: the owned bodyguards as buttons, calling one beside
// our character for every client, refusing a second, dismissing it.
#include <gtest/gtest.h>

#include "core/catalogue/DataModel.h"
#include "core/catalogue/ShopItem.h"
#include "hud/bodyguards/BodyguardsWidget.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "vehicles/bodyguards/testing/GuardBed.h"

namespace sk {
namespace {

using testing::GuardBed;

// Builds a match and a small hand-made picker in world 0, so the tests can drive the widget
// through its handlers and read the result from the objects' active flags.
class BodyguardsWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        bed = std::make_unique<GuardBed>(2);
        ASSERT_TRUE(bed->StartMatch(GameMode::PvP, MapID::Dust2));
        bed->On(0, [&] {
            const DataModel& catalogue = *(*DataModel::instance).Get();
            // Ownership must be set before the first step, because the widget reads it once, when
            // it builds its buttons at start.
            for (const char* id : {"guard_rooster", "guard_robot"})
                catalogue.GetBodyguardTemplate(id)->GetComponent<ShopItem>()->SetOwned(true);
            Canvas& canvas = Canvas::Create("Hud");
            auto make = [&](const char* name, Transform& parent) -> GameObject& {
                return RectTransform::Create(name, &parent).gameObject();
            };
            GameObject& root = make("Bodyguards", canvas.transform());
            GameObject& call = make("Call", root.transform());
            GameObject& list = make("Scroll", root.transform());
            // The list starts hidden, as OnClickMe takes an active list to mean that it should
            // close.
            list.SetActive(false);
            GameObject& content = make("Content", list.transform());
            GameObject& shape = make("GuardButton", root.transform());
            shape.AddComponent<Image>();
            shape.AddComponent<Button>();
            // The template is inactive, so a button shows only because BuildButtons activates its
            // copy.
            shape.SetActive(false);
            GameObject& icon = make("Current", root.transform());
            // The image sits on a child because the widget sets the sprite on the icon's first
            // child, not on the icon itself.
            make("Image", icon.transform()).AddComponent<Image>();
            icon.SetActive(false);
            widget = &root.AddComponent<BodyguardsWidget>();
            // All handles are filled before the step below; BuildButtons returns early without a
            // template.
            widget->callButton = &call;
            widget->scroll = &list;
            widget->scrollContent = &content.transform();
            widget->bodyguardButtonTemplate = &shape;
            widget->currentBodyguardIcon = &icon;
        });
        bed->Step(2);
    }
    bool Shown(const Handle<GameObject>& o) { return o->activeSelf(); }
    std::unique_ptr<GuardBed> bed;
    Handle<BodyguardsWidget> widget;
};

TEST_F(BodyguardsWidgetTest, PickingAnOwnedBodyguardCallsItForEveryoneAndOnlyOneAtATime) {
    BodyguardsWidget& w = *widget;
    // Owned ones only, in the catalogue's order, each with its icon.
    ASSERT_EQ(w.buttons().size(), 2u);
    EXPECT_EQ(w.buttons()[0].second, "guard_rooster");
    EXPECT_EQ(w.buttons()[1].second, "guard_robot");
    EXPECT_EQ(w.buttons()[1].first->GetComponent<Image>()->sprite(), Sprite("icon_guard_robot"));

    bed->On(0, [&] { w.OnClickMe(); });
    EXPECT_TRUE(Shown(w.scroll));
    // With no guard out, the same handler opens the list and then closes it.
    bed->On(0, [&] { w.OnClickMe(); });
    EXPECT_FALSE(Shown(w.scroll));
    // Opened again so that the hidden list checked below is the work of the pick.
    bed->On(0, [&] { w.OnClickMe(); });
    bed->On(0, [&] { w.buttons()[1].first->GetComponent<Button>()->onClick.Invoke(); });
    EXPECT_FALSE(Shown(w.scroll));
    EXPECT_FALSE(Shown(w.callButton));
    EXPECT_TRUE(Shown(w.currentBodyguardIcon));
    EXPECT_EQ(w.currentBodyguardIcon->transform().GetChild(0)->GetComponent<Image>()->sprite(),
              Sprite("icon_guard_robot"));
    // Read without a step in between: our own client must have its guard as soon as the click
    // returns.
    Bodyguard* guard = bed->Ours(0)->GetBodyguard();
    ASSERT_NE(guard, nullptr);
    // Kept as a number because the guard itself is gone by the time the dismissal is checked.
    const std::int32_t id = guard->GetViewId();
    // The other client learns of the guard only over later steps, so this waits instead of
    // checking at once.
    ASSERT_TRUE(bed->StepUntil([&] { return bed->EveryoneHasGuard(id); }));

    // A second is refused with a log line only.
    bed->On(0, [&] { w.OnClickMe(); });
    // The pick left the list closed, so this click passes the closing branch and reaches the
    // refusal.
    EXPECT_FALSE(Shown(w.scroll));
    EXPECT_TRUE(bed->world(0).log().Contains("You already have a boduguard "));

    bed->On(0, [&] { w.DestroyCurrentBodyguard(); });
    EXPECT_TRUE(bed->world(0).log().Contains("DestroyCurrentBodyguard"));
    EXPECT_TRUE(Shown(w.callButton));
    EXPECT_FALSE(Shown(w.currentBodyguardIcon));
    ASSERT_TRUE(bed->StepUntil([&] { return bed->NobodyHasGuard(id); }));
    // The list opening again shows that our character no longer holds a guard.
    bed->On(0, [&] { w.OnClickMe(); });
    EXPECT_TRUE(Shown(w.scroll));
}

}  // namespace
}  // namespace sk
