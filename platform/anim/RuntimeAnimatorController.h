#pragma once

#include <string>

#include "platform/anim/AnimationClip.h"

namespace sk {

class AnimatorController;

// What an Animator runs: a controller, or an override set on top of one.
class RuntimeAnimatorController {
public:
    virtual ~RuntimeAnimatorController() = default;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // The controller holding parameters, layers and states (nullptr when an
    // override set has no base yet).
    virtual const AnimatorController* stateMachineSource() const = 0;
    // The clip that plays for `original` (a replacement of an override set, or
    // the original itself).
    virtual const AnimationClip& ResolveClip(const AnimationClip& original) const = 0;

protected:
    RuntimeAnimatorController() = default;
    explicit RuntimeAnimatorController(std::string name) : name_(std::move(name)) {}

private:
    std::string name_;
};

}  // namespace sk
