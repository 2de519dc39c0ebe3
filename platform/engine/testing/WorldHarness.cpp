/*
 * Owns a set of worlds for a test and steps them in lockstep, one frame of each before the next
 * frame of the first. StepSeconds and StepUntil both go through StepFrames, while Run makes a
 * world current for code outside a frame.
 */
#include "platform/engine/testing/WorldHarness.h"

#include <cmath>

namespace sk::testing {

WorldHarness::WorldHarness(std::size_t worlds, float frameTime, std::uint64_t firstSeed)
    : frameTime_(frameTime), nextSeed_(firstSeed) {
    for (std::size_t i = 0; i < worlds; ++i)
        AddWorld();
}

WorldHarness::~WorldHarness() {
    // Newest first, so a late joiner goes before the worlds it joined.
    while (!worlds_.empty())
        worlds_.pop_back();
}

World& WorldHarness::AddWorld(WorldOptions options) {
    if (options.name == "world")
        options.name = "world" + std::to_string(worlds_.size());
    // Name "world" and seed 1 count as not set, so an explicit seed of 1 is replaced too.
    if (options.seed == 1)
        options.seed = nextSeed_;
    ++nextSeed_;
    worlds_.push_back(std::make_unique<World>(std::move(options)));
    return *worlds_.back();
}

void WorldHarness::StepFrames(int frames) {
    for (int f = 0; f < frames; ++f) {
        for (auto& w : worlds_)
            w->Step(frameTime_);
    }
}

void WorldHarness::StepSeconds(float seconds) {
    // The small subtraction keeps a quotient rounded to just over 5 from becoming 6 frames.
    StepFrames(static_cast<int>(std::ceil(seconds / frameTime_ - 1e-4f)));
}

bool WorldHarness::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int f = 0; f < maxFrames; ++f) {
        if (done())
            return true;
        StepFrames(1);
    }
    return done();
}

void WorldHarness::Run(std::size_t index, const std::function<void()>& fn) {
    World::Scope scope(world(index));
    fn();
}

}  // namespace sk::testing
