// The master's frame with twenty zombies chasing two players round the
// arena on its navigation mesh (the players run a circle faster than the
// zombies, so the chase never ends in a strike), and the twenty target
// choices (one path search each) that the bots make every two seconds, all
// at once.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "content/bots/BotTemplates.h"
#include "vehicles/bots/testing/BotBed.h"

namespace sk {
namespace {

constexpr std::size_t kBots = 20;
constexpr float kFrame = 1.0f / 60.0f;

struct Room {
    std::unique_ptr<testing::BotBed> bed;
    std::vector<std::int32_t> bots;
    float clock = 0.0f;
};

// The two players opposite each other on a circle of 15 m, a turn in 16 s.
void MovePlayers(Room& room) {
    room.clock += kFrame;
    const float angle = room.clock * 6.2831853f / 16.0f;
    for (std::size_t i = 0; i < 2; ++i) {
        const float a = angle + 3.1415927f * static_cast<float>(i);
        room.bed->On(i, [&] {
            Transform& t = room.bed->Ours(i)->transform();
            t.SetPosition({15.0f * std::sin(a), t.position().y, 15.0f * std::cos(a)});
        });
    }
}

Room& TheRoom() {
    static Room room = [] {
        Room made;
        made.bed = std::make_unique<testing::BotBed>(2);
        testing::BotBed& bed = *made.bed;
        if (!bed.StartMatch(GameMode::ZombieKill, MapID::Dust2))
            std::abort();
        if (!bed.Place(0, {-8, 0, -8}) || !bed.Place(1, {8, 0, 8}))
            std::abort();
        // Four rows of five near the walls, so the chase crosses the arena
        // between the cover boxes.
        for (std::size_t i = 0; i < kBots; ++i) {
            const float x = -16.0f + 8.0f * static_cast<float>(i % 5);
            const float z = (i / 5) % 2 == 0 ? -20.0f : 20.0f;
            const float dx = i / 10 == 0 ? 0.0f : 2.0f;
            const std::int32_t id = bed.SpawnBot(BotTemplates::kZombies[i % 4], {x + dx, 0, z});
            if (id == 0)
                std::abort();
            made.bots.push_back(id);
            if (BotController* bot = bed.Bot(0, id))
                bot->attackDist = 0.0f;
            bed.Step();
        }
        const auto everyone = [&] {
            for (std::int32_t id : made.bots) {
                if (!bed.EveryoneHasBot(id))
                    return false;
            }
            return true;
        };
        if (!bed.StepUntil(everyone, 600))
            std::abort();
        for (int f = 0; f < 60; ++f) {
            MovePlayers(made);
            bed.Step();
        }
        return made;
    }();
    return room;
}

// The other world and the service run untimed; the master's frame is timed.
void OthersFrame(testing::BotBed& bed) {
    bed.world(1).Step(kFrame);
    bed.network->Step(kFrame);
    bed.now += kFrame;
    bed.service.AcceptFrom(*bed.network);
    bed.service.Update(bed.now);
    bed.network->Step(0);
}

void BM_MasterFrame20BotsOnTheNavMesh(benchmark::State& state) {
    Room& room = TheRoom();
    testing::BotBed& bed = *room.bed;
    for (auto _ : state) {
        state.PauseTiming();
        MovePlayers(room);
        OthersFrame(bed);
        state.ResumeTiming();
        bed.world(0).Step(kFrame);
    }
    // What the last frame did: bots walking a path.
    int walking = 0;
    for (std::int32_t id : room.bots) {
        const BotController* bot = bed.Bot(0, id);
        if (bot != nullptr && bot->agent && bot->agent->velocity().magnitude() > 0.5f)
            ++walking;
    }
    state.counters["bots_walking"] = walking;
}
BENCHMARK(BM_MasterFrame20BotsOnTheNavMesh)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

void BM_TwentyTargetChoices(benchmark::State& state) {
    Room& room = TheRoom();
    testing::BotBed& bed = *room.bed;
    int paths = 0;
    World::Scope scope(bed.world(0));
    for (auto _ : state) {
        paths = 0;
        for (std::int32_t id : room.bots) {
            BotController* bot = bed.Bot(0, id);
            bot->UpdateTarget();
            paths += bot->agent && bot->agent->hasPath() ? 1 : 0;
        }
    }
    state.counters["paths_found"] = paths;
}
BENCHMARK(BM_TwentyTargetChoices)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
}  // namespace sk
