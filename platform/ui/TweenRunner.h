#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/ui/Tween.h"

namespace sk {

class World;

// The tweens of one world (world.Service<TweenRunner>()), advanced once per
// frame after Update, by the scaled or the unscaled frame time. A tween made
// during a frame starts moving on the next one.
class TweenRunner {
public:
    explicit TweenRunner(World& world);
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    Tween Add(std::shared_ptr<detail::TweenState> state);
    // Advances every tween; the world calls it each frame.
    void Update(float scaledDelta, float unscaledDelta);
    // Kills the tweens of `target` (a component, or a game object and all its
    // components); returns how many.
    int Kill(const Object& target, bool complete = false);
    int KillAll(bool complete = false);
    std::size_t activeCount() const;

    // Runs one tween to `time`; shared by Update and Complete.
    static void Advance(detail::TweenState& state, float dt);
    static void Finish(detail::TweenState& state);

private:
    World& world_;
    int hook_ = 0;
    void Sweep();

    std::vector<std::shared_ptr<detail::TweenState>> tweens_;
    bool updating_ = false;
};

}  // namespace sk
