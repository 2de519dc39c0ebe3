#pragma once

#include <string>
#include <utility>

#include "platform/base/Vector2.h"

namespace sk {

// A picture for widgets, named after its content asset. The window looks the
// picture up by name; headless runs only keep the name. An empty name is "no
// sprite".
struct Sprite {
    std::string name;
    Vector2 size;  // pixels

    Sprite() = default;
    explicit Sprite(std::string name_, Vector2 size_ = Vector2(0, 0))
        : name(std::move(name_)), size(size_) {}
    explicit operator bool() const { return !name.empty(); }
    friend bool operator==(const Sprite& a, const Sprite& b) { return a.name == b.name; }
};

}  // namespace sk
