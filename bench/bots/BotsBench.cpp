// The master's frame with twenty zombies chasing two players on the arena's
// navigation mesh, and the twenty target choices (one path search each) that
// the bots make every two seconds, all at once.

#include <benchmark/benchmark.h>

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
};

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
        bed.Step(30);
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
    std::vector<Vector3> before;
    for (std::int32_t id : room.bots)
        before.push_back(bed.Bot(0, id)->transform().position());
    for (auto _ : state) {
        state.PauseTiming();
        OthersFrame(bed);
        state.ResumeTiming();
        bed.world(0).Step(kFrame);
    }
    int moved = 0;
    int attacking = 0;
    for (std::size_t i = 0; i < room.bots.size(); ++i) {
        const BotController* bot = bed.Bot(0, room.bots[i]);
        if (bot == nullptr)
            continue;
        moved += Vector3::Distance(bot->transform().position(), before[i]) > 0.5f ? 1 : 0;
        attacking += bot->isAttacking ? 1 : 0;
    }
    state.counters["bots_moved"] = moved;
    state.counters["bots_attacking"] = attacking;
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
