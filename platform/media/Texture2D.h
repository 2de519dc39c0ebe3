#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Vector2.h"

namespace sk {

enum class TextureFormat { RGBA32 = 4, RGB24 = 3 };
enum class TextureWrapMode { Repeat = 0, Clamp = 1, Mirror = 2 };
enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };

// A picture with its pixels (rows bottom first, x to the right), or only a
// name and size for content the window loads itself. Sizes are bounded (1 to
// kMaxDimension a side, kMaxPixels in all); bad sizes are refused with 1 x 1.
// Pixels are allocated on first use; until then they read as clear.
class Texture2D {
public:
    static constexpr int kMaxDimension = 16384;
    static constexpr std::size_t kMaxPixels = 16u << 20;

    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32,
              bool mipChain = false);
    explicit Texture2D(std::string name, int width = 2, int height = 2);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int width() const { return width_; }
    int height() const { return height_; }
    Vector2 texelSize() const { return {1.0f / width_, 1.0f / height_}; }
    TextureFormat format() const { return format_; }
    TextureWrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(TextureWrapMode mode) { wrapMode_ = mode; }
    FilterMode filterMode() const { return filterMode_; }
    void SetFilterMode(FilterMode mode) { filterMode_ = mode; }

    // Out of range coordinates are clamped (reads) or ignored (writes).
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);
    Color32 GetPixel32(int x, int y) const;
    // A block of pixels, rows bottom first; an out of range block gives an empty vector.
    std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
    std::vector<Color> GetPixels() const { return GetPixels(0, 0, width_, height_); }
    // False (and nothing changes) when the block does not fit or the sizes disagree.
    bool SetPixels(int x, int y, int blockWidth, int blockHeight, std::span<const Color> colors);
    bool SetPixels(std::span<const Color> colors) {
        return SetPixels(0, 0, width_, height_, colors);
    }
    std::vector<Color32> GetPixels32() const;
    bool SetPixels32(std::span<const Color32> colors);
    // Sets every pixel.
    void Fill(const Color32& color);
    // Uploads to the window; here it only counts.
    void Apply() { ++applyCount_; }
    int applyCount() const { return applyCount_; }
    // New size and format; the pixels read as clear again.
    bool Reinitialize(int width, int height, TextureFormat format);
    bool Reinitialize(int width, int height) { return Reinitialize(width, height, format_); }

    // PNG of the pixels (RGB for RGB24, else RGBA); empty on failure.
    std::vector<std::uint8_t> EncodeToPNG() const;
    // Replaces size and pixels from PNG bytes; false (unchanged) on bad input.
    bool LoadImage(std::span<const std::uint8_t> png, std::string* error = nullptr);

    // Rows bottom first, RGB or RGBA bytes per the format.
    std::vector<std::uint8_t> GetRawBytes() const;

private:
    static bool SizeOk(int width, int height);
    void Allocate() const;

    std::string name_;
    int width_ = 1;
    int height_ = 1;
    TextureFormat format_ = TextureFormat::RGBA32;
    TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
    FilterMode filterMode_ = FilterMode::Bilinear;
    mutable std::vector<Color32> pixels_;  // empty until first use
    int applyCount_ = 0;
};

}  // namespace sk
