// Melee bots run by the master: the chase on the navigation mesh, the strike,
// hits and death seen alike by every client, and the master's hand-over.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "content/bots/BotTemplates.h"
#include "platform/engine/GameObject.h"
#include "platform/roomclient/NetworkView.h"
#include "vehicles/bots/testing/BotBed.h"

namespace sk {
namespace {

using testing::BotBed;

class BotControllerTest : public ::testing::Test {
protected:
    void Start(std::size_t players) {
        bed = std::make_unique<BotBed>(players);
        ASSERT_TRUE(bed->StartMatch(GameMode::PvP, MapID::Dust2));
    }
    // Every world's copy of the bot stands within `tolerance` of the master's.
    bool SeenAlike(std::int32_t id, float tolerance) {
        const Vector3 at = bed->Bot(bed->Master(), id)->transform().position();
        for (std::size_t i = 0; i < bed->size(); ++i) {
            if (!bed->InRoom(i))
                continue;
            if (Vector3::Distance(bed->Bot(i, id)->transform().position(), at) > tolerance)
                return false;
        }
        return true;
    }
    bool AllSeeHp(std::size_t of, float hp) {
        for (std::size_t i = 0; i < bed->size(); ++i) {
            if (bed->CopyOf(i, of)->GetHitPoints() != hp)
                return false;
        }
        return true;
    }
    std::unique_ptr<BotBed> bed;
};

TEST_F(BotControllerTest, ChasesTheNearestPlayerAroundAWallAndStrikesItForEveryClient) {
    Start(3);
    // Player 1 is nearest, behind a wall that stands across the straight way.
    ASSERT_TRUE(bed->Place(0, {0, 0, -9}));
    ASSERT_TRUE(bed->Place(1, {0, 0, 8}));
    ASSERT_TRUE(bed->Place(2, {-8, 0, -4}));
    bed->AddWall({0, 1, 4}, {10, 2, 0.6f});
    const float full = bed->Ours(1)->GetHitPoints();

    const std::int32_t id = bed->SpawnBot(BotTemplates::kMeleeBot, {0, 0, 0});
    ASSERT_NE(id, 0);
    ASSERT_TRUE(bed->StepUntil([&] { return bed->EveryoneHasBot(id); }));
    float widest = 0;
    ASSERT_TRUE(bed->StepUntil(
        [&] {
            const Vector3 p = bed->Bot(0, id)->transform().position();
            widest = std::fmax(widest, std::fabs(p.x));
            return bed->Ours(1)->GetHitPoints() < full;
        },
        400));
    EXPECT_EQ(bed->Bot(0, id)->targetPlayer.Get(), bed->CopyOf(0, 1));
    // It went round the end of the wall, not through it.
    EXPECT_GT(widest, 5.0f);
    const float hp = bed->Ours(1)->GetHitPoints();
    EXPECT_FLOAT_EQ(full - hp, bed->Bot(0, id)->damagePerAttack);
    ASSERT_TRUE(bed->StepUntil([&] { return AllSeeHp(1, hp); }));
    // Every client shows the attack and the bot where the master has it.
    ASSERT_TRUE(bed->StepUntil([&] { return SeenAlike(id, 0.3f); }, 60));
    for (std::size_t i = 0; i < bed->size(); ++i) {
        EXPECT_TRUE(bed->Bot(i, id)->isAttacking) << i;
        EXPECT_TRUE(bed->Bot(i, id)->animator->GetBool("Attack")) << i;
        // Only the master's copy walks on the mesh.
        EXPECT_EQ(bed->Bot(i, id)->agent->enabled(), i == 0) << i;
    }
    EXPECT_TRUE(bed->DroppedCallWarnings(1).empty());
}

TEST_F(BotControllerTest, TheTargetIsTheMastersOwnCharacterUnlessALivingOneIsStrictlyCloser) {
    Start(3);
    ASSERT_TRUE(bed->Place(0, {0, 0, -7}));
    ASSERT_TRUE(bed->Place(1, {0, 0, 6}));
    ASSERT_TRUE(bed->Place(2, {0, 0, 5}));
    const std::int32_t id = bed->SpawnBot(BotTemplates::kMeleeBot, {0, 0, 0});
    ASSERT_TRUE(bed->StepUntil([&] { return bed->EveryoneHasBot(id); }));
    BotController& bot = *bed->Bot(0, id);
    bot.CancelInvoke("UpdateTarget");
    bot.agent->SetEnabled(false);
    bot.transform().SetPosition({0, 0, 0});

    bed->On(0, [&] { bot.UpdateTarget(); });
    EXPECT_EQ(bot.targetPlayer.Get(), bed->CopyOf(0, 2));
    // A dead character nearer than ours is passed over.
    ASSERT_TRUE(bed->Kill(2, 1));
    bed->On(0, [&] { bot.UpdateTarget(); });
    EXPECT_EQ(bot.targetPlayer.Get(), bed->CopyOf(0, 1));
    // Ours at the same distance as a living one: not strictly closer, ours stays.
    ASSERT_TRUE(bed->Place(0, {0, 0, -6}));
    bed->On(0, [&] { bot.UpdateTarget(); });
    EXPECT_EQ(bot.targetPlayer.Get(), bed->Ours(0));
    // Ours dead and nearest of all is still chosen.
    ASSERT_TRUE(bed->Place(0, {0, 0, -1}));
    ASSERT_TRUE(bed->Kill(0, 1));
    bed->On(0, [&] { bot.UpdateTarget(); });
    EXPECT_EQ(bot.targetPlayer.Get(), bed->Ours(0));
}

TEST_F(BotControllerTest, ATargetAtTheStrikingDistanceIsStruckButStartsNoAttack) {
    Start(2);
    ASSERT_TRUE(bed->Place(1, {2, 0, 3}));
    const std::int32_t id = bed->SpawnBot(BotTemplates::kMeleeBot, {-5, 0, -5});
    ASSERT_TRUE(bed->StepUntil([&] { return bed->EveryoneHasBot(id); }));
    BotController& bot = *bed->Bot(0, id);
    bot.CancelInvoke("UpdateTarget");
    bot.agent->SetEnabled(false);
    CharacterMotor& target = *bed->CopyOf(0, 1);
    const Vector3 p = target.transform().position();
    bot.attackDist = 1.5f;
    bot.transform().SetPosition({p.x - 1.5f, p.y, p.z});
    ASSERT_EQ((p - bot.transform().position()).sqrMagnitude(), 2.25f);
    bot.targetPlayer = &target;
    const float full = bed->Ours(1)->GetHitPoints();

    bed->On(0, [&] { bot.UpdateAttackState(); });
    EXPECT_FALSE(bot.isAttacking);
    bed->On(0, [&] { bot.HitTarget(); });
    ASSERT_TRUE(bed->StepUntil([&] { return bed->Ours(1)->GetHitPoints() < full; }));
    EXPECT_FLOAT_EQ(bed->Ours(1)->GetHitPoints(), full - bot.damagePerAttack);
    // A step further out: no strike.
    bot.transform().SetPosition({p.x - 1.6f, p.y, p.z});
    const float after = bed->Ours(1)->GetHitPoints();
    bed->On(0, [&] { bot.HitTarget(); });
    bed->Step(10);
    EXPECT_EQ(bed->Ours(1)->GetHitPoints(), after);
    // Inside the distance the attack starts on every copy.
    bot.transform().SetPosition({p.x - 1.4f, p.y, p.z});
    bed->On(0, [&] { bot.UpdateAttackState(); });
    ASSERT_TRUE(bed->StepUntil([&] { return bed->Bot(1, id)->isAttacking; }));
    EXPECT_TRUE(bot.isAttacking);
}

TEST_F(BotControllerTest, HitsLowerTheHitPointsOfEveryCopyAndTheDeadBotShrinksAndGoes) {
    Start(3);
    const std::int32_t id = bed->SpawnBot(BotTemplates::kMeleeBot, {-10, 0, -10});
    ASSERT_TRUE(bed->StepUntil([&] { return bed->EveryoneHasBot(id); }));
    const float height = bed->Bot(0, id)->hitCapsule->height();
    // Client 2 hits its copy; every copy reads its value.
    bed->On(2, [&] { bed->Bot(2, id)->Damage(30, bed->Ours(2)->GetViewId()); });
    ASSERT_TRUE(bed->StepUntil([&] {
        for (std::size_t i = 0; i < 3; ++i) {
            if (bed->Bot(i, id)->hp != 70.0f)
                return false;
        }
        return true;
    }));
    // A forged value that is not a number is dropped everywhere.
    bed->On(1, [&] {
        bed->Bot(1, id)->networkView()->RPC("UpdateHP", RpcTarget::Others,
                                            std::numeric_limits<float>::quiet_NaN());
    });
    bed->Step(5);
    EXPECT_EQ(bed->Bot(0, id)->hp, 70.0f);
    EXPECT_EQ(bed->Bot(2, id)->hp, 70.0f);

    bed->On(1, [&] { bed->Bot(1, id)->Damage(100, bed->Ours(1)->GetViewId()); });
    ASSERT_TRUE(bed->StepUntil([&] {
        for (std::size_t i = 0; i < 3; ++i) {
            if (!bed->Bot(i, id)->IsDead())
                return false;
        }
        return true;
    }));
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(bed->Bot(i, id)->hitCapsule->height(), height * 0.2f);
        EXPECT_EQ(bed->Bot(i, id)->hitCapsule->center(), Vector3::zero);
    }
    // A copy that shows it dead sends nothing more.
    bed->On(2, [&] { bed->Bot(2, id)->Damage(5, 0); });
    bed->Step(5);
    EXPECT_FLOAT_EQ(bed->Bot(0, id)->hitCapsule->height(), height * 0.2f);
    // A second value at or below zero shrinks it again (the last wins).
    bed->On(1, [&] { bed->Bot(1, id)->networkView()->RPC("UpdateHP", RpcTarget::All, -5.0f); });
    bed->Step(5);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(bed->Bot(i, id)->hitCapsule->height(), height * 0.04f) << i;
    // Destroyed by the master 2.5 s after the death, for everyone.
    bed->Step(static_cast<int>(2.0f * 30));
    EXPECT_NE(bed->Bot(1, id), nullptr);
    ASSERT_TRUE(bed->StepUntil([&] { return bed->NobodyHasBot(id); }, 60));
}

TEST_F(BotControllerTest, OnlyTheMasterSendsTheAttackState) {
    Start(2);
    const std::int32_t id = bed->SpawnBot(BotTemplates::kMeleeBot, {-10, 0, -10});
    ASSERT_TRUE(bed->StepUntil([&] { return bed->EveryoneHasBot(id); }));
    bed->On(1, [&] { bed->Bot(1, id)->networkView()->RPC("StartAttackR", RpcTarget::Others, 1); });
    bed->Step(5);
    EXPECT_FALSE(bed->Bot(0, id)->isAttacking);
    EXPECT_FALSE(bed->DroppedCallWarnings(0).empty());
}

TEST_F(BotControllerTest, ANewMasterTakesTheBotOverAndChasesAtOnce) {
    Start(3);
    ASSERT_TRUE(bed->Place(0, {0, 0, -9}));
    ASSERT_TRUE(bed->Place(1, {8, 0, 0}));
    ASSERT_TRUE(bed->Place(2, {-9, 0, 4}));
    const std::int32_t id = bed->SpawnBot(BotTemplates::kMeleeBot, {0, 0, 0});
    ASSERT_TRUE(bed->StepUntil([&] { return bed->EveryoneHasBot(id); }));
    bed->Step(10);
    ASSERT_EQ(bed->Bot(0, id)->targetPlayer.Get(), bed->CopyOf(0, 1));
    EXPECT_FALSE(bed->Bot(1, id)->agent->enabled());

    bed->On(0, [&] { bed->client(0).LeaveRoom(); });
    ASSERT_TRUE(bed->StepUntil([&] { return bed->client(1).IsMasterClient(); }));
    BotController& taken = *bed->Bot(1, id);
    EXPECT_TRUE(taken.agent->enabled());
    EXPECT_FALSE(bed->Bot(2, id)->agent->enabled());
    const Vector3 from = taken.transform().position();
    bed->Step(3);
    // Its own character is the nearest now; it walks toward it.
    EXPECT_EQ(taken.targetPlayer.Get(), bed->Ours(1));
    ASSERT_TRUE(bed->StepUntil([&] { return taken.isAttacking; }, 200));
    EXPECT_LT(Vector3::Distance(taken.transform().position(), bed->Ours(1)->transform().position()),
              Vector3::Distance(from, bed->Ours(1)->transform().position()));
    ASSERT_TRUE(
        bed->StepUntil([&] { return bed->Bot(2, id)->isAttacking && SeenAlike(id, 0.3f); }, 60));
}

}  // namespace
}  // namespace sk
