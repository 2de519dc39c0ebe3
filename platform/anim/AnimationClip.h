#pragma once

#include <any>
#include <string>
#include <utility>
#include <vector>

namespace sk {

// A named call fired when a clip's playback passes `time` (seconds into the
// clip). It reaches every script on the animator's object that has a handler
// of that name; `parameter` (empty, float, int or std::string) is passed when
// the handler takes one.
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    std::any parameter;
};

// Clip data as the state machine needs it: a name, a length in seconds, the
// loop flag and events. A clip with an empty name is "no clip".
struct AnimationClip {
    std::string name;
    float length = 0.0f;
    bool loop = false;
    std::vector<AnimationEvent> events;

    AnimationClip() = default;
    AnimationClip(std::string name_, float length_, bool loop_ = false,
                  std::vector<AnimationEvent> events_ = {})
        : name(std::move(name_)), length(length_), loop(loop_), events(std::move(events_)) {}

    explicit operator bool() const { return !name.empty(); }
    bool isLooping() const { return loop; }
    // Adds an event without a parameter; events may be added in any order.
    AnimationClip& AddEvent(float time, std::string functionName);
    AnimationClip& AddEvent(float time, std::string functionName, std::any parameter);
    // Seconds used for timing: the length, or 1 for an empty or zero-length clip.
    float timingLength() const { return length > 0.0f ? length : 1.0f; }
};

}  // namespace sk
