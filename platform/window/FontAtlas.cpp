/*
 * Turns font files into glyph pictures on demand and packs them into one square coverage image.
 * Load must succeed first; until then the measuring calls return stand-by values and Glyph an
 * invisible glyph. Glyph looks in the map, and on a miss rasterises at the pen, which moves right
 * along a row and then down to the next. Reset empties map and image together when no row is left,
 * so references and texture coordinates taken from Glyph hold only while generation() stays the
 * same.
 */
#include "platform/window/FontAtlas.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include <stb/stb_truetype.h>

namespace sk {

// The stb font info keeps pointers into `data`, so the bytes must stay unchanged and live as long
// as `info` does.
struct FontAtlas::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
};

FontAtlas::FontAtlas() : pixels_(static_cast<std::size_t>(kSize) * kSize, 0) {}
FontAtlas::~FontAtlas() = default;

namespace {

bool ReadFile(const std::filesystem::path& path, std::vector<unsigned char>& out) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    out.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    // An empty file counts as a failure, so stb is not handed an empty buffer.
    return !out.empty();
}

int Clamp(int pixelSize) {
    return std::clamp(pixelSize, FontAtlas::kMinSize, FontAtlas::kMaxSize);
}

}  // namespace

// Regular comes first and is required: if it fails, faces_ stays empty and loaded() is false. A
// failing bold file only ends the loop, leaving one face.
bool FontAtlas::Load(const std::filesystem::path& folder, std::string& error) {
    faces_.clear();
    for (const char* name : {kRegularFile, kBoldFile}) {
        auto face = std::make_unique<Face>();
        const std::filesystem::path path = folder / name;
        if (!ReadFile(path, face->data) ||
            stbtt_InitFont(&face->info, face->data.data(),
                           stbtt_GetFontOffsetForIndex(face->data.data(), 0)) == 0) {
            if (faces_.empty()) {
                error = "cannot read the font " + path.string();
                return false;
            }
            break;  // bold falls back to regular
        }
        stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
        faces_.push_back(std::move(face));
    }
    Reset();
    return true;
}

// Needs at least one loaded face; callers check loaded() first.
const FontAtlas::Face& FontAtlas::FaceFor(bool bold) const {
    return *faces_[bold && faces_.size() > 1 ? 1 : 0];
}

// The map and the pixels must be cleared together, or cached coordinates would point at erased or
// reused places.
void FontAtlas::Reset() {
    glyphs_.clear();
    std::fill(pixels_.begin(), pixels_.end(), std::uint8_t{0});
    penX_ = 1;
    penY_ = 1;
    rowHeight_ = 0;
    ++generation_;
    dirty_ = true;
}

bool FontAtlas::HasGlyph(char32_t codepoint) const {
    return loaded() && stbtt_FindGlyphIndex(&faces_[0]->info, static_cast<int>(codepoint)) != 0;
}

float FontAtlas::LineHeight(int pixelSize, bool bold) const {
    if (!loaded())
        return static_cast<float>(pixelSize);
    const Face& f = FaceFor(bold);
    const float scale = stbtt_ScaleForMappingEmToPixels(&f.info, static_cast<float>(pixelSize));
    // Descent is normally negative in font units, so subtracting it adds: 1900 - (-500) + 0 at
    // scale 0.01 gives 24 pixels.
    return static_cast<float>(f.ascent - f.descent + f.lineGap) * scale;
}

float FontAtlas::Ascent(int pixelSize, bool bold) const {
    if (!loaded())
        return static_cast<float>(pixelSize) * 0.8f;
    const Face& f = FaceFor(bold);
    return static_cast<float>(f.ascent) *
           stbtt_ScaleForMappingEmToPixels(&f.info, static_cast<float>(pixelSize));
}

float FontAtlas::Kerning(char32_t left, char32_t right, int pixelSize, bool bold) const {
    if (!loaded())
        return 0.0f;
    const Face& f = FaceFor(bold);
    const float scale = stbtt_ScaleForMappingEmToPixels(&f.info, static_cast<float>(pixelSize));
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&f.info, static_cast<int>(left),
                                                            static_cast<int>(right))) *
           scale;
}

const GlyphInfo& FontAtlas::Glyph(char32_t codepoint, int pixelSize, bool bold) {
    static const GlyphInfo kNone;
    if (!loaded())
        return kNone;
    pixelSize = Clamp(pixelSize);
    // Without a bold face both styles share one key, so the same glyph is not stored twice.
    bold = bold && faces_.size() > 1;
    // Code point, size and style sit in separate bits: 'A' (65) at size 20 in bold is 65 * 65536 +
    // 40 + 1 = 4259881. The clamped size, at most 160, cannot reach the code point's bits.
    const std::uint64_t key = static_cast<std::uint64_t>(codepoint) << 16 |
                              static_cast<std::uint64_t>(pixelSize) << 1 | (bold ? 1u : 0u);
    if (auto it = glyphs_.find(key); it != glyphs_.end())
        return it->second;
    const Face& f = FaceFor(bold);
    int cp = static_cast<int>(codepoint);
    // The replacement is cached under the requested code point, so the key stays as it was. A
    // missing space must not turn into a visible '?'.
    if (stbtt_FindGlyphIndex(&f.info, cp) == 0 && codepoint != U' ')
        cp = '?';
    const float scale = stbtt_ScaleForMappingEmToPixels(&f.info, static_cast<float>(pixelSize));
    GlyphInfo g;
    int advance = 0;
    int bearing = 0;
    stbtt_GetCodepointHMetrics(&f.info, cp, &advance, &bearing);
    g.advance = static_cast<float>(advance) * scale;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&f.info, cp, scale, scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0;
    const int h = y1 - y0;
    // Empty or oversized boxes are cached with their advance but stay invisible. The limit also
    // ends the recursion below: the widest accepted glyph, 1021, gives 1 + 1021 + 1 = 1023 on an
    // empty picture, which fits.
    if (w > 0 && h > 0 && w < kSize - 2 && h < kSize - 2) {
        if (penX_ + w + 1 >= kSize) {
            penX_ = 1;
            penY_ += rowHeight_ + 1;
            rowHeight_ = 0;
        }
        if (penY_ + h + 1 >= kSize) {
            // Full: start a new picture; glyphs made earlier are placed again.
            Reset();
            return Glyph(codepoint, pixelSize, bold);
        }
        stbtt_MakeCodepointBitmap(&f.info,
                                  pixels_.data() + static_cast<std::size_t>(penY_) * kSize +
                                      static_cast<std::size_t>(penX_),
                                  w, h, kSize, scale, scale, cp);
        // stb's boxes run y down from the baseline; ours y up.
        g.x0 = static_cast<float>(x0);
        g.x1 = static_cast<float>(x1);
        // A box from -15 to 3 in stb's terms becomes y0 = -3 and y1 = 15.
        g.y0 = static_cast<float>(-y1);
        g.y1 = static_cast<float>(-y0);
        const float inv = 1.0f / static_cast<float>(kSize);
        g.u0 = static_cast<float>(penX_) * inv;
        g.u1 = static_cast<float>(penX_ + w) * inv;
        // Picture rows run top down: the glyph's top row is at penY_.
        g.v1 = static_cast<float>(penY_) * inv;
        g.v0 = static_cast<float>(penY_ + h) * inv;
        g.visible = true;
        // The extra pixel keeps an empty gap between neighbours.
        penX_ += w + 1;
        rowHeight_ = std::max(rowHeight_, h);
        dirty_ = true;
    }
    return glyphs_.emplace(key, g).first->second;
}

}  // namespace sk
