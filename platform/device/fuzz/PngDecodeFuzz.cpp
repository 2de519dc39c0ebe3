// libFuzzer entry: decoding arbitrary bytes must fail cleanly or give a consistent picture.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/device/Png.h"

namespace {

// The system libpng carries no coverage counters, so on its own the fuzzer sees only our few
// branches and keeps one input of all the seeds. These counters, read by libFuzzer, tell
// inputs apart by what libpng was given and what it said: the header's picture kind, the
// chunks in order, and the outcome with its message.
constexpr std::size_t kCounters = 1024;
__attribute__((used, section("__libfuzzer_extra_counters"))) std::uint8_t counters[kCounters];

void Count(std::size_t feature) {
    std::uint8_t& counter = counters[feature % kCounters];
    if (counter < 255)
        ++counter;
}

std::uint32_t BigEndian(const std::uint8_t* at) {
    return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) |
           (std::uint32_t{at[2]} << 8) | at[3];
}

void CountChunks(std::span<const std::uint8_t> bytes) {
    std::size_t at = 8;
    std::uint32_t previous = 0;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t length = BigEndian(&bytes[at]);
        const std::uint32_t type = BigEndian(&bytes[at + 4]);
        Count(type * 31 + previous);
        if (type == 0x49484452 && length >= 13 && at + 21 <= bytes.size())  // IHDR
            Count(bytes[at + 16] * 1000 + bytes[at + 17] * 10 + bytes[at + 20]);
        previous = type;
        if (length > bytes.size())
            break;
        at += 12 + std::size_t{length};
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    CountChunks(bytes);
    std::string error;
    auto image = sk::Png::Decode(bytes, &error);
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
    } else {
        Count(std::hash<std::string_view>{}(error));
    }
    return 0;
}
