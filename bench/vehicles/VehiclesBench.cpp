// One client's frame in a room of 20 players, each driving a car of their
// own in circles: the client's own car runs its vehicle physics, the other
// 19 are copies that follow their owners' streams (SmoothMove) and turn their
// wheel models (CarCloneAssist), each with its driver on the seat.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "vehicles/base/SmoothMove.h"
#include "vehicles/cars/CarController.h"
#include "vehicles/testing/VehicleBed.h"

namespace sk {
namespace {

constexpr std::size_t kPlayers = 20;
constexpr float kFrame = 1.0f / 60.0f;

struct Room {
    std::unique_ptr<testing::VehicleBed> bed;
    std::vector<std::int32_t> cars;  // player i's car
};

// Every player drives its own car: some throttle and a steady turn, so the
// cars circle where they started.
void HoldInputs(Room& room) {
    for (std::size_t i = 0; i < room.bed->size(); ++i) {
        if (CarController* car = room.bed->Car(i, room.cars[i])) {
            car->accel = 0.6f;
            car->steer = (i % 2 == 0) ? 0.7f : -0.7f;
            car->ebrake = 0.0f;
        }
    }
}

// The room, built once for every benchmark of this file.
Room& TheRoom() {
    static Room room = [] {
        Room made;
        made.bed = std::make_unique<testing::VehicleBed>(kPlayers, 20, LinkConditions{}, kFrame);
        testing::VehicleBed& bed = *made.bed;
        if (!bed.StartMatch(GameMode::FreeMode, MapID::Dust2))
            std::abort();
        // A grid of 5 x 4 cars, 9 m apart, about the arena's middle.
        for (std::size_t i = 0; i < kPlayers; ++i) {
            const Vector3 at(-18.0f + 9.0f * static_cast<float>(i % 5), 0.05f,
                             -13.5f + 9.0f * static_cast<float>(i / 5));
            const std::int32_t car = bed.SpawnCar(i, "sedan", at, 0.0f);
            if (car == 0)
                std::abort();
            made.cars.push_back(car);
        }
        const auto everyoneHasEveryCar = [&] {
            for (std::int32_t car : made.cars) {
                if (!bed.EveryoneHasCar(car))
                    return false;
            }
            return true;
        };
        if (!bed.StepUntil(everyoneHasEveryCar, 600))
            std::abort();
        for (std::size_t i = 0; i < kPlayers; ++i)
            bed.SitVehicleSide(i, made.cars[i]);
        // Two seconds of driving, so every copy has a stream to follow.
        for (int f = 0; f < 120; ++f) {
            HoldInputs(made);
            bed.Step();
        }
        return made;
    }();
    return room;
}

// The others' worlds and the service run untimed; client 0's frame is timed.
void OthersFrame(testing::VehicleBed& bed) {
    for (std::size_t i = 1; i < bed.size(); ++i)
        bed.world(i).Step(kFrame);
    bed.network->Step(kFrame);
    bed.now += kFrame;
    bed.service.AcceptFrom(*bed.network);
    bed.service.Update(bed.now);
    bed.network->Step(0);
}

void BM_ClientFrame20DrivenCars(benchmark::State& state) {
    Room& room = TheRoom();
    testing::VehicleBed& bed = *room.bed;
    std::vector<Vector3> before;
    for (std::int32_t car : room.cars)
        before.push_back(bed.Car(0, car)->transform().position());
    for (auto _ : state) {
        state.PauseTiming();
        HoldInputs(room);
        OthersFrame(bed);
        state.ResumeTiming();
        bed.world(0).Step(kFrame);
    }
    // What client 0 saw: copies that moved, and that were driven.
    int moving = 0;
    int driven = 0;
    for (std::size_t i = 0; i < room.cars.size(); ++i) {
        const CarController* car = bed.Car(0, room.cars[i]);
        if (car == nullptr)
            continue;
        if (Vector3::Distance(car->transform().position(), before[i]) > 0.5f)
            ++moving;
        if (car->isBusyByPlayer && car->myDriver)
            ++driven;
    }
    state.counters["cars_seen_moving"] = moving;
    state.counters["cars_with_driver"] = driven;
}
BENCHMARK(BM_ClientFrame20DrivenCars)->Unit(benchmark::kMicrosecond)->MinTime(5.0);

}  // namespace
}  // namespace sk
