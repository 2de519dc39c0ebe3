#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/RuntimeAnimatorController.h"

namespace sk {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
    int nameHash() const;
};

// If and IfNot test bools and triggers (a trigger only with If); the others
// compare floats and ints with `threshold`.
enum class AnimatorConditionMode {
    If = 1,
    IfNot = 2,
    Greater = 3,
    Less = 4,
    Equals = 6,
    NotEqual = 7
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
    std::string parameter;
};

// A transition to `destinationState` of the same layer. It fires when every
// condition holds and, with an exit time, once the source state has played
// that far (normalised; below 1 on a looping state: in each loop). A
// transition with neither conditions nor exit time never fires.
struct AnimatorStateTransition {
    std::string destinationState;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 0.75f;
    // Seconds when hasFixedDuration, else a fraction of the source state.
    float duration = 0.25f;
    bool hasFixedDuration = true;
    // Normalised start time in the destination.
    float offset = 0.0f;
    // Any-state transitions only: whether it may restart the current state.
    bool canTransitionToSelf = true;

    AnimatorStateTransition& AddCondition(AnimatorConditionMode mode, float threshold,
                                          std::string parameter);
};

struct AnimatorState {
    std::string name;
    std::string tag;
    AnimationClip motion;
    float speed = 1.0f;
    // A float parameter multiplying the speed (empty: none).
    std::string speedParameter;
    std::vector<AnimatorStateTransition> transitions;

    AnimatorStateTransition& AddTransition(std::string destination);
    AnimatorStateTransition& AddExitTimeTransition(std::string destination, float exitTime,
                                                   float duration = 0.0f);
};

struct AnimatorControllerLayer {
    std::string name;
    float defaultWeight = 1.0f;
    // Empty: the first state.
    std::string defaultState;
    std::deque<AnimatorState> states;  // references stay valid while states are added
    std::vector<AnimatorStateTransition> anyStateTransitions;

    AnimatorState* FindState(std::string_view stateName);
    const AnimatorState* FindState(std::string_view stateName) const;
    int StateIndex(std::string_view stateName) const;
    int defaultStateIndex() const;
};

// A state machine as data: parameters, layers and their states. Build it in
// code or from content, then share it between animators.
//   auto c = std::make_shared<AnimatorController>("Character");
//   c->AddParameter("Jump", AnimatorControllerParameterType::Trigger);
//   c->AddState("Idle", {"idle", 1.0f, true});
//   c->AddState("Jump", {"jump", 0.6f}).AddExitTimeTransition("Idle", 1.0f);
//   c->AddAnyStateTransition("Jump").AddCondition(AnimatorConditionMode::If, 0, "Jump");
class AnimatorController : public RuntimeAnimatorController {
public:
    // Starts with one layer, "Base Layer".
    explicit AnimatorController(std::string name = "AnimatorController");

    const AnimatorController* stateMachineSource() const override { return this; }
    const AnimationClip& ResolveClip(const AnimationClip& original) const override {
        return original;
    }

    AnimatorControllerParameter& AddParameter(std::string name,
                                              AnimatorControllerParameterType type);
    const std::vector<AnimatorControllerParameter>& parameters() const { return parameters_; }
    const AnimatorControllerParameter* FindParameter(std::string_view name) const;

    // Returns the new layer's index.
    int AddLayer(std::string name, float defaultWeight = 1.0f);
    int layerCount() const { return static_cast<int>(layers_.size()); }
    AnimatorControllerLayer& layer(int index) {
        return layers_.at(static_cast<std::size_t>(index));
    }
    const AnimatorControllerLayer& layer(int index) const {
        return layers_.at(static_cast<std::size_t>(index));
    }
    // -1 when there is no such layer.
    int LayerIndex(std::string_view name) const;

    AnimatorState& AddState(std::string name, AnimationClip motion, int layer = 0);
    AnimatorStateTransition& AddAnyStateTransition(std::string destination, int layer = 0);
    // Every distinct clip of the states (by name), in layer and state order.
    std::vector<AnimationClip> animationClips() const;

private:
    std::vector<AnimatorControllerParameter> parameters_;
    std::deque<AnimatorControllerLayer> layers_;
};

}  // namespace sk
