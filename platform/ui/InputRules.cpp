/*
 * Decides what text a field may hold, without holding any text itself. Insert is the main path: it
 * decodes the strings to code points, passes each typed one through Validate against the text
 * built so far, applies the length limit and encodes the result. Sanitize is the same path started
 * from an empty text. Carets count code points while the limit counts UTF-16 units, so the two
 * must not be mixed.
 */
#include "platform/ui/InputRules.h"

#include <algorithm>

#include "platform/ui/Utf8.h"

namespace sk {
namespace {

bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}
bool IsAsciiLetter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}
// Letters beyond ASCII count as letters for names (Cyrillic nicknames).
bool IsLetter(char32_t c) {
    // 0xD7 and 0xF7 are the multiplication and division signs, which sit among the Latin letters.
    return IsAsciiLetter(c) || (c >= 0xC0 && c != 0xD7 && c != 0xF7);
}
bool IsUpper(char32_t c) {
    // Covers ASCII and Russian capitals; 0x401 (Ё) lies outside the main Cyrillic run and needs
    // its own test. Other letters count as neither upper nor lower, so names keep them as typed.
    return (c >= U'A' && c <= U'Z') || (c >= 0x410 && c <= 0x42F) || c == 0x401;
}
bool IsLower(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= 0x430 && c <= 0x44F) || c == 0x451;
}
char32_t ToUpper(char32_t c) {
    if (c >= U'a' && c <= U'z') {
        return c - 32;
    }
    if (c >= 0x430 && c <= 0x44F) {
        return c - 0x20;
    }
    if (c == 0x451) {
        return 0x401;
    }
    return c;
}
char32_t ToLower(char32_t c) {
    if (c >= U'A' && c <= U'Z') {
        return c + 32;
    }
    if (c >= 0x410 && c <= 0x42F) {
        return c + 0x20;
    }
    if (c == 0x401) {
        return 0x451;
    }
    return c;
}

bool Contains(const std::vector<char32_t>& text, char32_t c) {
    return std::find(text.begin(), text.end(), c) != text.end();
}

constexpr std::u32string_view kEmailSpecials = U"!#$%&'*+-/=?^_`{|}~";

std::size_t Utf16Units(const std::vector<char32_t>& text) {
    std::size_t n = 0;
    for (char32_t c : text) {
        n += detail::Utf16Length(c);
    }
    return n;
}

}  // namespace

InputValidation InputRules::ValidationFor(InputContentType type) {
    switch (type) {
        case InputContentType::IntegerNumber:
        case InputContentType::Pin:
            return InputValidation::Integer;
        case InputContentType::DecimalNumber:
            return InputValidation::Decimal;
        case InputContentType::Alphanumeric:
            return InputValidation::Alphanumeric;
        case InputContentType::Name:
            return InputValidation::Name;
        case InputContentType::EmailAddress:
            return InputValidation::EmailAddress;
        // Types not listed accept every character that passes the control character checks in
        // Validate.
        default:
            return InputValidation::None;
    }
}

// Returns the character to insert at pos, possibly with its case changed, or 0 to refuse it. The
// text is the one before the insertion, so text[pos - 1] and text[pos] become the neighbours of
// the new character.
char32_t InputRules::Validate(const std::vector<char32_t>& text, std::size_t pos,
                              char32_t ch) const {
    if (ch == 0) {
        return 0;
    }
    if (ch == U'\n' || ch == U'\r' || ch == U'\t') {
        // '\r' is refused even in multi-line fields, so a pasted "\r\n" leaves a single '\n'.
        return multiLine() && ch != U'\r' && ValidationFor(contentType) == InputValidation::None
                   ? ch
                   : 0;
    }
    if (ch < 0x20 || ch == 0x7F) {
        return 0;
    }
    // The neighbour lookups below index the text with pos and rely on this bound.
    pos = std::min(pos, text.size());
    switch (ValidationFor(contentType)) {
        case InputValidation::None:
            return ch;
        case InputValidation::Integer:
        case InputValidation::Decimal: {
            const bool leadingMinus = !text.empty() && text[0] == U'-';
            // Nothing may go in front of a leading minus sign.
            if (leadingMinus && pos == 0) {
                return 0;
            }
            if (IsDigit(ch)) {
                return ch;
            }
            // A minus is taken only at the very front and only once: "1-2" sanitizes to "12",
            // while "-12" stays whole.
            if (ch == U'-' && pos == 0 && !leadingMinus) {
                return ch;
            }
            // One point in the whole text, at any position after a leading minus: "1.2.3" becomes
            // "1.23".
            if (ValidationFor(contentType) == InputValidation::Decimal && ch == U'.' &&
                !Contains(text, U'.')) {
                return ch;
            }
            return 0;
        }
        case InputValidation::Alphanumeric:
            return IsAsciiLetter(ch) || IsDigit(ch) ? ch : 0;
        case InputValidation::Name: {
            // The start of the text counts as following a space, so the first letter is raised
            // like that of any word: "jOHN smith" becomes "John Smith".
            const char32_t prev = pos > 0 ? text[pos - 1] : U' ';
            const char32_t next = pos < text.size() ? text[pos] : U'\0';
            if (IsLetter(ch)) {
                // Words start upper case, the rest is lower case.
                if (prev == U' ') {
                    return IsLower(ch) ? ToUpper(ch) : ch;
                }
                return IsUpper(ch) ? ToLower(ch) : ch;
            }
            if (ch == U'\'') {
                // One apostrophe per text, and only after a character that is not a space. The
                // letter after it is not a word start, so "o'BRIEN" becomes "O'brien".
                return pos > 0 && prev != U' ' && prev != U'\'' && next != U'\'' &&
                               !Contains(text, U'\'')
                           ? ch
                           : 0;
            }
            if (ch == U' ') {
                // Looks at both sides, so a space put in the middle of a name cannot create a
                // double space or touch an apostrophe.
                return pos > 0 && prev != U' ' && prev != U'\'' && next != U' ' && next != U'\''
                           ? ch
                           : 0;
            }
            return 0;
        }
        case InputValidation::EmailAddress: {
            if (IsAsciiLetter(ch) || IsDigit(ch)) {
                return ch;
            }
            if (ch == U'@') {
                return Contains(text, U'@') ? 0 : ch;
            }
            if (ch == U'.') {
                // The start of the text counts as a point, so a leading '.' is refused, and "a..b"
                // becomes "a.b".
                const char32_t prev = pos > 0 ? text[pos - 1] : U'.';
                const char32_t next = pos < text.size() ? text[pos] : U'\0';
                return prev != U'.' && next != U'.' ? ch : 0;
            }
            return kEmailSpecials.find(ch) != std::u32string_view::npos ? ch : 0;
        }
    }
    return 0;
}

std::string InputRules::Sanitize(std::string_view value) const {
    // Each character is checked against those already accepted, as if the value were typed from
    // the start.
    return Insert({}, 0, value).text;
}

// The returned caret stands after the last accepted character. With limit 5 and no validation,
// "XYZ" typed into "abc" at caret 1 gives "aXYbc" and caret 3; Z would be the sixth unit.
InputEdit InputRules::Insert(std::string_view text, std::size_t caret,
                             std::string_view typed) const {
    std::vector<char32_t> chars = detail::DecodeUtf8(text);
    caret = std::min(caret, chars.size());
    std::size_t units = Utf16Units(chars);
    const std::size_t limit =
        characterLimit > 0 ? static_cast<std::size_t>(characterLimit) : SIZE_MAX;
    for (char32_t ch : detail::DecodeUtf8(typed)) {
        const char32_t accepted = Validate(chars, caret, ch);
        if (accepted == 0) {
            // A refused character is skipped and the ones after it still get their chance.
            continue;
        }
        const std::size_t w = detail::Utf16Length(accepted);
        if (units + w > limit) {
            // Stops instead of skipping, so later characters cannot slip in behind one that did
            // not fit. An emoji of 2 units does not fit into "ab" with limit 3, and a letter after
            // it is dropped too.
            break;
        }
        chars.insert(chars.begin() + static_cast<std::ptrdiff_t>(caret), accepted);
        ++caret;
        units += w;
    }
    return {detail::EncodeUtf8(chars), caret};
}

// Removes the whole code point before the caret, however many bytes it takes: "añb" with caret 2
// becomes "ab" with caret 1. The rules are not applied to what remains.
InputEdit InputRules::Backspace(std::string_view text, std::size_t caret) {
    std::vector<char32_t> chars = detail::DecodeUtf8(text);
    caret = std::min(caret, chars.size());
    if (caret == 0) {
        return {std::string(text), 0};
    }
    chars.erase(chars.begin() + static_cast<std::ptrdiff_t>(caret - 1));
    return {detail::EncodeUtf8(chars), caret - 1};
}

std::string InputRules::Display(std::string_view text) const {
    if (!IsPassword(contentType)) {
        return std::string(text);
    }
    // One mask character per code point, not per byte, so "añb" shows three and positions match
    // the caret.
    const std::size_t n = detail::DecodeUtf8(text).size();
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        detail::AppendUtf8(out, asteriskChar);
    }
    return out;
}

}  // namespace sk
