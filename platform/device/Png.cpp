#include "platform/device/Png.h"

namespace sk {
std::optional<std::vector<std::uint8_t>> Png::Encode(std::span<const std::uint8_t>, int, int,
                                                     PixelFormat, std::string*) {
    return std::nullopt;
}
std::optional<PngImage> Png::Decode(std::span<const std::uint8_t>, std::string*) {
    return std::nullopt;
}
}  // namespace sk
