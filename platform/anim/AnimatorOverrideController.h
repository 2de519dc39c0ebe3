#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/anim/RuntimeAnimatorController.h"

namespace sk {

// An override set: the states, parameters and transitions of a base
// controller, with some clips replaced by name. A replacement brings its own
// length, loop flag and events.
class AnimatorOverrideController : public RuntimeAnimatorController {
public:
    AnimatorOverrideController() = default;
    explicit AnimatorOverrideController(std::shared_ptr<RuntimeAnimatorController> base,
                                        std::string name = "AnimatorOverrideController");

    // The controller being overridden (may itself be an override set).
    const std::shared_ptr<RuntimeAnimatorController>& runtimeAnimatorController() const {
        return base_;
    }
    void SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> base) {
        base_ = std::move(base);
    }

    // Replaces the clip named `originalClip`; an empty replacement removes the override.
    void SetOverride(std::string originalClip, AnimationClip replacement);
    void ClearOverride(std::string_view originalClip);
    // The replacement for `originalClip`, or nullptr.
    const AnimationClip* GetOverride(std::string_view originalClip) const;
    int overridesCount() const { return static_cast<int>(overrides_.size()); }

    const AnimatorController* stateMachineSource() const override;
    const AnimationClip& ResolveClip(const AnimationClip& original) const override;

private:
    std::shared_ptr<RuntimeAnimatorController> base_;
    std::vector<std::pair<std::string, AnimationClip>> overrides_;
};

}  // namespace sk
