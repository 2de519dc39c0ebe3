#pragma once

#include <vector>

#include "platform/base/Color.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

namespace sk {

class FontAtlas;

// A glyph to draw: its corners in the text rectangle's space (y up, origin at
// the rectangle's lower left corner), atlas coordinates and colour.
struct TextQuad {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    Color color;
};

struct TextLayoutInput {
    std::vector<RichTextRun> runs;
    int fontSize = 14;
    bool bold = false;
    Color color = Color::white;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    float width = 100.0f;  // the rectangle, in its own units
    float height = 100.0f;
    // Screen pixels per unit of the rectangle: glyphs are made at the size
    // they are shown, so text stays sharp on a scaled canvas.
    float pixelsPerUnit = 1.0f;
    // Shrinks the text until it fits the rectangle.
    bool bestFit = false;
};

struct TextLayoutResult {
    std::vector<TextQuad> quads;
    int lines = 0;
    float height = 0;  // of all lines, in the rectangle's units
    int fontSize = 0;  // the size used (smaller than asked with best fit)
};

// Lays rich text into its rectangle as a text widget shows it: lines wrap at
// spaces (a word longer than the line breaks where it must), "\n" starts a
// new line, each line is as high as its largest run times the line spacing,
// and the block sits in the rectangle by the alignment. Text that does not
// fit runs over the rectangle (it is not cut).
class TextLayout {
public:
    static TextLayoutResult Lay(FontAtlas& atlas, const TextLayoutInput& input);
};

}  // namespace sk
