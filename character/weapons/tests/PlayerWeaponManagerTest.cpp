/*
 * Builds a character with three inactive weapons and drives the manager's selection directly,
 * without creating a room. Selection is checked through the id of the current weapon, and the
 * throwable counters through their addresses.
 */
#include "character/weapons/PlayerWeaponManager.h"

#include <gtest/gtest.h>

#include <string>

#include "core/catalogue/ShopItem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/testing/WorldHarness.h"

namespace sk {
namespace {

class PlayerWeaponManagerTest : public ::testing::Test {
protected:
    // The manager is added before any weapon exists, so its list has to be gathered from
    // gunsContainer afterwards. The ids are created in list order: pistol 0, rifle 1, knife 2.
    PlayerWeaponManagerTest() : scope_(h_.world()) {
        GameObject& root = GameObject::Create("Character");
        manager_ = &root.AddComponent<PlayerWeaponManager>();
        GameObject& guns = GameObject::Create("Guns");
        guns.transform().SetParent(&root.transform());
        manager_->gunsContainer = &guns.transform();
        for (const char* id : {"pistol", "rifle", "knife"}) {
            GameObject& gun = GameObject::Create(id);
            gun.transform().SetParent(&guns.transform());
            gun.AddComponent<ShopItem>().id = id;
            gun.AddComponent<BaseWeaponScript>();
            gun.SetActive(false);
        }
    }

    std::string Current() const {
        const BaseWeaponScript* weapon = manager_->CurrentWeapon();
        return weapon != nullptr ? weapon->GetWeaponId() : "none";
    }

    testing::WorldHarness h_;
    World::Scope scope_;
    PlayerWeaponManager* manager_ = nullptr;
};

TEST_F(PlayerWeaponManagerTest, StepsWrapAtBothEndsAndOnlyTheCurrentWeaponIsActive) {
    EXPECT_EQ(manager_->GetAllWeapons().size(), 3u);
    EXPECT_EQ(Current(), "none");
    // The index starts at 0, so a step of -1 falls below the list and wraps to the last weapon,
    // the knife.
    manager_->StepWeapon(-1);
    EXPECT_EQ(Current(), "knife");
    manager_->StepWeapon(1);
    EXPECT_EQ(Current(), "pistol");
    // A step past the last weapon lands on the first, however long.
    manager_->StepWeapon(5);
    // A remainder would give 5 % 3 = 2, the knife; the pistol shows that an overshoot goes to
    // index 0.
    EXPECT_EQ(Current(), "pistol");
    int active = 0;
    for (const auto& weapon : manager_->GetAllWeapons())
        active += weapon->gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(active, 1);
}

TEST_F(PlayerWeaponManagerTest, AnUnknownIdOrIndexKeepsTheCurrentWeapon) {
    manager_->SelectWeaponByIdRemote("rifle");
    EXPECT_EQ(Current(), "rifle");
    manager_->SelectWeaponByIdRemote("bazooka");
    manager_->SelectWeaponByIdRemote("");
    // With three weapons 3 is the first index past the end, and -1 the first before the start.
    manager_->SelectWeapon(3);
    manager_->SelectWeapon(-1);
    EXPECT_EQ(Current(), "rifle");
}

TEST_F(PlayerWeaponManagerTest, ThrowableCountersByGrenadeType) {
    struct Case {
        int type;
        int* counter;
    };
    const Case cases[] = {{2, &manager_->grenadesCount},
                          {4, &manager_->smokeGrenadesCount},
                          {5, &manager_->molotovGrenadesCount},
                          {6, &manager_->presentCount}};
    // Comparing addresses proves which counter is returned; the values could not, as all four
    // start at 0.
    for (const Case& c : cases)
        EXPECT_EQ(manager_->ThrowableCounter(c.type), c.counter) << c.type;
    for (int other : {0, 1, 3, 7, 255})
        EXPECT_EQ(manager_->ThrowableCounter(other), nullptr) << other;
}

}  // namespace
}  // namespace sk
