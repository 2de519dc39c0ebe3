/*
 * Converts between raw pixel buffers and PNG bytes in memory through libpng's simplified png_image
 * API. Both directions check the size before allocating or converting, hold the libpng state in an
 * ImageGuard so that each return path frees it, and report failure as nullopt plus an optional
 * message. Encode takes RGBA or RGB input, while Decode converts what it reads to RGBA.
 */
#include "platform/device/Png.h"

#include <png.h>

#include <cstring>
#include <memory>

namespace sk {

namespace {

// Callers may pass null when they don't want the reason, so the text is dropped in that case.
void SetError(std::string* error, std::string text) {
    if (error != nullptr) {
        *error = std::move(text);
    }
}

// The simplified API reports failures through the image's message and never longjmps into
// our frames, so a plain RAII guard is safe here.
struct ImageGuard {
    // Zeroed first and given its version before use, because libpng rejects an image whose version
    // field doesn't match.
    png_image image{};
    ImageGuard() { image.version = PNG_IMAGE_VERSION; }
    ~ImageGuard() { png_image_free(&image); }
    // A copy would share libpng's internal pointer, and both destructors would then free it.
    ImageGuard(const ImageGuard&) = delete;
    ImageGuard& operator=(const ImageGuard&) = delete;
};

}  // namespace

std::optional<std::vector<std::uint8_t>> Png::Encode(std::span<const std::uint8_t> pixels,
                                                     int width, int height, PixelFormat format,
                                                     std::string* error) {
    // Rejecting zero and negative sizes here keeps the casts to size_t below from turning them
    // into huge counts.
    if (width <= 0 || height <= 0 || width > kMaxDimension || height > kMaxDimension) {
        SetError(error,
                 "PNG encode: bad size " + std::to_string(width) + "x" + std::to_string(height));
        return std::nullopt;
    }
    const std::size_t channels = format == PixelFormat::Rgba8 ? 4 : 3;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // Both sides can be within range while the product isn't: 4096x4096 is exactly the limit and
    // passes, 8192x4096 is refused.
    if (count > kMaxPixels) {
        SetError(error, "PNG encode: too many pixels");
        return std::nullopt;
    }
    // Rows must be packed without padding: a 100x10 Rgb8 picture needs exactly 3000 bytes, with a
    // stride of 300.
    if (pixels.size() != count * channels) {
        SetError(error, "PNG encode: expected " + std::to_string(count * channels) +
                            " bytes of pixels, got " + std::to_string(pixels.size()));
        return std::nullopt;
    }
    ImageGuard guard;
    png_image& image = guard.image;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = format == PixelFormat::Rgba8 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    const png_int_32 stride = static_cast<png_int_32>(static_cast<std::size_t>(width) * channels);

    png_alloc_size_t size = 0;
    // With no output buffer, libpng only computes the size the encoded picture needs.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), stride, nullptr)) {
        SetError(error, std::string("PNG encode: ") + image.message);
        return std::nullopt;
    }
    std::vector<std::uint8_t> out(size);
    // On entry `size` is the buffer's capacity; on success libpng sets it to the bytes written,
    // and the resize below trims to that.
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), stride, nullptr)) {
        SetError(error, std::string("PNG encode: ") + image.message);
        return std::nullopt;
    }
    out.resize(size);
    return out;
}

std::optional<PngImage> Png::Decode(std::span<const std::uint8_t> bytes, std::string* error) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < sizeof kSignature ||
        std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0) {
        SetError(error, "PNG decode: not a PNG file");
        return std::nullopt;
    }
    ImageGuard guard;
    png_image& image = guard.image;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        SetError(error, std::string("PNG decode: ") + image.message);
        return std::nullopt;
    }
    // Only the header has been read so far, so an oversized picture is refused before memory for
    // its pixels is allocated.
    if (image.width == 0 || image.height == 0 || image.width > kMaxDimension ||
        image.height > kMaxDimension ||
        static_cast<std::size_t>(image.width) * image.height > kMaxPixels) {
        SetError(error, "PNG decode: picture size " + std::to_string(image.width) + "x" +
                            std::to_string(image.height) + " is out of bounds");
        return std::nullopt;
    }
    // Must be set before the buffer is sized, since PNG_IMAGE_SIZE depends on it: 100x50 in RGBA
    // gives 20000 bytes.
    image.format = PNG_FORMAT_RGBA;
    PngImage result;
    result.width = static_cast<int>(image.width);
    result.height = static_cast<int>(image.height);
    result.rgba.resize(PNG_IMAGE_SIZE(image));
    // A stride of 0 means tightly packed rows, which matches the size allocated above.
    if (!png_image_finish_read(&image, nullptr, result.rgba.data(), 0, nullptr)) {
        SetError(error, std::string("PNG decode: ") + image.message);
        return std::nullopt;
    }
    return result;
}

}  // namespace sk
