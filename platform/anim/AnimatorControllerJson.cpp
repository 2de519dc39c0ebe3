/*
 * Turns JSON text into an AnimatorController and back. Parse checks the size, builds the JSON tree
 * and hands it to ParseRoot, which reads parameters first, then for each layer its states, their
 * transitions, the any-state transitions and the default state, so that names exist before they
 * are looked up. The small readers check presence, type and range; a failed check throws BadInput
 * with the path of the entry, and Parse turns that into a null result, so no half-built controller
 * gets out. Write walks the same structure the other way and shares the mode table with the
 * reader.
 */
#include "platform/anim/AnimatorControllerJson.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace sk {

namespace {

using Json = nlohmann::json;

// Thrown inside the parser only; Parse turns it into the error text.
struct BadInput : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// `where` is the path the callers build up, giving messages such as: layers[0].states[2]: "tag"
// must be text. Being noreturn lets KindOf end on this call without returning a value.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw BadInput(where + ": " + what);
}

// Null means the key is absent. A key holding JSON null still gives a pointer, so "speed": null
// fails the type check in Number instead of taking the fallback. The pointer refers into the
// parsed tree and is valid as long as that tree.
const Json* Member(const Json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// `required` rules out both a missing key and an empty string; an optional name may be either, and
// both come back as "". The limit counts bytes, so a non-ASCII letter in UTF-8 uses more than one.
std::string Name(const Json& object, const char* key, const std::string& where, bool required) {
    const Json* v = Member(object, key);
    if (v == nullptr) {
        if (required)
            Fail(where, std::string("\"") + key + "\" is missing");
        return {};
    }
    if (!v->is_string())
        Fail(where, std::string("\"") + key + "\" must be text");
    std::string s = v->get<std::string>();
    if (s.size() > AnimatorControllerJson::kMaxNameBytes)
        Fail(where, std::string("\"") + key + "\" is longer than " +
                        std::to_string(AnimatorControllerJson::kMaxNameBytes) + " bytes");
    if (required && s.empty())
        Fail(where, std::string("\"") + key + "\" is empty");
    return s;
}

// The range is tested in double before the cast, and the default limits lie well inside what a
// float can hold, so the cast cannot overflow. The fallback is returned untested. A layer weight
// of 1.5 against the limits 0 and 1 fails.
float Number(const Json& object, const char* key, float fallback, const std::string& where,
             float min = -1e9f, float max = 1e9f) {
    const Json* v = Member(object, key);
    if (v == nullptr)
        return fallback;
    if (!v->is_number())
        Fail(where, std::string("\"") + key + "\" must be a number");
    const double d = v->get<double>();
    if (!std::isfinite(d) || d < min || d > max)
        Fail(where, std::string("\"") + key + "\" is out of range");
    return static_cast<float>(d);
}

int Whole(const Json& object, const char* key, const std::string& where) {
    const Json* v = Member(object, key);
    if (v == nullptr)
        return 0;
    if (!v->is_number_integer())
        Fail(where, std::string("\"") + key + "\" must be a whole number");
    const auto value = v->get<long long>();
    if (value < -2147483647LL || value > 2147483647LL)
        Fail(where, std::string("\"") + key + "\" is out of range");
    return static_cast<int>(value);
}

bool Flag(const Json& object, const char* key, bool fallback, const std::string& where) {
    const Json* v = Member(object, key);
    if (v == nullptr)
        return fallback;
    if (!v->is_boolean())
        Fail(where, std::string("\"") + key + "\" must be true or false");
    return v->get<bool>();
}

const Json& List(const Json& object, const char* key, std::size_t max, const std::string& where) {
    // The function returns a reference, so a missing list needs an array that outlives the call; a
    // local one would dangle.
    static const Json empty = Json::array();
    const Json* v = Member(object, key);
    if (v == nullptr)
        return empty;
    if (!v->is_array())
        Fail(where, std::string("\"") + key + "\" must be a list");
    if (v->size() > max)
        Fail(where,
             std::string("\"") + key + "\" has more than " + std::to_string(max) + " entries");
    return *v;
}

// Has to run before members are read: find on an array or a number just reports no match, so a
// value of the wrong type would pass for an object that leaves its optional keys out.
void MustBeObject(const Json& v, const std::string& where) {
    if (!v.is_object())
        Fail(where, "must be an object");
}

AnimatorControllerParameterType KindOf(const std::string& text, const std::string& where) {
    if (text == "float")
        return AnimatorControllerParameterType::Float;
    if (text == "int")
        return AnimatorControllerParameterType::Int;
    if (text == "bool")
        return AnimatorControllerParameterType::Bool;
    if (text == "trigger")
        return AnimatorControllerParameterType::Trigger;
    Fail(where, "unknown parameter type '" + text + "'");
}

const char* KindText(AnimatorControllerParameterType type) {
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
    return "float";
}

struct ModeName {
    AnimatorConditionMode mode;
    const char* text;
};
// Used for reading and writing alike. A mode without an entry here cannot be parsed, and
// WriteTransition would emit it as "if", so a new enum value needs a row.
constexpr ModeName kModes[] = {
    {AnimatorConditionMode::If, "if"},           {AnimatorConditionMode::IfNot, "ifNot"},
    {AnimatorConditionMode::Greater, "greater"}, {AnimatorConditionMode::Less, "less"},
    {AnimatorConditionMode::Equals, "equals"},   {AnimatorConditionMode::NotEqual, "notEqual"},
};

AnimationClip ParseClip(const Json& v, const std::string& where) {
    MustBeObject(v, where);
    AnimationClip clip;
    clip.name = Name(v, "name", where, true);
    clip.length = Number(v, "length", 0.0f, where, 0.0f, 3600.0f);
    clip.loop = Flag(v, "loop", false, where);
    const Json& events = List(v, "events", AnimatorControllerJson::kMaxEvents, where);
    for (std::size_t i = 0; i < events.size(); ++i) {
        const std::string at = where + ".events[" + std::to_string(i) + "]";
        MustBeObject(events[i], at);
        AnimationEvent e;
        e.time = Number(events[i], "time", 0.0f, at, 0.0f, 3600.0f);
        e.functionName = Name(events[i], "function", at, true);
        // The parameter keeps the C++ type assigned to it, and Write later picks the key by that
        // type: "int": 3 is stored as an int, "float": 3 as 3.0f. `given` counts the keys present
        // so that two together are refused; with none, the parameter keeps its initial value.
        int given = 0;
        if (Member(events[i], "float") != nullptr) {
            e.parameter = Number(events[i], "float", 0.0f, at);
            ++given;
        }
        if (Member(events[i], "int") != nullptr) {
            e.parameter = Whole(events[i], "int", at);
            ++given;
        }
        if (Member(events[i], "string") != nullptr) {
            e.parameter = Name(events[i], "string", at, false);
            ++given;
        }
        if (given > 1)
            Fail(at, "an event takes one parameter at most");
        clip.events.push_back(std::move(e));
    }
    return clip;
}

// `c` must already hold the parameters, as conditions are looked up in it. The destination is only
// required to be non-empty here; ParseRoot matches it against the layer's states.
void ParseTransition(const Json& v, AnimatorStateTransition& t, const std::string& where,
                     const AnimatorController& c) {
    MustBeObject(v, where);
    t.destinationState = Name(v, "to", where, true);
    // The key's presence switches the exit time on, so "exitTime": 0 still counts as one, while
    // leaving it out stores 0.75 with the flag off.
    t.hasExitTime = Member(v, "exitTime") != nullptr;
    t.exitTime = Number(v, "exitTime", 0.75f, where, 0.0f, 1000.0f);
    t.duration = Number(v, "duration", 0.0f, where, 0.0f, 3600.0f);
    t.hasFixedDuration = Flag(v, "fixedDuration", true, where);
    t.offset = Number(v, "offset", 0.0f, where, 0.0f, 1.0f);
    t.canTransitionToSelf = Flag(v, "canTransitionToSelf", true, where);
    const Json& conditions = List(v, "conditions", AnimatorControllerJson::kMaxConditions, where);
    for (std::size_t i = 0; i < conditions.size(); ++i) {
        const std::string at = where + ".conditions[" + std::to_string(i) + "]";
        MustBeObject(conditions[i], at);
        AnimatorCondition cond;
        cond.parameter = Name(conditions[i], "parameter", at, true);
        const AnimatorControllerParameter* p = c.FindParameter(cond.parameter);
        if (p == nullptr)
            Fail(at, "unknown parameter '" + cond.parameter + "'");
        const std::string mode = Name(conditions[i], "mode", at, true);
        bool known = false;
        for (const ModeName& m : kModes) {
            if (mode == m.text) {
                cond.mode = m.mode;
                known = true;
            }
        }
        if (!known)
            Fail(at, "unknown condition mode '" + mode + "'");
        // Bools and triggers need "if" or "ifNot", floats and ints need a comparison, so both
        // flags must agree. "greater" on a bool gives true and false and is refused; "greater" on
        // an int gives false and false and passes.
        const bool boolish = p->type == AnimatorControllerParameterType::Bool ||
                             p->type == AnimatorControllerParameterType::Trigger;
        const bool test =
            cond.mode == AnimatorConditionMode::If || cond.mode == AnimatorConditionMode::IfNot;
        if (boolish != test)
            Fail(at, "mode '" + mode + "' does not fit the " + KindText(p->type) + " '" +
                         cond.parameter + "'");
        cond.threshold = Number(conditions[i], "threshold", 0.0f, at);
        t.conditions.push_back(std::move(cond));
    }
    if (t.conditions.empty() && !t.hasExitTime)
        Fail(where, "a transition needs conditions or an exit time");
}

std::shared_ptr<AnimatorController> ParseRoot(const Json& root) {
    MustBeObject(root, "controller");
    // Without a "name" key the controller gets an empty name, because the empty text is passed on
    // in place of the constructor's default.
    auto c = std::make_shared<AnimatorController>(Name(root, "name", "controller", false));
    const Json& params =
        List(root, "parameters", AnimatorControllerJson::kMaxParameters, "controller");
    for (std::size_t i = 0; i < params.size(); ++i) {
        const std::string at = "parameters[" + std::to_string(i) + "]";
        MustBeObject(params[i], at);
        const std::string name = Name(params[i], "name", at, true);
        // Tested before AddParameter, which would accept the repeat and only change the type of
        // the first entry.
        if (c->FindParameter(name) != nullptr)
            Fail(at, "parameter '" + name + "' appears twice");
        auto& p = c->AddParameter(name, KindOf(Name(params[i], "type", at, true), at));
        if (p.type == AnimatorControllerParameterType::Float)
            p.defaultFloat = Number(params[i], "default", 0.0f, at);
        if (p.type == AnimatorControllerParameterType::Int)
            p.defaultInt = Whole(params[i], "default", at);
        if (p.type == AnimatorControllerParameterType::Bool)
            p.defaultBool = Flag(params[i], "default", false, at);
    }
    const Json& layers = List(root, "layers", AnimatorControllerJson::kMaxLayers, "controller");
    if (layers.empty())
        Fail("controller", "\"layers\" is missing or empty");
    for (std::size_t li = 0; li < layers.size(); ++li) {
        const std::string at = "layers[" + std::to_string(li) + "]";
        MustBeObject(layers[li], at);
        const std::string name = Name(layers[li], "name", at, true);
        // The constructor has already made a layer called "Base Layer", so a first entry of that
        // name would be taken for a repeat without the `li > 0` test. By the second entry, layer 0
        // bears its name from the JSON.
        if (c->LayerIndex(name) >= 0 && li > 0)
            Fail(at, "layer '" + name + "' appears twice");
        const float weight = Number(layers[li], "weight", 1.0f, at, 0.0f, 1.0f);
        int index = 0;
        // The first entry takes over the constructor's layer instead of adding one, which keeps
        // JSON and controller indices equal. Its weight is still range-checked, but 1 is stored
        // whatever was given: 0.4 becomes 1.
        if (li == 0) {
            c->layer(0).name = name;
            c->layer(0).defaultWeight = 1.0f;
        } else {
            index = c->AddLayer(name, weight);
        }
        AnimatorControllerLayer& layer = c->layer(index);
        const Json& states = List(layers[li], "states", AnimatorControllerJson::kMaxStates, at);
        for (std::size_t si = 0; si < states.size(); ++si) {
            const std::string sat = at + ".states[" + std::to_string(si) + "]";
            MustBeObject(states[si], sat);
            const std::string stateName = Name(states[si], "name", sat, true);
            // Refusing repeats also keeps layer.states in step with the JSON list, which the
            // transition loop needs when it indexes both with `si`; AddState would reuse the old
            // entry and leave the deque one short.
            if (layer.FindState(stateName) != nullptr)
                Fail(sat, "state '" + stateName + "' appears twice");
            const Json* clip = Member(states[si], "clip");
            AnimatorState& s = c->AddState(
                stateName, clip ? ParseClip(*clip, sat + ".clip") : AnimationClip(), index);
            s.tag = Name(states[si], "tag", sat, false);
            s.speed = Number(states[si], "speed", 1.0f, sat, -100.0f, 100.0f);
            s.speedParameter = Name(states[si], "speedParameter", sat, false);
            if (!s.speedParameter.empty()) {
                const auto* p = c->FindParameter(s.speedParameter);
                if (p == nullptr || p->type != AnimatorControllerParameterType::Float)
                    Fail(sat,
                         "speed parameter '" + s.speedParameter + "' is not a float parameter");
            }
        }
        // Transitions once every state of the layer is known.
        for (std::size_t si = 0; si < states.size(); ++si) {
            const std::string sat = at + ".states[" + std::to_string(si) + "]";
            const Json& list =
                List(states[si], "transitions", AnimatorControllerJson::kMaxTransitions, sat);
            AnimatorState& s = layer.states[si];
            for (std::size_t ti = 0; ti < list.size(); ++ti) {
                const std::string tat = sat + ".transitions[" + std::to_string(ti) + "]";
                AnimatorStateTransition t;
                ParseTransition(list[ti], t, tat, *c);
                // Only this layer is searched, so a transition cannot lead to another layer. A
                // state may name one that comes later in the list, such as state 0 going to state
                // 3.
                if (layer.FindState(t.destinationState) == nullptr)
                    Fail(tat, "unknown state '" + t.destinationState + "'");
                s.transitions.push_back(std::move(t));
            }
        }
        const Json& any = List(layers[li], "anyState", AnimatorControllerJson::kMaxTransitions, at);
        for (std::size_t ti = 0; ti < any.size(); ++ti) {
            const std::string tat = at + ".anyState[" + std::to_string(ti) + "]";
            AnimatorStateTransition t;
            ParseTransition(any[ti], t, tat, *c);
            if (layer.FindState(t.destinationState) == nullptr)
                Fail(tat, "unknown state '" + t.destinationState + "'");
            layer.anyStateTransitions.push_back(std::move(t));
        }
        // A layer without states is accepted as long as it names no default state.
        layer.defaultState = Name(layers[li], "defaultState", at, false);
        if (!layer.defaultState.empty() && layer.FindState(layer.defaultState) == nullptr)
            Fail(at, "unknown default state '" + layer.defaultState + "'");
    }
    return c;
}

Json WriteTransition(const AnimatorStateTransition& t, bool anyState) {
    Json j{{"to", t.destinationState},
           {"duration", t.duration},
           {"fixedDuration", t.hasFixedDuration},
           {"offset", t.offset}};
    // ParseTransition goes by the key's presence, so writing the time with the flag off would
    // switch it on when read back.
    if (t.hasExitTime)
        j["exitTime"] = t.exitTime;
    if (anyState)
        j["canTransitionToSelf"] = t.canTransitionToSelf;
    Json conditions = Json::array();
    for (const AnimatorCondition& c : t.conditions) {
        const char* mode = "if";
        for (const ModeName& m : kModes) {
            if (m.mode == c.mode)
                mode = m.text;
        }
        conditions.push_back(
            {{"parameter", c.parameter}, {"mode", mode}, {"threshold", c.threshold}});
    }
    j["conditions"] = std::move(conditions);
    return j;
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorControllerJson::Parse(std::string_view text,
                                                                  std::string* error) {
    // The error text is written on failure only; after a success it keeps its old content, so
    // callers tell the outcome by the returned pointer.
    auto fail = [&](const std::string& why) -> std::shared_ptr<AnimatorController> {
        if (error != nullptr)
            *error = why;
        return nullptr;
    };
    if (text.size() > kMaxTextBytes)
        return fail("controller: the text is larger than " + std::to_string(kMaxTextBytes) +
                    " bytes");
    // The last argument turns exceptions off: bad syntax gives a discarded value, tested next,
    // instead of a throw outside the try block.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded())
        return fail("controller: not valid JSON");
    try {
        return ParseRoot(root);
    } catch (const BadInput& bad) {
        return fail(bad.what());
    } catch (const Json::exception& bad) {
        return fail(std::string("controller: ") + bad.what());
    }
}

// Applies none of the limits or name checks of Parse. A controller built in code whose condition
// names an unknown parameter is written as it stands, and Parse then refuses the text.
std::string AnimatorControllerJson::Write(const AnimatorController& c) {
    Json root{{"name", c.name()}};
    Json params = Json::array();
    for (const AnimatorControllerParameter& p : c.parameters()) {
        Json j{{"name", p.name}, {"type", KindText(p.type)}};
        if (p.type == AnimatorControllerParameterType::Float)
            j["default"] = p.defaultFloat;
        if (p.type == AnimatorControllerParameterType::Int)
            j["default"] = p.defaultInt;
        if (p.type == AnimatorControllerParameterType::Bool)
            j["default"] = p.defaultBool;
        params.push_back(std::move(j));
    }
    root["parameters"] = std::move(params);
    Json layers = Json::array();
    for (int li = 0; li < c.layerCount(); ++li) {
        const AnimatorControllerLayer& l = c.layer(li);
        Json states = Json::array();
        for (const AnimatorState& s : l.states) {
            Json js{{"name", s.name},
                    {"tag", s.tag},
                    {"speed", s.speed},
                    {"speedParameter", s.speedParameter}};
            // A state whose motion tests false gets no "clip" key. Parse accepts a missing key,
            // while ParseClip refuses a clip with an empty name.
            if (s.motion) {
                Json events = Json::array();
                for (const AnimationEvent& e : s.motion.events) {
                    Json je{{"time", e.time}, {"function", e.functionName}};
                    // The pointer form of any_cast gives null on a type mismatch, so at most one
                    // of the three keys is written, as ParseClip demands. The match is exact: a
                    // double matches none of them, and its event is written without a parameter.
                    if (const float* f = std::any_cast<float>(&e.parameter))
                        je["float"] = *f;
                    if (const int* n = std::any_cast<int>(&e.parameter))
                        je["int"] = *n;
                    if (const std::string* t = std::any_cast<std::string>(&e.parameter))
                        je["string"] = *t;
                    events.push_back(std::move(je));
                }
                js["clip"] = {{"name", s.motion.name},
                              {"length", s.motion.length},
                              {"loop", s.motion.loop},
                              {"events", std::move(events)}};
            }
            Json transitions = Json::array();
            for (const AnimatorStateTransition& t : s.transitions)
                transitions.push_back(WriteTransition(t, false));
            js["transitions"] = std::move(transitions);
            states.push_back(std::move(js));
        }
        Json any = Json::array();
        for (const AnimatorStateTransition& t : l.anyStateTransitions)
            any.push_back(WriteTransition(t, true));
        Json jl{{"name", l.name},
                {"weight", l.defaultWeight},
                {"states", std::move(states)},
                {"anyState", std::move(any)}};
        if (!l.defaultState.empty())
            jl["defaultState"] = l.defaultState;
        layers.push_back(std::move(jl));
    }
    root["layers"] = std::move(layers);
    // Keys come out in alphabetical order, not in the order set above. Floats are widened to
    // double, so 0.1f is written as 0.10000000149011612 and reads back as the same float. dump
    // throws if a string is not valid UTF-8.
    return root.dump(2);
}

}  // namespace sk
