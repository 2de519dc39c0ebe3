/*
 * Converts between UTF-8 bytes and code points and measures text in UTF-16 units. DecodeUtf8 does
 * the validation, and the text overloads that count or cut go through it, so they agree on what a
 * malformed byte is worth. The encoders write whatever code point they are given without checking
 * it.
 */
#include "platform/ui/Utf8.h"

namespace sk::detail {

std::vector<char32_t> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    // Each pass consumes at least one byte and adds one code point, so the byte count is an upper
    // bound.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        // The smallest code point that needs this many bytes. It exposes overlong forms: C0 80
        // decodes to 0, which is below 0x80.
        char32_t minimum = 0;
        if (b0 < 0x80) {
            out.push_back(b0);
            ++i;
            continue;
        } else if ((b0 & 0xE0) == 0xC0) {
            extra = 1;
            cp = b0 & 0x1F;
            minimum = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            extra = 2;
            cp = b0 & 0x0F;
            minimum = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            extra = 3;
            cp = b0 & 0x07;
            minimum = 0x10000;
        } else {
            // A continuation byte without a lead, or F8 to FF, which start no sequence.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The sequence runs past the end. Only the lead byte is replaced and the rest is decoded
        // afresh, so a final E2 82 gives two U+FFFD.
        if (i + static_cast<std::size_t>(extra) >= text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((b & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (b & 0x3F);
        }
        // Also rejects surrogates and values above 0x10FFFF. Moving on by one byte lets a valid
        // character right after a broken lead survive.
        if (!ok || cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// The ranges pick the shortest form: 0x20AC takes three bytes, E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string EncodeUtf8(const std::vector<char32_t>& cps) {
    std::string out;
    out.reserve(cps.size());
    for (char32_t cp : cps) {
        AppendUtf8(out, cp);
    }
    return out;
}

std::size_t Utf16Length(char32_t cp) {
    return cp >= 0x10000 ? 2 : 1;
}

std::size_t Utf16Length(std::string_view text) {
    std::size_t n = 0;
    for (char32_t cp : DecodeUtf8(text)) {
        n += Utf16Length(cp);
    }
    return n;
}

// Stops at the first code point that does not fit, so later, narrower ones are not pulled forward.
// Malformed bytes come back as an encoded U+FFFD, three bytes each, so the result can hold more
// bytes than the input.
std::string TruncateUtf16(std::string_view text, std::size_t units) {
    std::string out;
    std::size_t used = 0;
    for (char32_t cp : DecodeUtf8(text)) {
        const std::size_t w = Utf16Length(cp);
        if (used + w > units) {
            break;
        }
        used += w;
        AppendUtf8(out, cp);
    }
    return out;
}

}  // namespace sk::detail
