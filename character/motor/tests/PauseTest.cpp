/*
 * Pauses one of three players in the middle of firing and checks that every client sees it paused,
 * silent and, on its own client, moved to the arena's hidden point. It then leaves the pause and
 * waits for all clients to agree again. Pause and resume are called on client 0 only; the other
 * worlds learn of them through the steps that follow.
 */
#include <gtest/gtest.h>

#include "character/motor/CharacterMotor.h"
#include "character/weapons/PlayerWeaponManager.h"
#include "match/controller/testing/MatchBed.h"
#include "match/rooms/ArenaScript.h"

namespace sk {
namespace {

using testing::MatchBed;

// Every client's copy of player 0 is paused (or not) and, paused, not firing.
bool AllSeePaused(MatchBed& bed, bool paused) {
    for (std::size_t i = 0; i < bed.size(); ++i) {
        CharacterMotor* copy = bed.CopyOf(i, 0);
        // A copy that does not exist yet counts as disagreement, so StepUntil keeps waiting for
        // it.
        if (copy == nullptr || copy->isPaused != paused)
            return false;
        const BaseWeaponScript* weapon = copy->playerWeaponManager->CurrentWeapon();
        // A copy without a weapon in hand passes, as it cannot be firing.
        if (paused && weapon != nullptr && weapon->IsFiring())
            return false;
    }
    return true;
}

TEST(PauseTest, APausedCharacterIsParkedAndStopsFiringOnEveryClientThenPlaysOn) {
    MatchBed bed(3);
    ASSERT_TRUE(bed.StartMatch(GameMode::PvP, MapID::Dust2));
    // Every copy needs a weapon before the shot, because the wait for firing below uses
    // CurrentWeapon without a null check.
    ASSERT_TRUE(bed.StepUntil([&] {
        for (std::size_t i = 0; i < bed.size(); ++i) {
            if (bed.CopyOf(i, 0) == nullptr ||
                bed.CopyOf(i, 0)->playerWeaponManager->CurrentWeapon() == nullptr)
                return false;
        }
        return true;
    }));
    bed.On(0, [&] { bed.Ours(0)->StartShooting(0.0f); });
    // The shot must have reached another client first, or the later check that firing stopped
    // there would prove nothing.
    ASSERT_TRUE(bed.StepUntil(
        [&] { return bed.CopyOf(1, 0)->playerWeaponManager->CurrentWeapon()->IsFiring(); }));

    bed.On(0, [&] { bed.Ours(0)->EnterPauseMode(); });
    ASSERT_TRUE(bed.StepUntil([&] { return AllSeePaused(bed, true); }, 60));
    bed.On(0, [&] {
        ArenaScript* arena = (*ArenaScript::instance).Get();
        ASSERT_NE(arena, nullptr);
        EXPECT_LT(Vector3::Distance(bed.Ours(0)->transform().position(),
                                    arena->GetHiddenPoint().position()),
                  1.0f)
            << "parked at the arena's hidden point";
    });

    bed.On(0, [&] { bed.Ours(0)->LeavePauseMode(); });
    ASSERT_TRUE(bed.StepUntil([&] { return AllSeePaused(bed, false); }, 60));
    bed.On(0, [&] { EXPECT_GT(bed.Ours(0)->transform().position().y, -50.0f); });
    for (std::size_t i = 0; i < bed.size(); ++i)
        EXPECT_TRUE(bed.DroppedCallWarnings(i).empty());
}

}  // namespace
}  // namespace sk
