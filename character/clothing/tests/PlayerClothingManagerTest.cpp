/*
 * Checks that wearing a hat shows one item of its slot at a time, and that a slot with no
 * container stays empty. The fixture hangs two hidden hats under a character, and Shown() turns
 * their active flags into a string the tests compare.
 */
#include "character/clothing/PlayerClothingManager.h"

#include <gtest/gtest.h>

#include <string>

#include "core/catalogue/ShopItem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/testing/WorldHarness.h"

namespace sk {
namespace {

class PlayerClothingManagerTest : public ::testing::Test {
protected:
    PlayerClothingManagerTest() : scope_(h_.world()) {
        GameObject& root = GameObject::Create("Character");
        clothing_ = &root.AddComponent<PlayerClothingManager>();
        GameObject& hats = GameObject::Create("Hats");
        hats.transform().SetParent(&root.transform());
        clothing_->hatsContainer = &hats.transform();
        for (const char* id : {"cap", "crown"}) {
            GameObject& hat = GameObject::Create(id);
            hat.transform().SetParent(&hats.transform());
            hat.AddComponent<ShopItem>().id = id;
            // Both hats start hidden, so whatever Shown() reports was put on by the test.
            hat.SetActive(false);
        }
    }

    // The ids of the shown hats, in order.
    std::string Shown() const {
        std::string out;
        // GetHats lists hidden hats as well, hence the filter on the active flag.
        for (ShopItem* hat : clothing_->GetHats()) {
            if (hat->gameObject().activeSelf())
                out += (out.empty() ? "" : ",") + hat->id;
        }
        return out;
    }

    // The harness must stay declared before the scope, which is built from its world and is
    // destroyed first.
    testing::WorldHarness h_;
    World::Scope scope_;
    PlayerClothingManager* clothing_ = nullptr;
};

TEST_F(PlayerClothingManagerTest, WearingShowsTheMatchAndHidesThePreviousOne) {
    struct Step {
        const char* wear;
        const char* shown;
    };
    // The rows run in order on one manager, so each expectation builds on the rows above: "top
    // hat" leaves "crown" only because "crown" was worn just before.
    const Step steps[] = {
        {"cap", "cap"},       {"crown", "crown"},
        {"top hat", "crown"},                      // unknown: the slot keeps its item
        {"", "crown"},        {"crown", "crown"},  // twice: still shown
        {"cap", "cap"},
    };
    for (const Step& s : steps) {
        clothing_->WearHat(s.wear);
        EXPECT_EQ(Shown(), s.shown) << "after wearing '" << s.wear << "'";
    }
}

TEST_F(PlayerClothingManagerTest, ASlotWithoutContainerIsEmptyAndIgnoresWearing) {
    // The fixture assigns hatsContainer alone, so the earring slot has nowhere to look.
    EXPECT_TRUE(clothing_->GetEarrings().empty());
    clothing_->WearEarring("cap");
    EXPECT_EQ(clothing_->lastEarring.Get(), nullptr);
    EXPECT_EQ(clothing_->GetHats().size(), 2u);
}

}  // namespace
}  // namespace sk
