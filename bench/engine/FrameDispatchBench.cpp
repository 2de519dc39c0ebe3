// Frame dispatch cost of many scripts, and heap allocations per frame.
#include <benchmark/benchmark.h>

#include "bench/engine/AllocationCounter.h"
#include "platform/engine/Engine.h"

namespace {

// Update does a single addition, so the measured time is mostly the cost of reaching each script.
struct Spinner : sk::MonoBehaviour {
    float angle = 0;
    void Update() override { angle += sk::Time::deltaTime(); }
};

// 100 objects with 100 scripts each.
void Populate(sk::World& world, int scripts) {
    sk::World::Scope scope(world);
    const int perObject = 100;
    // The inner bound cuts the last object short: 250 scripts give objects with 100, 100 and 50.
    for (int made = 0; made < scripts; made += perObject) {
        sk::GameObject& go = world.CreateGameObject("spinner");
        for (int i = 0; i < perObject && made + i < scripts; ++i)
            go.AddComponent<Spinner>();
    }
}

void BM_FrameDispatch(benchmark::State& state) {
    sk::World world;
    Populate(world, static_cast<int>(state.range(0)));
    world.Step(1.0f / 60.0f);  // Start runs in the first frame
    for (auto _ : state)
        world.Step(1.0f / 60.0f);
    // Counts one item per script per frame, so the reported rate is script updates per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameDispatch)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameAllocations(benchmark::State& state) {
    sk::World world;
    Populate(world, static_cast<int>(state.range(0)));
    for (int i = 0; i < 3; ++i)
        world.Step(1.0f / 60.0f);  // settle the lists
    long long allocations = 0;
    for (auto _ : state) {
        // The counter is read right before and after Step, so allocations made by the benchmark
        // loop itself stay out of the sum.
        const long long before = sk::bench::AllocationCount();
        world.Step(1.0f / 60.0f);
        allocations += sk::bench::AllocationCount() - before;
    }
    // This is a mean: a frame that allocates rarely shows up as a fraction.
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FrameAllocations)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Serves both as the script on the template's children and as the component that runs the
// coroutines below.
struct Part : sk::MonoBehaviour {
    int value = 1;
    sk::Handle<sk::Transform> link;
};

// Copying a 10-object template with a script on each and handles inside it.
void BM_InstantiateTemplate(benchmark::State& state) {
    sk::World world;
    sk::World::Scope scope(world);
    sk::GameObject& root = world.templates().Create("Thing");
    {
        sk::World::BuildScope build(world);  // the template's parts never wake
        sk::Transform* previous = &root.transform();
        // Builds a chain, not a fan: each child hangs under the one before, nine levels below the
        // root, and its link points at its parent inside the same template.
        for (int i = 0; i < 9; ++i) {
            sk::GameObject& child = world.CreateGameObject("part");
            child.transform().SetParent(previous);
            child.AddComponent<Part>().link = previous;
            previous = &child.transform();
        }
    }
    for (auto _ : state) {
        sk::GameObject& copy = sk::Object::Instantiate(root);
        sk::Object::DestroyImmediate(&copy);
        // Only the copy and the destroy call are timed; the world step that follows them is not.
        state.PauseTiming();
        world.Step(1.0f / 60.0f);  // releases the copy
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiateTemplate)->Unit(benchmark::kMicrosecond);

// 1000 routines resumed each frame.
void BM_RoutineResume(benchmark::State& state) {
    sk::World world;
    sk::World::Scope scope(world);
    auto& runner = world.CreateGameObject("runner").AddComponent<Part>();
    // The counter is a parameter, not a capture: a coroutine frame keeps its parameters, while
    // captures live in the lambda object and would tie each routine to its lifetime.
    auto loop = [](int& counter) -> sk::Routine {
        while (true) {
            co_await sk::NextFrame{};
            ++counter;
        }
    };
    int counter = 0;
    // All routines increment the same counter, which is declared outside the timed loop and so
    // outlives every Step there.
    for (int i = 0; i < state.range(0); ++i)
        runner.StartCoroutine(loop(counter));
    for (auto _ : state)
        world.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RoutineResume)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
