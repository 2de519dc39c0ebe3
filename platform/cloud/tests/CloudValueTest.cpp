/*
 * Pins down how a CloudValue is read, written and parsed. Values come either from a constructor,
 * which takes text as it stands, or from FromJson, which parses it, and many cases turn on that
 * difference. The tolerant As reads convert what they can and otherwise give the caller's
 * fallback, while the strict Try reads give nothing unless the stored type fits.
 */
#include "platform/cloud/CloudValue.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace sk {
namespace {

// One stored JSON text and what each tolerant read makes of it.
struct TolerantCase {
    const char* json;
    int asInt;      // with fallback -1
    float asFloat;  // with fallback -1
    int asBool;     // 0, 1, or -1 for "fell back"
    const char* text;
};

TEST(CloudValueTest, TolerantReadsFallBackToTheQuotedOrPlainText) {
    // Halves round to the even neighbour whether the number is plain or quoted: 7.5 gives 8, 6.5
    // gives 6, and the text 12.5 gives 12. A bool is read from true, or from the texts 1, 0 and
    // TRUE, but the number 12 falls back.
    const TolerantCase cases[] = {
        {"12", 12, 12.0f, -1, "12"},
        {"\"12\"", 12, 12.0f, -1, "12"},
        {"\"\\\"12\\\"\"", 12, 12.0f, -1, "\"12\""},  // text holding "12" with its quotes
        {"7.5", 8, 7.5f, -1, "7.5"},                  // halves go to the even neighbour
        {"6.5", 6, 6.5f, -1, "6.5"},
        {"-2.5", -2, -2.5f, -1, "-2.5"},
        {"\"12.5\"", 12, 12.5f, -1, "12.5"},
        {"\"13.5\"", 14, 13.5f, -1, "13.5"},
        {"\" 42 \"", 42, 42.0f, -1, " 42 "},
        {"\"1,000\"", 1000, 1000.0f, -1, "1,000"},
        {"\".5\"", 0, 0.5f, -1, ".5"},
        {"1e10", INT_MIN, 1e10f, -1, "1e+10"},  // beyond int: the smallest int
        {"\"abc\"", -1, -1.0f, -1, "abc"},
        {"\"\"", -1, -1.0f, -1, ""},
        {"true", -1, -1.0f, 1, "true"},
        {"\"\\\"TRUE\\\"\"", -1, -1.0f, 1, "\"TRUE\""},
        {"\"1\"", 1, 1.0f, 1, "1"},
        {"\"0\"", 0, 0.0f, 0, "0"},
        {"\"no\"", -1, -1.0f, -1, "no"},
        {"null", -1, -1.0f, -1, ""},
        {"[\"a\"]", -1, -1.0f, -1, "[\"a\"]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        auto value = CloudValue::FromJson(c.json);
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(value->AsInt(-1), c.asInt);
        EXPECT_FLOAT_EQ(value->AsFloat(-1.0f), c.asFloat);
        if (c.asBool < 0) {
            // With no bool to read, the answer must follow the fallback, so both fallbacks are
            // tried; a fixed answer would fail one of them.
            EXPECT_TRUE(value->AsBool(true));
            EXPECT_FALSE(value->AsBool(false));
        } else {
            // The fallback is the opposite of the expected answer, so a read that merely fell back
            // can't pass.
            EXPECT_EQ(value->AsBool(!c.asBool), c.asBool == 1);
        }
        EXPECT_EQ(value->Text(), c.text);
    }
}

TEST(CloudValueTest, StrictReadsSucceedOnlyForTheirOwnType) {
    // The constructor stores the two characters as text, unlike FromJson, which would make a
    // number of them.
    auto text12 = CloudValue("12");
    EXPECT_FALSE(text12.TryInt().has_value());
    EXPECT_EQ(text12.TryString(), "12");

    auto half = CloudValue(7.5);
    EXPECT_FALSE(half.TryInt().has_value());
    EXPECT_EQ(half.TryDouble(), 7.5);

    // A fraction of zero doesn't stop a number from being an int, so 12.0 reads as 12 where 7.5
    // above is refused.
    auto whole = CloudValue::FromJson("12.0");
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->TryInt(), 12);

    // Five billion is above the largest 32-bit int, 2,147,483,647, so TryInt must refuse it rather
    // than cut it down, and TryLong gives it whole.
    auto big = CloudValue(std::int64_t{5'000'000'000});
    EXPECT_FALSE(big.TryInt().has_value());
    EXPECT_EQ(big.TryLong(), 5'000'000'000);

    // A ban flag stored as text is not a bool.
    EXPECT_FALSE(CloudValue("true").TryBool().has_value());
    EXPECT_EQ(CloudValue(true).TryBool(), true);
    EXPECT_FALSE(CloudValue(1).TryBool().has_value());

    // Text that spells a list is still text to the strict read; AsStringList is the one that
    // parses it.
    EXPECT_FALSE(CloudValue("[\"a\"]").TryStringList().has_value());
    EXPECT_EQ(CloudValue(std::vector<std::string>{"a", "b"}).TryStringList(),
              (std::vector<std::string>{"a", "b"}));
}

TEST(CloudValueTest, EveryKindRoundTripsThroughJson) {
    // The long value is 2^53 + 1, which a double can't hold: a trip through double would give back
    // ...992 instead of ...993. The empty text, the empty list and the empty item check that
    // nothing is dropped on the way.
    const CloudValue values[] = {
        CloudValue(),
        CloudValue(true),
        CloudValue(false),
        CloudValue(0),
        CloudValue(-17),
        CloudValue(std::int64_t{9'007'199'254'740'993}),
        CloudValue(0.016666668f),
        CloudValue(1e-5),
        CloudValue(""),
        CloudValue("Привет \"мир\"\n"),
        CloudValue(std::vector<std::string>{}),
        CloudValue(std::vector<std::string>{"sword", "", "hat|||x"}),
        *CloudValue::FromJson(R"({"outfits":[{"name":"a","hat":"3"}],"n":1.5})"),
        *CloudValue::FromJson(R"([1,"two",null])"),
    };
    for (const auto& value : values) {
        SCOPED_TRACE(value.ToJson());
        auto back = CloudValue::FromJson(value.ToJson());
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, value);
        // The kind is compared as well as the value, so a list or number that came back as another
        // kind is caught here.
        EXPECT_EQ(back->kind(), value.kind());
    }
    // A float keeps its own short form rather than the widened double's digits.
    EXPECT_EQ(CloudValue(0.016666668f).ToJson(), "0.016666668");
    EXPECT_EQ(CloudValue::FromJson(R"({"a":[1,"x"]})")->kind(), CloudValue::Kind::Json);
}

TEST(CloudValueTest, StringListsReadFromListsOrFromJsonText) {
    EXPECT_EQ(CloudValue::FromJson(R"(["a","b"])")->AsStringList(),
              (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(CloudValue(R"(["a","b"])").AsStringList(), (std::vector<std::string>{"a", "b"}));
    // The text keeps a pair of quotes around the list, so it isn't valid JSON as it stands; the
    // list is found only once they are taken off.
    EXPECT_EQ(CloudValue(R"("["a"]")").AsStringList(), (std::vector<std::string>{"a"}));
    // An item that isn't text is turned into its text, so the number 1 becomes "1" instead of
    // spoiling the list.
    EXPECT_EQ(CloudValue::FromJson(R"([1,"b"])")->AsStringList(),
              (std::vector<std::string>{"1", "b"}));
    EXPECT_TRUE(CloudValue("not a list").AsStringList().empty());
    EXPECT_TRUE(CloudValue(5).AsStringList().empty());
}

TEST(CloudValueTest, RefusesMalformedOrTooDeepJson) {
    const char* bad[] = {"", "{", "[1,]", "tru", "\"open", "{\"a\":}", "01"};
    for (const char* text : bad)
        EXPECT_FALSE(CloudValue::FromJson(text).has_value()) << text;
    // A hundred nested arrays are well-formed JSON, so only the depth limit can refuse them.
    std::string deep(100, '[');
    deep += std::string(100, ']');
    EXPECT_FALSE(CloudValue::FromJson(deep).has_value());
    // Brackets inside strings are not nesting.
    std::string wide = "[\"" + std::string(100, '[') + "\"]";
    EXPECT_TRUE(CloudValue::FromJson(wide).has_value());
}

// The quote inside a"b must survive although two are taken from each end around it.
TEST(CloudValueTest, StripQuotesRemovesEveryQuoteAtBothEndsOnly) {
    EXPECT_EQ(CloudValue::StripQuotes("\"\""), "");
    EXPECT_EQ(CloudValue::StripQuotes("\"developer\""), "developer");
    EXPECT_EQ(CloudValue::StripQuotes("\"\"a\"b\"\""), "a\"b");
    EXPECT_EQ(CloudValue::StripQuotes("plain"), "plain");
}

TEST(CloudValueTest, InvalidUtf8TextStillSerialises) {
    // The byte 0xff never occurs in valid UTF-8, so it can't be copied into JSON unchanged. Only a
    // parseable result is asked for, not the same text back.
    CloudValue value(std::string("bad \xff byte"));
    auto json = value.ToJson();
    EXPECT_FALSE(json.empty());
    EXPECT_TRUE(CloudValue::FromJson(json).has_value());
}

}  // namespace
}  // namespace sk
