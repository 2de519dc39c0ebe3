/*
 * Flies player 0 in a room of several clients and checks every client's copy of that character.
 * The helpers send the jump messages in world 0 only, so whatever the other worlds show has
 * arrived over the network. That takes some steps, which is why the checks on copies poll with
 * StepUntil.
 */
#include <gtest/gtest.h>

#include "character/jetpack/JetPack.h"
#include "character/testing/CombatBed.h"
#include "platform/engine/GameObject.h"

namespace sk {
namespace {

JetPack& PackOf(CharacterMotor& character) {
    JetPack* pack = character.GetComponent<JetPack>();
    EXPECT_NE(pack, nullptr);
    return *pack;
}

bool FlamesPlaying(CharacterMotor& character) {
    // One flame that is unset or not playing makes the answer false, and so does an empty list,
    // which would otherwise pass the loop unnoticed.
    for (const Handle<ParticleSystem>& flame : PackOf(character).jetFlames) {
        if (!flame || !flame->isPlaying())
            return false;
    }
    return !PackOf(character).jetFlames.empty();
}

bool PackShown(CharacterMotor& character) {
    return PackOf(character).jetpackObjects.front()->activeSelf();
}

// Every client's copy of player 0 flies (flames on) or not.
bool AllSeeFlying(testing::CombatBed& bed, bool flying) {
    // Index 0 is the owner's own character, so the flag and the flames are checked there as well
    // as on the remote copies.
    for (std::size_t i = 0; i < bed.size(); ++i) {
        CharacterMotor& copy = bed.Copy(i, 0);
        if (copy.isJetFlying != flying || FlamesPlaying(copy) != flying)
            return false;
    }
    return true;
}

// The touch controls reach the jetpack by name, as a held jump does.
void HoldJump(testing::CombatBed& bed) {
    bed.On(0, [&] { bed.Ours(0).gameObject().BroadcastMessage("StartFlight"); });
}
void ReleaseJump(testing::CombatBed& bed) {
    bed.On(0, [&] { bed.Ours(0).gameObject().BroadcastMessage("StopFlight"); });
}

TEST(JetPackTest, FliesInItsModesOnEveryClientAndStopsWhenTheModeStopsAllowingIt) {
    testing::CombatBed bed(3);
    ASSERT_TRUE(bed.Start(GameMode::FreeMode));
    ASSERT_TRUE(bed.PlaceAll({{0, 0, 0}, {4, 0, 0}, {-4, 0, 0}}));
    const float ground = bed.Ours(0).transform().position().y;
    EXPECT_FALSE(PackShown(bed.Ours(0))) << "hidden until it flies";

    HoldJump(bed);
    ASSERT_TRUE(bed.StepUntil([&] { return AllSeeFlying(bed, true); }, 60));
    EXPECT_TRUE(PackShown(bed.Ours(0)));
    EXPECT_FALSE(PackShown(bed.Copy(1, 0))) << "copies show the flames only";
    bed.StepSeconds(1.0f);
    // A steady 5.5 m/s upward, gravity off: about 5.5 m after a second.
    const float risen = bed.Ours(0).transform().position().y - ground;
    // The margin of 1 leaves room for the height gained while waiting for the copies: at 5.5 a
    // second, 0.1 s of waiting already adds 0.55.
    EXPECT_NEAR(risen, JetPack::kLiftSpeed, 1.0f);
    // Copies trail the owner, but the flight goes on during the wait, so they can still reach the
    // height sampled above.
    EXPECT_TRUE(bed.StepUntil(
        [&] { return bed.Copy(1, 0).transform().position().y - ground > risen - 1.0f; }, 60))
        << "the copies rise with it";

    ReleaseJump(bed);
    ASSERT_TRUE(bed.StepUntil([&] { return AllSeeFlying(bed, false); }, 60));
    EXPECT_FALSE(PackShown(bed.Ours(0)));

    // The mode's permission ends mid-flight: the flight stops on every client.
    HoldJump(bed);
    ASSERT_TRUE(bed.StepUntil([&] { return AllSeeFlying(bed, true); }, 60));
    // Only the owner's controller loses the permission, so the other clients can stop only through
    // the owner's call.
    bed.On(0, [&] { bed.bed().controller(0)->jetpackEnabledModes.clear(); });
    // One step is enough, since Update checks the permission each frame.
    bed.Step(1);
    bed.On(0, [&] { EXPECT_FALSE(PackOf(bed.Ours(0)).IsFlying()); });
    EXPECT_TRUE(bed.StepUntil([&] { return AllSeeFlying(bed, false); }, 60));
    EXPECT_TRUE(bed.NoDroppedCalls());
}

TEST(JetPackTest, InAModeWithoutJetpackHoldingJumpOnlyLogsAndNothingFlies) {
    testing::CombatBed bed(2);
    ASSERT_TRUE(bed.Start(GameMode::PvP));
    ASSERT_TRUE(bed.PlaceAll({{0, 0, 0}, {4, 0, 0}}));
    const float ground = bed.Ours(0).transform().position().y;
    HoldJump(bed);
    // An allowed flight would climb about 5.5 in this second, far beyond the 0.05 accepted below.
    bed.StepSeconds(1.0f);
    EXPECT_TRUE(bed.bed().world(0).log().Contains(JetPack::kNotInThisModeLine));
    EXPECT_TRUE(AllSeeFlying(bed, false));
    EXPECT_FALSE(PackShown(bed.Ours(0)));
    EXPECT_NEAR(bed.Ours(0).transform().position().y, ground, 0.05f);
    EXPECT_TRUE(bed.NoDroppedCalls());
}

}  // namespace
}  // namespace sk
