/*
 * Appends events to a clip in call order, without sorting them, and returns the clip itself so
 * that calls can be chained.
 */
#include "platform/anim/AnimationClip.h"

namespace sk {

AnimationClip& AnimationClip::AddEvent(float time, std::string functionName) {
    events.push_back(AnimationEvent{time, std::move(functionName), {}});
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string functionName, std::any parameter) {
    events.push_back(AnimationEvent{time, std::move(functionName), std::move(parameter)});
    return *this;
}

}  // namespace sk
