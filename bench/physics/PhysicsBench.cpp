#include <benchmark/benchmark.h>

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "bench/engine/AllocationCounter.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

using namespace sk;

// Bullet allocates through its own hook rather than operator new; count those
// too, so that "no allocation" means none at all.
std::atomic<long long> gBulletAllocations{0};
void* CountingBulletAlloc(std::size_t size) {
    gBulletAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
void CountingBulletFree(void* p) {
    std::free(p);
}
const bool kBulletCounted = [] {
    btAlignedAllocSetCustom(CountingBulletAlloc, CountingBulletFree);
    return true;
}();

long long HeapAllocations() {
    return sk::bench::AllocationCount() + gBulletAllocations.load(std::memory_order_relaxed);
}

// Counts every contact callback it gets.
struct ContactListener : MonoBehaviour {
    int events = 0;
    void OnCollisionEnter(const Collision& c) override { events += c.contactCount(); }
    void OnCollisionStay(const Collision& c) override { events += c.contactCount(); }
    void OnCollisionExit(const Collision&) override { ++events; }
};

// An arena floor with walls, 200 bodies (boxes and balls) tumbling about and
// 20 character capsules walking in circles. With `listeners`, every body has a
// script that takes its contact callbacks.
class Arena {
public:
    explicit Arena(bool listeners) : scope_(harness_.world()) {
        auto wall = [](Vector3 p, Vector3 s) {
            GameObject& go = GameObject::Create("Static");
            go.transform().SetPosition(p);
            go.AddComponent<BoxCollider>().SetSize(s);
        };
        wall({0, -0.5f, 0}, {60, 1, 60});
        wall({0, 2, 30}, {60, 4, 1});
        wall({0, 2, -30}, {60, 4, 1});
        wall({30, 2, 0}, {1, 4, 60});
        wall({-30, 2, 0}, {1, 4, 60});
        for (int i = 0; i < 200; ++i) {
            GameObject& go = GameObject::Create("Body");
            go.transform().SetPosition({static_cast<float>(i % 20) * 2.5f - 24.0f,
                                        1.0f + static_cast<float>(i / 100) * 1.5f,
                                        static_cast<float>((i / 20) % 5) * 2.5f - 6.0f});
            if (i % 2 == 0) {
                go.AddComponent<BoxCollider>();
            } else {
                go.AddComponent<SphereCollider>();
            }
            auto& rb = go.AddComponent<Rigidbody>();
            rb.SetVelocity(
                {static_cast<float>(i % 7) - 3.0f, 2.0f, static_cast<float>(i % 5) - 2.0f});
            if (listeners)
                go.AddComponent<ContactListener>();
        }
        for (int i = 0; i < 20; ++i) {
            GameObject& go = GameObject::Create("Walker");
            go.transform().SetPosition({static_cast<float>(i) * 2.5f - 24.0f, 1.1f, 15.0f});
            walkers_.push_back(&go.AddComponent<CharacterController>());
        }
    }

    // One Move per controller, then one physics step.
    void Step() {
        ++frame_;
        for (std::size_t i = 0; i < walkers_.size(); ++i) {
            const float a = static_cast<float>(frame_ + static_cast<int>(i) * 10) * 0.05f;
            walkers_[i]->Move({std::cos(a) * 0.1f, -0.1f, std::sin(a) * 0.1f});
        }
        physics_.Simulate(0.02f);
    }

private:
    testing::WorldHarness harness_;
    World::Scope scope_;
    PhysicsWorld& physics_ = harness_.world().Service<PhysicsWorld>();
    std::vector<CharacterController*> walkers_;
    int frame_ = 0;
};

// One iteration is one physics step plus one Move per controller, from the
// first step on.
void BM_StepBodiesAndControllers(benchmark::State& state) {
    Arena arena(false);
    for (auto _ : state)
        arena.Step();
}
BENCHMARK(BM_StepBodiesAndControllers)->Unit(benchmark::kMicrosecond);

// The same once the bodies have landed (three seconds in), with the heap
// allocations made per step: contacts come and go, nothing listens.
void StepSettled(benchmark::State& state, bool listeners) {
    Arena arena(listeners);
    for (int i = 0; i < 150; ++i)
        arena.Step();
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = HeapAllocations();
        arena.Step();
        allocations += HeapAllocations() - before;
    }
    state.counters["allocs_per_step"] = benchmark::Counter(static_cast<double>(allocations) /
                                                           static_cast<double>(state.iterations()));
}

void BM_StepSettled(benchmark::State& state) {
    StepSettled(state, false);
}
BENCHMARK(BM_StepSettled)->Unit(benchmark::kMicrosecond);

// The same with a contact listener on every body.
void BM_StepSettledWithListeners(benchmark::State& state) {
    StepSettled(state, true);
}
BENCHMARK(BM_StepSettledWithListeners)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// Long diagonal rays across a scene of 400 static boxes, as the line-of-sight
// and camera checks cast them every frame.
void BM_LongRaycasts(benchmark::State& state) {
    testing::WorldHarness harness;
    World::Scope scope(harness.world());
    for (int i = 0; i < 400; ++i) {
        GameObject& go = GameObject::Create("Crate");
        go.transform().SetPosition({static_cast<float>(i % 20) * 5.0f - 50.0f, 0.5f,
                                    static_cast<float>(i / 20) * 5.0f - 50.0f});
        go.AddComponent<BoxCollider>();
    }
    PhysicsWorld& physics = harness.world().Service<PhysicsWorld>();
    RaycastHit hit;
    int n = 0;
    const long long before = HeapAllocations();
    for (auto _ : state) {
        const float a = static_cast<float>(n++) * 0.37f;
        benchmark::DoNotOptimize(
            physics.Raycast({-60, 1.0f, -60}, {std::cos(a) + 1.5f, -0.01f, std::sin(a) + 1.5f},
                            &hit, 120.0f, ~0, QueryTriggerInteraction::UseGlobal));
    }
    state.counters["allocs_per_cast"] = benchmark::Counter(
        static_cast<double>(HeapAllocations() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_LongRaycasts)->Unit(benchmark::kMicrosecond);

}  // namespace
