/*
 * Runs two clients in one room and checks that breakable props end the same way on both. Each test
 * spawns a prop owned by client 0, waits until both clients have it, damages it on chosen clients
 * and steps the bed so the calls and timers can play out. Debris, effects and views are then
 * counted in each client's own world.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "character/breakables/DestroyableObject.h"
#include "character/breakables/DestructionDebris.h"
#include "character/breakables/ExplodableObject.h"
#include "character/projectiles/WeaponsPoolManager.h"
#include "core/pool/ObjectPool.h"
#include "platform/engine/Engine.h"
#include "platform/media/MeshRenderer.h"
#include "platform/roomclient/testing/RoomTestBed.h"

namespace sk::testing {
namespace {

// Two clients in a room; every world has a crate, a barrel, the debris and
// explosion effects and a projectile pool manager that knows them.
class BreakablesBed : public RoomTestBed {
public:
    BreakablesBed() : RoomTestBed(2, {}, 1.0f / 30.0f, &Prepare) {}

    // Handed to the base bed to fill a world before the tests use it. The crate carries a
    // MeshRenderer on its root, which is where DestroySelf looks first for the debris material.
    static void Prepare(World& world) {
        GameObject& crate = world.templates().Create("Crate");
        crate.AddComponent<NetworkView>();
        crate.AddComponent<DestroyableObject>();
        crate.AddComponent<MeshRenderer>().SetSharedMaterial(std::make_shared<Material>());
        GameObject& barrel = world.templates().Create("Barrel");
        barrel.AddComponent<NetworkView>();
        barrel.AddComponent<ExplodableObject>();
        GameObject& debris = world.templates().Create("Debris");
        debris.AddComponent<DestructionDebris>();
        GameObject& explosion = world.templates().Create("CarExplosion");
        // Makes this world the current one while the pool manager is created in it.
        World::Scope scope(world);
        GameObject& poolObject = world.CreateGameObject("WeaponsPoolManager");
        auto& pool = poolObject.AddComponent<WeaponsPoolManager>();
        pool.destructionDebris = &debris;
        pool.carExplosion = &explosion;
        // The manager has to outlive scene loads, since the props look it up when they break.
        Object::DontDestroyOnLoad(poolObject);
    }

    void Enter() {
        ASSERT_TRUE(ConnectAll());
        ASSERT_TRUE(Create(0, "room"));
        ASSERT_TRUE(Join(1, "room"));
    }

    // Gives null once the client no longer has the object, which is how a removed prop shows.
    template <class T>
    T* On(std::size_t i, std::int32_t id) {
        NetworkView* view = View(i, id);
        return view == nullptr ? nullptr : view->GetComponent<T>();
    }
    int Debris(std::size_t i) {
        World::Scope scope(world(i));
        return static_cast<int>(Object::FindObjectsOfType<DestructionDebris>().size());
    }
    // Damages only client i's copy, and that client must still have the crate, as the result of On
    // is used unchecked.
    void Hit(std::size_t i, std::int32_t id, float damage) {
        World::Scope scope(world(i));
        On<DestroyableObject>(i, id)->Damage(damage, 0);
    }
};

struct CrateCase {
    const char* name;
    std::vector<std::pair<std::size_t, float>> hits;  // client, damage
    bool breaks;
};

TEST(BreakablesTest, ACrateBreaksWhenOneClientsShareReachesItsHitPoints) {
    // A crate starts with 50. Two hits of 30 on one client leave 20, then -10, and it breaks.
    // Split over two clients, each copy keeps 20. In the last case 50 - 30 = 20, the NaN is
    // skipped, and 20 - 15 leaves 5.
    const CrateCase cases[] = {
        {"30 then 30 from one client", {{1, 30}, {1, 30}}, true},
        {"30 from each of two clients", {{0, 30}, {1, 30}}, false},
        {"not a number does not count", {{1, 30}, {1, std::nanf("")}, {1, 15}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BreakablesBed bed;
        bed.Enter();
        NetworkView* crate = bed.Spawn(0, "Crate");
        ASSERT_NE(crate, nullptr);
        const std::int32_t id = crate->viewId();
        ASSERT_TRUE(bed.StepUntil([&] { return bed.EveryoneHas(id); }));
        for (auto [client, damage] : c.hits)
            bed.Hit(client, id, damage);
        // Ten frames are a third of a second: time for the break to reach the other client, yet
        // far less than the 3.5 s after which the debris goes and could no longer be counted.
        bed.Step(10);
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(bed.Debris(i), c.breaks ? 1 : 0) << "client " << i;
            EXPECT_EQ(bed.View(i, id) == nullptr, c.breaks) << "client " << i;
        }
    }
}

TEST(BreakablesTest, TwoClientsBreakingACrateAtOnceMakeOneDebrisEach) {
    BreakablesBed bed;
    bed.Enter();
    const std::int32_t id = bed.Spawn(0, "Crate")->viewId();
    ASSERT_TRUE(bed.StepUntil([&] { return bed.EveryoneHas(id); }));
    // Both hits land before any step, so each client passes zero by itself and asks everyone to
    // break the crate. The broken_ flag must keep the second call from making more debris.
    bed.Hit(0, id, 60);
    bed.Hit(1, id, 60);
    bed.Step(10);
    EXPECT_EQ(bed.Debris(0), 1);
    EXPECT_EQ(bed.Debris(1), 1);
    EXPECT_EQ(bed.View(1, id), nullptr);
}

TEST(BreakablesTest, AnExplodedBarrelIsRemovedTwoSecondsAfterItsEffect) {
    BreakablesBed bed;
    bed.Enter();
    const std::int32_t id = bed.Spawn(0, "Barrel")->viewId();
    ASSERT_TRUE(bed.StepUntil([&] { return bed.EveryoneHas(id); }));
    {
        World::Scope scope(bed.world(1));
        // Exactly the barrel's 40 hit points: reaching zero is enough. The hit is made on client
        // 1, while client 0 owns the barrel and has to remove it.
        bed.On<ExplodableObject>(1, id)->ApplyDamage(40, 0);
    }
    bed.Step(2);
    for (std::size_t i = 0; i < 2; ++i) {
        World::Scope scope(bed.world(i));
        ASSERT_NE(bed.On<ExplodableObject>(i, id), nullptr);
        EXPECT_TRUE(bed.On<ExplodableObject>(i, id)->exploded()) << "client " << i;
        EXPECT_EQ(ObjectPool::CountSpawned(bed.world(i).templates().Find("CarExplosion")), 1);
    }
    // With the two steps above this makes 47 frames, about 1.57 s, so the barrel is still there;
    // 30 more bring it to about 2.57 s, past the 2 s wait.
    bed.Step(45);  // 1.5 s
    EXPECT_NE(bed.View(1, id), nullptr);
    bed.Step(30);  // 2.5 s
    EXPECT_EQ(bed.View(0, id), nullptr);
    EXPECT_EQ(bed.View(1, id), nullptr);
}

}  // namespace
}  // namespace sk::testing
