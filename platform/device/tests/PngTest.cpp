/*
 * Checks that Png encodes and decodes without changing pixels and refuses bad sizes or damaged
 * files with a message. Generated pixels go through Encode and back through Decode, which gives
 * RGBA whatever the input format. The damage cases start from one well-formed encoded picture and
 * alter single properties of it, so each reaches a different check in the decoder.
 */
#include "platform/device/Png.h"

#include <zlib.h>

#include <gtest/gtest.h>

namespace sk {
namespace {

// The values are repeatable but vary by position and channel, so swapped rows or channels show up.
// Byte 7, for example, is 7 * 37 + 1 = 260, which keeps its low byte 4.
std::vector<std::uint8_t> Pattern(int width, int height, int channels) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height * channels));
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = static_cast<std::uint8_t>((i * 37 + i / 7) & 0xff);
    }
    return pixels;
}

struct RoundTripCase {
    int width;
    int height;
    PixelFormat format;
};

TEST(PngTest, EncodedPixelsDecodeToTheSameRgba) {
    const RoundTripCase cases[] = {
        {1, 1, PixelFormat::Rgba8},  {3, 2, PixelFormat::Rgba8},   {5, 4, PixelFormat::Rgb8},
        {1, 300, PixelFormat::Rgb8}, {256, 3, PixelFormat::Rgba8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        int channels = c.format == PixelFormat::Rgba8 ? 4 : 3;
        auto pixels = Pattern(c.width, c.height, channels);
        std::string error;
        auto png = Png::Encode(pixels, c.width, c.height, c.format, &error);
        ASSERT_TRUE(png.has_value()) << error;
        auto image = Png::Decode(*png, &error);
        ASSERT_TRUE(image.has_value()) << error;
        EXPECT_EQ(image->width, c.width);
        EXPECT_EQ(image->height, c.height);
        ASSERT_EQ(image->rgba.size(), static_cast<std::size_t>(c.width * c.height * 4));
        for (int p = 0; p < c.width * c.height; ++p) {
            for (int k = 0; k < 4; ++k) {
                // Rgb8 input has no fourth channel, so its alpha must decode as 255. Pixel 2 reads
                // source bytes 6 to 8 but result bytes 8 to 11.
                std::uint8_t expected = k < channels ? pixels[p * channels + k] : 255;
                ASSERT_EQ(image->rgba[p * 4 + k], expected) << "pixel " << p << " channel " << k;
            }
        }
    }
}

TEST(PngTest, BadEncodeArgumentsAreRefused) {
    struct Case {
        const char* name;
        int width;
        int height;
        std::size_t bytes;
    };
    // A 2x2 RGBA picture needs exactly 16 bytes, so 15 and 17 miss by one on either side. For zero
    // width and the too wide row the byte count does match the size, so only the dimension check
    // can refuse them.
    const Case cases[] = {
        {"zero width", 0, 4, 0},
        {"negative height", 4, -1, 16},
        {"too few bytes", 2, 2, 15},
        {"too many bytes", 2, 2, 17},
        {"too wide", Png::kMaxDimension + 1, 1, 4 * (Png::kMaxDimension + 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> pixels(c.bytes);
        std::string error;
        EXPECT_FALSE(Png::Encode(pixels, c.width, c.height, PixelFormat::Rgba8, &error));
        EXPECT_NE(error.find("PNG encode"), std::string::npos);
    }
}

// Writes the highest byte first, as PNG stores its integers: 100000 becomes 00 01 86 A0. The
// caller must leave four bytes of room from the given offset.
void PutBigEndian(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
    }
}

TEST(PngTest, DamagedOrHostileFilesAreRefused) {
    auto good = *Png::Encode(Pattern(16, 16, 4), 16, 16, PixelFormat::Rgba8);
    // Offsets: signature 0..7, IHDR length 8..11, type 12..15, width 16..19, height 20..23,
    // CRC 29..32; the first IDAT follows.
    auto truncated = good;
    truncated.resize(good.size() / 2);
    auto flippedData = good;
    // A PNG ends with a 12-byte IEND chunk, and the 4 bytes before that are the previous chunk's
    // CRC, so this offset falls in that chunk's data.
    flippedData[good.size() - 20] ^= 0xff;
    auto badHeaderCrc = good;
    // Byte 17 belongs to the width, which turns from 16 into 65552 while the stored CRC still fits
    // the old value.
    badHeaderCrc[17] ^= 0x01;
    // A huge picture with a valid header checksum, so only our size bound stops it.
    auto huge = good;
    PutBigEndian(huge, 16, 100000);
    PutBigEndian(huge, 20, 100000);
    // The CRC covers the 4 type bytes and the 13 header bytes, 17 from offset 12, so it has to be
    // computed after both sizes are written. Decoded, the picture would take 40 billion bytes.
    PutBigEndian(huge, 29, static_cast<std::uint32_t>(crc32(0, huge.data() + 12, 17)));

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    const std::vector<Case> cases = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
        {"signature only", std::vector<std::uint8_t>(good.begin(), good.begin() + 8)},
        {"truncated", truncated},
        {"flipped image data", flippedData},
        {"bad header checksum", badHeaderCrc},
        {"huge size", huge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(Png::Decode(c.bytes, &error).has_value());
        EXPECT_NE(error.find("PNG decode"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace sk
