// The older zombie manager: its own wave clock, its build flow and its end.
#include <gtest/gtest.h>

#include <mutex>

#include "content/bots/BotTemplates.h"
#include "content/maps/MapSceneBuilder.h"
#include "match/zombies/ZombieManager.h"
#include "platform/engine/GameObject.h"
#include "platform/roomclient/NetworkView.h"
#include "vehicles/bots/testing/BotBed.h"

namespace sk {
namespace {

using testing::BotBed;

// Both clients' managers carry this same view id, so a remote call sent from one reaches its
// counterpart, and Manager() can look either up by it.
constexpr std::int32_t kProbeView = 42;

class ZombieManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SetUp runs before each test, but the scene part belongs to the builder and outlives the
        // bed, so it is registered once per process.
        static std::once_flag once;
        std::call_once(once, [] {
            MapSceneBuilder::AddPart("OldZombieManager", [](World& w) {
                GameObject& object = w.CreateGameObject("ZombieManager");
                object.AddComponent<NetworkView>().SetViewId(kProbeView);
                ZombieManager& manager = object.AddComponent<ZombieManager>();
                manager.helicopterTemplate = BotTemplates::kRescueHelicopter;
                manager.buildingTemplate = BotTemplates::kFortification;
                GameObject& panel = w.CreateGameObject("EndPanel");
                // The panel starts hidden, so finding it active later shows that the manager
                // switched it on.
                panel.SetActive(false);
                manager.endPanel = &panel;
            });
        });
        bed = std::make_unique<BotBed>(2);
        ASSERT_TRUE(bed->StartMatch(GameMode::ZombieKill, MapID::Dust2));
    }
    ZombieManager& Manager(std::size_t i) {
        return *bed->client(i).FindView(kProbeView)->GetComponent<ZombieManager>();
    }
    std::unique_ptr<BotBed> bed;
};

TEST_F(ZombieManagerTest, TheMasterAdvancesItsWavesAloneAndSharesTheStartInTheRoom) {
    // No wave is numbered -1, so a later 1 can only have come from the event.
    int raised = -1;
    bed->On(0, [&] { ZombieManager::WaveChanged.Subscribe([&](int w) { raised = w; }); });
    // Moving the start 41 s into the past lets that much of the wave clock elapse at once, without
    // stepping through it.
    Manager(0).zStartTime -= 41.0;
    bed->Step(3);
    EXPECT_EQ(Manager(0).currentWave, 1);
    EXPECT_EQ(raised, 1);
    // No remote call: the other client's wave stays, the room holds the start.
    EXPECT_EQ(Manager(1).currentWave, 0);
    // The start is read from client 1's view of the room, so it must have travelled there. A
    // missing key or a value that is no double counts as not yet arrived. Exact equality holds
    // because the number is passed on, not computed again.
    ASSERT_TRUE(bed->StepUntil([&] {
        const ValueTable& p = bed->client(1).CurrentRoom()->properties;
        auto it = p.find(ZombieManager::kStartTimeKey);
        return it != p.end() && it->second.AsDouble() != nullptr &&
               *it->second.AsDouble() == Manager(0).zStartTime;
    }));
}

TEST_F(ZombieManagerTest, TheBuildEndsOnTheMastersCallAndTheHelicopterAndPanelFollow) {
    // Each client has its own manager, so the times are shortened on both.
    for (std::size_t i = 0; i < 2; ++i) {
        Manager(i).buildTime = 1.0f;
        Manager(i).zombieSpawnDuration = 1.0f;
    }
    // Another client cannot end the build.
    bed->On(1, [&] { Manager(1).networkView()->RPC("FinishBuilding", RpcTarget::Others); });
    // The steps give the refused call time to arrive; without them the check would pass before
    // anything was delivered.
    bed->Step(5);
    EXPECT_FALSE(Manager(0).isBuilt);
    // The request comes from the client that is not the master, yet the build must end on both.
    bed->On(1, [&] { Manager(1).RequestStartBuilding(); });
    ASSERT_TRUE(bed->StepUntil([&] { return Manager(0).isBuilt && Manager(1).isBuilt; }, 120));
    EXPECT_TRUE(Manager(1).spawningActive);
    // The scene part assigns no timer text, so the build had to run to its end without one.
    EXPECT_EQ(Manager(1).buildTimerText.Get(), nullptr);
    ASSERT_TRUE(bed->StepUntil(
        [&] { return Manager(0).helicopterSpawned && Manager(1).helicopterSpawned; }, 400));
    ASSERT_TRUE(bed->StepUntil(
        [&] { return Manager(0).endPanel->activeSelf() && Manager(1).endPanel->activeSelf(); },
        60));
    // No pause mode in this variant.
    EXPECT_FALSE(bed->Ours(0)->isInPauseMode);
}

}  // namespace
}  // namespace sk
