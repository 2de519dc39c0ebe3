/*
 * Runs timed recycling against a simulated world that advances in quarter-second steps. The first
 * test follows one pooled copy through three spawns and checks that its wait starts afresh; the
 * second spawns from a template that has no pool, where the end of the wait destroys the copy.
 */
#include "core/pool/RecycleAfteTime.h"

#include <gtest/gtest.h>

#include "core/pool/ObjectPool.h"
#include "platform/engine/Engine.h"
#include "platform/engine/testing/WorldHarness.h"

namespace sk {
namespace {

TEST(RecycleAfteTimeTest, GivesTheCopyBackAfterItsTimeAndRestartsOnEveryReuse) {
    testing::WorldHarness h(1, 0.25f);
    World::Scope scope(h.world());
    GameObject& prefab = h.world().templates().Create("Spark");
    prefab.AddComponent<RecycleAfteTime>().time = 2.0f;
    ObjectPool::CreatePool(&prefab, 1);

    GameObject* copy = ObjectPool::Spawn(&prefab);
    h.StepSeconds(1.75f);
    EXPECT_TRUE(ObjectPool::IsSpawned(copy));
    // 1.75 + 0.5 = 2.25 s, just past the 2 s wait.
    h.StepSeconds(0.5f);
    EXPECT_FALSE(ObjectPool::IsSpawned(copy));
    EXPECT_EQ(ObjectPool::CountPooled(&prefab), 1);

    // Taken again: a full wait, not what was left of an old one.
    EXPECT_EQ(ObjectPool::Spawn(&prefab), copy);
    h.StepSeconds(1.5f);
    ObjectPool::Recycle(copy);  // back early: the old timer ends
    EXPECT_EQ(ObjectPool::Spawn(&prefab), copy);
    // A timer left from the spawn before would have 0.5 s to go and fire in here; the new one has
    // reached only 1.5 of 2 s.
    h.StepSeconds(1.5f);
    EXPECT_TRUE(ObjectPool::IsSpawned(copy));
    h.StepSeconds(0.75f);
    EXPECT_FALSE(ObjectPool::IsSpawned(copy));
}

TEST(RecycleAfteTimeTest, AnUnpooledCopyIsDestroyedWhenItsTimeIsUp) {
    testing::WorldHarness h(1, 0.25f);
    World::Scope scope(h.world());
    GameObject& prefab = h.world().templates().Create("Decal");
    prefab.AddComponent<RecycleAfteTime>().time = 1.0f;
    // The handle turns false once the object is destroyed, so it can be tested after that, unlike
    // a raw pointer.
    Handle<GameObject> copy(ObjectPool::Spawn(&prefab));
    h.StepSeconds(0.75f);
    EXPECT_TRUE(copy);
    h.StepSeconds(0.5f);
    EXPECT_FALSE(copy);
}

}  // namespace
}  // namespace sk
