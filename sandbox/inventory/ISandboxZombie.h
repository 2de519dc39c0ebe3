#pragma once

namespace sk {

// Marks the sandbox's placeable zombies: a scene holds five at most. The
// creatures implement it on their zombie component.
class ISandboxZombie {
public:
    virtual ~ISandboxZombie() = default;
};

}  // namespace sk
