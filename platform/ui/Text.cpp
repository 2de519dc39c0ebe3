/*
 * Estimates how much room a label needs without a font. The text is split into styled runs,
 * Measure turns the runs into lines, and the preferred width is the widest line while the
 * preferred height is the sum of all lines.
 */
#include "platform/ui/Text.h"

#include <algorithm>

#include "platform/ui/Utf8.h"

namespace sk {

void Text::SetFontSize(int size) {
    fontSize_ = std::clamp(size, 0, 1000);
}

std::string Text::displayedText() const {
    return richText_ ? RichText::Strip(text_) : text_;
}

std::vector<RichTextRun> Text::runs() const {
    if (richText_) {
        return RichText::Parse(text_);
    }
    RichTextRun run;
    run.text = text_;
    return {run};
}

namespace {

struct LineMetrics {
    float width = 0.0f;
    float height = 0.0f;
};

// Lines continue across runs; only a newline starts another. At size 20, "ab", a newline and "c"
// give widths 20 and 10, each 20 high.
std::vector<LineMetrics> Measure(const std::vector<RichTextRun>& runs, int baseSize) {
    std::vector<LineMetrics> lines(1);
    for (const auto& run : runs) {
        const int size = run.size.value_or(baseSize);
        for (char32_t cp : detail::DecodeUtf8(run.text)) {
            if (cp == U'\n') {
                lines.push_back({});
                continue;
            }
            lines.back().width += static_cast<float>(size) * Text::kCharWidthPerSize;
            lines.back().height = std::max(lines.back().height, static_cast<float>(size));
        }
    }
    for (auto& l : lines) {
        // A line without characters still takes up the base size.
        if (l.height == 0.0f) {
            l.height = static_cast<float>(baseSize);
        }
    }
    return lines;
}

}  // namespace

float Text::preferredWidth() const {
    float w = 0.0f;
    for (const auto& l : Measure(runs(), fontSize_)) {
        w = std::max(w, l.width);
    }
    return w;
}

float Text::preferredHeight() const {
    // Measure returns one line even for no text, which would give an empty label a height.
    if (text_.empty()) {
        return 0.0f;
    }
    float h = 0.0f;
    for (const auto& l : Measure(runs(), fontSize_)) {
        h += l.height * lineSpacing_;
    }
    return h;
}

}  // namespace sk
