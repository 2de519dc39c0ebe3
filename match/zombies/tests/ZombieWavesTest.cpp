// The zombie waves: the build, the waves the master spawns and a new master
// carrying them on, seen on every client.
#include <gtest/gtest.h>

#include <mutex>

#include "content/bots/BotTemplates.h"
#include "content/maps/MapSceneBuilder.h"
#include "match/zombies/ZombieKillManager.h"
#include "match/zombies/ZombieScene.h"
#include "platform/engine/GameObject.h"
#include "vehicles/bots/InvZombie.h"
#include "vehicles/bots/testing/BotBed.h"

namespace sk {
namespace {

using testing::BotBed;

class ZombieWavesTest : public ::testing::Test {
protected:
    // A helper rather than SetUp, because each test picks its own player count and mode, and the
    // table test below needs no match at all.
    void Start(std::size_t players, GameMode mode = GameMode::ZombieKill) {
        static std::once_flag once;
        std::call_once(once, [] {
            MapSceneBuilder::AddPart("Zombies", [](World& w) { ZombieScene::AddObjects(w); });
        });
        bed = std::make_unique<BotBed>(players);
        ASSERT_TRUE(bed->StartMatch(mode, MapID::Dust2));
    }
    // The instance is held per world, so several clients in one process each have their own
    // manager.
    ZombieKillManager* Manager(std::size_t i) {
        return ZombieKillManager::instance.Get(bed->world(i)).Get();
    }
    // LivingZombies takes no world argument; the scope makes client i's world the current one
    // while it counts.
    std::size_t Zombies(std::size_t i) {
        World::Scope scope(bed->world(i));
        return ZombieKillManager::LivingZombies();
    }
    // Counts objects whose name begins with the template's name: rfind with position 0 matches
    // only at the start, so a suffix on a spawned copy does no harm.
    std::size_t Buildings(std::size_t i) {
        std::size_t n = 0;
        World::Scope scope(bed->world(i));
        for (Transform* t : Object::FindObjectsOfType<Transform>())
            n += t->gameObject().name().rfind(BotTemplates::kFortification, 0) == 0 ? 1 : 0;
        return n;
    }
    // Shorter build and waves in every world.
    void Quicken(float build, float wave) {
        // Changes the managers that exist now, so it must come after Start. A client that joins
        // later keeps the scene's times until a test sets them.
        for (std::size_t i = 0; i < bed->size(); ++i) {
            Manager(i)->buildTime = build;
            for (Wave& w : Manager(i)->waves)
                w.duration = wave;
        }
    }
    std::unique_ptr<BotBed> bed;
};

TEST_F(ZombieWavesTest, PickZombieIndexFollowsTheWeightsOfTheTemplatesThereAre) {
    struct Case {
        std::vector<float> chances;
        std::size_t templates;
        float draw;
        int index;
    };
    // With weights 7, 2, 1, 0 the sum is 10: a draw of 0.7 reaches 7 and stays on index 0, 0.71
    // reaches 7.1 and gives 1, 0.95 gives 2, and 1.0 still gives 2, not the weightless 3. With
    // only two templates the weights 4 and 6 are out of play, the rest sum to 0 and the answer is
    // 0. With all four, 0.41 reaches 4.1, just past the 4, and gives 3. Empty or all-zero weights
    // give 0.
    const Case cases[] = {
        {{7, 2, 1, 0}, 4, 0.0f, 0},  {{7, 2, 1, 0}, 4, 0.7f, 0}, {{7, 2, 1, 0}, 4, 0.71f, 1},
        {{7, 2, 1, 0}, 4, 0.95f, 2}, {{7, 2, 1, 0}, 4, 1.0f, 2}, {{0, 0, 4, 6}, 2, 0.5f, 0},
        {{0, 0, 4, 6}, 4, 0.41f, 3}, {{}, 4, 0.5f, 0},           {{0, 0, 0, 0}, 4, 0.5f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draw);
        EXPECT_EQ(ZombieKillManager::PickZombieIndex(c.chances, c.templates, c.draw), c.index);
    }
}

TEST_F(ZombieWavesTest, OutsideTheZombieKillModeTheManagerSwitchesItselfOff) {
    Start(1, GameMode::PvP);
    GameObject* object = nullptr;
    bed->On(0, [&] { object = GameObject::Find(ZombieScene::kWavesObject); });
    EXPECT_EQ(object, nullptr);  // inactive objects are not found
    // A null result alone could also mean that the object was never made. The log line shows that
    // the manager ran and declined the mode.
    bool logged = false;
    for (const LogEntry& entry : bed->world(0).log().Entries())
        logged = logged || entry.text.find("а не ZombieKill") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(ZombieWavesTest, TwoPressesAtOnceBuildOnceAndTheWavesBeginForEveryone) {
    Start(3);
    Quicken(2.0f, 40.0f);
    // No step runs between the two requests, so neither client can have seen the other's press
    // when it sends its own.
    bed->On(1, [&] { Manager(1)->RequestStartBuilding(); });
    bed->On(2, [&] { Manager(2)->RequestStartBuilding(); });
    ASSERT_TRUE(bed->StepUntil([&] {
        for (std::size_t i = 0; i < 3; ++i) {
            if (!Manager(i)->isBuilding)
                return false;
        }
        return true;
    }));
    // Exactly equal start times show that one press won and that its start was shared, rather than
    // each client noting its own clock.
    EXPECT_EQ(Manager(0)->buildStartTime, Manager(1)->buildStartTime);
    EXPECT_EQ(Manager(2)->buildStartTime, Manager(1)->buildStartTime);
    ASSERT_TRUE(bed->StepUntil([&] { return Manager(2)->isBuilt && Buildings(2) == 1; }, 200));
    // Extra steps give a duplicate building time to appear before the count of one is checked.
    bed->Step(10);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Buildings(i), 1u);
        EXPECT_TRUE(Manager(i)->spawningActive);
        EXPECT_FALSE(Manager(i)->buildButton->interactable());
    }
    // The first zombie comes 3 s after the build, for everyone.
    ASSERT_TRUE(bed->StepUntil([&] { return Zombies(1) == 1 && Zombies(2) == 1; }, 150));
    // A second end of the build starts nothing: no second building.
    bed->On(0, [&] { Manager(0)->networkView()->RPC("FinishBuilding", RpcTarget::All); });
    // Again some steps first, so that a wrongly repeated build would have shown up in the counts.
    bed->Step(10);
    EXPECT_EQ(Buildings(0), 1u);
    EXPECT_EQ(Buildings(2), 1u);
}

TEST_F(ZombieWavesTest, ANewMasterMidWaveKeepsTheWaveAndItsZombiesAndSpawnsOn) {
    Start(3);
    // A short build but waves of 6 s, which leaves room for the master to change in the middle of
    // a wave.
    Quicken(1.0f, 6.0f);
    bed->On(2, [&] { Manager(2)->RequestStartBuilding(); });
    ASSERT_TRUE(
        bed->StepUntil([&] { return Manager(2)->currentWave == 1 && Zombies(2) >= 2; }, 600));
    // The clients must agree on the count before the master goes; otherwise a spawn still on its
    // way could be mistaken for a loss or gain caused by the change.
    ASSERT_TRUE(
        bed->StepUntil([&] { return Zombies(1) == Zombies(0) && Zombies(2) == Zombies(0); }));
    const std::size_t before = Zombies(1);
    // Client 0 has been the master so far; its leaving forces the handover to client 1.
    bed->On(0, [&] { bed->client(0).LeaveRoom(); });
    ASSERT_TRUE(bed->StepUntil([&] { return bed->client(1).IsMasterClient(); }));
    // The old master's zombies stay, and the new master's copies move.
    EXPECT_GE(Zombies(1), before);
    ASSERT_TRUE(bed->StepUntil([&] { return Zombies(2) == Zombies(1); }));
    std::vector<Vector3> at;
    std::vector<InvZombie*> zombies;
    {
        // The scope is needed only for the search. The positions are then read through the
        // pointers found.
        World::Scope scope(bed->world(1));
        zombies = Object::FindObjectsOfType<InvZombie>();
    }
    for (InvZombie* z : zombies)
        at.push_back(z->transform().position());
    bed->Step(30);
    // The largest distance covered by any one zombie is kept, so some may stand still. If none
    // were found it stays 0 and the check below fails.
    float moved = 0;
    for (std::size_t k = 0; k < zombies.size(); ++k)
        moved = std::fmax(moved, Vector3::Distance(zombies[k]->transform().position(), at[k]));
    EXPECT_GT(moved, 1.0f);
    // The wave clock runs on: the next wave and more zombies, alike on both.
    ASSERT_TRUE(bed->StepUntil([&] { return Manager(2)->currentWave == 2; }, 300));
    EXPECT_EQ(Manager(1)->currentWave, 2);
    // More zombies than before the handover can only come from new spawns, so the new master has
    // taken over the spawning as well as the clock.
    ASSERT_TRUE(bed->StepUntil([&] { return Zombies(1) > before; }, 300));
    ASSERT_TRUE(bed->StepUntil([&] { return Zombies(2) == Zombies(1); }));
    // Client 2 stayed through the handover and must not have received a remote call it had to
    // drop.
    EXPECT_TRUE(bed->DroppedCallWarnings(2).empty());
}

TEST_F(ZombieWavesTest, LateJoinersGetTheBufferedBuildOnly) {
    Start(2);
    Quicken(3.0f, 40.0f);
    bed->On(1, [&] { Manager(1)->RequestStartBuilding(); });
    bed->Step(30);
    // Joining during the build: the same start, so the same progress.
    const std::size_t during = bed->AddPlayer();
    ASSERT_TRUE(bed->Enter(during, "match", GameMode::ZombieKill));
    ASSERT_TRUE(bed->StepUntil([&] { return Manager(during)->isBuilding; }));
    // The build time is not part of what the joiner receives, and Quicken ran before its manager
    // existed, so it is set by hand to match the others.
    Manager(during)->buildTime = 3.0f;
    EXPECT_EQ(Manager(during)->buildStartTime, Manager(0)->buildStartTime);
    ASSERT_TRUE(bed->StepUntil([&] { return Manager(during)->isBuilt; }, 200));
    // Joining after it: the buffered start only, a full bar and no waves.
    const std::size_t after = bed->AddPlayer();
    ASSERT_TRUE(bed->Enter(after, "match", GameMode::ZombieKill));
    ASSERT_TRUE(bed->StepUntil([&] { return Manager(after)->isBuilding; }));
    ZombieKillManager& late = *Manager(after);
    late.buildTime = 3.0f;  // as quickened on the others
    // The steps let the late manager redraw its bar and timer with the shortened time.
    bed->Step(10);
    EXPECT_FALSE(late.isBuilt);
    EXPECT_FALSE(late.spawningActive);
    // The progress comes from the old shared start, which lies more than 3 s back, so the bar
    // stops at 1 and the timer at 0 instead of running past them. The build still does not count
    // as finished, because the end call was not kept for late joiners.
    EXPECT_FLOAT_EQ(late.buildProgressBar->value(), 1.0f);
    EXPECT_EQ(late.buildTimerText->text(), "Строительство: 0 сек");
    // The master's wave calls still reach it.
    bed->On(0, [&] {
        Manager(0)->networkView()->RPC("RPC_SyncWave", RpcTarget::All, 2, Manager(0)->zStartTime);
    });
    ASSERT_TRUE(bed->StepUntil([&] { return late.currentWave == 2; }));
}

TEST_F(ZombieWavesTest, OnlyTheMastersWaveCallsCountAndTheHelicopterComesOnce) {
    Start(2);
    bed->On(1, [&] {
        // Client 1 is not the master. Had client 0 accepted the call, its wave would read 5
        // instead of 0.
        Manager(1)->networkView()->RPC("RPC_SyncWave", RpcTarget::Others, 5, 10.0);
        Manager(1)->networkView()->RPC("FinishBuilding", RpcTarget::Others);
    });
    bed->Step(5);
    EXPECT_EQ(Manager(0)->currentWave, 0);
    EXPECT_FALSE(Manager(0)->isBuilt);
    bed->On(0, [&] {
        // Both calls go to every client, so one helicopter in each world means that the second
        // call was ignored everywhere.
        Manager(0)->networkView()->RPC("SpawnHelicopter", RpcTarget::All);
        Manager(0)->networkView()->RPC("SpawnHelicopter", RpcTarget::All);
    });
    bed->Step(5);
    for (std::size_t i = 0; i < 2; ++i) {
        World::Scope scope(bed->world(i));
        std::size_t helicopters = 0;
        for (Transform* t : Object::FindObjectsOfType<Transform>())
            helicopters +=
                t->gameObject().name().rfind(BotTemplates::kRescueHelicopter, 0) == 0 ? 1 : 0;
        EXPECT_EQ(helicopters, 1u) << i;
    }
}

}  // namespace
}  // namespace sk
