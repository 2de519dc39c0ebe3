#pragma once
// What the menu screenshot checkers share: the picture, colour checks that print what they
// found, and reading the PNG the window test saved.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Color.h"
#include "platform/device/Png.h"

namespace sk::shot_check {

inline int failures = 0;

inline void Check(bool ok, const std::string& what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAIL", what.c_str());
    if (!ok)
        ++failures;
}

struct Picture {
    PngImage image;
    // Pixel at x, y counted from the top left.
    Color At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
        return {image.rgba[i] / 255.0f, image.rgba[i + 1] / 255.0f, image.rgba[i + 2] / 255.0f};
    }
};

inline bool Near(Color a, Color b, float tolerance = 0.06f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
           std::fabs(a.b - b.b) <= tolerance;
}

// Pixels of the block from (x0, y0) to (x1, y1), ends excluded, near `want`.
inline int CountNear(const Picture& p, int x0, int y0, int x1, int y1, Color want,
                     float tolerance = 0.06f) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += Near(p.At(x, y), want, tolerance) ? 1 : 0;
    return n;
}

// At least `least` pixels of the block are near `want`.
inline void ExpectSome(const Picture& p, int x0, int y0, int x1, int y1, Color want, int least,
                       const std::string& what, float tolerance = 0.06f) {
    const int n = CountNear(p, x0, y0, x1, y1, want, tolerance);
    Check(n >= least, what + " (" + std::to_string(n) + " pixels)");
}

inline void Expect(const Picture& p, int x, int y, Color want, const std::string& what) {
    const Color got = p.At(x, y);
    char text[160];
    std::snprintf(text, sizeof text, "%s at (%d, %d): %.2f %.2f %.2f", what.c_str(), x, y, got.r,
                  got.g, got.b);
    Check(Near(got, want), text);
}

// The window's picture at `path`, checked to be 1280 x 720; nothing (and a FAIL line) otherwise.
inline std::optional<Picture> Load(const char* path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    std::string error;
    auto decoded = Png::Decode(bytes, &error);
    if (!decoded) {
        std::printf("FAIL: %s is no picture: %s\n", path, error.c_str());
        return std::nullopt;
    }
    Picture p{std::move(*decoded)};
    Check(p.image.width == 1280 && p.image.height == 720, "the window's size");
    if (failures > 0)
        return std::nullopt;
    return p;
}

}  // namespace sk::shot_check
