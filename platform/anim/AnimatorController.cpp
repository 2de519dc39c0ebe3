/*
 * Builds and searches the controller's data. Adding a state, parameter or transition returns a
 * reference for further setup, and adding a layer returns its index; lookups scan from the front
 * and report a miss as null or -1. A transition keeps its destination as plain text that is not
 * checked here, so the target state may be added later. A layer has to exist before states or
 * any-state transitions go into it.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>

#include "platform/anim/detail/NameHash.h"

namespace sk {

int AnimatorControllerParameter::nameHash() const {
    return detail::NameHash(name);
}

AnimatorStateTransition& AnimatorStateTransition::AddCondition(AnimatorConditionMode mode,
                                                               float threshold,
                                                               std::string parameter) {
    conditions.push_back(AnimatorCondition{mode, threshold, std::move(parameter)});
    return *this;
}

// The returned reference points into a vector, so another AddTransition on the same state can
// invalidate it; finish its setup first.
AnimatorStateTransition& AnimatorState::AddTransition(std::string destination) {
    AnimatorStateTransition t;
    t.destinationState = std::move(destination);
    transitions.push_back(std::move(t));
    return transitions.back();
}

AnimatorStateTransition& AnimatorState::AddExitTimeTransition(std::string destination,
                                                              float exitTime, float duration) {
    AnimatorStateTransition& t = AddTransition(std::move(destination));
    t.hasExitTime = true;
    t.exitTime = exitTime;
    t.duration = duration;
    return t;
}

AnimatorState* AnimatorControllerLayer::FindState(std::string_view stateName) {
    for (AnimatorState& s : states) {
        if (s.name == stateName)
            return &s;
    }
    return nullptr;
}

const AnimatorState* AnimatorControllerLayer::FindState(std::string_view stateName) const {
    for (const AnimatorState& s : states) {
        if (s.name == stateName)
            return &s;
    }
    return nullptr;
}

int AnimatorControllerLayer::StateIndex(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName)
            return static_cast<int>(i);
    }
    return -1;
}

// Gives -1 just for a layer without states. A default name that matches nothing falls back to 0:
// with states Idle and Run, "Jump" gives 0 and "Run" gives 1.
int AnimatorControllerLayer::defaultStateIndex() const {
    if (states.empty())
        return -1;
    if (defaultState.empty())
        return 0;
    const int index = StateIndex(defaultState);
    return index < 0 ? 0 : index;
}

AnimatorController::AnimatorController(std::string name)
    : RuntimeAnimatorController(std::move(name)) {
    // The default layer argument of AddState and AddAnyStateTransition is 0, which works because
    // this layer exists from construction.
    AddLayer("Base Layer", 1.0f);
}

// Adding a known name changes its type but keeps the stored defaults. The reference points into a
// vector and may dangle once another parameter is added.
AnimatorControllerParameter& AnimatorController::AddParameter(
    std::string name, AnimatorControllerParameterType type) {
    for (AnimatorControllerParameter& p : parameters_) {
        if (p.name == name) {
            p.type = type;
            return p;
        }
    }
    AnimatorControllerParameter p;
    p.name = std::move(name);
    p.type = type;
    parameters_.push_back(std::move(p));
    return parameters_.back();
}

const AnimatorControllerParameter* AnimatorController::FindParameter(std::string_view name) const {
    for (const AnimatorControllerParameter& p : parameters_) {
        if (p.name == name)
            return &p;
    }
    return nullptr;
}

int AnimatorController::AddLayer(std::string name, float defaultWeight) {
    AnimatorControllerLayer layer;
    layer.name = std::move(name);
    layer.defaultWeight = defaultWeight;
    layers_.push_back(std::move(layer));
    return static_cast<int>(layers_.size()) - 1;
}

int AnimatorController::LayerIndex(std::string_view name) const {
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        if (layers_[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

// An index outside the layers throws std::out_of_range from layer(). A known name has only its
// motion replaced; its speed, tag and transitions stay.
AnimatorState& AnimatorController::AddState(std::string name, AnimationClip motion, int layer) {
    AnimatorControllerLayer& l = this->layer(layer);
    if (AnimatorState* existing = l.FindState(name)) {
        existing->motion = std::move(motion);
        return *existing;
    }
    AnimatorState s;
    s.name = std::move(name);
    s.motion = std::move(motion);
    l.states.push_back(std::move(s));
    return l.states.back();
}

AnimatorStateTransition& AnimatorController::AddAnyStateTransition(std::string destination,
                                                                   int layer) {
    AnimatorStateTransition t;
    t.destinationState = std::move(destination);
    auto& list = this->layer(layer).anyStateTransitions;
    list.push_back(std::move(t));
    return list.back();
}

std::vector<AnimationClip> AnimatorController::animationClips() const {
    std::vector<AnimationClip> out;
    for (const AnimatorControllerLayer& l : layers_) {
        for (const AnimatorState& s : l.states) {
            if (!s.motion)
                continue;
            // Clips are compared by name alone: if two states hold different clips called "walk",
            // the first in layer order is kept.
            const bool seen = std::any_of(out.begin(), out.end(), [&](const AnimationClip& c) {
                return c.name == s.motion.name;
            });
            if (!seen)
                out.push_back(s.motion);
        }
    }
    return out;
}

}  // namespace sk
