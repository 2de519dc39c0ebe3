#pragma once

#include <string>
#include <utility>

namespace sk {

// A sound asset as the game refers to it: a name and, when known, a length in
// seconds (0: unknown, so playback never ends by itself). Empty name: no clip.
struct AudioClip {
    std::string name;
    float length = 0.0f;
    int frequency = 44100;
    int channels = 2;

    AudioClip() = default;
    explicit AudioClip(std::string name_, float length_ = 0.0f)
        : name(std::move(name_)), length(length_) {}
    explicit operator bool() const { return !name.empty(); }
    friend bool operator==(const AudioClip& a, const AudioClip& b) { return a.name == b.name; }
};

}  // namespace sk
