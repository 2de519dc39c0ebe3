#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace sk {

enum class PixelFormat { Rgba8, Rgb8 };

// Decoded picture: rows top first, 4 bytes per pixel (RGBA8).
struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// PNG encoding and decoding on libpng's memory API. Bad input gives nullopt and a reason in
// `error`; nothing is thrown or jumped over.
class Png {
public:
    static constexpr int kMaxDimension = 16384;
    static constexpr std::size_t kMaxPixels = 16u << 20;  // 64 MB of RGBA at most

    // `pixels` holds width x height pixels in `format`, rows top first.
    static std::optional<std::vector<std::uint8_t>> Encode(std::span<const std::uint8_t> pixels,
                                                           int width, int height,
                                                           PixelFormat format,
                                                           std::string* error = nullptr);
    static std::optional<PngImage> Decode(std::span<const std::uint8_t> bytes,
                                          std::string* error = nullptr);
};

}  // namespace sk
