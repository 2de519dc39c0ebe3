#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/World.h"

namespace sk::testing {

// N worlds for a test, each with its own temporary data folder (removed at the
// end), stepped together frame by frame with a fixed frame time.
class WorldHarness {
public:
    explicit WorldHarness(std::size_t worlds = 1, float frameTime = 1.0f / 60.0f,
                          std::uint64_t firstSeed = 1);
    ~WorldHarness();
    WorldHarness(const WorldHarness&) = delete;
    WorldHarness& operator=(const WorldHarness&) = delete;

    std::size_t size() const { return worlds_.size(); }
    World& world(std::size_t index = 0) { return *worlds_.at(index); }
    World& operator[](std::size_t index) { return world(index); }
    // Adds a world (a late joiner) and returns it.
    World& AddWorld(WorldOptions options = {});
    float frameTime() const { return frameTime_; }
    void SetFrameTime(float seconds) { frameTime_ = seconds; }

    // Steps every world once per frame, in index order.
    void StepFrames(int frames = 1);
    // Steps the worlds for about `seconds` of frame time.
    void StepSeconds(float seconds);
    // Steps until `done` holds (checked before each frame) or `maxFrames` have
    // run; returns whether it holds.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 600);

    // Runs `fn` with `world` current (setup outside a frame).
    void Run(std::size_t index, const std::function<void()>& fn);

private:
    std::vector<std::unique_ptr<World>> worlds_;
    float frameTime_;
    std::uint64_t nextSeed_;
};

}  // namespace sk::testing
