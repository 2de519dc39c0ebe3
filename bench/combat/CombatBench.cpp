// One client's frame in a room of 20 characters, with and without 200
// bullets in flight: the bullets are the other players' shots as this client
// shows them (pooled hitscan bullets that trace once and fly), the characters
// the room's copies with their body parts in the physics world.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "character/projectiles/GunBullet.h"
#include "character/projectiles/WeaponsPoolManager.h"
#include "content/catalogue/CatalogueContent.h"
#include "content/weapons/WeaponTemplates.h"
#include "match/controller/testing/MatchBed.h"
#include "platform/engine/Random.h"

namespace sk {
namespace {

constexpr std::size_t kCharacters = 20;
constexpr float kFrame = 1.0f / 60.0f;

// The room, built once for every benchmark of this file.
testing::MatchBed& Room() {
    static std::unique_ptr<testing::MatchBed> bed = [] {
        WeaponTemplates::RegisterAll();
        auto made = std::make_unique<testing::MatchBed>(kCharacters, 20, LinkConditions{}, kFrame);
        for (std::size_t i = 0; i < kCharacters; ++i) {
            made->On(i, [&] {
                World::BuildScope build(made->world(i));
                CatalogueContent::CreateDataModel();
            });
        }
        if (!made->StartMatch(GameMode::PvP, MapID::Dust2))
            std::abort();
        made->Step(60);
        return made;
    }();
    return *bed;
}

// The others' worlds and the service run untimed; client 0's frame is timed.
void OthersFrame(testing::MatchBed& bed) {
    for (std::size_t i = 1; i < bed.size(); ++i)
        bed.world(i).Step(kFrame);
    bed.network->Step(kFrame);
    bed.now += kFrame;
    bed.service.AcceptFrom(*bed.network);
    bed.service.Update(bed.now);
    bed.network->Step(0);
}

// The bullets in flight on client 0 (handed out and not given back yet).
std::vector<Handle<BaseBulletScript>>& InFlight() {
    static std::vector<Handle<BaseBulletScript>> bullets;
    std::erase_if(bullets, [](const Handle<BaseBulletScript>& b) {
        return !b || !b->gameObject().activeInHierarchy();
    });
    return bullets;
}

// Keeps `count` bullets of the other characters in flight on client 0.
void TopUpBullets(testing::MatchBed& bed, int count) {
    World::Scope scope(bed.world(0));
    WeaponsPoolManager* pool = WeaponsPoolManager::Instance();
    auto& characters = bed.controller(0)->Players;
    auto& inFlight = InFlight();
    while (static_cast<int>(inFlight.size()) < count) {
        const std::size_t a =
            static_cast<std::size_t>(Random::Range(0, static_cast<int>(characters.size())));
        const std::size_t b =
            (a + 1 +
             static_cast<std::size_t>(Random::Range(0, static_cast<int>(characters.size()) - 1))) %
            characters.size();
        const Vector3 from = characters[a]->transform().position() + Vector3(0, 1.2f, 0);
        const Vector3 to = characters[b]->transform().position() + Vector3(0, 1.2f, 0);
        BaseBulletScript* shot =
            pool->Shoot(BulletType::GunBullet, from, Quaternion::LookRotation(to - from),
                        characters[a]->networkView(), false);
        shot->SetDamage(12.0f);
        inFlight.emplace_back(shot);
    }
}

void ClientFrame(benchmark::State& state, int bullets) {
    testing::MatchBed& bed = Room();
    for (auto _ : state) {
        state.PauseTiming();
        OthersFrame(bed);
        if (bullets > 0)
            TopUpBullets(bed, bullets);
        state.ResumeTiming();
        bed.world(0).Step(kFrame);
    }
    World::Scope scope(bed.world(0));
    // In flight at the start of every timed frame.
    state.counters["bullets"] = bullets;
    state.counters["characters"] = static_cast<double>(bed.controller(0)->GetAllPlayers().size());
}

void BM_ClientFrame20Characters(benchmark::State& state) {
    ClientFrame(state, 0);
}
BENCHMARK(BM_ClientFrame20Characters)->Unit(benchmark::kMicrosecond);

void BM_ClientFrame20Characters200Bullets(benchmark::State& state) {
    ClientFrame(state, 200);
}
BENCHMARK(BM_ClientFrame20Characters200Bullets)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sk
