#include "core/pool/ObjectPool.h"

#include <gtest/gtest.h>

#include "core/pool/PoolShortcuts.h"
#include "core/pool/PooledObject.h"
#include "platform/engine/Engine.h"
#include "platform/engine/testing/WorldHarness.h"

namespace sk {
namespace {

// Counts its callbacks and remembers where it was when enabled.
class Probe : public PooledObject {
public:
    int awakes = 0;
    int enables = 0;
    Transform* parentAtEnable = nullptr;
    Vector3 positionAtEnable;
    void Awake() override { ++awakes; }
    void OnEnable() override {
        ++enables;
        parentAtEnable = transform().parent();
        positionAtEnable = transform().localPosition();
    }
};

// Gives itself back when disabled, as effects do when their object is switched off.
class RecycleOnDisable : public MonoBehaviour {
public:
    void OnDisable() override { ObjectPool::Recycle(&gameObject()); }
};

class ObjectPoolTest : public ::testing::Test {
protected:
    ObjectPoolTest() : scope_(h_.world()) {
        prefab_ = &h_.world().templates().Create("Bullet");
        prefab_->AddComponent<Probe>();
    }
    World& world() { return h_.world(); }

    testing::WorldHarness h_;
    World::Scope scope_;
    GameObject* prefab_ = nullptr;
};

TEST_F(ObjectPoolTest, ACopyOfANeverPooledTemplateIsDestroyedWhenRecycled) {
    GameObject* copy = ObjectPool::Spawn(prefab_, Vector3(1, 2, 3));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(copy->transform().position(), Vector3(1, 2, 3));
    EXPECT_FALSE(ObjectPool::IsSpawned(copy));
    Handle<GameObject> handle(copy);
    ObjectPool::Recycle(copy);
    h_.StepFrames(1);
    EXPECT_FALSE(handle);
}

TEST_F(ObjectPoolTest, GrowsByOneOnAMissAndKeepsEveryRecycledCopy) {
    ObjectPool::CreatePool(prefab_, 3);
    EXPECT_EQ(ObjectPool::CountPooled(prefab_), 3);
    ObjectPool& pool = ObjectPool::GetInstance();
    EXPECT_EQ(pool.gameObject().name(), "ObjectPool");
    for (const auto& idle : ObjectPool::GetPooled(prefab_)) {
        EXPECT_FALSE(idle->activeSelf());
        EXPECT_EQ(idle->transform().parent(), &pool.transform());
        EXPECT_EQ(idle->GetComponent<Probe>()->awakes, 0);  // nothing ran before its spawn
    }

    std::vector<GameObject*> spawned;
    for (int i = 0; i < 4; ++i)
        spawned.push_back(ObjectPool::Spawn(prefab_));
    EXPECT_EQ(ObjectPool::CountPooled(prefab_), 0);
    EXPECT_EQ(ObjectPool::CountSpawned(prefab_), 4);
    for (GameObject* copy : spawned) {
        EXPECT_TRUE(copy->activeInHierarchy());
        EXPECT_TRUE(ObjectPool::IsSpawned(copy));
    }

    for (GameObject* copy : spawned)
        ObjectPool::Recycle(copy);
    EXPECT_EQ(ObjectPool::CountPooled(prefab_), 4);
    EXPECT_EQ(ObjectPool::CountSpawned(prefab_), 0);
    EXPECT_EQ(ObjectPool::CountAllPooled(), 4);

    ObjectPool::CreatePool(prefab_, 10);  // already registered: the size stays
    EXPECT_EQ(ObjectPool::CountPooled(prefab_), 4);
}

TEST_F(ObjectPoolTest, ReusesCopiesInTheOrderTheyCameBack) {
    ObjectPool::CreatePool(prefab_, 3);
    GameObject* a = ObjectPool::Spawn(prefab_);
    GameObject* b = ObjectPool::Spawn(prefab_);
    GameObject* c = ObjectPool::Spawn(prefab_);
    ObjectPool::Recycle(c);
    ObjectPool::Recycle(a);
    ObjectPool::Recycle(b);
    EXPECT_EQ(ObjectPool::Spawn(prefab_), c);
    EXPECT_EQ(ObjectPool::Spawn(prefab_), a);
    EXPECT_EQ(ObjectPool::Spawn(prefab_), b);
}

TEST_F(ObjectPoolTest, AnIdleCopyDestroyedElsewhereIsSkipped) {
    ObjectPool::CreatePool(prefab_, 2);
    auto idle = ObjectPool::GetPooled(prefab_);
    ASSERT_EQ(idle.size(), 2u);
    Handle<GameObject> second = idle[1];
    Object::Destroy(idle[0].Get());
    h_.StepFrames(1);
    EXPECT_EQ(ObjectPool::CountPooled(prefab_), 1);
    EXPECT_EQ(ObjectPool::Spawn(prefab_), second.Get());

    // Its only idle copy destroyed: a new one is made and recorded.
    ObjectPool::Recycle(second.Get());
    Object::Destroy(second.Get());
    h_.StepFrames(1);
    GameObject* fresh = ObjectPool::Spawn(prefab_);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(ObjectPool::IsSpawned(fresh));
    EXPECT_EQ(ObjectPool::CountSpawned(prefab_), 1);
}

TEST_F(ObjectPoolTest, ASpawnedCopyDestroyedElsewhereDropsOutOfTheCounts) {
    ObjectPool::CreatePool(prefab_, 2);
    GameObject* lost = ObjectPool::Spawn(prefab_);
    GameObject* kept = ObjectPool::Spawn(prefab_);
    Object::Destroy(lost);
    h_.StepFrames(1);
    EXPECT_EQ(ObjectPool::CountSpawned(prefab_), 1);
    ObjectPool::RecycleAll();
    EXPECT_EQ(ObjectPool::CountPooled(prefab_), 1);
    EXPECT_EQ(ObjectPool::GetPooled(prefab_).front().Get(), kept);
    ObjectPool::CreatePool(static_cast<GameObject*>(nullptr), 3);  // ignored
    EXPECT_EQ(ObjectPool::CountAllPooled(), 1);
}

TEST_F(ObjectPoolTest, RecyclingAnIdleCopyAgainIsHarmless) {
    GameObject& scenePrefab = world().CreateGameObject("Effect");
    ObjectPool::CreatePool(&scenePrefab, 1);
    GameObject* copy = ObjectPool::Spawn(&scenePrefab);
    copy->AddComponent<RecycleOnDisable>();
    Handle<GameObject> handle(copy);
    // The copy's own OnDisable recycles it a second time while it is put away.
    ObjectPool::Recycle(copy);
    ObjectPool::Recycle(copy);
    h_.StepFrames(1);
    ASSERT_TRUE(handle);
    EXPECT_FALSE(handle->activeSelf());
    EXPECT_EQ(ObjectPool::CountPooled(&scenePrefab), 1);
    EXPECT_EQ(ObjectPool::Spawn(&scenePrefab), handle.Get());
    EXPECT_TRUE(scenePrefab.activeSelf());  // the template got its own state back
}

TEST_F(ObjectPoolTest, ACopyMadeOnAMissIsPlacedThenActivatedLikeAReusedOne) {
    ObjectPool::CreatePool(prefab_, 0);
    EXPECT_EQ(ObjectPool::CountPooled(prefab_), 0);
    GameObject& parent = world().CreateGameObject("Parent");
    parent.transform().SetPosition(Vector3(10, 0, 0));
    GameObject* made = ObjectPool::Spawn(prefab_, &parent.transform(), Vector3(1, 0, 0));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(ObjectPool::IsSpawned(made));
    Probe* probe = made->GetComponent<Probe>();
    EXPECT_EQ(probe->enables, 1);
    EXPECT_EQ(probe->parentAtEnable, &parent.transform());
    EXPECT_EQ(probe->positionAtEnable, Vector3(1, 0, 0));
    EXPECT_EQ(made->transform().position(), Vector3(11, 0, 0));

    ObjectPool::Recycle(made);
    GameObject* again = ObjectPool::Spawn(prefab_, Vector3(0, 5, 0), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(again, made);
    EXPECT_EQ(again->transform().parent(), nullptr);
    EXPECT_EQ(probe->enables, 2);
    EXPECT_EQ(probe->positionAtEnable, Vector3(0, 5, 0));
    EXPECT_EQ(again->transform().rotation(), Quaternion::Euler(0, 90, 0));
}

TEST_F(ObjectPoolTest, ListsFollowTheAppendRule) {
    ObjectPool::CreatePool(prefab_, 2);
    GameObject& other = world().CreateGameObject("Other");
    std::vector<Handle<GameObject>> list{Handle<GameObject>(&other)};
    ObjectPool::GetPooled(prefab_, list, true);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].Get(), &other);
    ObjectPool::GetPooled(prefab_, list, false);
    EXPECT_EQ(list.size(), 2u);

    GameObject* first = ObjectPool::Spawn(prefab_);
    GameObject* second = ObjectPool::Spawn(prefab_);
    auto spawned = ObjectPool::GetSpawned(prefab_);
    ASSERT_EQ(spawned.size(), 2u);
    EXPECT_EQ(spawned[0].Get(), first);
    EXPECT_EQ(spawned[1].Get(), second);

    std::vector<Handle<Probe>> probes;
    ObjectPool::GetSpawned(prefab_->GetComponent<Probe>(), probes, false);
    ASSERT_EQ(probes.size(), 2u);
    EXPECT_EQ(probes[0].Get(), first->GetComponent<Probe>());
}

TEST_F(ObjectPoolTest, DestroyAllEmptiesThePoolButKeepsTheTemplateRegistered) {
    ObjectPool::CreatePool(prefab_, 2);
    Handle<GameObject> out(ObjectPool::Spawn(prefab_));
    ObjectPool::DestroyAll(prefab_);
    h_.StepFrames(1);
    EXPECT_FALSE(out);
    EXPECT_EQ(ObjectPool::CountPooled(prefab_), 0);
    EXPECT_EQ(ObjectPool::CountSpawned(prefab_), 0);
    GameObject* next = ObjectPool::Spawn(prefab_);
    EXPECT_TRUE(ObjectPool::IsSpawned(next));  // still pooled: recorded
}

TEST_F(ObjectPoolTest, RecycleAllOfOneTemplateLeavesTheOthersOut) {
    GameObject& rocket = world().templates().Create("Rocket");
    ObjectPool::CreatePool(prefab_, 2);
    ObjectPool::CreatePool(&rocket, 1);
    ObjectPool::Spawn(prefab_);
    ObjectPool::Spawn(prefab_);
    GameObject* r = ObjectPool::Spawn(&rocket);
    ObjectPool::RecycleAll(prefab_);
    EXPECT_EQ(ObjectPool::CountPooled(prefab_), 2);
    EXPECT_TRUE(ObjectPool::IsSpawned(r));
    ObjectPool::RecycleAll();
    EXPECT_EQ(ObjectPool::CountAllPooled(), 3);
}

TEST_F(ObjectPoolTest, ComponentFormsWorkOnTheTemplatesObject) {
    Probe* prefabProbe = prefab_->GetComponent<Probe>();
    ObjectPool::CreatePool(prefabProbe, 1);
    Probe* spawned = PoolShortcuts::SpawnComponentAt(prefabProbe, Vector3(0, 1, 0));
    ASSERT_NE(spawned, nullptr);
    EXPECT_NE(spawned, prefabProbe);
    EXPECT_EQ(spawned->transform().position(), Vector3(0, 1, 0));
    EXPECT_EQ(ObjectPool::CountSpawned(prefabProbe), 1);
    spawned->RecycleSelf();
    EXPECT_EQ(ObjectPool::CountPooled(prefabProbe), 1);
}

TEST_F(ObjectPoolTest, ANewSceneGetsAFreshPool) {
    world().scenes().AddBuilder("Empty", [](World&) {});
    ObjectPool::CreatePool(prefab_, 2);
    Handle<ObjectPool> old(&ObjectPool::GetInstance());
    world().scenes().LoadSceneNow("Empty");
    EXPECT_FALSE(old);
    ObjectPool& fresh = ObjectPool::GetInstance();
    EXPECT_EQ(fresh.gameObject().name(), "ObjectPool");
    EXPECT_EQ(ObjectPool::CountPooled(prefab_), 0);
    GameObject* copy = ObjectPool::Spawn(prefab_);
    EXPECT_FALSE(ObjectPool::IsSpawned(copy));  // not registered in the new pool
}

TEST_F(ObjectPoolTest, StartupPoolsFollowTheirModeAndRunOnce) {
    struct Case {
        StartupPoolMode mode;
        int afterCreate;
        int afterStart;
    };
    const Case cases[] = {{StartupPoolMode::WhenCreated, 2, 2},
                          {StartupPoolMode::WhenStarted, 0, 2},
                          {StartupPoolMode::CallManually, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        testing::WorldHarness h;
        World::Scope scope(h.world());
        GameObject& bullet = h.world().templates().Create("B");
        ObjectPool* pool = nullptr;
        {
            World::BuildScope build(h.world());
            pool = &h.world().CreateGameObject("Pool").AddComponent<ObjectPool>();
            pool->startupPoolMode = c.mode;
            pool->startupPools = {StartupPool{2, Handle<GameObject>(&bullet)}};
        }
        EXPECT_EQ(&ObjectPool::GetInstance(), pool);  // found, not made
        EXPECT_EQ(ObjectPool::CountPooled(&bullet), c.afterCreate);
        h.StepFrames(1);
        EXPECT_EQ(ObjectPool::CountPooled(&bullet), c.afterStart);
        ObjectPool::RunStartupPools();
        ObjectPool::RunStartupPools();
        EXPECT_EQ(ObjectPool::CountPooled(&bullet), 2);
    }
}

}  // namespace
}  // namespace sk
