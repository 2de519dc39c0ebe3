// libFuzzer entry: invariant number parsing under any number styles. A failed parse leaves its
// output alone; an int that parses parses as the same long; what parses prints back to a text
// that parses to the same value. Input: two bytes of style flags, then the text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/base/Format.h"
#include "platform/base/tests/fuzz/FuzzCheck.h"

using sk::Format;
using sk::NumberStyles;
using sk::fuzz::Check;

namespace {

// A real number that parses prints in the round-trip format to a text of the same value.
template <class T, class Parse>
void RealRoundTrips(std::string_view text, NumberStyles styles, Parse parse) {
    T value = -17;
    if (!parse(text, value, styles)) {
        Check(value == -17);
        return;
    }
    T back = 0;
    if (std::isfinite(value))
        Check(parse(Format::ToString(value, "R"), back, NumberStyles::Any) && back == value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const auto styles = static_cast<NumberStyles>((data[0] | (data[1] << 8)) & 0x3FF);
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);

    int i = -17;
    const bool isInt = Format::TryParseInt(text, i, styles);
    if (!isInt)
        Check(i == -17);
    std::int64_t l = -17;
    const bool isLong = Format::TryParseLong(text, l, styles);
    if (!isLong)
        Check(l == -17);
    // A 32-bit hex text such as "FFFFFFFF" is negative as an int but not as a long.
    if (isInt && !sk::HasStyle(styles, NumberStyles::AllowHexSpecifier))
        Check(isLong && l == i);
    if (isInt) {
        int back = 0;
        Check(Format::TryParseInt(Format::ToString(i), back) && back == i);
    }
    if (isLong) {
        std::int64_t back = 0;
        Check(Format::TryParseLong(Format::ToString(static_cast<long long>(l)), back) && back == l);
    }

    RealRoundTrips<double>(text, styles, Format::TryParseDouble);
    RealRoundTrips<float>(text, styles, Format::TryParseFloat);
    bool b = true;
    if (!Format::TryParseBool(text, b))
        Check(b);
    (void)Format::ParseIntOr(text, 0);
    (void)Format::ParseFloatOr(text, 0);
    return 0;
}
