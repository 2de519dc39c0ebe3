// The map's chickens, run by the master: walking seen alike, panic when shot
// at or hit, one death for everyone, fire, and the master's hand-over.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "character/effects/MolotovFireZone.h"
#include "character/projectiles/WeaponsPoolManager.h"
#include "content/creatures/CreatureTemplates.h"
#include "content/effects/EffectTemplates.h"
#include "match/controller/testing/MatchBed.h"
#include "match/race/ChickenSpawner.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/media/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/roomclient/NetworkView.h"
#include "vehicles/creatures/Chicken.h"

namespace sk {
namespace {

using testing::MatchBed;

// Runs a match with several clients, each in its own world, and follows one chicken across them.
// The master's copy is the one that decides, so tests set its fields directly, then step the bed
// until the other copies agree. Code that acts as a given client goes through bed->On.
class ChickenTest : public ::testing::Test {
protected:
    void Start(std::size_t players) {
        bed = std::make_unique<MatchBed>(players);
        // Each client needs the chicken template in its own library to build the object that the
        // master places.
        for (std::size_t i = 0; i < players; ++i)
            CreatureTemplates::AddTo(bed->world(i).templates());
        ASSERT_TRUE(bed->StartMatch(GameMode::PvP, MapID::Dust2));
    }
    // Clients that have left the room are skipped, so after a hand-over this finds the new master.
    // It falls back to 0 when no client qualifies.
    std::size_t Master() {
        for (std::size_t i = 0; i < bed->size(); ++i) {
            if (bed->client(i).InRoom() && bed->client(i).IsMasterClient())
                return i;
        }
        return 0;
    }
    // The master places a chicken; its id once every client has it, quiet
    // (standing idle with nothing planned, so a test sets what it does).
    std::int32_t Spawn(Vector3 at) {
        const std::size_t m = Master();
        std::int32_t id = 0;
        bed->On(m, [&] {
            GameObject* object = bed->client(m).InstantiateSceneObject(CreatureTemplates::kChicken,
                                                                       at, Quaternion::identity, 0);
            if (object != nullptr)
                id = object->GetComponent<NetworkView>()->viewId();
        });
        // An id of 0 means that placing failed or that some client never got the chicken; tests
        // assert against it. Waiting also has to come before Quiet, because the chicken's Start
        // picks an action and would overwrite the quiet state.
        if (id == 0 || !bed->StepUntil([&] { return EveryoneHas(id); }))
            return 0;
        Quiet(id);
        return id;
    }
    void Quiet(std::int32_t id) {
        // Only the owner's copy counts its timers down, so setting them there is enough. At 100 s
        // none of them runs out during a test.
        Chicken& c = *Of(Master(), id);
        c.state = ChickenState::Idle;
        c.actionTimer = 100;
        c.cluckTimer = 100;
        c.dangerTimer = 100;
    }
    Chicken* Of(std::size_t w, std::int32_t id) {
        NetworkView* view = bed->client(w).FindView(id);
        return view != nullptr ? view->GetComponent<Chicken>() : nullptr;
    }
    bool EveryoneHas(std::int32_t id) {
        for (std::size_t i = 0; i < bed->size(); ++i) {
            if (!bed->client(i).InRoom())
                continue;
            Chicken* c = Of(i, id);
            // Having the object is not enough: its Start must have run as well, since that resets
            // health and target.
            if (c == nullptr || !c->started())
                return false;
        }
        return true;
    }
    bool NobodyHas(std::int32_t id) {
        for (std::size_t i = 0; i < bed->size(); ++i) {
            if (bed->client(i).InRoom() && Of(i, id) != nullptr)
                return false;
        }
        return true;
    }
    // Exact comparison of the health works because the values used, such as 30 - 10 = 20, have no
    // rounding error in a float.
    bool AllSee(std::int32_t id, ChickenState state, float health) {
        for (std::size_t i = 0; i < bed->size(); ++i) {
            if (!bed->client(i).InRoom())
                continue;
            const Chicken* c = Of(i, id);
            if (c == nullptr || c->state != state || c->currentHealth != health)
                return false;
        }
        return true;
    }
    // Local objects of world w with that name.
    int Count(std::size_t w, const std::string& name) {
        int n = 0;
        // Only objects that carry a ParticleSystem are counted, switched-off ones included.
        bed->On(w, [&] {
            for (const ParticleSystem* p : Object::FindObjectsOfType<ParticleSystem>(true))
                n += p->gameObject().name() == name ? 1 : 0;
        });
        return n;
    }
    bool Remains(std::size_t w, const char* name) {
        bool found = false;
        // Instantiated copies carry the template's name with "(Clone)" added, so the template
        // itself is not mistaken for remains.
        bed->On(w, [&] { found = GameObject::Find(std::string(name) + "(Clone)") != nullptr; });
        return found;
    }
    // Client `shooter` hits its copy as its traced shot would.
    void Shoot(std::size_t shooter, std::int32_t id, float damage) {
        // The master finds the shooter by the actor that sent the call. The view id passed here is
        // ignored by Chicken::Damage.
        bed->On(shooter, [&] { Of(shooter, id)->Damage(damage, bed->Ours(shooter)->GetViewId()); });
    }
    std::unique_ptr<MatchBed> bed;
};

TEST_F(ChickenTest, AWalkingChickenIsSeenWalkingAndWhereItIsByEveryClient) {
    Start(3);
    const std::int32_t id = Spawn({-4, 0, -4});
    ASSERT_NE(id, 0);
    Chicken& c = *Of(0, id);
    const Vector3 from = c.transform().position();
    c.state = ChickenState::Walk;
    // The target is 3 m away and a walk ends 0.5 m short of it, so about 2.5 m are walked.
    c.targetPosition = from + Vector3(3, 0, 0);
    ASSERT_TRUE(bed->StepUntil([&] { return AllSee(id, ChickenState::Walk, 30); }));
    for (std::size_t i = 0; i < bed->size(); ++i)
        EXPECT_TRUE(Of(i, id)->animator->GetBool("IsWalking")) << i;
    // 1.5 m/s: at the target in about two seconds, and then a new action.
    ASSERT_TRUE(bed->StepUntil([&] { return c.state != ChickenState::Walk; }, 150));
    // The action picked on arrival may be another walk, which moves targetPosition up to
    // walkRadius, 8 m, away. The bound of 9 covers that case too.
    EXPECT_LT(Vector3::Distance(c.transform().position(), c.targetPosition), 9.0f);
    ASSERT_TRUE(bed->StepUntil(
        [&] {
            for (std::size_t i = 1; i < bed->size(); ++i) {
                if (Vector3::Distance(Of(i, id)->transform().position(), c.transform().position()) >
                    0.1f)
                    return false;
            }
            return true;
        },
        60));
    // On arrival x has grown by at least 2.5 m; the remaining 0.1 m is room for the copy's
    // smoothed pose to lag behind.
    EXPECT_GT(Of(2, id)->transform().position().x, from.x + 2.4f);
}

TEST_F(ChickenTest, AHitItSurvivesMakesItRunFromTheShooterAndTheThirdKillsItOnceForEveryone) {
    Start(3);
    ASSERT_TRUE(bed->StepUntil([&] { return bed->EveryoneSeesEveryone(); }));
    const Vector3 shooter = bed->Ours(1)->transform().position();
    // Placed 6 m along +z from the shooter, so running away means a larger z.
    const std::int32_t id = Spawn(shooter + Vector3(0, 0, 6));
    ASSERT_NE(id, 0);
    Chicken& c = *Of(0, id);
    Shoot(1, id, 10);
    ASSERT_TRUE(bed->StepUntil([&] { return AllSee(id, ChickenState::Run, 20); }));
    // Away from the shooter, 12 m out.
    EXPECT_GT(c.targetPosition.z, c.transform().position().z + 10.0f);
    // These two hits take the remaining 20 points to 0. The run in progress does not protect it,
    // as Panic and damage are independent.
    Shoot(1, id, 10);
    Shoot(2, id, 10);
    ASSERT_TRUE(bed->StepUntil([&] { return NobodyHas(id); }));
    for (std::size_t i = 0; i < bed->size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Remains(i, "Feathers"));
        EXPECT_FALSE(Remains(i, "BurntChicken"));
    }
    // Ordinary play must not trip the argument and sender checks on any client.
    for (std::size_t i = 0; i < bed->size(); ++i)
        EXPECT_TRUE(bed->DroppedCallWarnings(i).empty()) << i;
}

TEST_F(ChickenTest, TheDeathRunsOnceOnEveryCopyAndOnlyTheOwnerMayAnnounceIt) {
    Start(3);
    const std::int32_t id = Spawn({-6, 0, 2});
    ASSERT_NE(id, 0);
    // Forged: a death and damage that is no number or below 0.
    bed->On(2, [&] {
        NetworkView& view = *Of(2, id)->networkView();
        // Client 2 does not own the chicken, and the RPC table accepts RPC_Die from the owner
        // only.
        view.RPC("RPC_Die", RpcTarget::Others, false);
        // Both values fail the test in ReceiveTakeDamage. Had -100 been subtracted, health would
        // have risen, which the exact comparison with 30 below would show.
        view.RPC("RPC_TakeDamage", RpcTarget::MasterClient, -100.0f, false);
        view.RPC("RPC_TakeDamage", RpcTarget::MasterClient, std::numeric_limits<float>::infinity(),
                 false);
    });
    bed->Step(10);
    for (std::size_t i = 0; i < bed->size(); ++i)
        EXPECT_FALSE(Of(i, id)->isDead) << i;
    EXPECT_EQ(Of(0, id)->currentHealth, 30.0f);
    EXPECT_FALSE(bed->DroppedCallWarnings(0).empty());

    // Two lethal hits in the same frame from two clients: one death on each client.
    Shoot(1, id, 100);
    Shoot(2, id, 100);
    ASSERT_TRUE(bed->StepUntil([&] { return NobodyHas(id); }));
    // The extra steps give a second RPC_Die time to arrive. Feathers stay for 3 s, so they are
    // still there to be counted.
    bed->Step(10);
    for (std::size_t i = 0; i < bed->size(); ++i)
        EXPECT_EQ(Count(i, "Feathers(Clone)"), 1) << i;
}

TEST_F(ChickenTest, FireBurnsItDownInTwoSecondsAndTheRemainsAreBurntEverywhere) {
    Start(2);
    const std::int32_t id = Spawn({3, 0, -5});
    ASSERT_NE(id, 0);
    const std::size_t m = Master();
    // The fire exists only in the master's world, because only the owner's copy takes fire damage;
    // the other client learns of it through the stream and RPC_Die.
    bed->On(m, [&] {
        GameObject& fire = GameObject::Create("Fire");
        fire.SetTag("Fire");
        fire.transform().SetPosition({3, 0.3f, -5});
        BoxCollider& zone = fire.AddComponent<BoxCollider>();
        zone.SetSize({3, 1, 3});
        zone.SetIsTrigger(true);
    });
    bed->Step(40);  // 1.33 s of fire: 20 of its 30 burnt
    Chicken& c = *Of(m, id);
    EXPECT_TRUE(c.isInFire);
    // A frame of fire costs about 0.5 points, 15 a second at 30 frames a second, so the tolerance
    // of 1 allows for two frames more or less.
    EXPECT_NEAR(c.currentHealth, 10.0f, 1.0f);
    ASSERT_TRUE(bed->StepUntil([&] { return NobodyHas(id); }, 40));
    for (std::size_t i = 0; i < bed->size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Remains(i, "BurntChicken"));
        EXPECT_FALSE(Remains(i, "Feathers"));
    }
}

TEST_F(ChickenTest, RifleHitsLowerItsHealthAndTheLastBurnsItWhileItStandsInFire) {
    struct Case {
        bool inFire;
        const char* remains;
    };
    for (const Case& k : {Case{false, "Feathers"}, Case{true, "BurntChicken"}}) {
        SCOPED_TRACE(k.remains);
        // Each case gets a new bed and match, so remains left by the first case cannot satisfy the
        // second.
        Start(2);
        const std::int32_t id = Spawn({-3, 0, 5});
        ASSERT_NE(id, 0);
        Shoot(1, id, 10);
        // Waiting for client 1 to see each new value shows that the health is streamed back, and
        // keeps the hits apart.
        ASSERT_TRUE(bed->StepUntil([&] { return Of(1, id)->currentHealth == 20.0f; }));
        Shoot(1, id, 10);
        ASSERT_TRUE(bed->StepUntil([&] { return Of(1, id)->currentHealth == 10.0f; }));
        // The flag is set by hand, without a fire object, so health falls by the three hits alone.
        // The last hit carries byFire as false, so burnt remains can only come from isInFire.
        Of(Master(), id)->isInFire = k.inFire;
        Shoot(1, id, 10);
        ASSERT_TRUE(bed->StepUntil([&] { return NobodyHas(id); }));
        EXPECT_TRUE(Remains(1, k.remains));
    }
}

TEST_F(ChickenTest, ABulletThatPassesThroughKillsIt) {
    Start(2);
    const std::int32_t id = Spawn({5, 0, 5});
    ASSERT_NE(id, 0);
    // Every client sees the flying bullet; the owner's copy reports it.
    for (std::size_t i = 0; i < bed->size(); ++i) {
        bed->On(i, [&] {
            GameObject& bullet = GameObject::Create("Shell");
            bullet.SetTag("Bullet");
            bullet.transform().SetPosition({5, 0.3f, 3});
            bullet.AddComponent<SphereCollider>().SetRadius(0.05f);
            bullet.GetComponent<SphereCollider>()->SetIsTrigger(true);
        });
    }
    // The bullet starts 2 m in front of the chicken and moves 0.5 m a frame, so it gets there
    // after about four frames. Twenty frames take it well past.
    for (int frame = 0; frame < 20 && !NobodyHas(id); ++frame) {
        for (std::size_t i = 0; i < bed->size(); ++i) {
            bed->On(i, [&] {
                if (GameObject* shell = GameObject::Find("Shell"))
                    shell->transform().SetPosition(shell->transform().position() +
                                                   Vector3(0, 0, 0.5f));
            });
        }
        bed->Step(1);
    }
    EXPECT_TRUE(NobodyHas(id));
    EXPECT_TRUE(Remains(1, "Feathers"));
}

TEST_F(ChickenTest, AMolotovFireFromItsTemplateBurnsItDownOnTheOwner) {
    Start(2);
    const std::int32_t id = Spawn({-4, 0, -4});
    ASSERT_NE(id, 0);
    // Every client lights its own copy of the fire, as the bottle does; the
    // thrower's fire deals nothing here, so only standing in it burns. Its
    // ticks still frighten the chicken, which is kept from running out.
    const std::int32_t thrower = bed->Ours(1)->GetViewId();
    Of(Master(), id)->runSpeed = 0.0f;
    for (std::size_t i = 0; i < bed->size(); ++i) {
        bed->On(i, [&] {
            GameObject* original = bed->world(i).templates().Find(EffectTemplates::kMolotovFire);
            ASSERT_NE(original, nullptr);
            GameObject& fire =
                Object::Instantiate(*original, Vector3(-4, 0, -4.5f), Quaternion::identity);
            fire.GetComponent<MolotovFireZone>()->Begin(0.0f, 3.0f, NetworkView::Find(thrower));
        });
    }
    const std::size_t m = Master();
    bed->Step(15);
    Chicken& c = *Of(m, id);
    EXPECT_TRUE(c.isInFire);
    // Fifteen frames of fire burn at most about 7.5 points. Asking for a loss of just over 3
    // leaves room for a late first contact.
    EXPECT_LT(c.currentHealth, c.maxHealth - 3.0f);
    ASSERT_TRUE(bed->StepUntil([&] { return NobodyHas(id); }, 90));
    for (std::size_t i = 0; i < bed->size(); ++i)
        EXPECT_TRUE(Remains(i, "BurntChicken")) << i;
}

TEST_F(ChickenTest, TheFlamesOfABurningVehicleBurnItDown) {
    Start(2);
    const std::int32_t id = Spawn({4, 0, 4});
    ASSERT_NE(id, 0);
    const std::size_t m = Master();
    bed->On(m, [&] {
        const WeaponsPoolManager* pool = WeaponsPoolManager::Instance();
        ASSERT_TRUE(pool != nullptr && pool->carFire);
        Object::Instantiate(*pool->carFire.Get(), Vector3(4, 0.5f, 4.5f), Quaternion::identity);
    });
    bed->Step(15);
    // On a chicken in play the flag is raised only by OnTriggerStay after IsFire accepts the tag,
    // so this also shows that the vehicle's flames carry a fire tag.
    EXPECT_TRUE(Of(m, id)->isInFire);
    ASSERT_TRUE(bed->StepUntil([&] { return NobodyHas(id); }, 90));
    EXPECT_TRUE(Remains(1, "BurntChicken"));
}

TEST_F(ChickenTest, AnArrowFromTheWeaponsPoolThatFliesThroughItKillsIt) {
    Start(2);
    const std::int32_t id = Spawn({6, 0, -6});
    ASSERT_NE(id, 0);
    // The shooter's arrow and its copy elsewhere, fired along +z at it, high
    // enough to clear the ground it would end on.
    const std::int32_t shooter = bed->Ours(1)->GetViewId();
    for (std::size_t i = 0; i < bed->size(); ++i) {
        // The arrow is fired in every world because the owner's copy must be touched by an arrow
        // of its own world. The start is 1.5 m short of the chicken.
        bed->On(i, [&] {
            WeaponsPoolManager* pool = WeaponsPoolManager::Instance();
            ASSERT_NE(pool, nullptr);
            ASSERT_NE(pool->Shoot(BulletType::Arrow, Vector3(6, 0.6f, -7.5f), Quaternion::identity,
                                  NetworkView::Find(shooter), i == 1),
                      nullptr);
        });
    }
    ASSERT_TRUE(bed->StepUntil([&] { return NobodyHas(id); }, 30));
    // A bullet touch is sent as damage without fire, so feathers are expected.
    EXPECT_TRUE(Remains(1, "Feathers"));
}

TEST_F(ChickenTest, DangerNearTheChickenMakesItRunOnlyFromAShooterOrABulletAndNotTwiceInARow) {
    Start(2);
    const std::size_t m = Master();
    CharacterMotor& ours = *bed->Ours(m);
    // 14 m is just inside the panicRadius of 15, so the character is found both times and only
    // isNowShooting makes the difference.
    const Vector3 at = ours.transform().position() + Vector3(14, 0, 0);
    const std::int32_t id = Spawn(at);
    ASSERT_NE(id, 0);
    Chicken& c = *Of(m, id);
    // Our own character 14 m away, not shooting, then shooting.
    bed->On(m, [&] { c.CheckDanger(); });
    EXPECT_EQ(c.state, ChickenState::Idle);
    ours.isNowShooting = true;
    bed->On(m, [&] { c.CheckDanger(); });
    ours.isNowShooting = false;
    ASSERT_EQ(c.state, ChickenState::Run);
    // The shooter stands on the -x side, so the run goes 12 m towards +x; 11 leaves a margin.
    EXPECT_GT(c.targetPosition.x, at.x + 11.0f);

    // A second danger with 2 s of the run left is ignored; with 1 s it restarts.
    struct Case {
        float left;
        bool restarts;
    };
    // The two cases lie on either side of kPanicIgnoreAbove, 1.5 s.
    for (const Case& k : {Case{2.0f, false}, Case{1.0f, true}}) {
        SCOPED_TRACE(k.left);
        c.state = ChickenState::Run;
        c.actionTimer = k.left;
        c.targetPosition = at;
        bed->On(m, [&] { c.Panic(c.transform().position() + Vector3(0, 0, 5)); });
        // 2.5 separates the outcomes: an ignored danger leaves the timer at 2, while a restarted
        // run draws 3 to 5 s.
        EXPECT_EQ(c.actionTimer > 2.5f, k.restarts);
        // The danger is on the +z side, so a restarted run aims 12 m towards -z. An ignored one
        // keeps the target at the chicken's own place.
        EXPECT_EQ(c.targetPosition.z < c.transform().position().z - 11.0f, k.restarts);
    }
}

TEST_F(ChickenTest, ANewMasterRunsTheChickensOnAndTheirDeathIsStillSeenByAll) {
    Start(3);
    ASSERT_EQ(Master(), 0u);
    const std::int32_t id = Spawn({-2, 0, -6});
    ASSERT_NE(id, 0);
    // Client 0 leaves while the chicken is quiet. Its timers were set on its own copy and are not
    // part of the state stream, so the next master does not inherit them.
    bed->On(0, [&] { bed->client(0).LeaveRoom(); });
    ASSERT_TRUE(bed->StepUntil([&] { return bed->client(1).IsMasterClient(); }));
    Chicken& c = *Of(1, id);
    // The new master's copy picks its own actions and walks.
    const Vector3 from = c.transform().position();
    c.state = ChickenState::Walk;
    // The new owner's timers are still at 0 or below, so without these 10 s its next frame could
    // replace the walk with an action of its own choice.
    c.actionTimer = 10;
    c.targetPosition = from + Vector3(0, 0, 4);
    ASSERT_TRUE(bed->StepUntil([&] { return Of(2, id)->state == ChickenState::Walk; }));
    bed->Step(30);
    // Thirty frames are about one second, or 1.5 m at walking speed; 1 m allows for the time spent
    // turning.
    EXPECT_GT(c.transform().position().z, from.z + 1.0f);
    ASSERT_TRUE(bed->StepUntil(
        [&] {
            return Vector3::Distance(Of(2, id)->transform().position(), c.transform().position()) <
                   0.2f;
        },
        60));
    // Damage now reaches the new master.
    Shoot(2, id, 10);
    ASSERT_TRUE(bed->StepUntil([&] { return AllSee(id, ChickenState::Run, 20); }));
    // 25 exceeds the 20 points left, so health passes below zero, which counts as death just like
    // exactly zero.
    Shoot(2, id, 25);
    ASSERT_TRUE(bed->StepUntil([&] { return NobodyHas(id); }));
    EXPECT_TRUE(Remains(2, "Feathers"));
}

TEST_F(ChickenTest, TheSpawnerPlacesOneChickenAtEachPointForEveryClient) {
    Start(2);
    // The spawner runs in the master's world alone, so the three chickens counted on client 1 must
    // have come over the network.
    bed->On(0, [&] {
        GameObject& course = GameObject::Create("Course");
        ChickenSpawner& spawner = course.AddComponent<ChickenSpawner>();
        for (float x : {-4.0f, 0.0f, 4.0f}) {
            GameObject& point = GameObject::Create("ChickenPoint");
            point.transform().SetPosition({x, 0, 8});
            spawner.spawnPoints.emplace_back(&point.transform());
        }
    });
    ASSERT_TRUE(bed->StepUntil([&] {
        int seen = 0;
        bed->On(1, [&] { seen = static_cast<int>(Object::FindObjectsOfType<Chicken>().size()); });
        return seen == 3;
    }));
    EXPECT_FALSE(bed->world(0).log().Contains("ChickenSpawner: no template"));
}

}  // namespace
}  // namespace sk
