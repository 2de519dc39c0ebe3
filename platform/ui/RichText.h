#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Color.h"

namespace sk {

// A stretch of displayed text with one style.
struct RichTextRun {
    std::string text;
    bool bold = false;
    bool italic = false;
    std::optional<Color> color;
    std::optional<int> size;
};

// Markup of widget texts: <b>, <i>, <size=n>, <color=#RRGGBB[AA]> or <color=name>,
// <material=n> (accepted, no effect) and <quad ...> (an inline picture: no text).
// Tags are lower case. A tag that is malformed or not closed in proper nesting is
// shown as it stands, so user text can never hide itself behind broken markup.
class RichText {
public:
    static constexpr int kMinSize = 1;
    static constexpr int kMaxSize = 500;

    static std::vector<RichTextRun> Parse(std::string_view text);
    // The text as displayed, without markup.
    static std::string Strip(std::string_view text);
    // Player text made safe inside rich text: every '<' is followed by a zero
    // width space, so no tag of it is read, and it looks the same.
    static std::string Neutralise(std::string_view text);
    // UTF-16 length of the displayed text.
    static std::size_t PlainLength(std::string_view text);
    // "#RRGGBB", "#RRGGBBAA" (hex, any case) or a colour name ("red", "yellow", ...).
    static std::optional<Color> ParseColor(std::string_view value);
};

}  // namespace sk
