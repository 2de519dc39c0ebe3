/*
 * Pins down the text form of a saved map in both directions. The writer tests fix the number
 * format and the exact one-line layout, the reader tests fix what is tolerated, defaulted, skipped
 * or refused, and the round trips join the two. A parse result carries optional props, scene name
 * and title next to an error text, so a test checks that a part is present before it reads it.
 */
#include "sandbox/saving/SavedMapText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>

namespace sk {
namespace {

// The rows sit on both sides of each switch in form. 0.0001 stays plain and 0.00001 becomes 1E-05;
// 9999999 stays plain and 10000000 becomes 1E+07. Rounding to seven significant digits turns
// 123.456789 into 123.4568 and 12345678 into 1.234568E+07. The exponent carries a sign and at
// least two digits.
TEST(SavedMapTextTest, NumbersHaveSevenDigitsAPointAndACapitalExponent) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {90.0f, "90"},
        {1.5f, "1.5"},
        {-0.5f, "-0.5"},
        {0.0f, "0"},
        {0.00001f, "1E-05"},
        {0.0001f, "0.0001"},
        {0.1f, "0.1"},
        {359.99f, "359.99"},
        {12345678.0f, "1.234568E+07"},
        {9999999.0f, "9999999"},
        {10000000.0f, "1E+07"},
        {1.0e-20f, "1E-20"},
        {123.456789f, "123.4568"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SavedMapText::FormatNumber(c.value), c.text) << c.value;
}

// Decimal commas, as the number form of some languages writes them.
struct CommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The byte 3 asks for groups of three digits, so a stream using this locale would print
    // 12345.5 as 12.345,5, which is not a JSON number.
    std::string do_grouping() const override { return "\3"; }
};

TEST(SavedMapTextTest, ADecimalCommaLocaleStillWritesAndReadsPoints) {
    // The new locale takes ownership of the facet. A locale built this way has no name, so the C
    // library's locale is not reliably changed with it and is set separately below.
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    const char* cLocale = std::setlocale(LC_ALL, nullptr);
    // Copied because a later setlocale call may overwrite the string that the pointer refers to.
    const std::string restore = cLocale != nullptr ? cLocale : "C";
    // Where the machine has such a locale, the C library's number form too.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
        std::setlocale(LC_ALL, "ru_RU.UTF-8");
    const std::string text =
        SavedMapText::Write("Dust2", "t", {{0, 0, "Crate", {1.5f, 12345.5f, 0}, {}}});
    const SavedMapText::Parsed parsed = SavedMapText::Parse(text);
    // Both locales are put back before the first check. A failing ASSERT leaves the test at once
    // and would otherwise pass the comma locale on to the tests that follow.
    std::setlocale(LC_ALL, restore.c_str());
    std::locale::global(previous);
    EXPECT_NE(text.find("\"px\": 1.5,\"py\": 12345.5,"), std::string::npos) << text;
    ASSERT_TRUE(parsed.props);
    EXPECT_FLOAT_EQ(parsed.props->at(0).pos.x, 1.5f);
    EXPECT_FLOAT_EQ(parsed.props->at(0).pos.y, 12345.5f);
}

TEST(SavedMapTextTest, TheTextIsOneLineInTheFixedLayout) {
    // Compared as a whole string, so the blank after the opening brace and after each colon, the
    // missing blank after commas, and the key order all count. A map without props still has its
    // empty array.
    EXPECT_EQ(SavedMapText::Write("Dust2", "empty_game_01-02-03", {}),
              "{ \"scene_name\": \"Dust2\",\"custom_game_title\": \"empty_game_01-02-03\","
              "\"objects\": []}");
    const std::vector<SavedMapProp> props = {
        {0, 1, "Crate", {1.5f, 0.00001f, -2}, {0, 90, 359.5f}},
        {1, 255, "Jeep", {10, 20, 30}, {0, 0, 0}},
    };
    EXPECT_EQ(SavedMapText::Write("Sandbox", "fort", props),
              "{ \"scene_name\": \"Sandbox\",\"custom_game_title\": \"fort\",\"objects\": ["
              "{\"catId\": 0,\"id\": 1,\"prefab\": \"Crate\",\"px\": 1.5,\"py\": 1E-05,"
              "\"pz\": -2,\"rx\": 0,\"ry\": 90,\"rz\": 359.5},"
              "{\"catId\": 1,\"id\": 255,\"prefab\": \"Jeep\",\"px\": 10,\"py\": 20,\"pz\": 30,"
              "\"rx\": 0,\"ry\": 0,\"rz\": 0}]}");
}

// Numbers are written with seven digits, which need not restore every bit of a float, so positions
// and rotations are compared within a few units in the last place. Names and ids must match
// exactly.
TEST(SavedMapTextTest, WrittenPropsReadBackTheSame) {
    const std::vector<SavedMapProp> props = {
        {0, 7, "Crate", {0.00001f, -0.5f, 1234.567f}, {10, 20, 30}},
        {6, 0, "Tree", {-100, 0, 5}, {359.25f, 0, 0.5f}},
    };
    const SavedMapText::Parsed parsed = SavedMapText::Parse(SavedMapText::Write("M", "t", props));
    ASSERT_TRUE(parsed.props) << parsed.error;
    ASSERT_EQ(parsed.props->size(), 2u);
    EXPECT_EQ(*parsed.sceneName, "M");
    EXPECT_EQ(*parsed.title, "t");
    for (std::size_t i = 0; i < props.size(); ++i) {
        const SavedMapProp& read = parsed.props->at(i);
        EXPECT_EQ(read.catId, props[i].catId);
        EXPECT_EQ(read.id, props[i].id);
        EXPECT_EQ(read.prefab, props[i].prefab);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_FLOAT_EQ(read.pos[axis], props[i].pos[axis]);
            EXPECT_FLOAT_EQ(read.rot[axis], props[i].rot[axis]);
        }
    }
}

// Names outside the title alphabet cannot reach the store, but one that did
// must keep the text one readable line.
TEST(SavedMapTextTest, NamesWithQuotesBackslashesAndControlsStayReadable) {
    // Holds a quote, a backslash, a newline and the control character 1, each of which JSON
    // requires to be escaped inside a string. The name is used in all three text fields.
    const std::string odd = "a\"b\\c\nd\x01";
    const std::string text = SavedMapText::Write(odd, odd, {{0, 0, odd, {}, {}}});
    EXPECT_EQ(text.find('\n'), std::string::npos) << text;
    const SavedMapText::Parsed parsed = SavedMapText::Parse(text);
    ASSERT_TRUE(parsed.props) << parsed.error;
    EXPECT_EQ(*parsed.sceneName, odd);
    EXPECT_EQ(*parsed.title, odd);
    ASSERT_EQ(parsed.props->size(), 1u);
    EXPECT_EQ(parsed.props->at(0).prefab, odd);
}

TEST(SavedMapTextTest, ReaderTakesAnyOrderDefaultsMissingValuesAndKeepsBytesModulo256) {
    // An id of 300 is kept as 300 - 256 = 44, and -1 as 255. The quoted "2.5" is read as a number,
    // while "bad" falls back to 0. Unknown keys are passed over, and the empty object still counts
    // as a prop with default values.
    const SavedMapText::Parsed parsed = SavedMapText::Parse(
        R"({"objects":[{"rz":"2.5","id":300,"extra":true,"catId":-1,"px":"bad","prefab":"Crate"},)"
        R"({}]," other":1,"custom_game_title":"t"})");
    ASSERT_TRUE(parsed.props) << parsed.error;
    EXPECT_FALSE(parsed.sceneName);
    EXPECT_EQ(*parsed.title, "t");
    ASSERT_EQ(parsed.props->size(), 2u);
    const SavedMapProp& first = parsed.props->at(0);
    EXPECT_EQ(first.id, 44);
    EXPECT_EQ(first.catId, 255);
    EXPECT_EQ(first.prefab, "Crate");
    EXPECT_EQ(first.pos.x, 0.0f);
    EXPECT_EQ(first.rot.z, 2.5f);
    EXPECT_EQ(parsed.props->at(1).prefab, "");
}

// Text that fails as JSON, or as an object, yields no title. When only the objects part is wrong,
// the title read from the same text is kept. "element 1" counts from zero and means the 5 after
// the first object. An unquoted 1e999 already fails as JSON.
TEST(SavedMapTextTest, BadTextsLoadNoPropsAndSayWhy) {
    const struct {
        std::string text;
        bool keepsTitle;
        const char* why;
    } cases[] = {
        {"not json", false, "not JSON"},
        {R"({"px": NaN})", false, "not JSON"},
        {R"({"objects":[{"px": 1e999}]})", false, "not JSON"},
        {"[1,2]", false, "not a JSON object"},
        {R"({"custom_game_title":"t","scene_name":"M","objects":[{"id":1},5]})", true, "element 1"},
        {R"({"custom_game_title":"t","objects":{}})", true, "not an array"},
        {"{\"a\":" + std::string(50, '[') + std::string(50, ']') + "}", false, "deeper"},
    };
    for (const auto& c : cases) {
        const SavedMapText::Parsed parsed = SavedMapText::Parse(c.text);
        EXPECT_FALSE(parsed.props) << c.text;
        EXPECT_NE(parsed.error.find(c.why), std::string::npos) << parsed.error;
        EXPECT_EQ(parsed.title.has_value(), c.keepsTitle) << c.text;
    }
}

// Each element alone would be accepted, as the empty object is in the test above, so only their
// number can be the reason for the refusal. No shortened list is returned.
TEST(SavedMapTextTest, TooManyPropsLoadNone) {
    std::string text = R"({"custom_game_title":"big","objects":[)";
    // The first object has no comma before it, which keeps the array valid JSON.
    for (int i = 0; i < 100000; ++i)
        text += i == 0 ? "{}" : ",{}";
    text += "]}";
    const SavedMapText::Parsed parsed = SavedMapText::Parse(text);
    EXPECT_FALSE(parsed.props);
    EXPECT_NE(parsed.error.find("100000 props"), std::string::npos) << parsed.error;
}

// Quoted values get past the JSON syntax and turn out infinite or not a number only on conversion.
// A bad rotation drops the prop just as a bad position does. A, B and C are each noted in the
// skipped list, and D still loads.
TEST(SavedMapTextTest, PropsAtPlacesThatAreNotFiniteAreSkippedOneByOne) {
    const SavedMapText::Parsed parsed =
        SavedMapText::Parse(R"({"objects":[{"prefab":"A","px":"1e999"},{"prefab":"B","py":"nan"},)"
                            R"({"prefab":"C","rz":"-inf"},{"prefab":"D","px":2}]})");
    ASSERT_TRUE(parsed.props) << parsed.error;
    ASSERT_EQ(parsed.props->size(), 1u);
    EXPECT_EQ(parsed.props->at(0).prefab, "D");
    EXPECT_EQ(parsed.skipped.size(), 3u);
}

}  // namespace
}  // namespace sk
