// Several clients in one match: thrown and laid explosives, the smoke and the
// fire they leave, seen on every client.
#include <gtest/gtest.h>

#include <vector>

#include "character/damage/CombatLayers.h"
#include "character/effects/MolotovFireZone.h"
#include "character/effects/SmokeCloudZone.h"
#include "character/explosives/BaseGrenade.h"
#include "character/explosives/GroundMine.h"
#include "character/projectiles/WeaponsPoolManager.h"
#include "character/testing/CombatBed.h"
#include "content/effects/EffectTemplates.h"
#include "content/weapons/ExplosiveTemplates.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/roomclient/RoomClient.h"

namespace sk {
namespace {

using testing::CombatBed;

// The full hit points of an unhurt player, from which the tests subtract the expected damage: 70 -
// 60 leaves 10 after a frag grenade.
constexpr float kMaxHp = 70.0f;

// Player `thrower` throws a grenade of `type` straight down from its hand:
// the throw animation releases it on every client.
void DropGrenade(CombatBed& bed, std::size_t thrower, int type) {
    bed.On(thrower, [&] {
        CharacterMotor& ours = bed.Ours(thrower);
        // The pivot has to point down before the throw, since the grenade leaves along it. The
        // second vector gives LookRotation an up direction that is not parallel to straight down.
        ours.grenagePivot->SetRotation(
            Quaternion::LookRotation(Vector3(0, -1, 0), Vector3(0, 0, 1)));
        ours.ThrowGrenade(type);
    });
}

// The hit points of `of` on its owner, sampled each frame with the time of
// each change.
struct HpTrace {
    // The two lists grow together, so values[k] was first seen at times[k]. Entry 0 is the state
    // when recording began and not a hit, which makes the number of hits one less than the size.
    std::vector<float> values;
    std::vector<float> times;
};

void Record(CombatBed& bed, std::size_t of, HpTrace& trace) {
    const float hp = bed.Ours(of).GetHitPoints();
    // Only a change adds an entry, so calling this every frame yields one entry per hit. Two hits
    // between two samples would show as one larger drop, which the checks on the size of each drop
    // would catch.
    if (trace.values.empty() || trace.values.back() != hp) {
        trace.values.push_back(hp);
        // The time is read inside the client's own world, so that the differences between entries
        // come from a single clock.
        bed.On(of, [&] { trace.times.push_back(Time::time()); });
    }
}

TEST(ExplosivesMatchTest, AGrenadeAtAGroupDamagesEachTargetInItsRadiusOnce) {
    CombatBed bed(4);
    ASSERT_TRUE(bed.Start());
    // The thrower in the middle (its own grenade spares it), two players
    // within the 5 m blast, one beyond it.
    ASSERT_TRUE(bed.PlaceAll({{0, 0, 0}, {2, 0, 0}, {0, 0, 2.5f}, {0, 0, -9}}));
    DropGrenade(bed, 0, CharacterMotor::kFragGrenade);
    // One flag per client that stays set once the blast was seen. The effect may be inactive
    // again, or replaced as the last impact, by the time the hit points have changed everywhere,
    // so a single look at the end could miss it.
    std::vector<bool> sawBlast(bed.size(), false);
    ASSERT_TRUE(bed.StepUntil(
        [&] {
            for (std::size_t i = 0; i < bed.size(); ++i) {
                bed.On(i, [&] {
                    const GameObject* blast = WeaponsPoolManager::Instance()->lastImpact.Get();
                    sawBlast[i] = sawBlast[i] ||
                                  (blast != nullptr && blast->activeInHierarchy() &&
                                   blast->name() ==
                                       std::string(EffectTemplates::kGrenadeExplosion) + "(Clone)");
                });
            }
            // The loop above runs on each evaluation, so the flags are gathered while the test
            // waits for player 1 to show 10 hit points on every client.
            return bed.AllSeeHp(1, kMaxHp - 60);
        },
        200));
    // The extra time would let a second copy's damage arrive. Player 1 must still have exactly 10
    // hit points afterwards.
    bed.StepSeconds(2.0f);
    EXPECT_TRUE(bed.AllSeeHp(1, kMaxHp - 60)) << "four copies blew up; one dealt damage";
    EXPECT_TRUE(bed.AllSeeHp(2, kMaxHp - 60));
    EXPECT_TRUE(bed.AllSeeHp(3, kMaxHp));
    EXPECT_TRUE(bed.AllSeeHp(0, kMaxHp));
    for (std::size_t i = 0; i < bed.size(); ++i) {
        EXPECT_TRUE(sawBlast[i]) << "world " << i << " shows the blast";
        EXPECT_EQ(bed.Copy(i, 1).lastAttackerId, bed.View(0));
    }
    // The count on the thrower's own client drops by one for the one throw, however many copies
    // flew.
    EXPECT_EQ(bed.Ours(0).playerWeaponManager->grenadesCount,
              bed.Ours(0).playerWeaponManager->MAX_GRENADES - 1);
    EXPECT_TRUE(bed.NoDroppedCalls());
}

struct MineCase {
    const char* name;
    const char* hitbox;  // nullptr: the character's capsule
};

// Player 0 lays a mine where one of player 1's receivers is; only that
// receiver touches it (the capsule is off for the body-part cases).
TEST(ExplosivesMatchTest, AMineGoesOffOnAnyReceiverAndItsLayerDealsTheDamageAndRemovesIt) {
    const MineCase cases[] = {
        {"the capsule", nullptr},
        {"the body", "BodyHitbox"},
        {"the head", "HeadHitbox"},
    };
    for (const MineCase& c : cases) {
        SCOPED_TRACE(c.name);
        CombatBed bed(3);
        ASSERT_TRUE(bed.Start());
        ASSERT_TRUE(bed.PlaceAll({{-6, 0, 0}, {0, 0, 0}, {6, 0, -6}}));
        // For the capsule case the mine ends up just above the ground at player 1's origin.
        Vector3 at(0, 0.1f, 0);
        if (c.hitbox != nullptr) {
            // The capsule is switched off on every client's copy of player 1, so that in no world
            // can it touch the mine in place of the hitbox under test.
            for (std::size_t i = 0; i < bed.size(); ++i)
                bed.Copy(i, 1).characterController->SetEnabled(false);
            // The position is read from client 0's copy because client 0 is the one that moves the
            // mine there.
            at = CombatBed::Hitbox(bed.Copy(0, 1), c.hitbox);
        }
        // Laid aside first, then moved under the player by its layer.
        int mineView = 0;
        bed.On(0, [&] {
            GameObject* mine =
                bed.bed().client(0).Instantiate(ExplosiveTemplates::kGroundMine,
                                                at + Vector3(3, 0, 0), Quaternion::identity, 0, {});
            ASSERT_NE(mine, nullptr);
            // This is set on the layer's copy, before anything touches the mine. The drop from 70
            // to 40 awaited below is measured against it.
            mine->GetComponent<GroundMine>()->damage = 30.0f;
            // The view id is what identifies the mine across clients; the object pointer is of use
            // only in client 0's world.
            mineView = mine->GetComponent<NetworkView>()->viewId();
        });
        // Every client must have the mine before it is moved. Otherwise the later check that it is
        // gone could pass on a client that never had it.
        ASSERT_TRUE(bed.StepUntil([&] {
            for (std::size_t i = 0; i < bed.size(); ++i) {
                if (bed.bed().client(i).FindView(mineView) == nullptr)
                    return false;
            }
            return true;
        }));
        // A few steps with the mine 3 m to the side show that laying it hurts nobody, so the later
        // damage comes from the contact.
        bed.Step(5);
        EXPECT_TRUE(bed.AllSeeHp(1, kMaxHp)) << "nothing touches it yet";
        bed.On(0, [&] { bed.bed().client(0).FindView(mineView)->transform().SetPosition(at); });
        ASSERT_TRUE(bed.StepUntil([&] { return bed.AllSeeHp(1, kMaxHp - 30); }, 120));
        // Another second gives a repeated hit or another client's copy the chance to show itself
        // as a value below 40.
        bed.StepSeconds(1.0f);
        EXPECT_TRUE(bed.AllSeeHp(1, kMaxHp - 30));
        for (std::size_t i = 0; i < bed.size(); ++i) {
            EXPECT_EQ(bed.bed().client(i).FindView(mineView), nullptr) << "gone on world " << i;
            EXPECT_EQ(bed.Copy(i, 1).lastAttackerId, bed.View(0));
        }
        EXPECT_TRUE(bed.NoDroppedCalls());
    }
}

// A ray at head height between players 0 and 1, as a sight test casts it.
bool SmokeBetween(CombatBed& bed, std::size_t world) {
    bool blocked = false;
    bed.On(world, [&] {
        const Vector3 up(0, 1.5f, 0);
        // The mask holds the smoke layer alone, so players and ground cannot block the ray.
        // Triggers are asked for explicitly, so that a cloud counts even if its collider is a
        // trigger.
        blocked = Physics::Linecast(bed.Copy(world, 0).transform().position() + up,
                                    bed.Copy(world, 1).transform().position() + up,
                                    1 << CombatLayers::kSmoke, QueryTriggerInteraction::Collide);
    });
    return blocked;
}

TEST(ExplosivesMatchTest, ASmokeCloudBlocksTheSightBetweenTwoPlayersOnEveryClientThenDissipates) {
    CombatBed bed(3);
    ASSERT_TRUE(bed.Start());
    ASSERT_TRUE(bed.PlaceAll({{0, 0, -7}, {0, 0, 7}, {0, 0, 0}}));
    // The line must be clear before the throw, or the wait below would prove nothing about the
    // smoke. Player 2 stands at its midpoint, 7 m from each of the others.
    for (std::size_t i = 0; i < bed.size(); ++i)
        EXPECT_FALSE(SmokeBetween(bed, i));
    DropGrenade(bed, 2, CharacterMotor::kSmokeGrenade);
    ASSERT_TRUE(bed.StepUntil(
        [&] {
            for (std::size_t i = 0; i < bed.size(); ++i) {
                if (!SmokeBetween(bed, i))
                    return false;
            }
            return true;
        },
        200));
    EXPECT_TRUE(bed.AllSeeHp(0, kMaxHp) && bed.AllSeeHp(1, kMaxHp)) << "smoke hurts nobody";
    // Eleven seconds later the cloud must be fading but still present, and after four more it must
    // be gone. The two waits therefore bracket the end of the dissipation.
    bed.StepSeconds(11.0f);
    for (std::size_t i = 0; i < bed.size(); ++i) {
        SCOPED_TRACE("world " + std::to_string(i));
        bed.On(i, [&] {
            const auto clouds = SmokeCloudZone::Active();
            // A fatal assertion here leaves the lambda, which keeps front() from being called on
            // an empty list.
            ASSERT_EQ(clouds.size(), 1u);
            EXPECT_TRUE(clouds.front()->isDissipating);
            EXPECT_GT(clouds.front()->dissipationProgress, 0.0f);
        });
        EXPECT_TRUE(SmokeBetween(bed, i)) << "still there while it dissipates";
    }
    bed.StepSeconds(4.0f);
    for (std::size_t i = 0; i < bed.size(); ++i) {
        EXPECT_FALSE(SmokeBetween(bed, i)) << "gone on world " << i;
        bed.On(i, [&] { EXPECT_TRUE(SmokeCloudZone::Active().empty()); });
    }
}

TEST(ExplosivesMatchTest, AMolotovsFireDamagesOnlyFromTheThrowersCopy) {
    CombatBed bed(3);
    ASSERT_TRUE(bed.Start());
    // Player 1 stands about 1.63 m from the thrower, near where the bottle lands, while player 2
    // is 9 m away and must stay unhurt.
    ASSERT_TRUE(bed.PlaceAll({{0, 0, 0}, {0.3f, 0, 1.6f}, {0, 0, -9}}));
    DropGrenade(bed, 0, CharacterMotor::kMolotov);
    // Every client lights its own copy of the fire, the thrower's in charge.
    ASSERT_TRUE(bed.StepUntil(
        [&] {
            for (std::size_t i = 0; i < bed.size(); ++i) {
                bool burning = false;
                bed.On(i, [&] { burning = !Object::FindObjectsOfType<MolotovFireZone>().empty(); });
                if (!burning)
                    return false;
            }
            return true;
        },
        120));
    for (std::size_t i = 0; i < bed.size(); ++i) {
        bed.On(i, [&] {
            const MolotovFireZone* fire = Object::FindObjectsOfType<MolotovFireZone>().front();
            // Each world has its own copy of player 0's view, so the expected pointer is looked up
            // in the same world as the fire. Only on client 0 may that fire deal damage.
            EXPECT_EQ(fire->ownerView.Get(), bed.Copy(i, 0).networkView());
            EXPECT_EQ(fire->DealsDamageHere(), i == 0);
        });
    }
    HpTrace trace;
    // Ninety frames make the three seconds. Recording comes before the step, so the first entry is
    // the value at the start.
    for (int frame = 0; frame < 3 * 30; ++frame) {
        Record(bed, 1, trace);
        bed.Step();
    }
    // Four entries mean at least three ticks, since the first is the starting value.
    ASSERT_GE(trace.values.size(), 4u) << "a few ticks in three seconds";
    for (std::size_t k = 1; k < trace.values.size(); ++k) {
        // If a second client's fire also dealt damage, drops of 10 or ticks closer together than
        // the limit below would appear.
        EXPECT_FLOAT_EQ(trace.values[k - 1] - trace.values[k], 5.0f) << "one tick of one fire";
        EXPECT_GE(trace.times[k] - trace.times[k - 1], 0.45f);
    }
    EXPECT_TRUE(bed.AllSeeHp(2, kMaxHp));
    EXPECT_EQ(bed.Copy(2, 1).lastAttackerId, bed.View(0));
}

TEST(ExplosivesMatchTest, AThrownBottleHurtsWhatItStrikesOnceFromTheThrowersCopyOnly) {
    CombatBed bed(3);
    ASSERT_TRUE(bed.Start());
    ASSERT_TRUE(bed.PlaceAll({{0, 0, 0}, {0, 0, 3}, {6, 0, -9}}));
    const ExplosiveTemplates::Blast* blast = ExplosiveTemplates::Find(ExplosiveTemplates::kBottle);
    ASSERT_NE(blast, nullptr);
    // With zero damage the wait below would succeed at once, before any bottle had struck.
    ASSERT_GT(blast->damage, 0.0f);
    // Every client throws its own copy of player 0's bottle at player 1, as
    // a replicated throw does.
    for (std::size_t i = 0; i < bed.size(); ++i) {
        bed.On(i, [&] {
            CharacterMotor& thrower = bed.Copy(i, 0);
            const Vector3 from = thrower.transform().position() + Vector3(0, 1.0f, 0.6f);
            // The aim is taken from this world's own copy of player 1, so each bottle flies at the
            // hitbox it can actually meet there.
            const Vector3 to = CombatBed::Hitbox(bed.Copy(i, 1), "BodyHitbox");
            GameObject* bottle = Object::InstantiateTemplate(ExplosiveTemplates::kBottle, from,
                                                             Quaternion::LookRotation(to - from));
            ASSERT_NE(bottle, nullptr);
            auto* grenade = bottle->GetComponent<BaseGrenade>();
            ASSERT_NE(grenade, nullptr);
            // The view is set before the throw and is this world's copy of player 0's. That makes
            // all three bottles belong to the same thrower, while only client 0 owns that player.
            grenade->parentView = thrower.networkView();
            grenade->Throw(10.0f, 0.0f);
        });
    }
    ASSERT_TRUE(bed.StepUntil([&] { return bed.AllSeeHp(1, kMaxHp - blast->damage); }, 90));
    // The wait leaves time for the other two bottles to strike. Were they to count, player 1 would
    // lose the damage two or three times.
    bed.StepSeconds(1.5f);
    EXPECT_TRUE(bed.AllSeeHp(1, kMaxHp - blast->damage)) << "three bottles struck; one hurt";
    EXPECT_TRUE(bed.AllSeeHp(0, kMaxHp));
    EXPECT_TRUE(bed.AllSeeHp(2, kMaxHp));
    for (std::size_t i = 0; i < bed.size(); ++i)
        EXPECT_EQ(bed.Copy(i, 1).lastAttackerId, bed.View(0)) << i;
    EXPECT_TRUE(bed.NoDroppedCalls());
}

TEST(ExplosivesMatchTest, ADamageZoneHurtsOnlyTheObjectsOfTheClientItRunsOn) {
    CombatBed bed(2);
    ASSERT_TRUE(bed.Start());
    ASSERT_TRUE(bed.PlaceAll({{-8, 0, 0}, {8, 0, 0}}));
    // The map's zone, one copy on each client.
    for (std::size_t i = 0; i < bed.size(); ++i) {
        bed.On(i, [&] {
            GameObject* zone = Object::InstantiateTemplate(EffectTemplates::kDamageZone,
                                                           Vector3(0, 1, 0), Quaternion::identity);
            zone->transform().SetLocalScale(Vector3(4, 2, 4));
        });
    }
    HpTrace trace;
    // Recorded before the move, this entry holds 70 and the time of entering, so times[1] -
    // times[0] is the delay until the first hit.
    Record(bed, 1, trace);
    // Client 1 moves its own player to the zone's centre. Client 0 runs a zone too, but this
    // player is not its object, so its zone must add no hits.
    bed.On(1, [&] { bed.Ours(1).transform().SetPosition(Vector3::zero); });
    for (int frame = 0; frame < 4 * 30; ++frame) {
        Record(bed, 1, trace);
        bed.Step();
    }
    // Hurt on the step after it entered, then once a second: 4 hits.
    ASSERT_EQ(trace.values.size(), 5u);
    EXPECT_LT(trace.times[1] - trace.times[0], 0.1f);
    for (std::size_t k = 1; k < trace.values.size(); ++k) {
        EXPECT_FLOAT_EQ(trace.values[k - 1] - trace.values[k], 10.0f);
        // The gap before the first hit is the entry delay checked above, so the one second spacing
        // applies from the second hit on.
        if (k >= 2) {
            EXPECT_GE(trace.times[k] - trace.times[k - 1], 0.99f);
        }
    }
    EXPECT_TRUE(bed.AllSeeHp(0, kMaxHp));
    // The other client must agree with the owner's last recorded value.
    EXPECT_TRUE(bed.AllSeeHp(1, trace.values.back()));
}

}  // namespace
}  // namespace sk
