/*
 * Lays named clip replacements over a base controller that still supplies the states, parameters
 * and transitions. SetOverride and ClearOverride edit a flat list with at most one entry per
 * original clip name, and GetOverride searches it. stateMachineSource and ResolveClip both walk
 * down through base_, the first to find the real controller, the second to find the nearest
 * replacement for a clip.
 */
#include "platform/anim/AnimatorOverrideController.h"

#include <algorithm>

namespace sk {

AnimatorOverrideController::AnimatorOverrideController(
    std::shared_ptr<RuntimeAnimatorController> base, std::string name)
    : RuntimeAnimatorController(std::move(name)), base_(std::move(base)) {}

void AnimatorOverrideController::SetOverride(std::string originalClip, AnimationClip replacement) {
    if (!replacement) {
        ClearOverride(originalClip);
        return;
    }
    for (auto& [name, clip] : overrides_) {
        if (name == originalClip) {
            clip = std::move(replacement);
            return;
        }
    }
    overrides_.emplace_back(std::move(originalClip), std::move(replacement));
}

void AnimatorOverrideController::ClearOverride(std::string_view originalClip) {
    std::erase_if(overrides_, [&](const auto& entry) { return entry.first == originalClip; });
}

// The pointer refers into overrides_, so a later SetOverride or ClearOverride can leave it
// dangling.
const AnimationClip* AnimatorOverrideController::GetOverride(std::string_view originalClip) const {
    for (const auto& [name, clip] : overrides_) {
        if (name == originalClip)
            return &clip;
    }
    return nullptr;
}

const AnimatorController* AnimatorOverrideController::stateMachineSource() const {
    // A chain of override sets ends in a controller; a cycle would be a content
    // error, so the walk is bounded.
    const RuntimeAnimatorController* at = base_.get();
    for (int depth = 0; at != nullptr && depth < 16; ++depth) {
        if (auto* over = dynamic_cast<const AnimatorOverrideController*>(at)) {
            at = over->base_.get();
            continue;
        }
        // With 15 override sets below this one the controller is still reached; with 16 the bound
        // runs out first and the result is nullptr.
        return at->stateMachineSource();
    }
    return nullptr;
}

const AnimationClip& AnimatorOverrideController::ResolveClip(const AnimationClip& original) const {
    // The nearest override set wins; below it the base's own overrides apply.
    if (const AnimationClip* mine = GetOverride(original.name))
        return *mine;
    const RuntimeAnimatorController* at = base_.get();
    for (int depth = 0; at != nullptr && depth < 16; ++depth) {
        auto* over = dynamic_cast<const AnimatorOverrideController*>(at);
        if (over == nullptr)
            break;
        // The lookup uses the original's name at every level. A replacement is returned as it is
        // and its own name is not looked up again.
        if (const AnimationClip* theirs = over->GetOverride(original.name))
            return *theirs;
        at = over->base_.get();
    }
    return original;
}

}  // namespace sk
