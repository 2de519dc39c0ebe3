#include <gtest/gtest.h>

#include <string>

#include "content/hud/overlay/tests/OverlayBed.h"
#include "content/modes/ModeContent.h"
#include "match/modes/WingmanModeController.h"
#include "platform/roomclient/NetworkView.h"

namespace sk::testing {
namespace {

// The duel controller and the match screen's widgets in one map scene.
struct DuelOverlayBed : OverlayBed {
    DuelOverlayBed() : OverlayBed((ModeContent::RegisterMapPart(), 2)) {}

    WingmanModeController* duel(std::size_t i) {
        return WingmanModeController::instance.Get(world(i)).Get();
    }
    bool AllAlive() {
        for (std::size_t i = 0; i < size(); ++i) {
            for (std::size_t j = 0; j < size(); ++j) {
                if (CopyOf(i, j) == nullptr || !CopyOf(i, j)->IsAlive())
                    return false;
            }
        }
        return true;
    }
    // Every client has the round respawned: no round decided, all alive.
    bool RoundRespawned() {
        for (std::size_t i = 0; i < size(); ++i) {
            if (duel(i) == nullptr || !duel(i)->matchStarted || duel(i)->roundDecided)
                return false;
        }
        return AllAlive();
    }
};

// One against one: the winner of round 1 falls in the pause before round 2,
// so its death screen is still counting down when the round respawns
// everyone. The round's respawn closes it: every client starts the round
// with its HUD and no death screen.
TEST(DuelRoundsTest, EachRoundsRespawnClosesTheDeathScreenOnEveryClient) {
    DuelOverlayBed bed;
    ASSERT_TRUE(bed.Host(0, "duel", GameMode::Duels, MapID::Dust2));
    ASSERT_TRUE(bed.Enter(1, "duel", GameMode::Duels));
    ASSERT_TRUE(bed.ChooseTeam(0, TeamID::TeamA));
    ASSERT_TRUE(bed.ChooseTeam(1, TeamID::TeamB));
    ASSERT_TRUE(bed.StepUntil([&] { return bed.EveryoneSeesEveryone(); }));
    for (std::size_t i = 0; i < 2; ++i)
        bed.duel(i)->playersPerTeam = 1;
    // Past the warmup: the master starts the match.
    bed.On(0, [&] { bed.duel(0)->networkView()->RPC("StartMatchRPC", RpcTarget::All); });
    ASSERT_TRUE(bed.StepUntil([&] { return bed.RoundRespawned(); }, 300));
    ASSERT_TRUE(bed.StepUntil(
        [&] { return !bed.duel(0)->freezeActive && !bed.duel(1)->freezeActive; }, 300));

    // Round 1 to team A; team A's player falls 3.5 s into the pause.
    ASSERT_TRUE(bed.Kill(1, 0));
    ASSERT_TRUE(bed.StepUntil([&] { return bed.duel(1)->teamAScore == 1; }));
    ASSERT_TRUE(bed.deathScreen(1).IsOpen());
    bed.Step(static_cast<int>(3.5f * 30));
    bed.Hit(0, 1, 1000.0f);
    ASSERT_TRUE(bed.StepUntil([&] { return bed.deathScreen(0).IsOpen(); }));
    ASSERT_TRUE(bed.StepUntil([&] { return bed.RoundRespawned(); }, 60));
    bed.Step();
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE("world " + std::to_string(i));
        EXPECT_FALSE(bed.deathScreen(i).IsOpen());
        EXPECT_TRUE(bed.window(i).MainUI->activeSelf());
        EXPECT_TRUE(bed.Ours(i)->IsAlive());
        EXPECT_TRUE(bed.DroppedCallWarnings(i).empty());
    }
}

}  // namespace
}  // namespace sk::testing
