/*
 * Defines the float colour used for arithmetic and the compact byte colour, with implicit
 * conversion in both directions. Float operations work on all four channels and do not clamp, so
 * intermediate results may leave [0, 1]; the limit is applied on the way to bytes. Going from
 * bytes to floats and back keeps the value, while the other round trip loses precision.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/Vector4.h"

namespace sk {

// Linear RGBA colour with float components, normally in [0, 1].
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // Zero here makes a default-built colour fully transparent, whereas the constructor taking
    // three channels sets alpha to 1.
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    // Explicit both ways, so a colour does not silently turn into a vector or the reverse.
    constexpr explicit Color(Vector4 v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    constexpr explicit operator Vector4() const { return {r, g, b, a}; }

    // Only declared here, because Color is still incomplete inside its own body; the values follow
    // after the struct.
    static const Color white;
    static const Color black;
    static const Color red;
    static const Color green;
    static const Color blue;
    static const Color yellow;
    static const Color cyan;
    static const Color magenta;
    static const Color gray;
    static const Color grey;
    static const Color clear;

    // There is no range check: an index other than 0, 1 or 2 selects alpha.
    float operator[](int i) const { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
    float& operator[](int i) { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }

    // The weights add up to 1, so a grey keeps its value, while pure green gives 0.587. Alpha
    // plays no part.
    float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    float maxColorComponent() const { return Mathf::Max({r, g, b}); }

    // "RGBA(r.rrr, g.ggg, b.bbb, a.aaa)" with three decimals, or `format`.
    std::string ToString() const;
    std::string ToString(std::string_view format) const;

    static Color Lerp(Color a, Color b, float t);
    static Color LerpUnclamped(Color a, Color b, float t);
    // Hue, saturation and value, each in [0, 1].
    static void RGBToHSV(Color rgb, float& h, float& s, float& v);
    // Alpha is 1. Without hdr the result is clamped to [0, 1].
    static Color HSVToRGB(float h, float s, float v, bool hdr = true);
};

inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
// Not pure (1, 1, 0): the green and blue parts equal 235/255 and 4/255.
inline constexpr Color Color::yellow{1.0f, 0.921568632f, 0.0156862754f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

// Alpha is added like the other channels: white plus white has an alpha of 2. The operators below
// treat it the same way.
constexpr Color operator+(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
constexpr Color operator-(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
constexpr Color operator*(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
constexpr Color operator*(Color a, float d) {
    return {a.r * d, a.g * d, a.b * d, a.a * d};
}
constexpr Color operator*(float d, Color a) {
    return {a.r * d, a.g * d, a.b * d, a.a * d};
}
constexpr Color operator/(Color a, float d) {
    return {a.r / d, a.g / d, a.b / d, a.a / d};
}
// Approximate, like the vectors.
inline bool operator==(Color a, Color b) {
    // Alpha takes part too, so two colours that differ only in transparency can compare unequal.
    return Vector4(a) == Vector4(b);
}

// Colour with one byte per component. Converting from Color clamps to [0, 1]
// and rounds to the nearest byte.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}
    // Not explicit, so a Color can be passed where bytes are expected; values above 1 are cut off
    // without notice.
    Color32(Color c);
    // Dividing by 255 rather than 256 maps 255 to exactly 1; 51 becomes 0.2 and converts back to
    // 51.
    constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    std::string ToString() const;

    static Color32 Lerp(Color32 a, Color32 b, float t);
    // With t outside [0, 1] the result runs past the end points but stops at 0 or 255 in each
    // channel instead of wrapping round.
    static Color32 LerpUnclamped(Color32 a, Color32 b, float t);
};

// Exact, in contrast to Color: a difference of one step in one byte is enough.
constexpr bool operator==(Color32 a, Color32 b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace sk
