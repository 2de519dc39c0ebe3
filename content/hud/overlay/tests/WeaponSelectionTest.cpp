/*
 * Checks which weapons the selection list offers in each game mode, and how the list and its
 * button behave when a weapon is chosen. SetUp starts a two-player match and captures player 0's
 * weapons; a test then changes ownership, preferences or pickups and calls Rebuild, because the
 * list reflects such changes only after being rebuilt. Offered presses the visible buttons and
 * reports the weapon indices they select, so expectations are written as indices into the full
 * weapon list. Pressing really switches weapons and closes the list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "character/weapons/BaseWeaponScript.h"
#include "content/hud/overlay/tests/OverlayBed.h"
#include "core/catalogue/ShopItem.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/ui/Button.h"

namespace sk::testing {
namespace {

class WeaponSelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        bed_ = std::make_unique<OverlayBed>(2, true);
        ASSERT_TRUE(bed_->StartMatch(GameMode::PvP, MapID::Dust2));
        // The weapon list is read only once a weapon is in hand, so that the loadout exists by
        // then.
        ASSERT_TRUE(bed_->StepUntil(
            [&] { return bed_->Ours(0)->playerWeaponManager->CurrentWeapon() != nullptr; }));
        bed_->Step(3);
        bed_->On(0, [&] { weapons_ = bed_->Ours(0)->playerWeaponManager->GetAllWeapons(); });
        // The tests address weapons by fixed index up to 3, which takes at least four.
        ASSERT_GE(weapons_.size(), 4u);
    }
    // The shop item's id, which completes the per-weapon hide key in PlayerPrefs.
    std::string Id(std::size_t i) {
        std::string id;
        bed_->On(0, [&] { id = weapons_[i]->GetGunInfo()->myShopItem->id; });
        return id;
    }
    // Every weapon owned, as after buying them all.
    void OwnAll() {
        bed_->On(0, [&] {
            for (const auto& w : weapons_)
                w->GetGunInfo()->myShopItem->isFreeGood = true;
        });
    }
    // The mode is set before rebuilding, since it decides which weapons are shown.
    void Rebuild(GameMode mode) {
        bed_->On(0, [&] {
            *MultiplayerController::gameType = mode;
            bed_->weapons(0).RebuildWeaponList();
        });
        bed_->Step(2);
    }
    // The shown buttons, in order, each pressed once in a copy of the list
    // to find the weapon index it selects.
    std::vector<int> Offered() {
        std::vector<int> out;
        WeaponSelectionWidget& widget = bed_->weapons(0);
        for (const Handle<GameObject>& b : widget.weaponButtons) {
            if (!b || !b->activeSelf())
                continue;
            bed_->On(0, [&] {
                b->GetComponent<Button>()->onClick.Invoke();
                // Read in the same call as the press, so the index is the one this button has just
                // selected.
                out.push_back(bed_->Ours(0)->playerWeaponManager->CurrentWeaponIndex);
            });
            bed_->Step(2);
        }
        return out;
    }

    std::unique_ptr<OverlayBed> bed_;
    std::vector<Handle<BaseWeaponScript>> weapons_;
};

TEST_F(WeaponSelectionTest, ButtonsCarryTheIndexInTheWholeListAndOnlyAOneHides) {
    OwnAll();
    bed_->On(0, [&] {
        // Weapons 0 and 1 get the value 1 and disappear; weapon 2 gets 2 and must stay, so a test
        // for any nonzero value would be wrong.
        PlayerPrefs::SetInt(std::string(WeaponSelectionWidget::HIDE_WEAPON_PREFIX) + Id(0), 1);
        PlayerPrefs::SetInt(std::string(WeaponSelectionWidget::HIDE_WEAPON_PREFIX) + Id(1), 1);
        PlayerPrefs::SetInt(std::string(WeaponSelectionWidget::HIDE_WEAPON_PREFIX) + Id(2), 2);
    });
    Rebuild(GameMode::PvP);
    const std::vector<int> offered = Offered();
    ASSERT_EQ(offered.size(), weapons_.size() - 2);
    EXPECT_EQ(offered.front(), 2) << "the first shown button is weapon 2";
    // With two weapons hidden, shown button 0 selects weapon 2, button 1 selects weapon 3, and so
    // on: hiding must not renumber the rest.
    for (std::size_t k = 0; k < offered.size(); ++k)
        EXPECT_EQ(offered[k], static_cast<int>(k + 2));
}

TEST_F(WeaponSelectionTest, OnlyOwnedWeaponsAreOfferedInTheOrdinaryModes) {
    std::vector<int> owned;
    bed_->On(0, [&] {
        for (std::size_t i = 0; i < weapons_.size(); ++i) {
            if (weapons_[i]->GetGunInfo()->myShopItem->IsOwned())
                owned.push_back(static_cast<int>(i));
        }
    });
    // If everything were owned, the comparison below would pass without any filtering.
    ASSERT_LT(owned.size(), weapons_.size()) << "the fixture needs a weapon not owned";
    Rebuild(GameMode::TeamFight);
    EXPECT_EQ(Offered(), owned);
    EXPECT_EQ(bed_->weapons(0).weaponButtons.size(), weapons_.size()) << "hidden ones are kept";
}

TEST_F(WeaponSelectionTest, ChickJumpOffersOnlyMeleeWeaponsEvenWhenGunsAreOwned) {
    // Owning everything rules out ownership as the reason for a gun being absent; only the mode
    // can exclude it.
    OwnAll();
    std::vector<int> melee;
    bed_->On(0, [&] {
        for (std::size_t i = 0; i < weapons_.size(); ++i) {
            if (weapons_[i]->IsMelee())
                melee.push_back(static_cast<int>(i));
        }
    });
    Rebuild(GameMode::ChickJump);
    EXPECT_EQ(Offered(), melee);
}

TEST_F(WeaponSelectionTest, TheBattleRoyalesOfferWhatWasPickedUpOwnedOrNot) {
    Rebuild(GameMode::BattleRoyalePvP);
    EXPECT_TRUE(Offered().empty());
    // Only the pickup flag changes, with no OwnAll call, so ownership can't explain the weapon's
    // appearance.
    bed_->On(0, [&] { weapons_[3]->isActiveBattleRoyale = true; });
    Rebuild(GameMode::BattleRoyaleTeams);
    EXPECT_EQ(Offered(), (std::vector<int>{3}));
}

TEST_F(WeaponSelectionTest, ChoosingClosesTheListAndTheButtonShowsTheDrawnWeapon) {
    OwnAll();
    Rebuild(GameMode::PvP);
    WeaponSelectionWidget& widget = bed_->weapons(0);
    bed_->On(0, [&] { widget.OnClickMe(); });
    // The open list and the weapon icon take turns: opening hides the icon, and choosing brings it
    // back.
    EXPECT_TRUE(widget.scroll->activeSelf());
    EXPECT_FALSE(widget.weaponIcon->gameObject().activeSelf());
    const std::vector<int> offered = Offered();
    ASSERT_FALSE(offered.empty());
    EXPECT_FALSE(widget.scroll->activeSelf());
    EXPECT_TRUE(widget.weaponIcon->gameObject().activeSelf());
    bed_->Step(5);
    // The drawn weapon's icon and magazine reach the button.
    BaseWeaponScript* drawn = bed_->Ours(0)->playerWeaponManager->CurrentWeapon();
    bed_->On(0, [&] {
        EXPECT_EQ(widget.weaponIcon->sprite(), drawn->GetGunInfo()->gunIcon);
        EXPECT_EQ(widget.ammoCountLabel->text(), std::to_string(drawn->ammo));
    });
    bed_->On(0, [&] { widget.CloseWidget(); });
    EXPECT_TRUE(widget.ammoCountLabel->gameObject().activeSelf());
}

TEST_F(WeaponSelectionTest, PresentFightDisablesTheButton) {
    WeaponSelectionWidget& widget = bed_->weapons(0);
    bed_->On(0, [&] {
        *MultiplayerController::gameType = GameMode::PresentFight;
        // Switching the object off and on again makes the widget go through activation under the
        // new mode.
        widget.gameObject().SetActive(false);
        widget.gameObject().SetActive(true);
        // Calling the handler directly bypasses the disabled button, so the list staying closed
        // shows that the handler itself declines in this mode.
        widget.OnClickMe();
    });
    bed_->Step(2);
    EXPECT_FALSE(widget.GetComponent<Button>()->interactable());
    EXPECT_FALSE(widget.scroll->activeSelf());
}

}  // namespace
}  // namespace sk::testing
