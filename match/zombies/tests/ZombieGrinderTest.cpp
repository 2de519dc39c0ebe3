// The zombie grinder: its wave clock, its cap on living zombies and a new
// master carrying the clock on.
#include <gtest/gtest.h>

#include <mutex>

#include "content/bots/BotTemplates.h"
#include "content/maps/MapSceneBuilder.h"
#include "match/zombies/ZombieGrinder.h"
#include "match/zombies/ZombieKillManager.h"
#include "match/zombies/ZombieScene.h"
#include "platform/engine/GameObject.h"
#include "vehicles/bots/testing/BotBed.h"

namespace sk {
namespace {

using testing::BotBed;

class ZombieGrinderTest : public ::testing::Test {
protected:
    void Start(std::size_t players) {
        static std::once_flag once;
        std::call_once(once, [] {
            MapSceneBuilder::AddPart("Zombies", [](World& w) { ZombieScene::AddObjects(w); });
        });
        bed = std::make_unique<BotBed>(players);
        ASSERT_TRUE(bed->StartMatch(GameMode::ZombieGrinder, MapID::Dust2));
    }
    ZombieGrinder* Grinder(std::size_t i) {
        ZombieGrinder* found = nullptr;
        bed->On(i, [&] { found = Object::FindObjectOfType<ZombieGrinder>(); });
        return found;
    }
    std::size_t Zombies(std::size_t i) {
        World::Scope scope(bed->world(i));
        return ZombieKillManager::LivingZombies();
    }
    std::unique_ptr<BotBed> bed;
};

TEST_F(ZombieGrinderTest, TheIndexIsTheFirstShareThatReachesTheDrawCappedAtTheLastTemplate) {
    struct Case {
        std::vector<float> chances;
        std::size_t templates;
        float draw;
        int index;
    };
    const Case cases[] = {
        {{3, 3, 3, 1}, 4, 0.0f, 0},
        {{3, 3, 3, 1}, 4, 0.3f, 0},
        {{3, 3, 3, 1}, 4, 0.31f, 1},
        {{3, 3, 3, 1}, 4, 0.95f, 3},
        {{3, 3, 3, 1}, 2, 0.95f, 1},
        // Weights adding up to nothing would divide by zero: the first template.
        {{0, 0, 0, 0}, 4, 0.5f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draw);
        EXPECT_EQ(ZombieGrinder::PickZombieIndex(c.chances, c.templates, c.draw), c.index);
    }
}

TEST_F(ZombieGrinderTest, CreationStopsOnceMoreThanTwentyZombiesExist) {
    Start(2);
    ZombieGrinder& grinder = *Grinder(0);
    grinder.CancelInvoke("CreateZombie");
    for (int n = 0; n < 20; ++n) {
        bed->SpawnBot(BotTemplates::kZombies[0],
                      {-20.0f + 2.0f * static_cast<float>(n % 10), 0, n < 10 ? -20.0f : 20.0f});
    }
    ASSERT_TRUE(bed->StepUntil([&] { return Zombies(0) == 20 && Zombies(1) == 20; }));
    // At 20 one more comes, up to 21; then none.
    bed->On(0, [&] { grinder.CreateZombie(); });
    ASSERT_TRUE(bed->StepUntil([&] { return Zombies(1) == 21; }));
    bed->On(0, [&] {
        grinder.CreateZombie();
        grinder.CreateZombie();
    });
    bed->Step(10);
    EXPECT_EQ(Zombies(0), 21u);
    EXPECT_EQ(Zombies(1), 21u);
}

TEST_F(ZombieGrinderTest, TheMasterSpawnsAndWalksTheWavesForEveryClient) {
    Start(2);
    // The first zombie after 1 s, standing on the ground below its point.
    ASSERT_TRUE(bed->StepUntil([&] { return Zombies(0) == 1 && Zombies(1) == 1; }, 60));
    // Pretend the clock started 85 s ago: waves 1 and 2 follow, one per frame.
    Grinder(0)->zstarttime -= 85.0;
    ASSERT_TRUE(bed->StepUntil([&] { return Grinder(1)->currentWave == 2; }));
    EXPECT_EQ(Grinder(0)->currentWave, 2);
    Grinder(0)->zstarttime -= 1000.0;
    ASSERT_TRUE(bed->StepUntil([&] { return Grinder(1)->currentWave == 11; }, 30));
    bed->Step(5);
    EXPECT_EQ(Grinder(0)->currentWave, 11);
    // A wave call from another client is dropped.
    bed->On(1, [&] { Grinder(1)->networkView()->RPC("WaveChangedR", RpcTarget::Others, 3); });
    bed->Step(5);
    EXPECT_EQ(Grinder(0)->currentWave, 11);
}

TEST_F(ZombieGrinderTest, ANewMasterThatNeverReadTheStartTimeTakesTheRooms) {
    Start(2);
    ASSERT_TRUE(bed->StepUntil([&] { return Zombies(1) == 1; }, 60));
    // As if client 1 had joined before the property arrived.
    Grinder(1)->zstarttime = 0;
    bed->On(0, [&] { bed->client(0).LeaveRoom(); });
    ASSERT_TRUE(bed->StepUntil([&] { return bed->client(1).IsMasterClient(); }));
    bed->Step(10);
    EXPECT_GT(Grinder(1)->zstarttime, 0.0);
    EXPECT_EQ(Grinder(1)->currentWave, 0);
    // And it carries the spawning on.
    ASSERT_TRUE(bed->StepUntil([&] { return Zombies(1) >= 2; }, 260));
}

}  // namespace
}  // namespace sk
