/*
 * Checks blast, fire and smoke behaviour by building small scenes in a harness world, stepping
 * time and reading back what was hit or left. Probe components record the damage that reaches
 * them, so a test can tell a single hit from a repeated or doubled one. Smoke tests spawn a cloud
 * from a template, step one frame, then place particles by hand and look at which survive. The
 * expected numbers follow from the radii, times and collider sizes set up here, so change them
 * together.
 */
#include <gtest/gtest.h>

#include <vector>

#include "character/damage/DamageReciver2.h"
#include "character/damage/IDamageable.h"
#include "character/damage/IHealthOwner.h"
#include "character/effects/AreaDamage.h"
#include "character/effects/Explosion.h"
#include "character/effects/MolotovFireZone.h"
#include "character/effects/SmokeCloudZone.h"
#include "core/pool/ObjectPool.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Handle.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"

namespace sk {
namespace {

// Hit points behind one or more receivers.
class HealthProbe : public MonoBehaviour, public IHealthOwner {
public:
    // Grows in step with `from`: entry i of both describes the same hit. A list tells one hit of
    // 30 from two of 15, which a sum would not.
    std::vector<float> hits;
    std::vector<int> from;
    void ApplyDamage(float amount, int fromViewId) override {
        hits.push_back(amount);
        from.push_back(fromViewId);
    }
    void AddHealth(float) override {}
};

// A receiver that scales its hits, as a head does.
class DoublingReceiver : public DamageReciver2 {
public:
    // The factor shows which receiver a hit came through: 10 points arrive as 20 by the head and
    // as 10 by the body.
    void Damage(float dmg, int fromWhom) override { DamageReciver2::Damage(2 * dmg, fromWhom); }
};

// Damageable without hit points of its own (a breakable crate).
class CrateProbe : public MonoBehaviour, public IDamageable {
public:
    int hits = 0;
    void Damage(float, int) override { ++hits; }
};

class AreaEffectsTest : public ::testing::Test {
protected:
    AreaEffectsTest() : h_(1, 0.02f), scope_(h_.world()) {}

    // A health owner at `at` with a 1 m box on its own object and a "BodyPart"
    // child whose receiver doubles the damage.
    HealthProbe& Character(Vector3 at) {
        GameObject& root = GameObject::Create("Character");
        root.transform().SetPosition(at);
        root.AddComponent<BoxCollider>();
        auto& health = root.AddComponent<HealthProbe>();
        root.AddComponent<DamageReciver2>();
        GameObject& head = GameObject::Create("Head");
        head.transform().SetParent(&root.transform(), false);
        // Set after parenting, so the head sits 1 m above the root wherever the root stands; the
        // two 1 m boxes touch but do not overlap.
        head.transform().SetLocalPosition(Vector3(0, 1, 0));
        head.SetTag("BodyPart");
        head.AddComponent<BoxCollider>().SetIsTrigger(true);
        // The head's receiver leads to the root's health owner, which lets a test see whether a
        // target with several colliders is hit only once.
        head.AddComponent<DoublingReceiver>().myTarget = &health;
        return health;
    }
    CrateProbe& Crate(Vector3 at) {
        GameObject& crate = GameObject::Create("Crate");
        crate.transform().SetPosition(at);
        crate.AddComponent<BoxCollider>();
        return crate.AddComponent<CrateProbe>();
    }

    // A smoke cloud template without emission, whose particles a test places.
    GameObject& SmokeTemplate(float lifetime, float dissipateAfter) {
        GameObject& t = h_.world().templates().Create("Smoke");
        auto& particles = t.AddComponent<ParticleSystem>();
        // With emission off and a 100 s lifetime, particles neither appear nor run out during a
        // test of about 14 s, so a missing one was removed by the cloud.
        particles.emission().enabled = false;
        particles.main().startLifetime = 100.0f;
        auto& smoke = t.AddComponent<SmokeCloudZone>();
        smoke.smokeLifetime = lifetime;
        smoke.startDissipationAfter = dissipateAfter;
        return t;
    }
    // Replaces the cloud's particles with full-lifetime ones at `at`. The template leaves the
    // system handle unset, so the tests step a frame after spawning before they call this.
    static void Place(SmokeCloudZone& smoke, const std::vector<Vector3>& at) {
        std::vector<Particle> particles;
        for (Vector3 p : at) {
            Particle particle;
            particle.position = p;
            particle.startLifetime = particle.remainingLifetime = 100.0f;
            particles.push_back(particle);
        }
        smoke.smokeParticleSystem->SetParticles(particles);
    }
    static std::vector<float> Heights(const SmokeCloudZone& smoke) {
        std::vector<float> ys;
        for (const Particle& p : smoke.smokeParticleSystem->particles())
            ys.push_back(p.position.y);
        return ys;
    }

    // Declared before `scope_`, which is built from its world: members are constructed in this
    // order and destroyed in reverse, so the scope ends while the world still exists.
    testing::WorldHarness h_;
    World::Scope scope_;
};

// ---------------------------------------------------------------- area damage

TEST_F(AreaEffectsTest, ABlastHitsEachTargetOnceThroughAColliderThatIsNoBodyPart) {
    HealthProbe& inside = Character(Vector3(0, 0, 2));
    HealthProbe& outside = Character(Vector3(0, 0, 9));
    CrateProbe& crate = Crate(Vector3(2, 0, 0));
    h_.StepFrames(1);
    const int dealt = AreaDamage::Deal(Vector3::zero, 5.0f, 30.0f, 1001);
    // The boxes start at 1.5 m for `inside` and the crate, within the 5 m blast, and at 8.5 m for
    // `outside`. The count is of targets, not colliders: one character and one crate make 2.
    EXPECT_EQ(dealt, 2);
    EXPECT_EQ(inside.hits, std::vector<float>{30.0f}) << "once, and not doubled by the head";
    EXPECT_EQ(inside.from, std::vector<int>{1001});
    EXPECT_TRUE(outside.hits.empty());
    EXPECT_EQ(crate.hits, 1);
}

struct HeadOnlyCase {
    const char* name;
    bool ownReceiver;  // the health owner has a receiver on its own object
    float taken;
};

TEST_F(AreaEffectsTest, ABlastThatReachesOnlyTheHeadHitsThroughTheOwnersOwnReceiverWhenItHasOne) {
    const HeadOnlyCase cases[] = {
        {"own receiver: no head shot", true, 10.0f},
        {"none: through the head", false, 20.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HealthProbe& target = Character(Vector3(0, 4.6f, 0));  // box down to 4.1, head from 5.1
        if (!c.ownReceiver)
            Object::DestroyImmediate(target.GetComponent<DamageReciver2>());
        h_.StepFrames(1);
        // The blast reaches down to 7.5 - 2 = 5.5, so it overlaps the head's box (5.1 to 6.1) but
        // not the body's (4.1 to 5.1). Damage of 10 then arrives as 10 or 20 according to the
        // receiver chosen.
        AreaDamage::Deal(Vector3(0, 7.5f, 0), 2.0f, 10.0f, 0);
        EXPECT_EQ(target.hits, std::vector<float>{c.taken});
        Object::Destroy(&target.gameObject());
        // The step lets the destruction take effect, so the next case does not find this character
        // at the same spot.
        h_.StepFrames(1);
    }
}

TEST_F(AreaEffectsTest, ABlastLeavesOutWhatItIsToldToSkip) {
    CrateProbe& crate = Crate(Vector3(1, 0, 0));
    h_.StepFrames(1);
    AreaDamage::Deal(Vector3::zero, 3.0f, 10.0f, 0, Physics::AllLayers,
                     [](const Collider& c) { return c.gameObject().name() == "Crate"; });
    // The crate's box starts 0.5 m from the centre of a 3 m blast, so only the predicate, true for
    // colliders to skip, can account for no hits.
    EXPECT_EQ(crate.hits, 0);
}

// ---------------------------------------------------------------- explosion

TEST_F(AreaEffectsTest, AnExplosionShrinksAlongItsCurveAndGoesBackToThePool) {
    GameObject& t = h_.world().templates().Create("Blast");
    auto& blast = t.AddComponent<Explosion>();
    blast.duration = 1.0f;
    // With a single pooled copy the second round must reuse the one that was shrunk, so the full
    // scale checked after spawning proves that it was reset.
    ObjectPool::CreatePool(&t, 1);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first spawn" : "the same copy again");
        GameObject* copy = ObjectPool::Spawn(&t, Vector3::zero);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->transform().localScale(), Vector3(1, 1, 1));
        h_.StepSeconds(0.5f);
        EXPECT_NEAR(copy->transform().localScale().x, 0.5f, 0.05f);
        h_.StepSeconds(0.6f);
        EXPECT_FALSE(ObjectPool::IsSpawned(copy));
        EXPECT_EQ(ObjectPool::CountPooled(&t), 1);
    }
}

// ---------------------------------------------------------------- smoke

TEST_F(AreaEffectsTest, SmokeDissipatesFromTheBottomUpAndIsGoneAtItsLifetime) {
    GameObject& t = SmokeTemplate(14.0f, 10.0f);
    auto* smoke =
        ObjectPool::Spawn(t.GetComponent<SmokeCloudZone>(), Vector3::zero, Quaternion::identity);
    ASSERT_NE(smoke, nullptr);
    // Unpooled, the cloud is destroyed at its end: only a handle may look at it then.
    const Handle<GameObject> cloud(smoke->gameObject());
    h_.StepFrames(1);
    ASSERT_NE(smoke->GetComponent<SphereCollider>(), nullptr);
    EXPECT_TRUE(smoke->GetComponent<SphereCollider>()->isTrigger());
    EXPECT_FLOAT_EQ(smoke->GetComponent<SphereCollider>()->radius(), 5.0f);
    Place(*smoke, {{0, -4.9f, 0}, {0, -1, 0}, {0, 0.5f, 0}, {0, 4.5f, 0}});

    h_.StepSeconds(9.9f);
    EXPECT_FALSE(smoke->isDissipating);
    EXPECT_EQ(Heights(*smoke).size(), 4u) << "nothing fades before dissipation";

    // Half way through dissipation the cut is the centre's height (0): the
    // lowest particle, more than 1.5 m below it, has died; the one 1 m below
    // fades; those above keep their colour.
    h_.StepSeconds(2.1f);
    EXPECT_TRUE(smoke->isDissipating);
    // About 2 s into the 4 s between 10 and 14, hence 0.5; the cut has then risen from -5 to about
    // 0.
    EXPECT_NEAR(smoke->dissipationProgress, 0.5f, 0.02f);
    const auto& left = smoke->smokeParticleSystem->particles();
    ASSERT_EQ(Heights(*smoke), (std::vector<float>{-1.0f, 0.5f, 4.5f}));
    EXPECT_LT(left[0].startColor.a, 255);
    EXPECT_EQ(left[1].startColor.a, 255);
    EXPECT_EQ(left[2].startColor.a, 255);

    h_.StepSeconds(2.1f);
    EXPECT_TRUE(cloud == nullptr || !ObjectPool::IsSpawned(cloud.Get()));
    EXPECT_TRUE(SmokeCloudZone::Active().empty());
}

TEST_F(AreaEffectsTest, SmokeThatEndsBeforeItWouldDissipateNeverAdvancesAndStartsOverFromThePool) {
    // Start of dissipation and end of life coincide, so the span between them is 0 s; progress
    // must stay 0 rather than come from a division by that span.
    GameObject& t = SmokeTemplate(5.0f, 5.0f);
    ObjectPool::CreatePool(&t, 1);
    auto* smoke =
        ObjectPool::Spawn(t.GetComponent<SmokeCloudZone>(), Vector3::zero, Quaternion::identity);
    h_.StepFrames(1);
    Place(*smoke, {{0, -4.9f, 0}});
    h_.StepSeconds(4.9f);
    EXPECT_TRUE(ObjectPool::IsSpawned(&smoke->gameObject()));
    h_.StepSeconds(0.2f);
    EXPECT_FALSE(ObjectPool::IsSpawned(&smoke->gameObject()));
    EXPECT_FLOAT_EQ(smoke->dissipationProgress, 0.0f);

    auto* again =
        ObjectPool::Spawn(t.GetComponent<SmokeCloudZone>(), Vector3::zero, Quaternion::identity);
    ASSERT_EQ(again, smoke) << "the pooled copy is reused";
    EXPECT_FLOAT_EQ(again->age, 0.0f);
    EXPECT_FALSE(again->isDissipating);
    EXPECT_TRUE(again->smokeParticleSystem->isPlaying());
    // One entry, not two: the reused copy must not stay listed from its first life.
    EXPECT_EQ(SmokeCloudZone::Active().size(), 1u);
}

TEST_F(AreaEffectsTest, BlastsAndBulletsCutHolesInTheSmoke) {
    GameObject& t = SmokeTemplate(14.0f, 10.0f);
    auto* smoke = ObjectPool::Spawn(t.GetComponent<SmokeCloudZone>(), Vector3(0, 0, 10),
                                    Quaternion::identity);
    h_.StepFrames(1);
    // Local positions; the cloud stands at z = 10.
    Place(*smoke, {{0, 0, -2}, {0, 0.3f, 0}, {0, 0.5f, 0}, {0, 0, 3}, {3, 0, 0}});

    // A bullet from the origin along z, 11 m: the particle 0.3 m off its line
    // goes, 0.5 m off stays, and the one beyond its end (z 13) stays.
    SmokeCloudZone::ClearAlongRayInAll(Vector3::zero, Vector3(0, 0, 5), 11.0f);
    // The direction has length 5 but is normalised, so the segment ends at z 11; scaled by 5 it
    // would reach z 55 and also take the particle at z 13.
    EXPECT_EQ(Heights(*smoke), (std::vector<float>{0.5f, 0, 0}));
    // A blast of radius 2 at the cloud's centre.
    smoke->ClearSmokeInSphere(Vector3(0, 0, 10), 2.0f);
    EXPECT_EQ(smoke->smokeParticleSystem->particleCount(), 2);
    // A bullet that passes the sphere by touches nothing.
    SmokeCloudZone::ClearAlongRayInAll(Vector3(20, 0, 0), Vector3(0, 0, 1), 50.0f);
    EXPECT_EQ(smoke->smokeParticleSystem->particleCount(), 2);
}

// ---------------------------------------------------------------- fire

TEST_F(AreaEffectsTest, FireDealsItsDamageEveryHalfSecondForItsLifetimeFromTheFirstInstant) {
    HealthProbe& target = Character(Vector3(0, 0, 0.5f));
    GameObject& fire = GameObject::Create("Fire");
    auto& zone = fire.AddComponent<MolotovFireZone>();
    Handle<GameObject> handle(&fire);
    zone.Begin(10.0f, 4.0f, nullptr);
    EXPECT_EQ(target.hits.size(), 1u) << "the first tick at once";
    h_.StepSeconds(7.5f);
    EXPECT_FALSE(handle) << "gone after its lifetime";
    // Ticks fall at 0, 0.5 and so on to 7.0 s, which makes 15; each deals 10 per second x 0.5 s =
    // 5.
    ASSERT_EQ(target.hits.size(), 15u);
    for (float hit : target.hits)
        EXPECT_FLOAT_EQ(hit, 5.0f);
    EXPECT_EQ(target.from.front(), 0);
}

TEST_F(AreaEffectsTest, FireSpreadsFromOneMetreAtItsSpeedUpToItsRadius) {
    HealthProbe& far = Character(Vector3(0, 0, 3.1f));  // box from 2.6 m
    GameObject& fire = GameObject::Create("Fire");
    auto& zone = fire.AddComponent<MolotovFireZone>();
    zone.Begin(10.0f, 3.0f, nullptr);
    h_.StepSeconds(1.0f);
    EXPECT_NEAR(zone.currentRadius, 2.2f, 0.05f);
    EXPECT_NEAR(fire.transform().localScale().x, zone.currentRadius, 1e-4f);
    EXPECT_TRUE(far.hits.empty());
    h_.StepSeconds(1.0f);
    EXPECT_GE(zone.currentRadius, 3.0f);
    // Growth of about 1.2 m per second would give 3.4 m by now, so the limit has held; the margin
    // leaves room for the last step's overshoot.
    EXPECT_LT(zone.currentRadius, 3.05f);
    EXPECT_FALSE(far.hits.empty());
}

}  // namespace
}  // namespace sk
