// The inventory window's tabs and items under the room's category rules,
// and placing from it.
#include "sandbox/building/InventaryWidget.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/catalogue/DataModel.h"
#include "hud/window/GameWindow.h"
#include "match/rooms/ArenaScript.h"
#include "platform/ui/Button.h"
#include "sandbox/inventory/InventoryCategory.h"
#include "sandbox/testing/SandboxBed.h"

namespace sk {
namespace {

class InventaryWidgetTest : public ::testing::Test {
protected:
    testing::SandboxBed bed{2};

    void SetUp() override { ASSERT_TRUE(bed.Start()); }

    // GameWindow::Get takes no world, so the lookup runs inside bed.On. The reference is
    // dereferenced unchecked and needs a window that has been built.
    InventaryWidget& Widget(std::size_t i) {
        InventaryWidget* widget = nullptr;
        bed.On(i, [&] { widget = GameWindow::Get()->inventaryWidget.Get(); });
        return *widget;
    }
    // The room's rules reach world 0's arena; the window is built again.
    void Rule(const std::string& key, Value value) {
        bed.SetRoomRule(key, std::move(value));
        // Gives the rule time to arrive; tabs built sooner would still follow the old one.
        bed.Step(5);
        bed.On(0, [&] { Widget(0).BuildCategoryTabs(); });
    }
    std::vector<std::string> Titles(const std::vector<Handle<InventaryItemButton>>& buttons) {
        std::vector<std::string> titles;
        for (const Handle<InventaryItemButton>& b : buttons)
            titles.push_back(b->title->text());
        return titles;
    }
    const DataModel& Model() { return *DataModel::instance.Get(bed.world(0)).Get(); }
    // Returns a reference, so a missing category has no value to stand for it. The exception fails
    // the test instead.
    const InventoryCategory& CategoryOf(InventoryCategoryType type) {
        for (const InventoryCategory& c : Model().InventoryCategories) {
            if (c.categoryType == type)
                return c;
        }
        throw std::runtime_error("no such category");
    }
    // The names of the category's templates of `type`, in order.
    std::vector<std::string> ItemsOf(const InventoryCategory& category,
                                     InventoryCategoryType type) {
        // A category may hold items of other kinds, which is why each item's own type is compared
        // and not the type of the category around it.
        std::vector<std::string> names;
        for (const Handle<InventoryObject>& item : category.items) {
            if (item->categoryType == type)
                names.push_back(item->gameObject().name());
        }
        return names;
    }
};

// No room rule is set here, so the tabs must match the model's categories one for one and in
// order, and the first tab must show its items unfiltered. The labels count from 1.
TEST_F(InventaryWidgetTest, EveryCategoryIsOfferedAndTheFirstOpensWithItsItemsNumbered) {
    InventaryWidget& widget = Widget(0);
    const std::vector<InventoryCategory>& categories = Model().InventoryCategories;
    ASSERT_GE(categories.size(), 2u);
    std::vector<std::string> names;
    for (const InventoryCategory& c : categories)
        names.push_back(c.name);
    EXPECT_EQ(Titles(widget.tabButtons()), names);
    ASSERT_FALSE(widget.itemButtons.empty());
    EXPECT_EQ(widget.itemButtons.size(), categories[0].items.size());
    for (std::size_t k = 0; k < widget.itemButtons.size(); ++k)
        EXPECT_EQ(widget.itemButtons[k]->indexText->text(), std::to_string(k + 1));
}

TEST_F(InventaryWidgetTest, TheRoomsCategoriesLimitTheTabsAndTheFirstAllowedOneOpens) {
    // The list carries the categories as plain integers. With one entry, the first allowed tab is
    // also the last.
    Rule("cats", Value(ValueArray{Value(static_cast<int>(InventoryCategoryType::Vehicles))}));
    InventaryWidget& widget = Widget(0);
    const InventoryCategory& vehicles = CategoryOf(InventoryCategoryType::Vehicles);
    EXPECT_EQ(Titles(widget.tabButtons()), std::vector<std::string>{vehicles.name});
    EXPECT_EQ(Titles(widget.itemButtons), ItemsOf(vehicles, InventoryCategoryType::Vehicles))
        << "only the cars of the tab; other kinds in it take no number";
    for (std::size_t k = 0; k < widget.itemButtons.size(); ++k)
        EXPECT_EQ(widget.itemButtons[k]->indexText->text(), std::to_string(k + 1));

    // Set on top of the list above, which still allows vehicles: the lock wins and empties the
    // tabs and the items.
    Rule("lock_all_inv_categories", Value(true));
    EXPECT_TRUE(widget.tabButtons().empty());
    EXPECT_TRUE(widget.itemButtons.empty());
}

TEST_F(InventaryWidgetTest, ATapPlacesTheItemForEveryoneBehindAShortLoadingLock) {
    InventaryWidget& widget = Widget(0);
    // Opened first, so that the later check for a closed window proves something.
    bed.On(0, [&] { widget.ToggleWindow(); });
    ASSERT_TRUE(widget.window->activeSelf());
    ASSERT_FALSE(widget.itemButtons.empty());
    std::int32_t placed = 0;
    bed.On(0, [&] {
        // The tap and the look at the hand share one call, because the placer must hold the prop
        // at once, without a network step in between.
        widget.itemButtons[0]->GetComponent<Button>()->onClick.Invoke();
        const InventoryObject* held = bed.Manager(0)->GetHeldItem();
        // 0 means that nothing was placed.
        placed = held != nullptr ? held->networkView()->viewId() : 0;
    });
    ASSERT_NE(placed, 0);
    EXPECT_TRUE(widget.loadingLockPanel->activeSelf());
    EXPECT_FALSE(widget.window->activeSelf()) << "the placement closes the window";
    ASSERT_TRUE(bed.StepUntil([&] { return bed.EveryoneHasProp(placed); }));
    // Turns the lock's seconds into steps at 30 a second and adds 3 as leeway: a lock of 2 seconds
    // would be waited out for 63 steps.
    bed.Step(static_cast<int>(InventaryWidget::kLoadingLockSeconds * 30) + 3);
    EXPECT_FALSE(widget.loadingLockPanel->activeSelf());
}

}  // namespace
}  // namespace sk
