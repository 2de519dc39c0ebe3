#include <gtest/gtest.h>

#include "character/weapons/PlayerWeaponManager.h"
#include "character/weapons/tests/WeaponFixture.h"
#include "core/catalogue/ShopItem.h"
#include "match/rooms/MultiplayerController.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/roomclient/RoomClient.h"
#include "platform/roomclient/testing/RoomTestBed.h"

namespace sk::testing {
namespace {

// The id is used both as the gun's object name and as its shop item id, and it is the string the
// tests expect back from GetWeaponId.
struct ArmedGun {
    const char* id;
    WeaponClass weaponClass;
    bool sniper;
};

// A character stand-in "Armed" (item id "hero") carrying the given weapons
// under its guns container.
void AddArmedTemplate(World& world, const std::vector<ArmedGun>& arsenal) {
    GameObject& root = world.templates().Create("Armed");
    root.AddComponent<NetworkView>();
    root.AddComponent<ShopItem>().id = "hero";
    root.AddComponent<ShooterProbe>();
    GameObject& guns = world.CreateGameObject("Guns");
    guns.transform().SetParent(&root.transform(), false);
    auto& manager = root.AddComponent<PlayerWeaponManager>();
    manager.gunsContainer = &guns.transform();
    // This names the last gun of kArsenal, so the battle royale cases can tell the default from
    // both the first weapon and the saved "pistol".
    manager.defaultBattleRoyaleGunId = "ak47";
    // Guns are added in arsenal order, and the tests expect the manager's list to keep that order.
    for (const auto& gunInfo : arsenal) {
        GameObject& gun = world.CreateGameObject(gunInfo.id);
        gun.transform().SetParent(&guns.transform(), false);
        gun.AddComponent<ShopItem>().id = gunInfo.id;
        auto& weapon = gun.AddComponent<BaseWeaponScript>();
        weapon.weaponClass = gunInfo.weaponClass;
        weapon.hasSniperMode = gunInfo.sniper;
    }
}

// Tests address these by position: 0 pistol, 1 knife, 2 sniper, 3 ak47. There is one melee weapon
// and one with sniper mode, so either filter leaves exactly one; adding or moving an entry changes
// the expected lists and indices below.
const std::vector<ArmedGun> kArsenal = {
    {"pistol", WeaponClass::Gun, false},
    {"knife", WeaponClass::Melee, false},
    {"sniper", WeaponClass::Gun, true},
    {"ak47", WeaponClass::Gun, false},
};

// List order is kept, so comparing the result with an expected vector checks the order as well as
// the content.
std::vector<std::string> Ids(const std::vector<Handle<BaseWeaponScript>>& weapons) {
    std::vector<std::string> out;
    for (const auto& w : weapons)
        out.push_back(w->GetWeaponId());
    return out;
}

// "none" covers two states: no current weapon, and a current weapon that is inactive itself or
// under an inactive parent.
std::string Shown(const PlayerWeaponManager& manager) {
    const BaseWeaponScript* weapon = manager.CurrentWeapon();
    return weapon != nullptr && weapon->gameObject().activeInHierarchy() ? weapon->GetWeaponId()
                                                                         : std::string("none");
}

// One world in an offline room, the mode set before the character is made.
class OfflineArmed {
public:
    // The order matters: mode, saved gun and template must be in place before Instantiate looks up
    // "Armed" and the manager starts. An empty savedGun writes nothing, so the character counts as
    // having no saved weapon only while the store holds no "hero_gun". The key begins with the
    // item id given in AddArmedTemplate.
    OfflineArmed(GameMode mode, const std::vector<ArmedGun>& guns, const char* savedGun = "")
        : h_(1, 0.02f), scope_(h_.world()) {
        MultiplayerController::gameType = mode;
        if (*savedGun != '\0')
            PlayerPrefs::SetString("hero_gun", savedGun);
        AddArmedTemplate(h_.world(), guns);
        RoomClient& rooms = h_.world().Service<RoomClient>();
        rooms.SetOfflineMode(true);
        h_.StepFrames(1);
        rooms.CreateRoom("", {});
        h_.StepFrames(1);
        GameObject* armed = rooms.Instantiate("Armed", Vector3::zero, Quaternion::identity, 0, {});
        manager = armed->GetComponent<PlayerWeaponManager>();
        h_.StepFrames(2);
    }
    // The scope is built from the world in h_, so h_ must be declared first; members are destroyed
    // in reverse, which ends the scope while its world still exists.
    WorldHarness h_;
    World::Scope scope_;
    PlayerWeaponManager* manager = nullptr;
};

struct StartCase {
    const char* name;
    GameMode mode;
    const char* saved;
    std::vector<ArmedGun> arsenal;
    std::vector<std::string> usable;
    std::string shown;
};

TEST(WeaponManagerTest, TheModeDecidesTheUsableWeaponsAndTheStartWeapon) {
    const std::vector<std::string> all = {"pistol", "knife", "sniper", "ak47"};
    // The sniper fight case saves "ak47", but the filter leaves only {"sniper"}, so the saved id
    // is not usable and the sniper is shown. Chick jump keeps the whole list and still shows
    // nothing, so an unarmed start does not imply an empty list.
    const StartCase cases[] = {
        {"free for all, nothing saved: the first weapon", GameMode::PvP, "", kArsenal, all,
         "pistol"},
        {"free for all: the saved weapon", GameMode::PvP, "ak47", kArsenal, all, "ak47"},
        {"sniper fight: sniper weapons only",
         GameMode::SniperFight,
         "ak47",
         kArsenal,
         {"sniper"},
         "sniper"},
        {"knives only: melee weapons only", GameMode::OnlyKnifes, "", kArsenal, {"knife"}, "knife"},
        {"knives only without a knife: unarmed",
         GameMode::OnlyKnifes,
         "",
         {{"pistol", WeaponClass::Gun, false}},
         {},
         "none"},
        {"chick jump: bare hands, which this arsenal lacks", GameMode::ChickJump, "", kArsenal, all,
         "none"},
        {"battle royale: its default gun", GameMode::BattleRoyalePvP, "pistol", kArsenal, all,
         "ak47"},
        {"team battle royale: the same rule", GameMode::BattleRoyaleTeams, "pistol", kArsenal, all,
         "ak47"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OfflineArmed world(c.mode, c.arsenal, c.saved);
        EXPECT_EQ(Ids(world.manager->weapons), c.usable);
        EXPECT_EQ(Shown(*world.manager), c.shown);
        // The flag is checked over allWeapons, not the filtered list: in both royale modes the
        // default gun has it set and the other three do not.
        if (c.mode == GameMode::BattleRoyalePvP || c.mode == GameMode::BattleRoyaleTeams) {
            for (const auto& weapon : world.manager->allWeapons)
                EXPECT_EQ(weapon->isActiveBattleRoyale, weapon->GetWeaponId() == "ak47");
        }
    }
}

// With four weapons, -1 from index 0 lands on 3, and +1 from 3 lands on 0.
TEST(WeaponManagerTest, StepsWrapAtBothEnds) {
    OfflineArmed world(GameMode::PvP, kArsenal);
    PlayerWeaponManager& m = *world.manager;
    ASSERT_EQ(m.CurrentWeaponIndex, 0);
    m.StepWeapon(-1);
    EXPECT_EQ(m.CurrentWeaponIndex, 3);
    EXPECT_EQ(Shown(m), "ak47");
    m.StepWeapon(1);
    EXPECT_EQ(m.CurrentWeaponIndex, 0);
    EXPECT_EQ(Shown(m), "pistol");
    m.SelectWeapon(2);
    EXPECT_EQ(Shown(m), "sniper");
}

// The knife raises WeaponSwitched twice, and the pistol after it brings the total to 3, so it adds
// one. Half a second is stepped before each count is read, which leaves room for the repeated
// send.
TEST(WeaponManagerTest, TheFirstSwitchToAMeleeWeaponIsSentTwice) {
    OfflineArmed world(GameMode::PvP, kArsenal);
    PlayerWeaponManager& m = *world.manager;
    int switches = 0;
    m.WeaponSwitched.Subscribe([&] { ++switches; });
    m.SelectWeapon(1);
    world.h_.StepSeconds(0.5f);
    EXPECT_EQ(switches, 2);
    EXPECT_EQ(Shown(m), "knife");
    EXPECT_FALSE(m.meleeResendPending);
    m.SelectWeapon(0);
    world.h_.StepSeconds(0.5f);
    EXPECT_EQ(switches, 3) << "a gun is sent once";
}

// Index 9 lies past the four entries. The loop is needed besides Shown, which would also answer
// "none" if the current weapon were null while a gun object stayed active.
TEST(WeaponManagerTest, AnIndexOutsideTheListHidesEveryWeapon) {
    OfflineArmed world(GameMode::PvP, kArsenal);
    world.manager->CreateWeaponRPC(9);
    EXPECT_EQ(Shown(*world.manager), "none");
    for (const auto& weapon : world.manager->weapons)
        EXPECT_FALSE(weapon->gameObject().activeSelf());
}

// The cap is compared with the count before adding, not with the sum: at MAX_GRENADES - 1, adding
// 3 is accepted and gives MAX_GRENADES + 2.
TEST(WeaponManagerTest, ThrowablesStopAtTheirCapButTakeAWholeAmountBelowIt) {
    OfflineArmed world(GameMode::PvP, kArsenal);
    PlayerWeaponManager& m = *world.manager;
    EXPECT_EQ(m.grenadesCount, m.MAX_GRENADES) << "filled at start";
    struct Case {
        const char* name;
        int before;
        int add;
        BulletType type;
        bool accepted;
        int after;
    };
    const Case cases[] = {
        {"one below the cap: the whole amount", m.MAX_GRENADES - 1, 3, BulletType::Grenade, true,
         m.MAX_GRENADES + 2},
        {"at the cap: refused", m.MAX_GRENADES, 1, BulletType::Grenade, false, m.MAX_GRENADES},
        {"another type: refused, nothing changes", 0, 2, BulletType::GunBullet, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Setting the count by hand keeps a case independent of the one before it.
        m.grenadesCount = c.before;
        EXPECT_EQ(m.AddGrenades(c.add, c.type), c.accepted);
        EXPECT_EQ(m.grenadesCount, c.after);
    }
    m.presentCount = 0;
    EXPECT_TRUE(m.AddGrenades(1, BulletType::Present));
    EXPECT_EQ(m.presentCount, 1);
    // The last case left no grenades and there is one present, so this shows that a respawn
    // refills both.
    m.OnRespawn();
    EXPECT_EQ(m.presentCount, m.MAX_PRESENT);
    EXPECT_EQ(m.grenadesCount, m.MAX_GRENADES);
}

// Three clients in a room; client 0's character carries the arsenal.
class ArmedRoom : public RoomTestBed {
public:
    ArmedRoom()
        : RoomTestBed(3, {}, 1.0f / 30.0f, [](World& w) { AddArmedTemplate(w, kArsenal); }) {}

    // The ASSERT macros return from the function they stand in, which must be void, so this setup
    // cannot be done in the constructor.
    void Enter() {
        ASSERT_TRUE(ConnectAll());
        ASSERT_TRUE(Create(0, "room"));
        for (std::size_t i = 1; i < size(); ++i)
            ASSERT_TRUE(Join(i, "room"));
        view = Spawn(0, "Armed");
        ASSERT_NE(view, nullptr);
        id = view->viewId();
        ASSERT_TRUE(StepUntil([&] { return EveryoneHas(id); }));
        Step(5);
    }
    // The view is dereferenced unchecked, so client i must already have its copy; Enter waits for
    // that, and AllShow tests for null first.
    PlayerWeaponManager& On(std::size_t i) {
        return *View(i, id)->GetComponent<PlayerWeaponManager>();
    }
    // The loop runs over size() and a client without the character counts as not showing it, so
    // StepUntil can keep waiting while a late joiner receives its copy.
    bool AllShow(const std::string& weapon) {
        for (std::size_t i = 0; i < size(); ++i) {
            if (View(i, id) == nullptr || Shown(On(i)) != weapon)
                return false;
        }
        return true;
    }

    NetworkView* view = nullptr;
    std::int32_t id = 0;
};

TEST(WeaponManagerTest, ASwitchIsSeenByEveryClientAndALateJoinerGetsTheLatest) {
    ArmedRoom room;
    room.Enter();
    EXPECT_TRUE(room.StepUntil([&] { return room.AllShow("pistol"); }));
    for (int i = 0; i < 200; ++i) {
        World::Scope scope(room.world(0));
        room.On(0).StepWeapon(1);
    }
    // 200 steps through four weapons end where they began.
    {
        World::Scope scope(room.world(0));
        // Ending on ak47 rather than the starting pistol means a late joiner that merely showed
        // the start weapon would fail the last check.
        room.On(0).SelectWeapon(3);
    }
    EXPECT_TRUE(room.StepUntil([&] { return room.AllShow("ak47"); }));
    EXPECT_LE(room.service.BufferedCallCount("room"), 2u)
        << "the weapon call is buffered latest only";
    const std::size_t late = room.AddWorld();
    ASSERT_TRUE(room.Connect(late));
    ASSERT_TRUE(room.Join(late, "room"));
    EXPECT_TRUE(room.StepUntil([&] { return room.AllShow("ak47"); }));
}

// Client 1 does not own the character, yet calls the switch to index 2, the sniper, on its own
// view of it. Clients 0 and 2 must go on showing the pistol.
TEST(WeaponManagerTest, AForgedSwitchFromAnotherClientChangesNothing) {
    ArmedRoom room;
    room.Enter();
    ASSERT_TRUE(room.StepUntil([&] { return room.AllShow("pistol"); }));
    {
        World::Scope scope(room.world(1));
        room.View(1, room.id)->RPC("CreateWeaponRPC", RpcTarget::Others, std::uint8_t{2});
    }
    // There is no change to wait for, so a fixed number of steps gives the call time to arrive
    // before the check.
    room.Step(10);
    EXPECT_EQ(Shown(room.On(0)), "pistol");
    EXPECT_EQ(Shown(room.On(2)), "pistol");
}

}  // namespace
}  // namespace sk::testing
