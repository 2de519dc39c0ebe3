#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

using namespace sk;

// An arena floor with walls, 200 bodies (boxes and balls) tumbling about and
// 20 character capsules walking in circles; one iteration is one physics step
// plus one Move per controller.
void BM_StepBodiesAndControllers(benchmark::State& state) {
    testing::WorldHarness harness;
    World::Scope scope(harness.world());
    auto floor = [](Vector3 p, Vector3 s) {
        GameObject& go = GameObject::Create("Static");
        go.transform().SetPosition(p);
        go.AddComponent<BoxCollider>().SetSize(s);
    };
    floor({0, -0.5f, 0}, {60, 1, 60});
    floor({0, 2, 30}, {60, 4, 1});
    floor({0, 2, -30}, {60, 4, 1});
    floor({30, 2, 0}, {1, 4, 60});
    floor({-30, 2, 0}, {1, 4, 60});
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
        rb.SetVelocity({static_cast<float>(i % 7) - 3.0f, 2.0f, static_cast<float>(i % 5) - 2.0f});
    }
    std::vector<CharacterController*> walkers;
    for (int i = 0; i < 20; ++i) {
        GameObject& go = GameObject::Create("Walker");
        go.transform().SetPosition({static_cast<float>(i) * 2.5f - 24.0f, 1.1f, 15.0f});
        walkers.push_back(&go.AddComponent<CharacterController>());
    }
    PhysicsWorld& physics = harness.world().Service<PhysicsWorld>();
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (std::size_t i = 0; i < walkers.size(); ++i) {
            const float a = static_cast<float>(frame + static_cast<int>(i) * 10) * 0.05f;
            walkers[i]->Move({std::cos(a) * 0.1f, -0.1f, std::sin(a) * 0.1f});
        }
        physics.Simulate(0.02f);
    }
}
BENCHMARK(BM_StepBodiesAndControllers)->Unit(benchmark::kMicrosecond);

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
    for (auto _ : state) {
        const float a = static_cast<float>(n++) * 0.37f;
        benchmark::DoNotOptimize(
            physics.Raycast({-60, 1.0f, -60}, {std::cos(a) + 1.5f, -0.01f, std::sin(a) + 1.5f},
                            &hit, 120.0f, ~0, QueryTriggerInteraction::UseGlobal));
    }
}
BENCHMARK(BM_LongRaycasts)->Unit(benchmark::kMicrosecond);

}  // namespace
