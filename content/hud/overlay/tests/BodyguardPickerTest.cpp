// The bodyguard picker on the real match screen of two clients: the owner of
// two bodyguards calls one from the HUD and both clients see it beside them;
// the other player, owning none, opens an empty picker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/creatures/CreatureTemplates.h"
#include "content/hud/overlay/tests/OverlayBed.h"
#include "core/catalogue/DataModel.h"
#include "core/catalogue/ShopItem.h"
#include "hud/bodyguards/BodyguardsWidget.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/roomclient/RoomClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "vehicles/bodyguards/Bodyguard.h"

namespace sk::testing {
namespace {

// Before the catalogues: they take the real bodyguard templates.
struct RealGuards {
    RealGuards() { CreatureTemplates::RegisterAll(); }
};

class BodyguardPickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Ownership is given in world 0 only, and before the match starts, because the picker
        // makes its buttons at start. Client 1 is left owning none, which the second test needs.
        bed_.On(0, [] {
            const DataModel& catalogue = *(*DataModel::instance).Get();
            for (const char* id : {"guard_robot", "guard_rooster"})
                catalogue.GetBodyguardTemplate(id)->GetComponent<ShopItem>()->SetOwned(true);
        });
        ASSERT_TRUE(bed_.StartMatch(GameMode::TeamFight, MapID::Dust2));
        bed_.Step(3);
    }
    BodyguardsWidget& Picker(std::size_t i) {
        BodyguardsWidget* found = nullptr;
        // The search runs inside world i, so each client's own picker is found; true includes
        // inactive objects.
        bed_.On(i, [&] { found = Object::FindObjectOfType<BodyguardsWidget>(true); });
        EXPECT_NE(found, nullptr);
        return *found;
    }
    // Invokes the click directly, so the checks before it stand in for what a pointer could reach:
    // the object must exist and be on screen. A failed ASSERT leaves only this method, which is
    // why callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void Press(std::size_t i, const Handle<GameObject>& object) {
        ASSERT_TRUE(object);
        ASSERT_TRUE(object->activeInHierarchy()) << object->name() << " is not on screen";
        Button* button = object->GetComponent<Button>();
        ASSERT_NE(button, nullptr);
        bed_.On(i, [&] { button->onClick.Invoke(); });
        bed_.Step();
    }
    // World w's copy of the bodyguard with view `id`, or nullptr.
    Bodyguard* Guard(std::size_t w, std::int32_t id) {
        // A view id names the same object on every client, while each world holds its own copy.
        // There is none before the spawn arrives or after the removal does.
        NetworkView* view = bed_.client(w).FindView(id);
        return view != nullptr ? view->GetComponent<Bodyguard>() : nullptr;
    }

    // Members are constructed in the order they are declared, so this one must stay above the bed.
    RealGuards guards_;
    OverlayBed bed_{2, true};
};

TEST_F(BodyguardPickerTest, AnOwnerCallsABodyguardFromTheHudAndEveryClientSeesItBesideThem) {
    BodyguardsWidget& picker = Picker(0);
    // On the match screen, inside the window's HUD (it hides with it).
    GameObject* hud = bed_.window(0).MainUI.Get();
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(picker.transform().IsChildOf(hud->transform()));
    EXPECT_TRUE(picker.callButton->activeInHierarchy());
    EXPECT_FALSE(picker.scroll->activeInHierarchy());
    // The owned ones, in the catalogue's order, each with its icon.
    std::vector<std::string> ids;
    for (const auto& [button, id] : picker.buttons())
        ids.push_back(id);
    // SetUp grants the robot first, yet the rooster leads here: the order of granting does not
    // matter. Index 1 is therefore the robot in the checks below.
    EXPECT_EQ(ids, (std::vector<std::string>{"guard_rooster", "guard_robot"}));
    ASSERT_EQ(picker.buttons().size(), 2u);
    EXPECT_EQ(picker.buttons()[1].first->GetComponent<Image>()->sprite(),
              Sprite("icon_guard_robot"));
    EXPECT_EQ(picker.buttons()[1].first->transform().parent(), picker.scrollContent.Get());

    ASSERT_NO_FATAL_FAILURE(Press(0, picker.callButton));
    ASSERT_TRUE(picker.scroll->activeInHierarchy());
    // Choosing an entry closes the list and puts the current bodyguard's panel in the call
    // button's place.
    ASSERT_NO_FATAL_FAILURE(Press(0, picker.buttons()[1].first));
    EXPECT_FALSE(picker.scroll->activeInHierarchy());
    EXPECT_FALSE(picker.callButton->activeInHierarchy());
    ASSERT_TRUE(picker.currentBodyguardIcon->activeInHierarchy());
    EXPECT_EQ(picker.currentBodyguardIcon->transform().GetChild(0)->GetComponent<Image>()->sprite(),
              Sprite("icon_guard_robot"));

    const Bodyguard* ours = bed_.Ours(0)->GetBodyguard();
    ASSERT_NE(ours, nullptr);
    // rfind from position 0 returns 0 only when the name begins with this text, so any ending is
    // accepted.
    EXPECT_EQ(ours->gameObject().name().rfind("Bodyguard_guard_robot", 0), 0u);
    // Kept as a number, since the id can still be looked up after the bodyguard itself is gone.
    const std::int32_t id = ours->GetViewId();
    ASSERT_TRUE(bed_.StepUntil([&] { return Guard(0, id) != nullptr && Guard(1, id) != nullptr; }));
    bed_.Step(10);
    for (std::size_t w = 0; w < 2; ++w) {
        SCOPED_TRACE(w);
        const Vector3 guard = Guard(w, id)->transform().position();
        const Vector3 owner = bed_.CopyOf(w, 0)->transform().position();
        // Both heights are set to 0, so only the distance along the ground counts: a step or slope
        // between the two cannot fail the test.
        EXPECT_LT(Vector3::Distance({guard.x, 0, guard.z}, {owner.x, 0, owner.z}), 4.0f)
            << "the bodyguard stands beside its owner";
    }

    // The dismiss button beside the icon sends it away for everyone.
    GameObject* dismiss = &picker.currentBodyguardIcon->transform().GetChild(1)->gameObject();
    // Child 1 of the panel is the dismiss button; child 0, read above, is the icon.
    ASSERT_NO_FATAL_FAILURE(Press(0, dismiss));
    EXPECT_TRUE(picker.callButton->activeInHierarchy());
    EXPECT_FALSE(picker.currentBodyguardIcon->activeInHierarchy());
    // Polled in both worlds, since the removal has to reach the other client before its copy
    // disappears.
    ASSERT_TRUE(bed_.StepUntil([&] { return Guard(0, id) == nullptr && Guard(1, id) == nullptr; }));
}

TEST_F(BodyguardPickerTest, APlayerWhoOwnsNoneOpensAnEmptyPickerAndCallsNothing) {
    BodyguardsWidget& picker = Picker(1);
    EXPECT_TRUE(picker.buttons().empty());
    ASSERT_NO_FATAL_FAILURE(Press(1, picker.callButton));
    EXPECT_TRUE(picker.scroll->activeInHierarchy());
    // Counts the content's children directly, so a template left among them would fail here as
    // well as a wrongly offered bodyguard.
    EXPECT_EQ(picker.scrollContent->childCount(), 0);
    EXPECT_EQ(bed_.Ours(1)->GetBodyguard(), nullptr);
    // Its close button shuts it.
    GameObject* close = nullptr;
    // The close button has no field on the widget, so it is found by name among the list's
    // children. If none matches, the pointer stays null and Press fails on its first check.
    for (Transform* t : picker.scroll->GetComponentsInChildren<Transform>(true)) {
        if (t->gameObject().name() == "CloseButton")
            close = &t->gameObject();
    }
    ASSERT_NO_FATAL_FAILURE(Press(1, close));
    EXPECT_FALSE(picker.scroll->activeInHierarchy());
    EXPECT_TRUE(picker.callButton->activeInHierarchy());
}

}  // namespace
}  // namespace sk::testing
