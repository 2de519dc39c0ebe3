/*
 * Checks the rules that decide which text a field may hold, without any field or world. Each test
 * builds a rule set and passes plain UTF-8 strings through cleaning, insertion, deletion or
 * display. Three units of length matter: the limit counts UTF-16 units, the caret and the
 * asterisks count whole characters, and the strings themselves are bytes.
 */
#include "platform/ui/InputRules.h"

#include <gtest/gtest.h>

namespace sk {
namespace {

// A limit of 0 means no limit, so cases that leave it out test the content type alone.
InputRules Rules(InputContentType type, int limit = 0,
                 InputLineType line = InputLineType::SingleLine) {
    InputRules r;
    r.contentType = type;
    r.characterLimit = limit;
    r.lineType = line;
    return r;
}

struct SanitizeCase {
    InputContentType type;
    int limit;
    const char* input;
    const char* stored;
};

TEST(InputRulesTest, SanitizeAppliesContentTypeThenLimit) {
    using T = InputContentType;
    const SanitizeCase cases[] = {
        {T::Standard, 0, "hello world", "hello world"},
        {T::Standard, 5, "hello world", "hello"},
        {T::Standard, 0, "line\nbreak\ttab", "linebreaktab"},
        {T::IntegerNumber, 0, "-12a3-4", "-1234"},
        {T::IntegerNumber, 3, "98765", "987"},
        {T::DecimalNumber, 0, "3.14.15", "3.1415"},
        {T::DecimalNumber, 0, "-0.5", "-0.5"},
        {T::Pin, 0, "12-34", "1234"},
        {T::Alphanumeric, 0, "ab_c-9 Ж", "abc9"},
        {T::Name, 0, "jOHN  o'neil", "John O'neil"},
        {T::Name, 0, "иван петров", "Иван Петров"},
        {T::EmailAddress, 0, "a..b@@c.d", "a.b@c.d"},
        {T::Password, 4, "secret", "secr"},
        // The limit counts UTF-16 units and never splits a pair.
        {T::Standard, 3, "ab🔥", "ab"},
        {T::Standard, 4, "ab🔥c", "ab🔥"},
        {T::Standard, 0, "", ""},
    };
    // A character outside the basic plane takes two UTF-16 units. "ab" plus one of them is 4 units
    // long, so a limit of 3 drops it whole and a limit of 4 keeps it.
    for (const auto& c : cases) {
        EXPECT_EQ(Rules(c.type, c.limit).Sanitize(c.input), c.stored)
            << static_cast<int>(c.type) << " '" << c.input << "'";
    }
}

TEST(InputRulesTest, MultiLineKeepsNewlines) {
    const auto r = Rules(InputContentType::Standard, 0, InputLineType::MultiLineNewline);
    // The carriage return is dropped even here, so a Windows line ending is stored as a single
    // newline.
    EXPECT_EQ(r.Sanitize("a\nb\r\n"), "a\nb\n");
}

TEST(InputRulesTest, InsertAtCaretStopsAtLimit) {
    const auto r = Rules(InputContentType::Standard, 6);
    // Four of six places are taken, so two characters go in and the caret moves from 2 to 4. The
    // text after the caret is kept, not pushed out.
    InputEdit e = r.Insert("abef", 2, "cdXYZ");
    EXPECT_EQ(e.text, "abcdef");
    EXPECT_EQ(e.caret, 4u);
    e = r.Insert(e.text, e.caret, "more");
    EXPECT_EQ(e.text, "abcdef");
    EXPECT_EQ(e.caret, 4u);
}

TEST(InputRulesTest, IntegerRefusesAnythingBeforeMinus) {
    const auto r = Rules(InputContentType::IntegerNumber);
    // A digit at 0 would land in front of the sign, so it is refused. A minus is taken only at the
    // very start.
    EXPECT_EQ(r.Insert("-5", 0, "3").text, "-5");
    EXPECT_EQ(r.Insert("5", 0, "-").text, "-5");
    EXPECT_EQ(r.Insert("5", 1, "-").text, "5");
}

TEST(InputRulesTest, BackspaceRemovesWholeCharacters) {
    // Caret 3 stands after the third character, though the string is seven bytes long. One step
    // back removes all four bytes of the last character.
    InputEdit e = InputRules::Backspace("aЖ🔥", 3);
    EXPECT_EQ(e.text, "aЖ");
    EXPECT_EQ(e.caret, 2u);
    e = InputRules::Backspace(e.text, 0);
    EXPECT_EQ(e.text, "aЖ");
    EXPECT_EQ(e.caret, 0u);
}

TEST(InputRulesTest, PasswordsShowOneAsteriskPerCharacter) {
    EXPECT_EQ(Rules(InputContentType::Password).Display("pä🔥"), "***");
    EXPECT_EQ(Rules(InputContentType::Pin).Display("1234"), "****");
    EXPECT_EQ(Rules(InputContentType::Standard).Display("pass"), "pass");
    auto r = Rules(InputContentType::Password);
    r.asteriskChar = U'•';
    EXPECT_EQ(r.Display("ab"), "••");
}

TEST(InputRulesTest, MalformedUtf8BecomesReplacementCharacters) {
    // The literal is split because a hex escape takes every hex digit after it, so "\xffb" would
    // be read as one escape.
    EXPECT_EQ(Rules(InputContentType::Standard)
                  .Sanitize("a\xff"
                            "b"),
              "a\xEF\xBF\xBD"
              "b");
    // A sequence cut short gives one replacement character for each stray byte, here two.
    EXPECT_EQ(Rules(InputContentType::Standard).Sanitize("a\xE2\x82"), "a\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace sk
