// A player's bodyguard: it follows its player, turns on whoever hurts the
// player, and takes hits and dies alike for every client.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "character/damage/DamageReciver2.h"
#include "platform/engine/GameObject.h"
#include "platform/roomclient/NetworkView.h"
#include "vehicles/bodyguards/testing/GuardBed.h"

namespace sk {
namespace {

using testing::GuardBed;

// Counts the owner's announcements where a copy receives them.
class CallSpy : public Networked<CallSpy> {
public:
    // CallSpy declares the same call names as the bodyguard, so a spy added to a copy's object
    // counts what that copy receives.
    static const RpcTable& Rpcs() {
        static const RpcTable table{{
            Rpc("SyncAnimRun", &CallSpy::Run, RpcSender::Anyone),
            Rpc("SyncAnimIdle", &CallSpy::Idle, RpcSender::Anyone),
        }};
        return table;
    }
    void Run() { ++runs; }
    void Idle() { ++idles; }
    int runs = 0;
    int idles = 0;
};

class BodyguardTest : public ::testing::Test {
protected:
    // Each test calls this before anything else, because the helpers below all go through `bed`.
    void Start(std::size_t players) {
        bed = std::make_unique<GuardBed>(players);
        ASSERT_TRUE(bed->StartMatch(GameMode::PvP, MapID::Dust2));
    }
    // Distance on the ground with height left out: from (0, 0, 0) to (3, 2, 4) it is 5, whatever
    // the 2 adds.
    float Flat(Vector3 a, Vector3 b) { return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }
    // The bodyguard stands still by its player and every copy shows it there.
    bool Settled(std::int32_t id, std::size_t owner) {
        // Needs a copy in every world, since Guard gives nullptr for a missing one and the result
        // is used unchecked. Wait for the copies first, as GuardBed::Call does.
        const Bodyguard* guard = bed->Guard(owner, id);
        const Vector3 at = guard->transform().position();
        if (guard->isRunning ||
            Flat(at, bed->Ours(owner)->transform().position()) >= guard->minDistToOwner)
            return false;
        for (std::size_t i = 0; i < bed->size(); ++i) {
            // The other copies follow a stream and may trail the owner's copy a little, so 0.2 m
            // still counts as the same place.
            if (Flat(bed->Guard(i, id)->transform().position(), at) > 0.2f)
                return false;
        }
        return true;
    }
    bool AllSeeHp(std::size_t of, float hp) {
        for (std::size_t i = 0; i < bed->size(); ++i) {
            // Compared exactly, without tolerance: every client must end up with the very same
            // number.
            if (bed->CopyOf(i, of)->GetHitPoints() != hp)
                return false;
        }
        return true;
    }
    std::unique_ptr<GuardBed> bed;
};

TEST_F(BodyguardTest, ACalledBodyguardAppearsBesideItsPlayerAndFollowsItOnEveryClient) {
    Start(3);
    CharacterMotor& ours = *bed->Ours(0);
    Bodyguard* spawned = nullptr;
    // Spawning and reading back happen in one go, so the bodyguard must be linked to its player as
    // soon as SpawnBodyguard returns.
    bed->On(0, [&] {
        ours.SpawnBodyguard("guard_eagle");
        spawned = ours.GetBodyguard();
    });
    ASSERT_NE(spawned, nullptr);
    const Transform& t = ours.transform();
    // Three metres ahead and two to the left: a player at the origin facing +z gets its bodyguard
    // at (-2, 0, 3).
    const Vector3 expected = t.position() + t.forward() * 3.0f - t.right() * 2.0f;
    EXPECT_LT(Vector3::Distance(spawned->transform().position(), expected), 0.01f);
    EXPECT_EQ(spawned->guardedPlayer.Get(), &ours);
    const std::int32_t id = spawned->GetViewId();
    // The checks below use the copies unguarded, so every world must have one first.
    ASSERT_TRUE(bed->StepUntil([&] { return bed->EveryoneHasGuard(id); }));
    // Only the caller's client links and runs it.
    EXPECT_EQ(bed->Guard(1, id)->guardedPlayer.Get(), nullptr);
    EXPECT_EQ(bed->CopyOf(1, 0)->GetBodyguard(), nullptr);

    ASSERT_TRUE(bed->StepUntil([&] { return Settled(id, 0); }, 200));
    // The player walks away; the bodyguard runs after it, seen alike.
    ASSERT_TRUE(bed->Place(0, {0, 0, 5}));
    // Waiting for the run first matters: Settled could otherwise be asked before the bodyguard has
    // reacted to the move.
    ASSERT_TRUE(bed->StepUntil([&] { return bed->Guard(0, id)->isRunning; }));
    for (std::size_t i = 1; i < bed->size(); ++i) {
        EXPECT_TRUE(bed->Guard(i, id)->animator->GetCurrentAnimatorStateInfo(0).IsName("Run")) << i;
    }
    ASSERT_TRUE(bed->StepUntil([&] { return Settled(id, 0); }, 200));
    for (std::size_t i = 0; i < bed->size(); ++i) {
        SCOPED_TRACE(i);
        // `t` refers to the live transform, so this measures from the player's new place. The
        // bodyguard stops about 2.1 m away and a copy may be 0.2 m off, which gives 2.3.
        EXPECT_LT(Flat(bed->Guard(i, id)->transform().position(), t.position()), 2.3f);
    }
    // Idle again on the other clients once it stood a second.
    ASSERT_TRUE(bed->StepUntil([&] {
        return bed->Guard(2, id)->animator->GetCurrentAnimatorStateInfo(0).IsName("Idle");
    }));
    EXPECT_TRUE(bed->DroppedCallWarnings(1).empty());
}

TEST_F(BodyguardTest, ItStaysInsideTwoPointOneMetresAndAnnouncesEachRunAndIdleOnce) {
    Start(2);
    const std::int32_t id = bed->Call(0);
    ASSERT_NE(id, 0);
    ASSERT_TRUE(bed->StepUntil([&] { return Settled(id, 0); }, 200));
    bed->Step(40);  // past the idle announcement
    // Added on client 1, which does not own the bodyguard, and only after the first idle call has
    // gone by, so both counters start from a quiet state.
    CallSpy& spy = bed->Guard(1, id)->gameObject().AddComponent<CallSpy>();
    Bodyguard& guard = *bed->Guard(0, id);
    const Vector3 owner = bed->Ours(0)->transform().position();

    // 2.0 m is inside the limit, so ten frames must not move it at all.
    guard.transform().SetPosition(owner + Vector3(2.0f, 0, 0));
    const Vector3 still = guard.transform().position();
    bed->Step(10);
    EXPECT_LT(Flat(guard.transform().position(), still), 0.001f);
    EXPECT_FALSE(guard.isRunning);

    // 2.15 m is just outside the limit, so the very next frame must start a run.
    guard.transform().SetPosition(owner + Vector3(2.15f, 0, 0));
    const Vector3 from = guard.transform().position();
    bed->Step(1);
    // One frame at 8 m/s.
    EXPECT_NEAR(Flat(guard.transform().position(), from), 8.0f / 30.0f, 0.03f);
    ASSERT_TRUE(bed->StepUntil([&] { return !guard.isRunning; }, 100));
    // A few more frames let the last call reach client 1 and would expose a repeated one.
    bed->Step(5);
    EXPECT_EQ(spy.runs, 1);
    EXPECT_EQ(spy.idles, 1);
}

TEST_F(BodyguardTest, ItStrikesItsPlayersAttackerForEveryClientAndNeverItsPlayer) {
    Start(3);
    const std::int32_t id = bed->Call(0);
    ASSERT_NE(id, 0);
    ASSERT_TRUE(bed->StepUntil([&] { return Settled(id, 0); }, 200));
    Bodyguard& guard = *bed->Guard(0, id);
    // The attacker stands at the bodyguard's side, the player's own blast first.
    ASSERT_TRUE(bed->Place(1, guard.transform().position() + Vector3(0.8f, 0, 0)));
    bed->On(0, [&] {
        // The player is named as its own attacker here, which must not make the bodyguard turn on
        // it.
        bed->Ours(0)->networkView()->RPC("DamageRPC", RpcTarget::All, 5.0f,
                                         bed->Ours(0)->GetViewId());
    });
    bed->Step(20);
    EXPECT_FALSE(guard.attackTarget);
    EXPECT_FALSE(guard.isAttacking);

    const float full = bed->Ours(1)->GetHitPoints();
    // What the player should have left after the coming hit of 10: with 95 now, 85. Taken
    // beforehand, so any strike of the bodyguard on its own player would show as a difference
    // later.
    const float ownerHp = bed->Ours(0)->GetHitPoints() - 10.0f;
    bed->Hit(0, 1, 10.0f);
    ASSERT_TRUE(bed->StepUntil([&] { return bed->Ours(1)->GetHitPoints() < full; }, 120));
    // The target is the attacker's view in the owner's world, not the one in the attacker's own
    // world.
    EXPECT_EQ(guard.attackTarget.Get(), bed->CopyOf(0, 1)->networkView());
    const float hp = bed->Ours(1)->GetHitPoints();
    // The loop stops at the first frame with a loss, so the difference is exactly one strike.
    EXPECT_FLOAT_EQ(full - hp, guard.damagePerAttack);
    ASSERT_TRUE(bed->StepUntil([&] { return AllSeeHp(1, hp); }));
    for (std::size_t i = 0; i < bed->size(); ++i)
        EXPECT_TRUE(bed->Guard(i, id)->isAttacking) << i;
    EXPECT_EQ(bed->Ours(0)->GetHitPoints(), ownerHp);

    // The attacker dies: the bodyguard leaves the corpse alone on every client.
    ASSERT_TRUE(bed->Kill(1, 2));
    // The end of the attack travels as a call, so the other copies leave the attack state some
    // frames after the owner.
    ASSERT_TRUE(bed->StepUntil([&] {
        for (std::size_t i = 0; i < bed->size(); ++i) {
            if (bed->Guard(i, id)->isAttacking)
                return false;
        }
        return true;
    }));
    EXPECT_FALSE(guard.attackTarget);
    EXPECT_EQ(bed->Ours(0)->GetHitPoints(), ownerHp);
    for (std::size_t i = 0; i < bed->size(); ++i)
        EXPECT_TRUE(bed->DroppedCallWarnings(i).empty()) << i;
}

TEST_F(BodyguardTest, OnlyAnAttackerInsideFifteenMetresOfThePlayerBecomesTheTarget) {
    Start(3);
    const std::int32_t id = bed->Call(0);
    ASSERT_NE(id, 0);
    Bodyguard& guard = *bed->Guard(0, id);
    CharacterMotor& ours = *bed->Ours(0);
    CharacterMotor& other = *bed->CopyOf(0, 1);
    struct Case {
        float distance;
        int attacker;  // 1: player 1's view; 0: no attacker; -2: an unknown view
        bool targeted;
    };
    // The limit itself is outside: 14.9 m is targeted and 15.0 m is not. The two cases at 3 m are
    // near enough and fail on the attacker's id alone.
    const Case cases[] = {{14.9f, 1, true}, {15.0f, 1, false}, {3.0f, 0, false}, {3.0f, -2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        SCOPED_TRACE(c.attacker);
        // Without this the target set by the first case would still be there when the second
        // expects none.
        guard.attackTarget.Reset();
        // Moves only client 0's copy of player 1. No frame is stepped before the call below, so
        // the stream cannot move it back.
        other.transform().SetPosition(ours.transform().position() + Vector3(c.distance, 0, 0));
        const int view = c.attacker == 1 ? other.GetViewId() : c.attacker == 0 ? 0 : 987654;
        bed->On(0, [&] { guard.OnOwnerDamaged(&ours, view); });
        EXPECT_EQ(static_cast<bool>(guard.attackTarget), c.targeted);
    }
}

TEST_F(BodyguardTest, HitsGoThroughItsOwnerAndADeadBodyguardGoesForEveryoneThreeSecondsLater) {
    Start(3);
    const std::int32_t id = bed->Call(0);
    ASSERT_NE(id, 0);
    const float full = bed->Guard(0, id)->hp;
    auto allSee = [&](float hp) {
        for (std::size_t i = 0; i < bed->size(); ++i) {
            if (bed->Guard(i, id)->hp != hp)
                return false;
        }
        return true;
    };
    // Client 2 shoots its copy.
    bed->On(2, [&] {
        // The hit enters on a client that does not own the bodyguard, yet every copy must show the
        // loss.
        bed->Guard(2, id)->GetComponent<DamageReciver2>()->Damage(30, bed->Ours(2)->GetViewId());
    });
    ASSERT_TRUE(bed->StepUntil([&] { return allSee(full - 30); }));
    // Negative or non-number damage, and hit points from anyone but the owner, are dropped.
    bed->On(1, [&] {
        NetworkView& view = *bed->Guard(1, id)->networkView();
        // Sent to the others only, so client 1's own copy keeps its value and can be compared
        // along with the rest.
        view.RPC("DamageRPC", RpcTarget::Others, -500.0f, 0);
        view.RPC("DamageRPC", RpcTarget::Others, std::numeric_limits<float>::quiet_NaN(), 0);
        view.RPC("UpdateHP", RpcTarget::Others, 1.0f);
        view.RPC("StartAttackR", RpcTarget::Others, 0);
    });
    // The calls need frames to arrive; checking at once would pass without testing anything.
    bed->Step(10);
    EXPECT_TRUE(allSee(full - 30));
    EXPECT_FALSE(bed->Guard(2, id)->isAttacking);
    // The warnings prove that the calls reached the owner and were refused there, not lost on the
    // way.
    EXPECT_FALSE(bed->DroppedCallWarnings(0).empty());
    // The owner's own attack call carries 0 only.
    bed->On(0,
            [&] { bed->Guard(0, id)->networkView()->RPC("StartAttackR", RpcTarget::Others, 2); });
    bed->Step(5);
    EXPECT_FALSE(bed->Guard(1, id)->isAttacking);

    // This time the damage goes straight to ApplyDamage, without the receiver component used
    // above.
    bed->On(1, [&] { bed->Guard(1, id)->ApplyDamage(1000, bed->Ours(1)->GetViewId()); });
    ASSERT_TRUE(bed->StepUntil([&] {
        for (std::size_t i = 0; i < bed->size(); ++i) {
            if (!bed->Guard(i, id)->IsDead())
                return false;
        }
        return true;
    }));
    for (std::size_t i = 0; i < bed->size(); ++i) {
        EXPECT_TRUE(bed->Guard(i, id)->animator->GetCurrentAnimatorStateInfo(0).IsName("Die")) << i;
    }
    const float dead = bed->Guard(0, id)->hp;
    // A hit on the dead bodyguard changes nothing.
    bed->On(2, [&] { bed->Guard(2, id)->ApplyDamage(10, 0); });
    // 2.5 s are 75 frames, short of the 90 that make three seconds, so the copy still exists for
    // the next check. The 30 further frames below reach 105 and cover the removal.
    bed->Step(static_cast<int>(2.5f * 30));
    EXPECT_EQ(bed->Guard(1, id)->hp, dead);
    ASSERT_TRUE(bed->StepUntil([&] { return bed->NobodyHasGuard(id); }, 30));
    EXPECT_EQ(bed->Ours(0)->GetBodyguard(), nullptr);
}

TEST_F(BodyguardTest, ANewCallReplacesTheBodyguardAndDismissingItRemovesItEverywhere) {
    Start(2);
    // Counted before the first call, so a bodyguard that leaves its listener behind makes the
    // count at the end too high.
    const std::size_t listeners = bed->Ours(0)->DamagedBySomeone.count();
    const std::int32_t first = bed->Call(0, "guard_rooster");
    ASSERT_NE(first, 0);
    const std::int32_t second = bed->Call(0, "guard_robot");
    ASSERT_NE(second, 0);
    // The second call alone must remove the first bodyguard; nothing dismisses it explicitly.
    ASSERT_TRUE(bed->StepUntil([&] { return bed->NobodyHasGuard(first); }));
    // Finding the text at position 0 makes this a prefix test, so the object's name may go on
    // after the item id.
    EXPECT_EQ(bed->Ours(0)->GetBodyguard()->gameObject().name().rfind("Bodyguard_guard_robot", 0),
              0u);

    bed->On(0, [&] { bed->Ours(0)->DestroyCurrentBodyguard(); });
    ASSERT_TRUE(bed->StepUntil([&] { return bed->NobodyHasGuard(second); }));
    EXPECT_EQ(bed->Ours(0)->GetBodyguard(), nullptr);
    // The player's hits no longer reach the dismissed bodyguards.
    bed->Hit(0, 1, 5.0f);
    bed->Step(10);
    EXPECT_EQ(bed->Ours(0)->DamagedBySomeone.count(), listeners);
    // An item the catalogue does not list calls nobody; a second dismissal does nothing.
    bed->On(0, [&] {
        bed->Ours(0)->SpawnBodyguard("no_such_guard");
        bed->Ours(0)->DestroyCurrentBodyguard();
    });
    EXPECT_EQ(bed->Ours(0)->GetBodyguard(), nullptr);
    // Another player's copy of our character calls nothing.
    bed->On(1, [&] { bed->CopyOf(1, 0)->SpawnBodyguard("guard_rooster"); });
    // Client 1 does not own this character, so calling through its copy must leave it without a
    // bodyguard.
    EXPECT_EQ(bed->CopyOf(1, 0)->GetBodyguard(), nullptr);
}

}  // namespace
}  // namespace sk
