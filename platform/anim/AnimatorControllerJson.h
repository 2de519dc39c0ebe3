#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/anim/AnimatorController.h"

namespace sk {

// Controllers as content: JSON in, JSON out.
//   {"name": "Character",
//    "parameters": [{"name": "Speed_f", "type": "float", "default": 0.5},
//                   {"name": "Jump", "type": "trigger"}],
//    "layers": [{"name": "Base Layer", "weight": 1, "defaultState": "Idle",
//      "states": [{"name": "Idle", "tag": "", "speed": 1, "speedParameter": "",
//                  "clip": {"name": "idle", "length": 1.2, "loop": true,
//                           "events": [{"time": 0.3, "function": "Footstep", "float": 1}]},
//                  "transitions": [{"to": "Jump", "exitTime": 0.9, "duration": 0.1,
//                                   "fixedDuration": true, "offset": 0,
//                                   "conditions": [{"parameter": "Jump", "mode": "if"}]}]}],
//      "anyState": [{"to": "Idle", "canTransitionToSelf": false, "conditions": []}]}]}
// A transition has an exit time only when "exitTime" is given; its duration is
// 0 unless given (seconds, or with "fixedDuration": false a fraction). Condition modes:
// "if", "ifNot", "greater", "less", "equals", "notEqual". Everything is
// checked (sizes, names, numbers, kinds, that states and parameters exist);
// bad input gives nullptr and a reason naming the place.
class AnimatorControllerJson {
public:
    static constexpr std::size_t kMaxTextBytes = 1u << 20;
    static constexpr std::size_t kMaxNameBytes = 128;
    static constexpr std::size_t kMaxParameters = 256;
    static constexpr std::size_t kMaxLayers = 32;
    static constexpr std::size_t kMaxStates = 512;
    static constexpr std::size_t kMaxTransitions = 64;
    static constexpr std::size_t kMaxConditions = 32;
    static constexpr std::size_t kMaxEvents = 256;

    static std::shared_ptr<AnimatorController> Parse(std::string_view text, std::string* error);
    static std::string Write(const AnimatorController& controller);
};

}  // namespace sk
