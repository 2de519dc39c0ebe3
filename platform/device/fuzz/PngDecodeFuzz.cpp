// libFuzzer entry: decoding arbitrary bytes must fail cleanly or give a consistent picture.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/device/Png.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto image = sk::Png::Decode(std::span<const std::uint8_t>(data, size), &error);
    if (image) {
        std::size_t expected =
            static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height) * 4;
        if (image->width <= 0 || image->height <= 0 || image->rgba.size() != expected) {
            std::abort();
        }
        // What we decoded must encode again.
        if (!sk::Png::Encode(image->rgba, image->width, image->height, sk::PixelFormat::Rgba8)) {
            std::abort();
        }
    } else if (error.empty()) {
        std::abort();
    }
    return 0;
}
