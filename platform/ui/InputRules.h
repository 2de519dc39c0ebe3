#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sk {

enum class InputContentType {
    Standard,
    Autocorrected,
    IntegerNumber,
    DecimalNumber,
    Alphanumeric,
    Name,
    EmailAddress,
    Password,
    Pin,
    Custom,
};

enum class InputLineType { SingleLine, MultiLineSubmit, MultiLineNewline };

enum class InputValidation { None, Integer, Decimal, Alphanumeric, Name, EmailAddress };

// Result of an edit: the new text and where the caret ends, in characters.
struct InputEdit {
    std::string text;
    std::size_t caret = 0;
};

// The editing rules of a text input, apart from any widget: which characters a
// content type accepts, the character limit (UTF-16 units, 0 = none) and how a
// password is shown. Caret positions count characters (code points).
class InputRules {
public:
    InputContentType contentType = InputContentType::Standard;
    InputLineType lineType = InputLineType::SingleLine;
    int characterLimit = 0;
    char32_t asteriskChar = U'*';

    static InputValidation ValidationFor(InputContentType type);
    static bool IsPassword(InputContentType type) {
        return type == InputContentType::Password || type == InputContentType::Pin;
    }
    bool multiLine() const { return lineType != InputLineType::SingleLine; }

    // The character to insert at `pos` of `text`, or 0 when it is refused.
    // Name validation changes letter case, so the result may differ from `ch`.
    char32_t Validate(const std::vector<char32_t>& text, std::size_t pos, char32_t ch) const;
    // A whole text as the field stores it when it is set from code: refused
    // characters are dropped, then the text is cut to the limit.
    std::string Sanitize(std::string_view value) const;
    // Typed text inserted at the caret, character by character, until the limit.
    InputEdit Insert(std::string_view text, std::size_t caret, std::string_view typed) const;
    // Deletes the character before the caret.
    static InputEdit Backspace(std::string_view text, std::size_t caret);
    // What the field shows: the text, or one asterisk per character for passwords.
    std::string Display(std::string_view text) const;
};

}  // namespace sk
