// Frame dispatch cost of many scripts, and heap allocations per frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/engine/Engine.h"

namespace {

// Every heap allocation of this program is counted.
std::atomic<long long> gAllocations{0};

}  // namespace

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return operator new(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace {

struct Spinner : sk::MonoBehaviour {
    float angle = 0;
    void Update() override { angle += sk::Time::deltaTime(); }
};

// 100 objects with 100 scripts each.
void Populate(sk::World& world, int scripts) {
    sk::World::Scope scope(world);
    const int perObject = 100;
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
        const long long before = gAllocations.load(std::memory_order_relaxed);
        world.Step(1.0f / 60.0f);
        allocations += gAllocations.load(std::memory_order_relaxed) - before;
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FrameAllocations)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
