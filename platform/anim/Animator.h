#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/RuntimeAnimatorController.h"
#include "platform/engine/Behaviour.h"

namespace sk {

// A layer's state as the game reads it.
struct AnimatorStateInfo {
    int fullPathHash = 0;   // hash of "Layer.State"
    int shortNameHash = 0;  // hash of "State"
    int tagHash = 0;
    // Playback position in loops of the state: 0.5 is half way, 2.25 a quarter
    // into the third loop (a non-looping state keeps counting past 1).
    float normalizedTime = 0.0f;
    // Seconds of one loop at the state's speed.
    float length = 0.0f;
    float speed = 1.0f;
    float speedMultiplier = 1.0f;
    bool loop = false;
    std::string name;      // "State" (empty: no state)
    std::string fullPath;  // "Layer.State"

    // Matches the state's name or its "Layer.State" path.
    bool IsName(std::string_view text) const { return text == name || text == fullPath; }
    bool IsTag(std::string_view tag) const;
    int nameHash() const { return fullPathHash; }
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

// Runs a RuntimeAnimatorController on its game object: parameters, one state
// per layer with cross-fades, transitions and clip events. The world steps it
// after Update each frame; Update(0) evaluates at once (for example right
// after Play or a parameter change). Play and CrossFade take effect at the
// next evaluation, as does every parameter change.
class Animator : public Behaviour {
public:
    Animator() = default;
    Animator(const Animator& other);
    ~Animator() override;

    static int StringToHash(std::string_view name);

    const std::shared_ptr<RuntimeAnimatorController>& runtimeAnimatorController() const {
        return controller_;
    }
    // Swapping to an override set of the same base controller (or back) keeps
    // parameters and states, so only the clips change; any other controller
    // starts over from its defaults.
    void SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> controller);
    bool isInitialized() const { return source() != nullptr; }

    // ---- parameters (unknown names or wrong kinds log a warning) ----
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    // Eases the parameter toward `value`, reaching it in about `dampTime` seconds
    // when called each frame with the frame's `deltaTime`.
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int id) const;
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int id) const;
    // A trigger stays set until a transition consumes it or it is reset.
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);
    bool HasParameter(std::string_view name) const;
    int parameterCount() const { return static_cast<int>(params_.size()); }
    const std::vector<AnimatorControllerParameter>& parameters() const;

    // ---- states ----
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();
    // `stateName` is "State" or "Layer.State"; layer -1 searches every layer (the
    // path picks its layer). The default time keeps the position when the state
    // already plays, else starts it at 0. Unknown states log a warning.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
    void Play(int stateNameHash, int layer = -1, float normalizedTime = kKeepTime);
    // Blends into the state over a fraction of the current state's length.
    void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = kKeepTime);
    void CrossFade(int stateNameHash, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = kKeepTime);
    void CrossFadeInFixedTime(std::string_view stateName, float durationSeconds, int layer = -1,
                              float normalizedTimeOffset = 0.0f);
    bool HasState(int layer, int stateHash) const;

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The state being blended into (empty info when not in a transition).
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;

    // ---- layers ----
    int layerCount() const { return static_cast<int>(layers_.size()); }
    int GetLayerIndex(std::string_view layerName) const;
    std::string GetLayerName(int layer) const;
    float GetLayerWeight(int layer) const;
    // Layer 0 always weighs 1; events of other layers fire only above weight 0.
    void SetLayerWeight(int layer, float weight);

    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    AnimatorUpdateMode updateMode() const { return updateMode_; }
    void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
    bool fireEvents() const { return fireEvents_; }
    void SetFireEvents(bool fire) { fireEvents_ = fire; }
    bool applyRootMotion() const { return applyRootMotion_; }
    void SetApplyRootMotion(bool apply) { applyRootMotion_ = apply; }
    // Off (the default): deactivating the animator's object returns states and
    // parameters to their defaults. Disabling the component only pauses it.
    bool keepAnimatorStateOnDisable() const { return keepStateOnDisable_; }
    void SetKeepAnimatorStateOnDisable(bool keep) { keepStateOnDisable_ = keep; }

    // Advances by `deltaTime` seconds (times speed): pending plays, state time,
    // clip events, transitions. 0 evaluates without moving.
    void Update(float deltaTime);
    // Back to the controller's defaults.
    void Rebind();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Param {
        AnimatorControllerParameter def;
        int hash = 0;
        float f = 0.0f;
        int i = 0;
        bool b = false;
        float velocity = 0.0f;  // of damped float changes
    };
    struct Slot {
        int state = -1;
        float time = 0.0f;        // normalised
        float eventsFrom = 0.0f;  // events after this normalised time are still due
    };
    struct PendingPlay {
        int state = -1;
        float time = kKeepTime;
        bool fade = false;
        float duration = 0.0f;  // seconds when fixed, else normalised
        bool fixedDuration = false;
    };
    struct Layer {
        Slot current;
        Slot next;
        bool inTransition = false;
        float transitionElapsed = 0.0f;
        float transitionDuration = 0.0f;  // seconds
        float weight = 1.0f;
        float advancedFrom = 0.0f;  // the current state's time before this update
        std::optional<PendingPlay> pending;
    };

    const AnimatorController* source() const;
    void Bind(bool keepState);
    Param* FindParam(std::string_view name, AnimatorControllerParameterType type, const char* op);
    Param* FindParam(int hash, AnimatorControllerParameterType type, const char* op);
    const Param* FindParamConst(std::string_view name, AnimatorControllerParameterType type) const;
    const Param* FindParamConst(int hash, AnimatorControllerParameterType type) const;
    bool ResolveState(std::string_view stateName, int layer, int& outLayer, int& outState) const;
    bool ResolveState(int hash, int layer, int& outLayer, int& outState) const;
    void Queue(int layer, int state, PendingPlay play);
    const AnimationClip& ClipOf(int layer, int state) const;
    float StateSpeed(int layer, int state) const;
    float SecondsPerLoop(int layer, int state) const;
    AnimatorStateInfo InfoOf(int layer, const Slot& slot) const;
    void UpdateLayer(int layer, float dt);
    void ApplyPending(int layer);
    void Advance(int layer, Slot& slot, float dt);
    void FireEvents(int layer, Slot& slot);
    bool TryTransitions(int layer);
    bool ConditionsHold(const AnimatorStateTransition& t) const;
    bool ExitTimeReached(const AnimatorStateTransition& t, int layer, float from, float to) const;
    void StartTransition(int layer, int destination, const AnimatorStateTransition& t);
    void Enter(Slot& slot, int state, float time);
    void Warn(const std::string& text) const;

    std::shared_ptr<RuntimeAnimatorController> controller_;
    const AnimatorController* boundSource_ = nullptr;
    std::vector<Param> params_;
    std::vector<Layer> layers_;
    float speed_ = 1.0f;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    bool fireEvents_ = true;
    bool applyRootMotion_ = false;
    bool keepStateOnDisable_ = false;
    bool registered_ = false;
    // Names already warned about, so a per-frame setter warns once.
    mutable std::vector<std::string> warned_;
};

}  // namespace sk
