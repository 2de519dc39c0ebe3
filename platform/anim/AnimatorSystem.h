#pragma once

#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/World.h"

namespace sk {

class Animation;
class Animator;

// Per-world stepping of the enabled animators (then the clip players), after every Update and
// before the routines, in the order they were enabled.
class AnimatorSystem {
public:
    explicit AnimatorSystem(World& world);
    ~AnimatorSystem();
    AnimatorSystem(const AnimatorSystem&) = delete;
    AnimatorSystem& operator=(const AnimatorSystem&) = delete;

    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Add(Animation& animation);
    void Remove(Animation& animation);
    // Steps every registered animator by the frame's time.
    void Step();
    int count() const { return static_cast<int>(animators_.size()); }

private:
    World& world_;
    World::HookId hook_ = 0;
    std::vector<Handle<Animator>> animators_;
    std::vector<Handle<Animation>> animations_;
};

}  // namespace sk
