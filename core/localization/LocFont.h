#pragma once

#include <string>

namespace sk {

// The font that goes with one language's texts (a font name, as text labels take it).
struct LocFont {
    std::string font;
};

}  // namespace sk
