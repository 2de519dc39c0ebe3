/*
 * Converts colours between RGB, HSV, bytes and text, and blends them. The clamped Lerp functions
 * limit t and hand over to the unclamped ones. Float colours keep out-of-range results, while byte
 * colours have to be clamped before they are stored.
 */
#include "platform/base/Color.h"

#include "platform/base/Format.h"

namespace sk {

namespace {

// The offset is the dominant channel's place on a hue circle of six parts: red 0, green 2, blue 4.
// The difference of the other two shifts it by up to one part either way. Orange (1, 0.5, 0) gives
// 0 + 0.5, divided by 6 about 0.083.
void HueFromDominant(float offset, float dominant, float c1, float c2, float& h, float& s,
                     float& v) {
    v = dominant;
    // Black has no hue or saturation, and the division by v below would fail.
    if (v == 0.0f) {
        h = 0.0f;
        s = 0.0f;
        return;
    }
    const float diff = v - Mathf::Min(c1, c2);
    if (diff != 0.0f) {
        s = diff / v;
        h = offset + (c1 - c2) / diff;
    } else {
        s = 0.0f;
        h = offset + (c1 - c2);
    }
    h /= 6.0f;
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.083, which wraps to 0.917.
    if (h < 0.0f) {
        h += 1.0f;
    }
}

std::uint8_t ToByte(float f) {
    // Clamped before the cast, since converting a float outside the byte range is undefined.
    return static_cast<std::uint8_t>(Mathf::Round(Mathf::Clamp01(f) * 255.0f));
}

std::uint8_t LerpByte(std::uint8_t a, std::uint8_t b, float t) {
    const float v = Mathf::Clamp(a + (b - a) * t, 0.0f, 255.0f);
    // The cast drops the fraction, unlike ToByte: halfway from 0 to 255 is 127.
    return static_cast<std::uint8_t>(v);
}

}  // namespace

std::string Color::ToString() const {
    return ToString("F3");
}

std::string Color::ToString(std::string_view format) const {
    return "RGBA(" + Format::ToString(r, format) + ", " + Format::ToString(g, format) + ", " +
           Format::ToString(b, format) + ", " + Format::ToString(a, format) + ")";
}

Color Color::Lerp(Color a, Color b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Color Color::LerpUnclamped(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

void Color::RGBToHSV(Color rgb, float& h, float& s, float& v) {
    // Strict comparisons send ties to a later branch. Greys end in the red one and get hue 0;
    // yellow (1, 1, 0) does too and gets 1/6.
    if (rgb.b > rgb.g && rgb.b > rgb.r) {
        HueFromDominant(4.0f, rgb.b, rgb.r, rgb.g, h, s, v);
    } else if (rgb.g > rgb.r) {
        HueFromDominant(2.0f, rgb.g, rgb.b, rgb.r, h, s, v);
    } else {
        HueFromDominant(0.0f, rgb.r, rgb.g, rgb.b, h, s, v);
    }
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    Color c = white;
    if (s == 0.0f) {
        c.r = c.g = c.b = v;
    } else if (v == 0.0f) {
        c.r = c.g = c.b = 0.0f;
    } else {
        // Only the fraction of the hue counts, so 1.25 and -0.75 both act as 0.25.
        const float h6 = (h - std::floor(h)) * 6.0f;
        // The modulo covers a tiny negative hue, whose fraction can round up to 1 and give 6.
        const int sector = static_cast<int>(std::floor(h6)) % 6;
        const float f = h6 - std::floor(h6);
        // p is the lowest channel, q falls and t rises across the sector. Hue 1/12 with full s and
        // v gives sector 0, f = 0.5 and so (1, 0.5, 0).
        const float p = v * (1.0f - s);
        const float q = v * (1.0f - s * f);
        const float t = v * (1.0f - s * (1.0f - f));
        switch (sector) {
            case 0:
                c = {v, t, p};
                break;
            case 1:
                c = {q, v, p};
                break;
            case 2:
                c = {p, v, t};
                break;
            case 3:
                c = {p, q, v};
                break;
            case 4:
                c = {t, p, v};
                break;
            default:
                c = {v, p, q};
                break;
        }
    }
    if (!hdr) {
        c.r = Mathf::Clamp01(c.r);
        c.g = Mathf::Clamp01(c.g);
        c.b = Mathf::Clamp01(c.b);
    }
    return c;
}

Color32::Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

std::string Color32::ToString() const {
    return Format::String("RGBA({0}, {1}, {2}, {3})", r, g, b, a);
}

Color32 Color32::Lerp(Color32 a, Color32 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Color32 Color32::LerpUnclamped(Color32 a, Color32 b, float t) {
    return {LerpByte(a.r, b.r, t), LerpByte(a.g, b.g, t), LerpByte(a.b, b.b, t),
            LerpByte(a.a, b.a, t)};
}

}  // namespace sk
