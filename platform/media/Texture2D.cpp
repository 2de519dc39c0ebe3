/*
 * Stores a picture as one array, row by row, and converts it to and from raw bytes and PNG. The
 * array is either empty, which reads as clear, or holds exactly width_ * height_ entries. Writers
 * call Allocate() or replace the whole array, while GetPixel32 reads without allocating. For RGB24
 * the writers force alpha to 255. PNG rows run the other way, so encoding and loading both turn
 * the picture over.
 */
#include "platform/media/Texture2D.h"

#include <algorithm>

#include "platform/device/Png.h"

namespace sk {

// The area has its own limit: 4096 x 4096 is exactly kMaxPixels (16,777,216) and passes, while
// 16384 x 16384 has legal sides but too many pixels. The lower bound of 1 keeps the pixel count
// above zero, so an empty pixels_ can only mean not yet allocated.
bool Texture2D::SizeOk(int width, int height) {
    return width >= 1 && height >= 1 && width <= kMaxDimension && height <= kMaxDimension &&
           static_cast<std::size_t>(width) * static_cast<std::size_t>(height) <= kMaxPixels;
}

Texture2D::Texture2D(int width, int height, TextureFormat format, bool /*mipChain*/)
    : format_(format) {
    if (SizeOk(width, height)) {
        width_ = width;
        height_ = height;
    }
}

Texture2D::Texture2D(std::string name, int width, int height) : name_(std::move(name)) {
    if (SizeOk(width, height)) {
        width_ = width;
        height_ = height;
    }
}

// Const, with pixels_ mutable, because GetPixels32() needs it. Filling with clear hides the change
// from readers, who saw clear before.
void Texture2D::Allocate() const {
    if (pixels_.empty())
        pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_),
                       Color32(0, 0, 0, 0));
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    if (pixels_.empty())
        return Color32(0, 0, 0, 0);
    // Relies on sides of at least 1, or the clamp bounds would cross. In a 4 x 3 texture (7, 2)
    // becomes (3, 2), index 2 * 4 + 3 = 11.
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x)];
}

Color Texture2D::GetPixel(int x, int y) const {
    return GetPixel32(x, y);
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    Allocate();
    Color32 c(color);
    if (format_ == TextureFormat::RGB24)
        c.a = 255;
    pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
            static_cast<std::size_t>(x)] = c;
}

std::vector<Color> Texture2D::GetPixels(int x, int y, int blockWidth, int blockHeight) const {
    std::vector<Color> out;
    if (x < 0 || y < 0 || blockWidth <= 0 || blockHeight <= 0 || x + blockWidth > width_ ||
        y + blockHeight > height_)
        return out;
    out.reserve(static_cast<std::size_t>(blockWidth) * static_cast<std::size_t>(blockHeight));
    for (int row = 0; row < blockHeight; ++row) {
        for (int col = 0; col < blockWidth; ++col)
            out.push_back(GetPixel32(x + col, y + row));
    }
    return out;
}

bool Texture2D::SetPixels(int x, int y, int blockWidth, int blockHeight,
                          std::span<const Color> colors) {
    // The whole block is checked before the first write; SetPixel alone would drop the pixels
    // outside and keep the rest. For a 2 x 2 block at (1, 1), colors[0] and colors[1] go to row 1,
    // colors[2] and colors[3] to row 2.
    if (x < 0 || y < 0 || blockWidth <= 0 || blockHeight <= 0 || x + blockWidth > width_ ||
        y + blockHeight > height_ ||
        colors.size() !=
            static_cast<std::size_t>(blockWidth) * static_cast<std::size_t>(blockHeight))
        return false;
    std::size_t i = 0;
    for (int row = 0; row < blockHeight; ++row) {
        for (int col = 0; col < blockWidth; ++col)
            SetPixel(x + col, y + row, colors[i++]);
    }
    return true;
}

std::vector<Color32> Texture2D::GetPixels32() const {
    Allocate();
    return pixels_;
}

bool Texture2D::SetPixels32(std::span<const Color32> colors) {
    if (colors.size() != static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_))
        return false;
    // Replaces the array whole, so no Allocate() is needed first.
    pixels_.assign(colors.begin(), colors.end());
    if (format_ == TextureFormat::RGB24) {
        for (Color32& c : pixels_)
            c.a = 255;
    }
    return true;
}

void Texture2D::Fill(const Color32& color) {
    Allocate();
    Color32 c = color;
    if (format_ == TextureFormat::RGB24)
        c.a = 255;
    std::fill(pixels_.begin(), pixels_.end(), c);
}

bool Texture2D::Reinitialize(int width, int height, TextureFormat format) {
    if (!SizeOk(width, height))
        return false;
    width_ = width;
    height_ = height;
    format_ = format;
    // The old pixels are laid out for the old width, so they are dropped; the next write allocates
    // at the new size.
    pixels_.clear();
    return true;
}

std::vector<std::uint8_t> Texture2D::GetRawBytes() const {
    const int channels = format_ == TextureFormat::RGB24 ? 3 : 4;
    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) *
                static_cast<std::size_t>(channels));
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            // Going through GetPixel32 lets an unallocated texture give bytes of value 0: 2 x 2
            // makes 16 of them as RGBA32, 12 as RGB24.
            const Color32 c = GetPixel32(x, y);
            out.push_back(c.r);
            out.push_back(c.g);
            out.push_back(c.b);
            if (channels == 4)
                out.push_back(c.a);
        }
    }
    return out;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    // PNG rows run top first; ours bottom first.
    const int channels = format_ == TextureFormat::RGB24 ? 3 : 4;
    const std::vector<std::uint8_t> raw = GetRawBytes();
    const std::size_t rowBytes =
        static_cast<std::size_t>(width_) * static_cast<std::size_t>(channels);
    std::vector<std::uint8_t> flipped(raw.size());
    // Row y lands at height_ - 1 - y: with height 3, row 0 goes to 2 and row 1 stays.
    for (int y = 0; y < height_; ++y) {
        std::copy_n(
            raw.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * rowBytes),
            rowBytes,
            flipped.begin() +
                static_cast<std::ptrdiff_t>(static_cast<std::size_t>(height_ - 1 - y) * rowBytes));
    }
    auto png = Png::Encode(flipped, width_, height_,
                           channels == 3 ? PixelFormat::Rgb8 : PixelFormat::Rgba8);
    return png ? std::move(*png) : std::vector<std::uint8_t>{};
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> png, std::string* error) {
    auto image = Png::Decode(png, error);
    // Both checks come before any member is written, so a failure keeps the old picture.
    if (!image || !SizeOk(image->width, image->height))
        return false;
    width_ = image->width;
    height_ = image->height;
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_),
                   Color32(0, 0, 0, 0));
    for (int y = 0; y < height_; ++y) {
        // The decoded data is read as four bytes a pixel whatever format_ is, and format_ itself
        // is kept. For a 2 x 3 image, y = 0 starts at byte (3 - 1 - 0) * 2 * 4 = 16, its last row.
        const std::size_t src =
            static_cast<std::size_t>(height_ - 1 - y) * static_cast<std::size_t>(width_) * 4;
        for (int x = 0; x < width_; ++x) {
            const std::size_t i = src + static_cast<std::size_t>(x) * 4;
            Color32 c(image->rgba[i], image->rgba[i + 1], image->rgba[i + 2], image->rgba[i + 3]);
            if (format_ == TextureFormat::RGB24)
                c.a = 255;
            pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                    static_cast<std::size_t>(x)] = c;
        }
    }
    return true;
}

}  // namespace sk
