#pragma once

#include <string>
#include <utility>

namespace sk {

// A video asset: a name and, when known, its length (0: unknown, so playback
// never reaches its end). Empty name: no clip.
struct VideoClip {
    std::string name;
    double length = 0.0;
    double frameRate = 30.0;
    int width = 0;
    int height = 0;

    VideoClip() = default;
    explicit VideoClip(std::string name_, double length_ = 0.0)
        : name(std::move(name_)), length(length_) {}
    explicit operator bool() const { return !name.empty(); }
    friend bool operator==(const VideoClip& a, const VideoClip& b) { return a.name == b.name; }
};

}  // namespace sk
