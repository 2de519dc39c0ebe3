/*
 * Plays matches on a MatchBed, one world per client, and checks that bonuses, crates and loot look
 * alike across clients and go to one taker. A test calls Start, acts inside `On(i, ...)` so the
 * code runs in client i's world, steps the bed so the calls can travel, then reads the worlds'
 * boards, loot and logs. Waits count 30 steps to the second. Tests that set up their own board
 * first wait for the master's opening draw, then clear the points and place a bonus by hand, so
 * that the draw cannot land in the middle.
 */
#include "match/pickups/AmmoGenerator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "character/pickups/CharacterPickups.h"
#include "character/weapons/PlayerWeaponManager.h"
#include "content/pickups/PickupContent.h"
#include "match/controller/testing/MatchBed.h"
#include "match/pickups/BonusPickup.h"
#include "match/pickups/LootBox.h"
#include "match/pickups/LootPickup.h"
#include "platform/base/Format.h"
#include "platform/physics/Collider.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/roomclient/RoomClient.h"

namespace sk {
namespace {

using testing::MatchBed;

// A match on the generated map; world 0 is the master.
class PickupsTest : public ::testing::Test {
protected:
    // Builds a fresh bed on each call, replacing the one before, so a test may start several
    // matches in turn. The other helpers need it to have run.
    void Start(std::size_t players = 3, GameMode mode = GameMode::PvP) {
        bed_ = std::make_unique<MatchBed>(players);
        ASSERT_TRUE(bed_->StartMatch(mode, MapID::Dust2));
        bed_->Step(5);
    }
    MatchBed& bed() { return *bed_; }
    // The generator registers itself per world, so each client has its own; the reference belongs
    // to world i alone.
    AmmoGenerator& Generator(std::size_t i) {
        return *AmmoGenerator::instance.Get(bed_->world(i)).Get();
    }
    // The master (or whoever `from` is) sends a bonus for a point.
    void SendBonus(std::size_t from, int point, int type) {
        // Sends the call directly, past the periodic draw, and from any client, so a test can also
        // send what receivers must refuse.
        bed_->On(from, [&] {
            Generator(from).networkView()->RPC("CreateBonus", RpcTarget::All, point, type);
        });
        bed_->Step(3);
    }
    // What lies on each bonus point of world i: the bonus's tag, or "".
    std::vector<std::string> Board(std::size_t i) {
        std::vector<std::string> board;
        AmmoGenerator& generator = Generator(i);
        for (std::size_t p = 0; p < generator.bonusPoints.size(); ++p) {
            // Index p is the point's index in the generator, so `Board(i)[2]` is what lies on
            // point 2.
            const GameObject* bonus = generator.BonusAt(static_cast<int>(p));
            board.push_back(bonus != nullptr ? bonus->tag() : "");
        }
        return board;
    }
    // Compares the boards of all the worlds with world 0's, point by point. Boards with nothing on
    // them match too, so a test that needs a bonus must check for it separately.
    bool SameBoardEverywhere() {
        for (std::size_t i = 1; i < bed_->size(); ++i) {
            if (Board(i) != Board(0))
                return false;
        }
        return true;
    }
    int Bonuses(std::size_t i) {
        int n = 0;
        for (const std::string& tag : Board(i))
            n += tag.empty() ? 0 : 1;
        return n;
    }
    std::vector<GameObject*> Loot(std::size_t i) {
        std::vector<GameObject*> loot;
        for (GameObject* object : bed_->world(i).SceneObjects()) {
            // Only active items count as lying there; a hidden one is treated as gone.
            if (object->tag() == "LootGun" && object->activeInHierarchy())
                loot.push_back(object);
        }
        return loot;
    }
    std::vector<LootBox*> Crates(std::size_t i) {
        std::vector<LootBox*> crates;
        bed_->On(i, [&] { crates = Object::FindObjectsOfType<LootBox>(); });
        return crates;
    }
    // Every client's board emptied by hand, as players would.
    void ClearBoard() {
        // Nothing is sent to the room here, so each world has to be emptied separately. Clearing
        // one alone would leave the boards different.
        for (std::size_t i = 0; i < bed_->size(); ++i) {
            for (std::size_t p = 0; p < Generator(i).bonusPoints.size(); ++p) {
                if (GameObject* bonus = Generator(i).BonusAt(static_cast<int>(p)))
                    Object::DestroyImmediate(bonus);
            }
        }
    }
    // The clients' characters come up to bonus point `point` (every copy
    // sees them there), then step onto it in the same frame, each `side`
    // metres off its middle.
    void WalkOnto(const std::vector<std::size_t>& clients, int point, float side = 0.0f) {
        // Only the point's x and z matter: WalkTo puts the characters at height 0, where the
        // bonuses rest.
        WalkTo(clients, Generator(0).bonusPoints[static_cast<std::size_t>(point)]->position(),
               side);
    }
    // The master drops loot item `index` at `at` for everyone.
    void DropLoot(std::uint8_t index, Vector3 at) {
        bed_->On(0, [&] {
            Generator(0).networkView()->RPC("OnBoomLootBoxR", RpcTarget::All, index, at);
        });
        bed_->Step(3);
    }
    // Counts copies, not drops: one drop in a room of three gives 3. Clients that have left are
    // passed over, since their worlds may still hold old loot.
    int LootCount() {
        int n = 0;
        for (std::size_t i = 0; i < bed_->size(); ++i)
            n += bed_->client(i).InRoom() ? static_cast<int>(Loot(i).size()) : 0;
        return n;
    }
    // Whether client i's character has the loot weapon `id` unlocked.
    bool Unlocked(std::size_t i, const std::string& id) {
        // The loot item's name doubles as the weapon id. A character without such a weapon gives
        // false, the same as one that has it locked.
        for (const Handle<BaseWeaponScript>& weapon :
             bed_->Ours(i)->playerWeaponManager->allWeapons) {
            if (weapon && weapon->GetWeaponId() == id)
                return weapon->isActiveBattleRoyale;
        }
        return false;
    }
    // The clients' characters come up to `at` (every copy sees them there),
    // then step onto it in the same frame.
    void WalkTo(const std::vector<std::size_t>& clients, Vector3 at, float side) {
        for (std::size_t i : clients)
            bed_->On(i, [&] {
                // The waiting place is 2.5 m short of the target, inside the 4 m of kTakeRange, so
                // the master's copy is near enough even if it trails the last step.
                bed_->Ours(i)->transform().SetPosition(Vector3(at.x + side, 0.0f, at.z - 2.5f));
            });
        bed_->Step(30);
        // No step is run between these moves, so the clients touch the target in the same frame.
        // The caller has to step the bed afterwards.
        for (std::size_t i : clients) {
            bed_->On(i, [&] {
                bed_->Ours(i)->transform().SetPosition(Vector3(at.x + side, 0.0f, at.z));
            });
            // Alternates the sides so that two characters do not stand in each other: with `side`
            // 0.2 the first stands at x + 0.2 and the second at x - 0.2.
            side = -side;
        }
    }
    // The view id is what a crate's copies share across worlds; pointers are not. Null means that
    // client no longer has the crate.
    LootBox* CrateCopy(std::size_t i, int viewId) {
        NetworkView* view = bed_->client(i).FindView(viewId);
        return view != nullptr ? view->GetComponent<LootBox>() : nullptr;
    }

    std::unique_ptr<MatchBed> bed_;
};

// Needs no match, since the draw is a static function. Ammunition has both ends of the interval:
// 0.0 gives it, and so does everything sampled above 0.6, while 0.6 itself is still a molotov.
TEST_F(PickupsTest, ADrawGivesEachBonusTypeItsShareOfTheUnitInterval) {
    struct Case {
        float value;
        int type;
    };
    const Case cases[] = {
        {0.0f, AmmoGenerator::kAmmo},         {0.1f, AmmoGenerator::kLifeHeart},
        {0.2f, AmmoGenerator::kLifeHeart},    {0.3f, AmmoGenerator::kSmokeGrenade},
        {0.4f, AmmoGenerator::kSmokeGrenade}, {0.5f, AmmoGenerator::kMolotov},
        {0.6f, AmmoGenerator::kMolotov},      {0.61f, AmmoGenerator::kAmmo},
        {1.0f, AmmoGenerator::kAmmo}};
    for (const Case& c : cases)
        EXPECT_EQ(AmmoGenerator::BonusTypeFor(c.value), c.type) << c.value;
}

TEST_F(PickupsTest, TheMastersBonusesLieOnTheSamePointsOnEveryClientLateJoinersIncluded) {
    Start();
    // The master's first draw came at once; within two periods a second one.
    ASSERT_TRUE(bed().StepUntil([&] { return Bonuses(0) >= 1; }, 30));
    // With a period of 10 seconds this is 2 * 10 * 30 + 10 = 610 steps, the last ten leaving time
    // for the newest bonus to reach the clients.
    bed().Step(static_cast<int>(2 * Generator(0).spawnPeriod * 30) + 10);
    EXPECT_GE(Bonuses(0), 1);
    EXPECT_TRUE(SameBoardEverywhere());
    // Every bonus rests on the ground below its point, under the point.
    for (std::size_t p = 1; p < Generator(1).bonusPoints.size(); ++p) {
        const GameObject* bonus = Generator(1).BonusAt(static_cast<int>(p));
        if (bonus == nullptr)
            continue;
        const Vector3 at = bonus->transform().position();
        const Vector3 point = Generator(1).bonusPoints[p]->position();
        // The snap goes straight down, so x and z stay the point's own and only the height
        // changes, to the map's ground at 0.
        EXPECT_NEAR(at.x, point.x, 1e-3f);
        EXPECT_NEAR(at.z, point.z, 1e-3f);
        EXPECT_NEAR(at.y, 0.0f, 1e-3f);
    }
    // A player who comes later is shown what lies there.
    const std::size_t late = bed().AddPlayer();
    ASSERT_TRUE(bed().Enter(late, "match", GameMode::PvP));
    bed().Step(10);
    // The newcomer missed the calls that placed these bonuses, so its board can only match if the
    // master sent them again on its entry.
    EXPECT_EQ(Board(late), Board(0));
}

TEST_F(PickupsTest, APointThatHoldsABonusIsSkippedAndBadCallsAreDropped) {
    // The sends below take 3 steps each, 18 in all, far less than the 300 of a 10-second period.
    // No draw of the master's own can therefore add to the single bonus expected at the end.
    Start(2);
    ASSERT_TRUE(bed().StepUntil([&] { return Bonuses(0) >= 1; }, 30));
    // Clear the board as players would, then place by hand.
    for (std::size_t i = 0; i < bed().size(); ++i) {
        for (std::size_t p = 0; p < Generator(i).bonusPoints.size(); ++p) {
            if (GameObject* bonus = Generator(i).BonusAt(static_cast<int>(p)))
                Object::DestroyImmediate(bonus);
        }
    }
    SendBonus(0, 2, AmmoGenerator::kLifeHeart);
    SendBonus(0, 2, AmmoGenerator::kAmmo);   // still holds the heart
    SendBonus(0, 3, 7);                      // no such type
    SendBonus(0, 99, AmmoGenerator::kAmmo);  // no such point
    SendBonus(1, 4, AmmoGenerator::kAmmo);   // not the master
    SendBonus(0, 0, AmmoGenerator::kAmmo);   // the container holds the points
    for (std::size_t i = 0; i < bed().size(); ++i) {
        SCOPED_TRACE(i);
        const std::vector<std::string> board = Board(i);
        EXPECT_EQ(board[2], "Life");
        // Exactly one bonus per world shows that none of the five later calls placed anything, on
        // whichever point it aimed at.
        EXPECT_EQ(Bonuses(i), 1);
    }
    EXPECT_FALSE(bed().DroppedCallWarnings(1).empty());
}

TEST_F(PickupsTest, ABonusOurCharacterTakesGoesForEveryoneAndThePointIsFreeAgain) {
    Start();
    // The opening draw has to be over before the board is cleared, or it could put a bonus down
    // after the clearing.
    ASSERT_TRUE(bed().StepUntil([&] { return Bonuses(0) >= 1; }, 30));
    ClearBoard();
    SendBonus(0, 1, AmmoGenerator::kSmokeGrenade);
    ASSERT_TRUE(SameBoardEverywhere());
    // Client 1 walks its character into the bonus: the master grants it.
    bed().On(1, [&] { bed().Ours(1)->playerWeaponManager->smokeGrenadesCount = 0; });
    // Remembered so that the character can go back to ground where no bonus lies.
    const Vector3 start = bed().Ours(1)->transform().position();
    WalkOnto({1}, 1);
    ASSERT_TRUE(bed().StepUntil([&] { return Bonuses(0) + Bonuses(1) + Bonuses(2) == 0; }, 30));
    // The count was set to 0 before the walk, so 1 means the grant was applied once and not
    // repeated.
    EXPECT_EQ(bed().Ours(1)->playerWeaponManager->smokeGrenadesCount, 1);
    // Off the point again (on every client), or it would ask for the next one.
    bed().On(1, [&] { bed().Ours(1)->transform().SetPosition(start); });
    bed().Step(30);
    // The point takes a new bonus, on every client.
    SendBonus(0, 1, AmmoGenerator::kAmmo);
    EXPECT_TRUE(SameBoardEverywhere());
    // Read on client 2, which neither took the first bonus nor placed the second.
    EXPECT_EQ(Board(2)[1], "Ammo");
    for (std::size_t i = 0; i < bed().size(); ++i)
        EXPECT_TRUE(bed().DroppedCallWarnings(i).empty()) << i;
}

TEST_F(PickupsTest, TwoPlayersTouchingOneBonusInTheSameFrameOnlyOneGetsItAndItIsGoneForAll) {
    Start();
    ASSERT_TRUE(bed().StepUntil([&] { return Bonuses(0) >= 1; }, 30));
    ClearBoard();
    SendBonus(0, 2, AmmoGenerator::kMolotov);
    ASSERT_TRUE(SameBoardEverywhere());
    for (std::size_t i : {1, 2})
        bed().On(i, [&] { bed().Ours(i)->playerWeaponManager->molotovGrenadesCount = 0; });
    // Both step onto it before the next frame.
    WalkOnto({1, 2}, 2, 0.2f);
    ASSERT_TRUE(bed().StepUntil([&] { return Bonuses(0) + Bonuses(1) + Bonuses(2) == 0; }, 30));
    // The steps after the bonus has gone give a second grant time to arrive, if one had been sent.
    bed().Step(20);
    const int got1 = bed().Ours(1)->playerWeaponManager->molotovGrenadesCount;
    const int got2 = bed().Ours(2)->playerWeaponManager->molotovGrenadesCount;
    // The sum is checked rather than a winner, because the test does not settle whose request the
    // master hears first.
    EXPECT_EQ(got1 + got2, 1) << "exactly one of them has it";
    EXPECT_TRUE(bed().world(0).log().Contains("already taken"))
        << "the master heard both and turned the second away";
    for (std::size_t i = 0; i < bed().size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Board(i)[2], "");
        // Losing the race is an ordinary answer, so it must not show up among the dropped calls.
        EXPECT_TRUE(bed().DroppedCallWarnings(i).empty());
    }
}

TEST_F(PickupsTest, AGrantFromAPlayerWhoIsNotTheMasterAndAnAskFromAfarChangeNothing) {
    Start();
    ASSERT_TRUE(bed().StepUntil([&] { return Bonuses(0) >= 1; }, 30));
    ClearBoard();
    SendBonus(0, 3, AmmoGenerator::kSmokeGrenade);
    ASSERT_TRUE(SameBoardEverywhere());
    // Client 1 grants itself the bonus: the others drop the call.
    for (std::size_t i : {1, 2})
        bed().On(i, [&] { bed().Ours(i)->playerWeaponManager->smokeGrenadesCount = 0; });
    // The forged grant names client 1's own view as the taker, so the sender is the only thing
    // wrong with it.
    bed().On(1, [&] {
        Generator(1).networkView()->RPC("BonusGrantedR", RpcTarget::All, 3,
                                        bed().Ours(1)->GetViewId());
    });
    // Client 2 asks for it from the far side of the map.
    bed().On(2,
             [&] { Generator(2).networkView()->RPC("BonusTakenR", RpcTarget::MasterClient, 3); });
    // Client 2's request was sent without a touch, so it reaches the master's own distance check.
    bed().Step(10);
    // Client 1 is left out: the test only says what its forged call may do to others.
    for (std::size_t i : {0, 2}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Board(i)[3], "SmokeGrenade");
    }
    EXPECT_FALSE(bed().DroppedCallWarnings(0).empty());
    EXPECT_FALSE(bed().DroppedCallWarnings(2).empty());
    EXPECT_TRUE(bed().world(0).log().Contains("no character of theirs alive at the bonus"));
    EXPECT_EQ(bed().Ours(2)->playerWeaponManager->smokeGrenadesCount, 0);
}

TEST_F(PickupsTest, ABonusRemovedWithoutOurCharacterStaysForTheOthers) {
    Start(2);
    ASSERT_TRUE(bed().StepUntil([&] { return Bonuses(0) >= 1; }, 30));
    // Counted on client 1, whose board must not follow what client 0 does to its own copy.
    const int before = Bonuses(1);
    // Removed on client 0 alone, without a grant.
    for (std::size_t p = 0; p < Generator(0).bonusPoints.size(); ++p) {
        if (GameObject* bonus = Generator(0).BonusAt(static_cast<int>(p))) {
            // Client 0 is the master, so this also shows that a bare removal there is not passed
            // on; only a grant takes a bonus from the room.
            bed().On(0, [&] { Object::Destroy(bonus); });
            break;
        }
    }
    bed().Step(5);
    EXPECT_EQ(Bonuses(1), before);
}

TEST_F(PickupsTest, BattleRoyaleModesPlaceNoBonusAndNoCrate) {
    for (GameMode mode : {GameMode::BattleRoyalePvP, GameMode::BattleRoyaleTeams}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Start(2, mode);
        // Two full periods, 600 steps at 10 seconds each, so a draw that was merely late would
        // still be seen.
        bed().Step(static_cast<int>(2 * Generator(0).spawnPeriod * 30));
        EXPECT_EQ(Bonuses(0), 0);
        EXPECT_EQ(Bonuses(1), 0);
        EXPECT_TRUE(Crates(1).empty());
    }
}

TEST_F(PickupsTest, ANewMasterCarriesTheBonusesOn) {
    Start();
    // Watches client 1 rather than the master, because client 0 is about to leave and client 1
    // takes over.
    ASSERT_TRUE(bed().StepUntil([&] { return Bonuses(1) >= 1; }, 30));
    bed().On(0, [&] { bed().client(0).LeaveRoom(); });
    ASSERT_TRUE(bed().StepUntil([&] { return bed().client(1).IsMasterClient(); }));
    bool switched = false;
    for (const LogEntry& entry : bed().world(1).log().Entries())
        switched = switched || entry.text == "OnMasterClientSwitched";
    EXPECT_TRUE(switched);
    // Empty the board; the new master's next draws fill it again.
    for (std::size_t i : {1, 2}) {
        for (std::size_t p = 0; p < Generator(i).bonusPoints.size(); ++p) {
            if (GameObject* bonus = Generator(i).BonusAt(static_cast<int>(p)))
                Object::DestroyImmediate(bonus);
        }
    }
    // Allows three periods, 900 steps at 10 seconds each, because the new master's schedule need
    // not line up with the old one.
    ASSERT_TRUE(bed().StepUntil([&] { return Bonuses(1) >= 1; },
                                static_cast<int>(3 * Generator(1).spawnPeriod * 30)));
    // The new master has its bonus first; these steps let the call reach client 2 before the
    // boards are compared.
    bed().Step(3);
    EXPECT_EQ(Board(2), Board(1));
}

TEST_F(PickupsTest, ABrokenCrateIsBrokenForEveryoneAndDropsOneLootItem) {
    Start();
    // The room's first master placed the crates; every client has them.
    const std::vector<LootBox*> crates = Crates(0);
    ASSERT_FALSE(crates.empty());
    EXPECT_EQ(Crates(2).size(), crates.size());
    // Taken from world 0's crate, then used to find the same crate in the other worlds.
    const int id = crates.front()->networkView()->viewId();
    // Client 2's bullets hit its copy, twice.
    bed().On(2, [&] {
        // The amount plays no part: one hit breaks a crate. The second must change nothing,
        // whether ApplyDamage stops it or BreakLootBoxR finds the crate already broken, or two
        // items would drop.
        CrateCopy(2, id)->ApplyDamage(30, bed().Ours(2)->GetViewId());
        CrateCopy(2, id)->ApplyDamage(30, bed().Ours(2)->GetViewId());
    });
    // Well under the crate's one-second delay, so the copies still exist and can be seen broken
    // and hidden.
    bed().Step(3);
    for (std::size_t i = 0; i < bed().size(); ++i) {
        SCOPED_TRACE(i);
        LootBox* copy = CrateCopy(i, id);
        ASSERT_NE(copy, nullptr);
        EXPECT_FALSE(copy->IsIntact());
        EXPECT_FALSE(copy->crate->activeSelf());
    }
    // One loot item, the same one at the same place, on every client.
    bed().Step(10);
    const std::vector<GameObject*> loot = Loot(0);
    ASSERT_EQ(loot.size(), 1u);
    const std::vector<std::string>& weapons = PickupContent::LootWeapons();
    // Which item drops is random, so it only has to be a known loot weapon here; the loop below
    // then holds the other clients to the same one.
    EXPECT_NE(std::find(weapons.begin(), weapons.end(), loot[0]->name()), weapons.end());
    for (std::size_t i = 1; i < bed().size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(Loot(i).size(), 1u);
        EXPECT_EQ(Loot(i)[0]->name(), loot[0]->name());
        EXPECT_LT(
            Vector3::Distance(Loot(i)[0]->transform().position(), loot[0]->transform().position()),
            1e-3f);
        EXPECT_NEAR(Loot(i)[0]->transform().localScale().x, 1.0f, 1e-3f);  // grown in
    }
    // A second later the crate is gone for the room.
    ASSERT_TRUE(bed().StepUntil(
        [&] {
            for (std::size_t i = 0; i < bed().size(); ++i) {
                if (CrateCopy(i, id) != nullptr)
                    return false;
            }
            return true;
        },
        60));
    // Breaking one crate leaves the others standing.
    EXPECT_EQ(Crates(1).size(), crates.size() - 1);
}

TEST_F(PickupsTest, ALootDropFromAPlayerWhoIsNotTheMasterIsDropped) {
    Start(2);
    bed().On(1, [&] {
        Generator(1).networkView()->RPC("OnBoomLootBoxR", RpcTarget::All, std::uint8_t{0},
                                        Vector3(0, 1, 0));
    });
    // This call does come from the master, so only its loot index, 200, gives a reason to refuse
    // it.
    bed().On(0, [&] {
        Generator(0).networkView()->RPC("OnBoomLootBoxR", RpcTarget::All, std::uint8_t{200},
                                        Vector3(0, 1, 0));
    });
    bed().Step(5);
    EXPECT_TRUE(Loot(0).empty());
    EXPECT_TRUE(Loot(1).empty());
}

TEST_F(PickupsTest, TwoPlayersOnOneLootDropInTheSameFrameOnlyOneGetsItAndItIsGoneForAll) {
    Start();
    const Vector3 at(6.0f, 0.5f, -6.0f);
    DropLoot(0, at);
    const std::string gun = PickupContent::LootWeapons()[0];
    ASSERT_EQ(LootCount(), 3);
    // Both must start locked; otherwise the comparison at the end would not show who received the
    // weapon.
    ASSERT_FALSE(Unlocked(1, gun));
    ASSERT_FALSE(Unlocked(2, gun));
    // The two end up at x 6.15 and 5.85, on either side of the drop.
    WalkTo({1, 2}, at, 0.15f);
    ASSERT_TRUE(bed().StepUntil([&] { return LootCount() == 0; }, 30));
    bed().Step(20);
    // Two booleans differ only when one is true and the other false, so this fails both when
    // nobody gets the weapon and when both do.
    EXPECT_NE(Unlocked(1, gun), Unlocked(2, gun)) << "exactly one of them has it";
    EXPECT_TRUE(bed().world(0).log().Contains("Loot asked for by actor"))
        << "the master heard both and turned the second away";
    for (std::size_t i = 0; i < bed().size(); ++i)
        EXPECT_TRUE(bed().DroppedCallWarnings(i).empty()) << i;
}

TEST_F(PickupsTest, AForgedLootGrantAndAskingForLootFromAfarOrNowhereChangeNothing) {
    Start();
    const Vector3 at(6.0f, 0.5f, -6.0f);
    // Client 2's character stands far from where the loot falls.
    bed().On(2, [&] { bed().Ours(2)->transform().SetPosition(Vector3(-8.0f, 0.0f, 8.0f)); });
    // Lets the master's copy of client 2 reach its new place, about 19.8 m from the loot and far
    // outside the 4 m range.
    bed().Step(30);
    DropLoot(1, at);
    const std::string gun = PickupContent::LootWeapons()[1];
    ASSERT_EQ(LootCount(), 3);
    // Client 1 grants itself the loot; client 2 asks from afar and for a
    // place on no map.
    bed().On(1, [&] {
        Generator(1).networkView()->RPC("LootGrantedR", RpcTarget::All, at,
                                        bed().Ours(1)->GetViewId());
    });
    bed().On(2, [&] {
        Generator(2).networkView()->RPC("LootTakenR", RpcTarget::MasterClient, at);
        // Ordered comparisons with NaN are false, so a plain "too far" test would let such a place
        // through; the log line checked below shows it is refused as a place.
        Generator(2).networkView()->RPC("LootTakenR", RpcTarget::MasterClient,
                                        Vector3(std::nanf(""), 0, 0));
    });
    bed().Step(10);
    for (std::size_t i : {0, 2}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Loot(i).size(), 1u);
        EXPECT_FALSE(bed().DroppedCallWarnings(i).empty());
    }
    EXPECT_TRUE(bed().world(0).log().Contains("no character of theirs alive at the loot"));
    EXPECT_TRUE(bed().world(0).log().Contains("the place is out of range"));
    EXPECT_FALSE(Unlocked(2, gun));
    // A copy of a character touching it takes nothing and leaves it lying.
    bed().On(0, [&] {
        // The touch is fed straight to world 0's copy of client 2's character, which must not ask
        // on its owner's behalf.
        bed().CopyOf(0, 2)->GetComponent<CharacterPickups>()->OnTriggerEnter(
            *Loot(0)[0]->GetComponent<Collider>());
    });
    bed().Step(3);
    EXPECT_EQ(Loot(0).size(), 1u);
    // Three copies take in client 1 as well, so the forged grant did not even remove the loot from
    // its sender's own world.
    EXPECT_EQ(LootCount(), 3);
}

TEST_F(PickupsTest, ALootRequestAMasterLeftUnansweredIsAskedAgainOfTheNewMaster) {
    Start();
    const Vector3 at(6.0f, 0.5f, -6.0f);
    DropLoot(2, at);
    const std::string gun = PickupContent::LootWeapons()[2];
    // Client 1 stands by the loot (every copy sees it there) and touches it:
    // its request reaches the master, which leaves before answering.
    bed().On(1, [&] { bed().Ours(1)->transform().SetPosition(Vector3(at.x, 0.0f, at.z - 1.5f)); });
    bed().Step(30);
    ASSERT_EQ(Loot(1).size(), 1u);
    // Claims directly from 1.5 m away, in range but not yet touching, so the test chooses the
    // exact step on which the request goes out.
    bed().On(1, [&] { Loot(1)[0]->GetComponent<LootPickup>()->Claim(*bed().Ours(1)); });
    // A single step carries the request to the master; more would let its answer out before it
    // leaves.
    bed().Step();
    bed().On(0, [&] { bed().client(0).LeaveRoom(); });
    ASSERT_TRUE(bed().StepUntil(
        [&] { return bed().client(1).IsMasterClient() || bed().client(2).IsMasterClient(); }));
    // Either remaining client may be the new master, even the asker itself. World 0 is not
    // checked, as it has left the room.
    ASSERT_TRUE(bed().StepUntil([&] { return Loot(1).empty() && Loot(2).empty(); }, 60));
    EXPECT_TRUE(Unlocked(1, gun));
    // Shows that the old master had heard the request and tried to grant it, so the unlock came
    // from the repeated one.
    EXPECT_TRUE(bed().world(0).log().Contains("Remote call 'LootGrantedR' not sent"))
        << "the old master's answer never left it";
}

TEST_F(PickupsTest, ABonusRequestAMasterLeftUnansweredIsAskedAgainOfTheNewMaster) {
    Start();
    ASSERT_TRUE(bed().StepUntil([&] { return Bonuses(0) >= 1; }, 30));
    ClearBoard();
    SendBonus(0, 2, AmmoGenerator::kSmokeGrenade);
    ASSERT_TRUE(SameBoardEverywhere());
    const Vector3 at = Generator(1).bonusPoints[2]->position();
    bed().On(1, [&] {
        bed().Ours(1)->playerWeaponManager->smokeGrenadesCount = 0;
        // Stops 1.5 m short for the same reason as in the loot test: near enough to be granted,
        // with no touch to send a request early.
        bed().Ours(1)->transform().SetPosition(Vector3(at.x, 0.0f, at.z - 1.5f));
    });
    bed().Step(30);
    ASSERT_EQ(Board(1)[2], "SmokeGrenade");
    bed().On(1,
             [&] { Generator(1).BonusAt(2)->GetComponent<BonusPickup>()->Claim(*bed().Ours(1)); });
    bed().Step();
    bed().On(0, [&] { bed().client(0).LeaveRoom(); });
    ASSERT_TRUE(bed().StepUntil(
        [&] { return bed().client(1).IsMasterClient() || bed().client(2).IsMasterClient(); }));
    ASSERT_TRUE(bed().StepUntil([&] { return Board(1)[2].empty() && Board(2)[2].empty(); }, 60));
    // Exactly 1: asking twice must not pay out twice.
    EXPECT_EQ(bed().Ours(1)->playerWeaponManager->smokeGrenadesCount, 1);
    EXPECT_TRUE(bed().world(0).log().Contains("Remote call 'BonusGrantedR' not sent"))
        << "the old master's answer never left it";
}

}  // namespace
}  // namespace sk
