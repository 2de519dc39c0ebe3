/*
 * Runs a layered state machine over the controller's states and keeps its run-time values in
 * params_ and layers_, which Bind builds from the controller. Setters write parameters at once,
 * while Play and CrossFade only queue a request on a layer. Update takes the layers in order
 * through pending request, time advance, events, and then either the running fade or a search for
 * a transition. State times count loops, so 2.25 is a quarter into the third loop. Event handlers
 * can call back into this object, so the controller is checked again after they run.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <any>
#include <array>
#include <cmath>

#include "platform/anim/AnimatorSystem.h"
#include "platform/anim/detail/NameHash.h"
#include "platform/base/Mathf.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"

namespace sk {

namespace {

// Events due in one update are capped, so a huge step on a short loop cannot flood.
constexpr int kMaxLoopsPerUpdate = 16;
// In normalized time. FireEvents excludes the start of its window, so without this offset an event
// at 0 would be missed on entry.
constexpr float kEntryEpsilon = 1e-5f;

const char* KindName(AnimatorControllerParameterType type) {
    switch (type) {
        case AnimatorControllerParameterType::Float:
            return "float";
        case AnimatorControllerParameterType::Int:
            return "int";
        case AnimatorControllerParameterType::Bool:
            return "bool";
        case AnimatorControllerParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

// Bool getters also read triggers (whether one is pending).
bool KindMatches(AnimatorControllerParameterType have, AnimatorControllerParameterType want) {
    // One way only: a request for a trigger does not accept a bool.
    return have == want || (want == AnimatorControllerParameterType::Bool &&
                            have == AnimatorControllerParameterType::Trigger);
}

}  // namespace

// Compares hashes, not text, so two tags whose hashes collide count as the same.
bool AnimatorStateInfo::IsTag(std::string_view tag) const {
    return detail::NameHash(tag) == tagHash;
}

int Animator::StringToHash(std::string_view name) {
    return detail::NameHash(name);
}

// The copy shares the controller but has its own parameter values and layers. registered_ is not
// copied, so the copy joins the AnimatorSystem through its own OnEnable.
Animator::Animator(const Animator& other)
    : Behaviour(other),
      controller_(other.controller_),
      boundSource_(other.boundSource_),
      params_(other.params_),
      layers_(other.layers_),
      speed_(other.speed_),
      updateMode_(other.updateMode_),
      fireEvents_(other.fireEvents_),
      applyRootMotion_(other.applyRootMotion_),
      keepStateOnDisable_(other.keepStateOnDisable_) {}

Animator::~Animator() = default;

const AnimatorController* Animator::source() const {
    return controller_ ? controller_->stateMachineSource() : nullptr;
}

// Logs each remembered text once, because Update can meet the same problem on every frame. After
// 64 texts no more are remembered, so a further new one is logged on each call.
void Animator::Warn(const std::string& text) const {
    if (std::find(warned_.begin(), warned_.end(), text) != warned_.end())
        return;
    if (warned_.size() < 64)
        warned_.push_back(text);
    const std::string owner = attached() ? gameObject().name() : std::string("(detached)");
    world().log().Warning("Animator on \"" + owner + "\": " + text);
}

// Playback and parameter values survive only when the new controller leads to the same state
// machine source as the bound one, as when just the clips from ResolveClip differ. Otherwise
// everything restarts from the defaults.
void Animator::SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> controller) {
    const AnimatorController* before = boundSource_;
    controller_ = std::move(controller);
    const AnimatorController* after = source();
    Bind(before != nullptr && before == after);
}

// Builds the new parameters and layers beside the old ones and puts them in place at the end,
// because with keepState the old values are still read along the way. Without a source it clears
// everything, and Update then does nothing.
void Animator::Bind(bool keepState) {
    const AnimatorController* src = source();
    if (src == nullptr) {
        params_.clear();
        layers_.clear();
        boundSource_ = nullptr;
        return;
    }
    std::vector<Param> params;
    params.reserve(src->parameters().size());
    for (const AnimatorControllerParameter& def : src->parameters()) {
        Param p;
        p.def = def;
        p.hash = detail::NameHash(def.name);
        p.f = def.defaultFloat;
        p.i = def.defaultInt;
        // A trigger starts unset, whatever its defaultBool says.
        p.b = def.type == AnimatorControllerParameterType::Trigger ? false : def.defaultBool;
        if (keepState) {
            for (const Param& old : params_) {
                // Matched by name and type rather than index, so values survive reordering. A
                // parameter whose type changed restarts at its default, and the damping velocity
                // is not carried over.
                if (old.def.name == def.name && old.def.type == def.type) {
                    p.f = old.f;
                    p.i = old.i;
                    p.b = old.b;
                }
            }
        }
        params.push_back(std::move(p));
    }
    std::vector<Layer> layers(static_cast<std::size_t>(src->layerCount()));
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const AnimatorControllerLayer& def = src->layer(static_cast<int>(i));
        const int stateCount = static_cast<int>(def.states.size());
        Layer& l = layers[i];
        // Layers and states are matched by index. If a layer was in state 4 and now has 3 states,
        // it restarts at its default state and default weight.
        if (keepState && i < layers_.size() && layers_[i].current.state < stateCount) {
            l = layers_[i];
            // A fade or request aimed past the remaining states is dropped on its own; the current
            // state plays on.
            if (l.next.state >= stateCount) {
                l.inTransition = false;
                l.next = {};
            }
            if (l.pending && l.pending->state >= stateCount)
                l.pending.reset();
        } else {
            l.weight = i == 0 ? 1.0f : def.defaultWeight;
            Enter(l.current, def.defaultStateIndex(), 0.0f);
        }
        l.advancedFrom = l.current.time;
    }
    params_ = std::move(params);
    layers_ = std::move(layers);
    boundSource_ = src;
}

// Setting eventsFrom here discards the event window of whatever the slot played before.
void Animator::Enter(Slot& slot, int state, float time) {
    slot.state = state;
    slot.time = time;
    // Events exactly at the entry time are still due.
    slot.eventsFrom = time - kEntryEpsilon;
}

// ---- parameters ----

Animator::Param* Animator::FindParam(std::string_view name, AnimatorControllerParameterType type,
                                     const char* op) {
    // The name selects and the type is checked afterwards, so a mismatch gets a warning naming
    // both types. Setters need the exact type: SetBool on a trigger fails here, although GetBool
    // can read it.
    for (Param& p : params_) {
        if (p.def.name != name)
            continue;
        if (p.def.type != type) {
            Warn(std::string(op) + ": parameter '" + std::string(name) + "' is a " +
                 KindName(p.def.type) + ", not a " + KindName(type));
            return nullptr;
        }
        return &p;
    }
    Warn(std::string(op) + ": parameter '" + std::string(name) + "' does not exist");
    return nullptr;
}

Animator::Param* Animator::FindParam(int hash, AnimatorControllerParameterType type,
                                     const char* op) {
    // Turns the hash into a name and hands over, so the type check and its warning stay in one
    // place.
    for (Param& p : params_) {
        if (p.hash == hash)
            return FindParam(p.def.name, type, op);
    }
    Warn(std::string(op) + ": no parameter has hash " + std::to_string(hash));
    return nullptr;
}

const Animator::Param* Animator::FindParamConst(std::string_view name,
                                                AnimatorControllerParameterType type) const {
    // Reads go through the looser KindMatches, which lets GetBool see a pending trigger without
    // using it up.
    for (const Param& p : params_) {
        if (p.def.name == name) {
            if (KindMatches(p.def.type, type))
                return &p;
            Warn("Get: parameter '" + std::string(name) + "' is a " + KindName(p.def.type) +
                 ", not a " + KindName(type));
            return nullptr;
        }
    }
    Warn("Get: parameter '" + std::string(name) + "' does not exist");
    return nullptr;
}

const Animator::Param* Animator::FindParamConst(int hash,
                                                AnimatorControllerParameterType type) const {
    for (const Param& p : params_) {
        if (p.hash == hash)
            return FindParamConst(p.def.name, type);
    }
    Warn("Get: no parameter has hash " + std::to_string(hash));
    return nullptr;
}

// A failed lookup warns and changes nothing, as in the other setters. The velocity used by the
// damped overload is left alone.
void Animator::SetFloat(std::string_view name, float value) {
    if (Param* p = FindParam(name, AnimatorControllerParameterType::Float, "SetFloat"))
        p->f = value;
}
void Animator::SetFloat(int id, float value) {
    if (Param* p = FindParam(id, AnimatorControllerParameterType::Float, "SetFloat"))
        p->f = value;
}
// Moves the value a step towards the target, so it has to be called repeatedly with the time
// passed since the last call; velocity carries the motion from one call to the next.
void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    Param* p = FindParam(name, AnimatorControllerParameterType::Float, "SetFloat");
    if (p == nullptr)
        return;
    // With no damping the value jumps to the target; with damping but no elapsed time it stays
    // put. Both clear the velocity, so later damping starts from rest.
    if (dampTime <= 0.0f || deltaTime <= 0.0f) {
        p->f = dampTime <= 0.0f ? value : p->f;
        p->velocity = 0.0f;
        return;
    }
    p->f = Mathf::SmoothDamp(p->f, value, p->velocity, dampTime, Mathf::Infinity, deltaTime);
}

// Falls back to 0 after a warning if the parameter is missing or is not a float. The other getters
// do the same with 0 or false.
float Animator::GetFloat(std::string_view name) const {
    const Param* p = FindParamConst(name, AnimatorControllerParameterType::Float);
    return p ? p->f : 0.0f;
}
float Animator::GetFloat(int id) const {
    const Param* p = FindParamConst(id, AnimatorControllerParameterType::Float);
    return p ? p->f : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (Param* p = FindParam(name, AnimatorControllerParameterType::Int, "SetInteger"))
        p->i = value;
}
void Animator::SetInteger(int id, int value) {
    if (Param* p = FindParam(id, AnimatorControllerParameterType::Int, "SetInteger"))
        p->i = value;
}
int Animator::GetInteger(std::string_view name) const {
    const Param* p = FindParamConst(name, AnimatorControllerParameterType::Int);
    return p ? p->i : 0;
}
int Animator::GetInteger(int id) const {
    const Param* p = FindParamConst(id, AnimatorControllerParameterType::Int);
    return p ? p->i : 0;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (Param* p = FindParam(name, AnimatorControllerParameterType::Bool, "SetBool"))
        p->b = value;
}
void Animator::SetBool(int id, bool value) {
    if (Param* p = FindParam(id, AnimatorControllerParameterType::Bool, "SetBool"))
        p->b = value;
}
bool Animator::GetBool(std::string_view name) const {
    const Param* p = FindParamConst(name, AnimatorControllerParameterType::Bool);
    return p ? p->b : false;
}
bool Animator::GetBool(int id) const {
    const Param* p = FindParamConst(id, AnimatorControllerParameterType::Bool);
    return p ? p->b : false;
}
// The flag stays set until a transition that reads it starts, ResetTrigger clears it, or a rebind
// drops the state. Setting it twice before then counts once.
void Animator::SetTrigger(std::string_view name) {
    if (Param* p = FindParam(name, AnimatorControllerParameterType::Trigger, "SetTrigger"))
        p->b = true;
}
void Animator::SetTrigger(int id) {
    if (Param* p = FindParam(id, AnimatorControllerParameterType::Trigger, "SetTrigger"))
        p->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Param* p = FindParam(name, AnimatorControllerParameterType::Trigger, "ResetTrigger"))
        p->b = false;
}
void Animator::ResetTrigger(int id) {
    if (Param* p = FindParam(id, AnimatorControllerParameterType::Trigger, "ResetTrigger"))
        p->b = false;
}

// Looks at the name alone and gives no warning, so it can be used to test for a parameter before
// setting it.
bool Animator::HasParameter(std::string_view name) const {
    return std::any_of(params_.begin(), params_.end(),
                       [&](const Param& p) { return p.def.name == name; });
}

// Returns a reference, so the case without a controller needs a list that outlives the call. These
// are the definitions with their defaults, not the current values.
const std::vector<AnimatorControllerParameter>& Animator::parameters() const {
    static const std::vector<AnimatorControllerParameter> none;
    const AnimatorController* src = source();
    return src ? src->parameters() : none;
}

// ---- states ----

bool Animator::ResolveState(std::string_view stateName, int layer, int& outLayer,
                            int& outState) const {
    const AnimatorController* src = source();
    if (src == nullptr)
        return false;
    // A negative layer searches from layer 0 upwards and takes the first match, so a name used in
    // two layers needs its path or a layer number.
    const int first = layer < 0 ? 0 : layer;
    const int last = layer < 0 ? src->layerCount() - 1 : layer;
    if (layer >= src->layerCount())
        return false;
    for (int li = first; li <= last; ++li) {
        const AnimatorControllerLayer& def = src->layer(li);
        for (std::size_t si = 0; si < def.states.size(); ++si) {
            const std::string& name = def.states[si].name;
            // Matches "Layer.State" without building a string. The size test comes first because
            // it makes the index of the dot valid and stops the two names from overlapping:
            // "Base.Run" must be 4 + 1 + 3 = 8 characters.
            const bool byPath = stateName.size() == def.name.size() + 1 + name.size() &&
                                stateName.starts_with(def.name) &&
                                stateName[def.name.size()] == '.' && stateName.ends_with(name);
            if (stateName == name || byPath) {
                outLayer = li;
                outState = static_cast<int>(si);
                return true;
            }
        }
    }
    return false;
}

bool Animator::ResolveState(int hash, int layer, int& outLayer, int& outState) const {
    const AnimatorController* src = source();
    if (src == nullptr || layer >= src->layerCount())
        return false;
    const int first = layer < 0 ? 0 : layer;
    const int last = layer < 0 ? src->layerCount() - 1 : layer;
    for (int li = first; li <= last; ++li) {
        const AnimatorControllerLayer& def = src->layer(li);
        for (std::size_t si = 0; si < def.states.size(); ++si) {
            const std::string& name = def.states[si].name;
            // Accepts the short name or the full path, like the text overload. If two states share
            // a hash, the first one found is taken.
            if (detail::NameHash(name) == hash || detail::NameHash(def.name + "." + name) == hash) {
                outLayer = li;
                outState = static_cast<int>(si);
                return true;
            }
        }
    }
    return false;
}

// A negative layer is refused here, whereas Play takes it to mean any layer.
bool Animator::HasState(int layer, int stateHash) const {
    int l = 0;
    int s = 0;
    return layer >= 0 && ResolveState(stateHash, layer, l, s);
}

// A layer holds one request, so a later Play or CrossFade before the next evaluation replaces the
// earlier one. Until UpdateLayer applies it, the state queries still report the old state.
void Animator::Queue(int layer, int state, PendingPlay play) {
    // ResolveState checked the layer against the controller, while layers_ has the size of the
    // last Bind, so the index is tested again.
    if (layer < 0 || static_cast<std::size_t>(layer) >= layers_.size())
        return;
    play.state = state;
    layers_[static_cast<std::size_t>(layer)].pending = play;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    int l = 0;
    int s = 0;
    if (!ResolveState(stateName, layer, l, s)) {
        Warn("Play: state '" + std::string(stateName) + "' could not be found");
        return;
    }
    // With fade off, the duration and its unit flag are unused.
    Queue(l, s, PendingPlay{s, normalizedTime, false, 0.0f, false});
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
    int l = 0;
    int s = 0;
    if (!ResolveState(stateNameHash, layer, l, s)) {
        Warn("Play: no state has hash " + std::to_string(stateNameHash));
        return;
    }
    Queue(l, s, PendingPlay{s, normalizedTime, false, 0.0f, false});
}

void Animator::CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
    int l = 0;
    int s = 0;
    if (!ResolveState(stateName, layer, l, s)) {
        Warn("CrossFade: state '" + std::string(stateName) + "' could not be found");
        return;
    }
    // The last false marks the duration as a share of the current state's loop: 0.25 on a 2 second
    // loop fades for 0.5 seconds.
    Queue(l, s, PendingPlay{s, normalizedTimeOffset, true, normalizedTransitionDuration, false});
}

void Animator::CrossFade(int stateNameHash, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
    int l = 0;
    int s = 0;
    if (!ResolveState(stateNameHash, layer, l, s)) {
        Warn("CrossFade: no state has hash " + std::to_string(stateNameHash));
        return;
    }
    Queue(l, s, PendingPlay{s, normalizedTimeOffset, true, normalizedTransitionDuration, false});
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float durationSeconds, int layer,
                                    float normalizedTimeOffset) {
    int l = 0;
    int s = 0;
    if (!ResolveState(stateName, layer, l, s)) {
        Warn("CrossFadeInFixedTime: state '" + std::string(stateName) + "' could not be found");
        return;
    }
    // The last true marks the duration as seconds; the offset into the new state stays normalized.
    Queue(l, s, PendingPlay{s, normalizedTimeOffset, true, durationSeconds, true});
}

// Needs a bound controller and valid indices from the caller. Going through ResolveClip lets a
// replacement clip decide the length, loop flag and events of a state.
const AnimationClip& Animator::ClipOf(int layer, int state) const {
    const AnimationClip& original =
        source()->layer(layer).states[static_cast<std::size_t>(state)].motion;
    return controller_->ResolveClip(original);
}

float Animator::StateSpeed(int layer, int state) const {
    const AnimatorState& s = source()->layer(layer).states[static_cast<std::size_t>(state)];
    float multiplier = 1.0f;
    if (!s.speedParameter.empty()) {
        for (const Param& p : params_) {
            if (p.def.name == s.speedParameter &&
                p.def.type == AnimatorControllerParameterType::Float)
                multiplier = p.f;
        }
    }
    return s.speed * multiplier;
}

// Time one loop takes at the state's speed: a 2 second clip at speed -4 takes 0.5 seconds. Near
// speed 0 the division would grow without bound and so would fades measured in loops, so the plain
// clip length is used. speed_ is left out because Update already scales the step by it.
float Animator::SecondsPerLoop(int layer, int state) const {
    const float clipSeconds = ClipOf(layer, state).timingLength();
    const float speed = std::fabs(StateSpeed(layer, state));
    return speed > 1e-6f ? clipSeconds / speed : clipSeconds;
}

AnimatorStateInfo Animator::InfoOf(int layer, const Slot& slot) const {
    AnimatorStateInfo info;
    const AnimatorController* src = source();
    if (src == nullptr || slot.state < 0 || layer >= src->layerCount())
        return info;
    const AnimatorControllerLayer& def = src->layer(layer);
    // The controller may have lost states since the bind, so the slot's index is checked before
    // use.
    if (static_cast<std::size_t>(slot.state) >= def.states.size())
        return info;
    const AnimatorState& s = def.states[static_cast<std::size_t>(slot.state)];
    info.name = s.name;
    info.fullPath = def.name + "." + s.name;
    info.shortNameHash = detail::NameHash(info.name);
    info.fullPathHash = detail::NameHash(info.fullPath);
    info.tagHash = detail::NameHash(s.tag);
    info.normalizedTime = slot.time;
    info.length = SecondsPerLoop(layer, slot.state);
    info.speed = s.speed;
    // Divides the state's own speed out again to recover the parameter's factor: 3 in total at
    // speed 2 reports 1.5. At speed 0 that is impossible and 1 is reported.
    info.speedMultiplier = s.speed != 0.0f ? StateSpeed(layer, slot.state) / s.speed : 1.0f;
    info.loop = ClipOf(layer, slot.state).loop;
    return info;
}

// During a fade this is still the state being left; the new one appears here when the fade ends.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || static_cast<std::size_t>(layer) >= layers_.size())
        return {};
    return InfoOf(layer, layers_[static_cast<std::size_t>(layer)].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer < 0 || static_cast<std::size_t>(layer) >= layers_.size())
        return {};
    const Layer& l = layers_[static_cast<std::size_t>(layer)];
    return l.inTransition ? InfoOf(layer, l.next) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const {
    if (layer < 0 || static_cast<std::size_t>(layer) >= layers_.size())
        return false;
    return layers_[static_cast<std::size_t>(layer)].inTransition;
}

// ---- layers ----

int Animator::GetLayerIndex(std::string_view layerName) const {
    const AnimatorController* src = source();
    return src ? src->LayerIndex(layerName) : -1;
}

std::string Animator::GetLayerName(int layer) const {
    const AnimatorController* src = source();
    if (src == nullptr || layer < 0 || layer >= src->layerCount())
        return {};
    return src->layer(layer).name;
}

float Animator::GetLayerWeight(int layer) const {
    // The base layer reads as full weight whatever was stored, in line with UpdateLayer, which
    // fires its events regardless of weight.
    if (layer == 0)
        return 1.0f;
    if (layer < 0 || static_cast<std::size_t>(layer) >= layers_.size())
        return 0.0f;
    return layers_[static_cast<std::size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || static_cast<std::size_t>(layer) >= layers_.size()) {
        Warn("SetLayerWeight: no layer " + std::to_string(layer));
        return;
    }
    // Above the base layer a weight of 0 also silences events, while the states go on advancing.
    layers_[static_cast<std::size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

// ---- evaluation ----

void Animator::Update(float deltaTime) {
    const AnimatorController* src = source();
    if (src == nullptr)
        return;
    // The controller may have been edited since it was bound.
    if (src != boundSource_ || static_cast<std::size_t>(src->layerCount()) != layers_.size() ||
        src->parameters().size() != params_.size()) {
        // When only the contents of the same source changed, the state is kept, so adding a
        // parameter at run time does not restart the animation.
        Bind(src == boundSource_);
    }
    // A negative product becomes 0, so the animator as a whole freezes instead of rewinding.
    // Layers still run with a step of 0, so queued requests and transitions work while paused this
    // way.
    const float step = std::max(0.0f, deltaTime * speed_);
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        UpdateLayer(static_cast<int>(i), step);
        // An event handler may have swapped or cleared the controller.
        if (source() != src)
            return;
    }
}

void Animator::ApplyPending(int layer) {
    Layer& l = layers_[static_cast<std::size_t>(layer)];
    // Copied before the reset, which destroys the stored request.
    const PendingPlay p = *l.pending;
    l.pending.reset();
    if (!p.fade) {
        // With kKeepTime a state that is already current plays on and any other starts at 0, so
        // repeating such a Play on every frame does not restart it.
        if (p.time == kKeepTime) {
            if (l.current.state != p.state)
                Enter(l.current, p.state, 0.0f);
        } else {
            Enter(l.current, p.state, p.time);
        }
        // A plain Play also abandons a fade in progress.
        l.inTransition = false;
        l.next = {};
        return;
    }
    // A relative duration is measured against the state being left. Without one, the target
    // supplies a valid index for the calculation, and the check below then enters it at once.
    const int from = l.current.state >= 0 ? l.current.state : p.state;
    const float seconds = p.fixedDuration ? p.duration : p.duration * SecondsPerLoop(layer, from);
    const float offset = p.time == kKeepTime ? 0.0f : p.time;
    if (seconds <= 0.0f || l.current.state < 0) {
        Enter(l.current, p.state, offset);
        l.inTransition = false;
        l.next = {};
        return;
    }
    // A new fade during a running one replaces the next state and restarts the clock; current
    // remains the state that was being left.
    Enter(l.next, p.state, offset);
    l.inTransition = true;
    l.transitionElapsed = 0.0f;
    l.transitionDuration = seconds;
}

void Animator::Advance(int layer, Slot& slot, float dt) {
    if (slot.state < 0 || dt <= 0.0f)
        return;
    const float clipSeconds = ClipOf(layer, slot.state).timingLength();
    // Seconds times speed over clip length gives loops: 0.1 s at speed 2 on a 0.5 s clip adds 0.4.
    // The time is not wrapped or stopped at 1, which lets exit times above 1 be reached.
    slot.time += dt * StateSpeed(layer, slot.state) / clipSeconds;
}

// The order matters: a request applies first so that it counts in this update, time moves before
// events so that their window covers the step just played, and transitions come last so that they
// see what the handlers changed.
void Animator::UpdateLayer(int layer, float dt) {
    const auto index = static_cast<std::size_t>(layer);
    if (layers_[index].pending)
        ApplyPending(layer);
    {
        // This reference ends with the block because a handler fired below may rebind and replace
        // layers_. Later steps index layers_ afresh.
        Layer& l = layers_[index];
        // Taken before the move, so that ExitTimeReached can tell which exit points this step
        // crossed.
        l.advancedFrom = l.current.time;
        Advance(layer, l.current, dt);
        if (l.inTransition)
            Advance(layer, l.next, dt);
    }
    const AnimatorController* src = source();
    const bool eventsOn = fireEvents_ && (layer == 0 || layers_[index].weight > 0.0f);
    if (eventsOn) {
        FireEvents(layer, layers_[index].current);
        // A handler may have left another source or fewer layers, so both are checked before the
        // index is used again.
        if (source() != src || index >= layers_.size())
            return;
        // In a fade both states fire their events, the one being left first.
        if (layers_[index].inTransition) {
            FireEvents(layer, layers_[index].next);
            if (source() != src || index >= layers_.size())
                return;
        }
    } else {
        // With events off the window still moves along; otherwise switching them on would release
        // everything passed in the meantime.
        layers_[index].current.eventsFrom = layers_[index].current.time;
        layers_[index].next.eventsFrom = layers_[index].next.time;
    }
    Layer& l = layers_[index];
    if (l.pending)
        return;  // an event asked for a state; it applies at the next evaluation
    if (l.inTransition) {
        l.transitionElapsed += dt;
        if (l.transitionElapsed >= l.transitionDuration) {
            // The slot moves over with its time and event window, so the state continues where the
            // fade brought it and its events do not repeat.
            l.current = l.next;
            l.next = {};
            l.inTransition = false;
            l.advancedFrom = l.current.time;
        }
        // Transitions are not searched during a fade, nor in the update that ends it; a queued
        // Play or CrossFade can still cut in.
        return;
    }
    TryTransitions(layer);
}

// Fires the events after from and up to and including to, so one lying exactly on the border
// between two updates fires once.
void Animator::FireEvents(int layer, Slot& slot) {
    if (slot.state < 0)
        return;
    const float from = slot.eventsFrom;
    const float to = slot.time;
    // The window is closed before handlers run, and slot is not touched once they do, since they
    // may replace layers_.
    slot.eventsFrom = to;
    // Backward play fires nothing. The window has already moved on, so events passed while the
    // object is inactive are not made up later.
    if (to <= from || !attached() || !gameObject().activeInHierarchy())
        return;
    // A copy: a handler may swap the controller while the events run.
    const AnimationClip clip = ClipOf(layer, slot.state);
    if (clip.events.empty())
        return;
    std::vector<const AnimationEvent*> events;
    for (const AnimationEvent& e : clip.events)
        events.push_back(&e);
    // Sorts pointers into the local copy. Being stable, the sort keeps events with equal times in
    // the order they were added.
    std::stable_sort(
        events.begin(), events.end(),
        [](const AnimationEvent* a, const AnimationEvent* b) { return a->time < b->time; });
    const float length = clip.timingLength();
    struct Due {
        float at;
        const AnimationEvent* event;
    };
    std::vector<Due> due;
    for (const AnimationEvent* e : events) {
        // Times beyond the clip are pulled to its end: 3 s in a 2 s clip becomes 1.
        const float at = std::clamp(e->time / length, 0.0f, 1.0f);
        if (clip.loop) {
            // An event is due in loop k when from < k + at <= to; first and last bound those k.
            // From 0.8 to 2.3 with at 0.5, both are 1, so it fires once, at 1.5. If no pass is
            // crossed, loops comes out as 0.
            const double first = std::floor(static_cast<double>(from) - at) + 1.0;
            const double last = std::floor(static_cast<double>(to) - at);
            // The cap is per event and keeps the earliest passes. It is applied as a double,
            // before the cast, so a huge count cannot overflow the int.
            const int loops =
                static_cast<int>(std::min<double>(last - first + 1.0, kMaxLoopsPerUpdate));
            for (int k = 0; k < loops; ++k)
                due.push_back(Due{static_cast<float>(first + k) + at, e});
        } else if (from < at && at <= to) {
            due.push_back(Due{at, e});
        }
    }
    // The list was filled event by event, so the passes are merged into time order: events at 0.2
    // and 0.6 over two loops run as 0.2, 0.6, 1.2, 1.6.
    std::stable_sort(due.begin(), due.end(),
                     [](const Due& a, const Due& b) { return a.at < b.at; });
    // A handler may destroy or deactivate the object, so it is fetched through the handle and
    // checked again before each event.
    const Handle<GameObject> owner(gameObject());
    for (const Due& d : due) {
        GameObject* go = owner.Get();
        if (go == nullptr || !go->activeInHierarchy())
            return;
        const std::array<std::any, 1> withArg{d.event->parameter};
        // The count is read again on each step because a handler may add or remove components.
        for (int i = 0; i < go->componentCount(); ++i) {
            auto* script = dynamic_cast<MonoBehaviour*>(go->componentAt(i));
            if (script == nullptr || script->destroyed())
                continue;
            // A handler that takes no argument is called for an event with a parameter too.
            if (!d.event->parameter.has_value() ||
                !script->CallMessage(d.event->functionName, withArg)) {
                script->CallMessage(d.event->functionName, {});
            }
        }
    }
}

// All conditions must hold, and an empty list does, which leaves the decision to the exit time. A
// condition on an unknown parameter fails and so blocks its transition.
bool Animator::ConditionsHold(const AnimatorStateTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const Param* p = nullptr;
        for (const Param& candidate : params_) {
            if (candidate.def.name == c.parameter)
                p = &candidate;
        }
        if (p == nullptr)
            return false;
        // What is neither int nor float is a bool or trigger. A mode that does not suit the type
        // fails, so Greater on a bool or If on an int blocks the transition.
        const bool isInt = p->def.type == AnimatorControllerParameterType::Int;
        const bool isFloat = p->def.type == AnimatorControllerParameterType::Float;
        const float value = isInt ? static_cast<float>(p->i) : p->f;
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = !isInt && !isFloat && p->b;
                break;
            case AnimatorConditionMode::IfNot:
                ok = !isInt && !isFloat && !p->b;
                break;
            case AnimatorConditionMode::Greater:
                ok = (isInt || isFloat) && value > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = (isInt || isFloat) && value < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                // Ints compare with the rounded threshold, so 2.6 counts as 3; floats need an
                // exact match.
                ok = isInt ? p->i == static_cast<int>(std::lround(c.threshold))
                           : isFloat && p->f == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                ok = isInt ? p->i != static_cast<int>(std::lround(c.threshold))
                           : isFloat && p->f != c.threshold;
                break;
        }
        if (!ok)
            return false;
    }
    return true;
}

bool Animator::ExitTimeReached(const AnimatorStateTransition& t, int layer, float from,
                               float to) const {
    if (!t.hasExitTime)
        return true;
    const int state = layers_[static_cast<std::size_t>(layer)].current.state;
    const float e = t.exitTime;
    if (ClipOf(layer, state).loop && e < 1.0f) {
        // In every loop: once past the exit point of the loop, or across one this update.
        const float fraction = to - std::floor(to);
        // The second test catches an exit point that was jumped over: from 0.8 to 2.1 with e at
        // 0.9 the fraction is only 0.1, but floor(1.2) = 1 is above floor(-0.1) = -1.
        return fraction >= e || std::floor(to - e) > std::floor(from - e);
    }
    // Compares total time, so on a looping clip an exit time of 2.5 waits for two and a half
    // loops. Once reached, it stays reached while the state plays forward.
    return to >= e;
}

// Starts the first transition that qualifies and stops there, so list order is priority.
bool Animator::TryTransitions(int layer) {
    const AnimatorControllerLayer& def = source()->layer(layer);
    const Layer& l = layers_[static_cast<std::size_t>(layer)];
    const int current = l.current.state;
    if (current < 0 || static_cast<std::size_t>(current) >= def.states.size())
        return false;
    const float from = l.advancedFrom;
    const float to = l.current.time;
    auto consider = [&](const AnimatorStateTransition& t, bool anyState) {
        // With neither a condition nor an exit time, nothing could ever hold the transition back,
        // so it is not taken.
        if (t.conditions.empty() && !t.hasExitTime)
            return false;
        const int destination = def.StateIndex(t.destinationState);
        if (destination < 0) {
            Warn("transition to unknown state '" + t.destinationState + "' ignored");
            return false;
        }
        // Without this check an any-state transition whose condition stays true would keep
        // restarting its own state.
        if (anyState && !t.canTransitionToSelf && destination == current)
            return false;
        if (anyState ? !ConditionsHold(t)
                     : (!ExitTimeReached(t, layer, from, to) || !ConditionsHold(t)))
            return false;
        StartTransition(layer, destination, t);
        return true;
    };
    // Any-state transitions come first, then the current state's in order.
    for (const AnimatorStateTransition& t : def.anyStateTransitions) {
        // Exit times of any-state transitions are tested here against the current state, which is
        // why consider tests only their conditions.
        if (t.hasExitTime && !ExitTimeReached(t, layer, from, to))
            continue;
        if (consider(t, true))
            return true;
    }
    for (const AnimatorStateTransition& t :
         def.states[static_cast<std::size_t>(current)].transitions) {
        if (consider(t, false))
            return true;
    }
    return false;
}

// Runs only after the conditions held. Triggers read by other transitions stay pending, but
// params_ is shared between layers, so a layer evaluated later in the same update no longer sees a
// trigger cleared here.
void Animator::StartTransition(int layer, int destination, const AnimatorStateTransition& t) {
    // A trigger is used up by the transition that reads it.
    for (const AnimatorCondition& c : t.conditions) {
        for (Param& p : params_) {
            if (p.def.name == c.parameter && p.def.type == AnimatorControllerParameterType::Trigger)
                p.b = false;
        }
    }
    Layer& l = layers_[static_cast<std::size_t>(layer)];
    // Relative durations count loops of the state being left: 0.25 of a 0.8 s loop is 0.2 s.
    const float seconds =
        t.hasFixedDuration ? t.duration : t.duration * SecondsPerLoop(layer, l.current.state);
    if (seconds <= 0.0f) {
        Enter(l.current, destination, t.offset);
        l.inTransition = false;
        l.next = {};
        // The old value was a time in another state, so it is reset to the new state's clock.
        l.advancedFrom = l.current.time;
        return;
    }
    // The current state stays in place and keeps advancing during the fade; UpdateLayer replaces
    // it with next when the time is up.
    Enter(l.next, destination, t.offset);
    l.inTransition = true;
    l.transitionElapsed = 0.0f;
    l.transitionDuration = seconds;
}

// Discards parameter values, layer weights, fades and queued requests, and leaves the registration
// with the AnimatorSystem alone.
void Animator::Rebind() {
    Bind(false);
}

void Animator::OnEnable() {
    // Binds only if no layers exist yet, so switching the component off and on again, or enabling
    // a copy, keeps the state.
    if (layers_.empty() && source() != nullptr)
        Bind(false);
    // The flag pairs each Add with one Remove, whichever of OnDisable and OnDestroy comes first.
    if (!registered_) {
        world().Service<AnimatorSystem>().Add(*this);
        registered_ = true;
    }
}

// The rewind resets parameter values and layer weights as well as state times, unless
// keepStateOnDisable_ is set.
void Animator::OnDisable() {
    if (registered_) {
        world().Service<AnimatorSystem>().Remove(*this);
        registered_ = false;
    }
    // Switching the component off pauses it; deactivating its object rewinds it.
    if (!keepStateOnDisable_ && attached() && !gameObject().activeInHierarchy())
        Bind(false);
}

// Handles destruction while still registered; after OnDisable the flag is already false and
// nothing is left to do.
void Animator::OnDestroy() {
    if (registered_) {
        world().Service<AnimatorSystem>().Remove(*this);
        registered_ = false;
    }
}

}  // namespace sk
