#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sk {

// One glyph as placed in the atlas: its box relative to the pen (pixels, y
// up from the baseline), its advance and its texture coordinates.
struct GlyphInfo {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float advance = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    bool visible = false;  // false: nothing to draw (a space)
};

// Glyphs of the shipped font, rasterised with stb_truetype on first use into
// one 8-bit coverage picture that the window uploads as a texture. Two faces:
// regular and bold. Sizes are whole pixels from kMinSize to kMaxSize. When the
// picture is full it starts again (generation() changes) and glyphs are
// placed anew.
class FontAtlas {
public:
    static constexpr int kSize = 1024;
    static constexpr int kMinSize = 4;
    static constexpr int kMaxSize = 160;
    static constexpr const char* kRegularFile = "DejaVuSans.ttf";
    static constexpr const char* kBoldFile = "DejaVuSans-Bold.ttf";

    FontAtlas();
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // Reads the two faces from `folder`; false with `error` when a file is
    // missing or not a font (the bold face falls back to the regular one).
    bool Load(const std::filesystem::path& folder, std::string& error);
    bool loaded() const { return !faces_.empty(); }

    // The glyph of `codepoint` ('?' when the font lacks it) at `pixelSize`.
    const GlyphInfo& Glyph(char32_t codepoint, int pixelSize, bool bold);
    // Distance between baselines, and the baseline's depth below the top of a
    // line, at `pixelSize` (em size, as font sizes are given).
    float LineHeight(int pixelSize, bool bold) const;
    float Ascent(int pixelSize, bool bold) const;
    float Kerning(char32_t left, char32_t right, int pixelSize, bool bold) const;
    bool HasGlyph(char32_t codepoint) const;

    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    int generation() const { return generation_; }
    // Rows changed since the last upload (the window clears it).
    bool dirty() const { return dirty_; }
    void ClearDirty() { dirty_ = false; }

private:
    struct Face;
    const Face& FaceFor(bool bold) const;
    void Reset();

    std::vector<std::unique_ptr<Face>> faces_;
    std::map<std::uint64_t, GlyphInfo> glyphs_;
    std::vector<std::uint8_t> pixels_;
    int penX_ = 1;
    int penY_ = 1;
    int rowHeight_ = 0;
    int generation_ = 0;
    bool dirty_ = true;
};

}  // namespace sk
