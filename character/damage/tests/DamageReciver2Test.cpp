/*
 * Checks that damage and healing reach the health owner on the receiver's object, both after Start
 * and before it, and that a missing owner is tolerated. HealthProbe stands in as the owner and
 * records what arrives.
 */
#include "character/damage/DamageReciver2.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/testing/WorldHarness.h"

namespace sk {
namespace {

class HealthProbe : public MonoBehaviour, public IHealthOwner {
public:
    float hp = 100;
    int lastFrom = 0;
    void ApplyDamage(float amount, int from) override {
        hp -= amount;
        lastFrom = from;
    }
    void AddHealth(float amount) override { hp += amount; }
};

TEST(DamageReciver2Test, ForwardsDamageAndHealingToTheHealthOwnerOfItsObject) {
    testing::WorldHarness h;
    World::Scope scope(h.world());
    GameObject& go = GameObject::Create("Crate");
    auto& owner = go.AddComponent<HealthProbe>();
    auto& receiver = go.AddComponent<DamageReciver2>();
    // One frame lets the receiver start before it is hit.
    h.StepFrames(1);
    receiver.Damage(30, 1001);
    // 100 - 30 leaves 70; healing 5 then gives 75.
    EXPECT_FLOAT_EQ(owner.hp, 70);
    EXPECT_EQ(owner.lastFrom, 1001);
    receiver.Heal(5);
    EXPECT_FLOAT_EQ(owner.hp, 75);
}

TEST(DamageReciver2Test, AHitBeforeTheReceiverStartsStillReachesTheOwner) {
    testing::WorldHarness h;
    World::Scope scope(h.world());
    GameObject& go = GameObject::Create("Crate");
    auto& receiver = go.AddComponent<DamageReciver2>();
    auto& owner = go.AddComponent<HealthProbe>();
    // No frame has been stepped, so Damage itself must find the owner, which was added after the
    // receiver: 100 - 10 = 90.
    receiver.Damage(10, 0);
    EXPECT_FLOAT_EQ(owner.hp, 90);
}

TEST(DamageReciver2Test, WithoutAHealthOwnerDamageIsIgnored) {
    testing::WorldHarness h;
    World::Scope scope(h.world());
    GameObject& go = GameObject::Create("Wall");
    auto& receiver = go.AddComponent<DamageReciver2>();
    h.StepFrames(1);
    // Both calls must simply return when no owner is found.
    receiver.Damage(10, 0);
    receiver.Heal(10);
    EXPECT_FALSE(receiver.myTarget);
}

}  // namespace
}  // namespace sk
