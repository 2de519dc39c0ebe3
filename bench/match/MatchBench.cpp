// One client's frame in a room of twenty characters, every one walking and
// turning: the client logic time of that frame (its world's whole step: the
// room messages, the owner's movement, nineteen copies played back from their
// streams, the physics) and the state-stream bytes each character sends.
// Goals: 0.8 ms a frame and 30 kbit/s a character.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "character/motor/CharacterMotor.h"
#include "match/controller/testing/MatchBed.h"
#include "platform/base/Mathf.h"
#include "platform/engine/World.h"

namespace sk {
namespace {

constexpr std::size_t kCharacters = 20;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kStreamRate = 20;  // the in-match settings' rate

// The room, started once: every character in, then walking.
class Room {
public:
    Room() : bed_(kCharacters, kStreamRate, {}, kFrame), yaw_(kCharacters, 0.0f) {
        started_ = bed_.StartMatch(GameMode::PvP, MapID::Dust2, "bench");
        for (int f = 0; f < 3 * 60; ++f)
            Frame(nullptr);
    }

    bool started() const { return started_; }
    // Where world 0 shows every other character now.
    std::vector<Vector3> CopiesSeen() {
        std::vector<Vector3> seen;
        for (std::size_t j = 1; j < kCharacters; ++j) {
            CharacterMotor* copy = bed_.CopyOf(0, j);
            seen.push_back(copy != nullptr ? copy->transform().position() : Vector3());
        }
        return seen;
    }
    std::uint64_t bytesIn() const { return bed_.service.stats().bytesIn; }
    double now() const { return bed_.now; }

    // One frame of the whole room; the step of world 0 timed into `seconds`.
    void Frame(double* seconds) {
        Drive();
        for (std::size_t i = 0; i < kCharacters; ++i) {
            if (i == 0 && seconds != nullptr) {
                const auto start = std::chrono::steady_clock::now();
                bed_.world(0).Step(kFrame);
                *seconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            } else {
                bed_.world(i).Step(kFrame);
            }
        }
        bed_.network->Step(kFrame);
        bed_.now += kFrame;
        bed_.service.AcceptFrom(*bed_.network);
        bed_.service.Update(bed_.now);
        bed_.network->Step(0);
    }

private:
    // Every owner walks forward while its aim swings round, so its body turns.
    void Drive() {
        for (std::size_t i = 0; i < kCharacters; ++i) {
            CharacterMotor* ours = bed_.Ours(i);
            if (ours == nullptr)
                continue;
            World::Scope scope(bed_.world(i));
            yaw_[i] = Mathf::Repeat(yaw_[i] + (i % 2 == 0 ? 40.0f : -40.0f) * kFrame, 360.0f);
            ours->moveNormalDir = Vector2(0, 1);
            const Vector3 at = ours->transform().position();
            ours->SetAimPoint(at + Quaternion::Euler(0, yaw_[i], 0) * Vector3(0, 0, 10),
                              CamMode::TPSnear);
        }
    }

    testing::MatchBed bed_;
    std::vector<float> yaw_;
    bool started_ = false;
};

Room& TheRoom() {
    static Room room;
    return room;
}

void BM_ClientFrameOfATwentyCharacterRoom(benchmark::State& state) {
    Room& room = TheRoom();
    if (!room.started()) {
        state.SkipWithError("the room did not fill");
        return;
    }
    const std::vector<Vector3> seenBefore = room.CopiesSeen();
    const std::uint64_t bytesBefore = room.bytesIn();
    const double timeBefore = room.now();
    for (auto _ : state) {
        double seconds = 0;
        room.Frame(&seconds);
        state.SetIterationTime(seconds);
    }
    const double elapsed = room.now() - timeBefore;
    const double bytes = static_cast<double>(room.bytesIn() - bytesBefore);
    // Everything the clients sent is their streams and clock pings.
    state.counters["stream_kbit_s_per_character"] =
        bytes * 8.0 / 1000.0 / elapsed / static_cast<double>(kCharacters);
    // The copies world 0 saw move: the playback was part of the measured frames.
    const std::vector<Vector3> seenAfter = room.CopiesSeen();
    int moving = 0;
    for (std::size_t j = 0; j < seenAfter.size(); ++j)
        moving += Vector3::Distance(seenAfter[j], seenBefore[j]) > 1.0f ? 1 : 0;
    state.counters["copies_seen_moving"] = moving;
    state.counters["characters"] = static_cast<double>(kCharacters);
}
BENCHMARK(BM_ClientFrameOfATwentyCharacterRoom)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1800);  // half a minute of the room

}  // namespace
}  // namespace sk
