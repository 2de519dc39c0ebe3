/*
 * Turns rich text runs into coloured glyph quads placed inside a rectangle. Lay flattens the runs
 * to one entry per code point, Break sets these on wrapped lines with glyphs from the atlas, and
 * Lay then aligns the block and writes quads for the visible glyphs. Glyphs are fetched at pixel
 * size and their metrics divided by the pixels per unit, so positions stay in the rectangle's
 * units. Placed glyphs point into the flattened characters, so that vector must stay unchanged
 * while its lines are in use.
 */
#include "platform/window/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Utf8.h"
#include "platform/window/FontAtlas.h"

namespace sk {

namespace {

struct Char {
    char32_t code = 0;
    int size = 0;  // font size in units
    bool bold = false;
    Color color;
};

struct Placed {
    const Char* ch = nullptr;
    float x = 0;  // pen position on the line, units
    GlyphInfo glyph;
};

struct Line {
    std::vector<Placed> glyphs;
    float width = 0;
    float height = 0;
    float ascent = 0;
};

// Rounds to the nearest pixel and never goes below 1: size 14 at 1.5 pixels per unit gives 21,
// size 1 at 0.2 gives 1.
int PixelSize(int size, float pixelsPerUnit) {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * pixelsPerUnit)));
}

// `sizeScale` also applies to sizes set by a run, so best fit keeps the proportions of mixed
// sizes, apart from rounding.
std::vector<Char> Flatten(const TextLayoutInput& in, float sizeScale) {
    std::vector<Char> chars;
    for (const RichTextRun& run : in.runs) {
        Char c;
        const int size = run.size ? *run.size : in.fontSize;
        c.size = std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * sizeScale)));
        c.bold = in.bold || run.bold;
        c.color = run.color ? *run.color : in.color;
        c.color.a *= in.color.a;
        for (char32_t code : detail::DecodeUtf8(run.text)) {
            c.code = code;
            chars.push_back(c);
        }
    }
    return chars;
}

std::vector<Line> Break(FontAtlas& atlas, const std::vector<Char>& chars,
                        const TextLayoutInput& in) {
    const float ppu = in.pixelsPerUnit > 0 ? in.pixelsPerUnit : 1.0f;
    std::vector<Line> lines(1);
    // Spaces before a newline or at the end of the text count towards the width; those before a
    // wrap are removed first.
    auto finish = [&](Line& line) {
        line.width = 0;
        for (const Placed& p : line.glyphs)
            line.width = std::max(line.width, p.x + p.glyph.advance / ppu);
    };
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const Char& c = chars[i];
        if (c.code == U'\n') {
            finish(lines.back());
            lines.emplace_back();
            continue;
        }
        if (c.code == U'\r')
            continue;
        Line& line = lines.back();
        const int px = PixelSize(c.size, ppu);
        Placed p{&c, 0, atlas.Glyph(c.code, px, c.bold)};
        if (!line.glyphs.empty()) {
            const Placed& prev = line.glyphs.back();
            p.x = prev.x + prev.glyph.advance / ppu;
            if (prev.ch->size == c.size && prev.ch->bold == c.bold)
                p.x += atlas.Kerning(prev.ch->code, c.code, px, c.bold) / ppu;
        }
        const float right = p.x + p.glyph.advance / ppu;
        // Spaces may hang past the edge, and a line's first glyph stays even if it is too wide.
        // With width 40 and advances of 10, the d of "ab cd" would end at 50: c moves to a new
        // line at x 0, d follows at 10, and the first line loses its space and ends up 20 wide.
        if (right > in.width && !line.glyphs.empty() && c.code != U' ') {
            // Wrap after the last space of the line, or here for a long word.
            std::size_t cut = line.glyphs.size();
            for (std::size_t k = line.glyphs.size(); k-- > 0;) {
                if (line.glyphs[k].ch->code == U' ') {
                    cut = k + 1;
                    break;
                }
            }
            Line next;
            for (std::size_t k = cut; k < line.glyphs.size(); ++k)
                next.glyphs.push_back(line.glyphs[k]);
            line.glyphs.resize(cut);
            while (!line.glyphs.empty() && line.glyphs.back().ch->code == U' ')
                line.glyphs.pop_back();
            finish(line);
            const float shift = next.glyphs.empty() ? 0 : next.glyphs.front().x;
            for (Placed& q : next.glyphs)
                q.x -= shift;
            p.x = next.glyphs.empty()
                      ? 0
                      : next.glyphs.back().x + next.glyphs.back().glyph.advance / ppu;
            lines.push_back(std::move(next));
        }
        // A wrap may have moved the lines in memory, so `line` can dangle here; back() is then the
        // new line.
        lines.back().glyphs.push_back(p);
    }
    finish(lines.back());
    for (Line& line : lines) {
        // An empty line has no glyph to measure, so the input's size and weight give its height.
        int size = in.fontSize;
        bool bold = in.bold;
        if (!line.glyphs.empty()) {
            size = 0;
            for (const Placed& p : line.glyphs) {
                if (p.ch->size > size) {
                    size = p.ch->size;
                    bold = p.ch->bold;
                }
            }
        }
        const int px = PixelSize(size, ppu);
        line.height = atlas.LineHeight(px, bold) / ppu * in.lineSpacing;
        line.ascent = atlas.Ascent(px, bold) / ppu;
    }
    return lines;
}

float TotalHeight(const std::vector<Line>& lines) {
    float h = 0;
    for (const Line& l : lines)
        h += l.height;
    return h;
}

bool Fits(const std::vector<Line>& lines, const TextLayoutInput& in) {
    if (TotalHeight(lines) > in.height)
        return false;
    return std::all_of(lines.begin(), lines.end(),
                       [&](const Line& l) { return l.width <= in.width + 0.01f; });
}

}  // namespace

TextLayoutResult TextLayout::Lay(FontAtlas& atlas, const TextLayoutInput& in) {
    TextLayoutResult result;
    const float ppu = in.pixelsPerUnit > 0 ? in.pixelsPerUnit : 1.0f;
    std::vector<Char> chars;
    std::vector<Line> lines;
    float sizeScale = 1.0f;
    int generation = 0;
    // A full atlas restarts while laying out: lay out again so every glyph
    // points into the new picture.
    for (int attempt = 0; attempt < 3; ++attempt) {
        generation = atlas.generation();
        sizeScale = 1.0f;
        chars = Flatten(in, sizeScale);
        lines = Break(atlas, chars, in);
        // Each round takes a tenth off: 20 goes to 18, 16.2 and 14.58, laid out as 18, 16 and 15.
        // The floor of 2 ends the loop for text that can't fit.
        while (in.bestFit && !Fits(lines, in) && static_cast<float>(in.fontSize) * sizeScale > 2) {
            sizeScale *= 0.9f;
            chars = Flatten(in, sizeScale);
            lines = Break(atlas, chars, in);
        }
        if (atlas.generation() == generation)
            break;
    }
    result.fontSize = std::max(1, static_cast<int>(std::lround(in.fontSize * sizeScale)));
    result.lines = static_cast<int>(lines.size());
    result.height = TotalHeight(lines);

    const int anchor = static_cast<int>(in.alignment);
    const int column = anchor % 3;  // left, centre, right
    const int row = anchor / 3;     // upper, middle, lower
    // y points up, so `top` is the block's upper edge. In a height of 100, 40 of text starts at
    // 100, 70 or 40 for upper, middle or lower.
    float top = in.height;
    if (row == 1)
        top = (in.height + result.height) * 0.5f;
    else if (row == 2)
        top = result.height;
    float lineTop = top;
    // Half of what the line spacing adds goes above the glyphs: a font height of 20 at spacing 1.5
    // makes a 30 high line and lowers the baseline by 5. The spacing is a divisor, so it must not
    // be zero.
    for (const Line& line : lines) {
        const float baseline =
            lineTop - line.ascent - (line.height - line.height / in.lineSpacing) * 0.5f;
        float left = 0;
        if (column == 1)
            left = (in.width - line.width) * 0.5f;
        else if (column == 2)
            left = in.width - line.width;
        for (const Placed& p : line.glyphs) {
            if (!p.glyph.visible)
                continue;
            TextQuad q;
            q.x0 = left + p.x + p.glyph.x0 / ppu;
            q.x1 = left + p.x + p.glyph.x1 / ppu;
            q.y0 = baseline + p.glyph.y0 / ppu;
            q.y1 = baseline + p.glyph.y1 / ppu;
            q.u0 = p.glyph.u0;
            q.v0 = p.glyph.v0;
            q.u1 = p.glyph.u1;
            q.v1 = p.glyph.v1;
            q.color = p.ch->color;
            result.quads.push_back(q);
        }
        lineTop -= line.height;
    }
    return result;
}

}  // namespace sk
