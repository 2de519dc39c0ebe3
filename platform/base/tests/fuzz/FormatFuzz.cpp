// libFuzzer entry: format strings, composite ("{0,-5:00}") and numeric ("F2", "0.#", "#,0%"),
// never crash or run away. A composite format that is valid gives its text; one that is not
// ends in the fault mark. Input: eight bytes that make the numbers, then the format.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Format.h"
#include "platform/base/tests/fuzz/FuzzCheck.h"

using sk::fuzz::Check;

namespace {

using sk::Format;

constexpr std::string_view kFault = "<format error>";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 8)
        return 0;
    std::uint64_t bits = 0;
    std::memcpy(&bits, data, sizeof bits);
    double d = 0;
    std::memcpy(&d, &bits, sizeof d);
    const auto f = static_cast<float>(static_cast<std::int32_t>(bits) / 1024.0);
    const auto l = static_cast<long long>(bits);
    const auto i = static_cast<int>(bits >> 32);
    const std::string_view format(reinterpret_cast<const char*>(data + 8), size - 8);

    const std::vector<sk::FormatArg> args = {i, d, f, l, "text", true};
    const std::string composed = Format::Compose(format, args);
    if (format.find("format error") == std::string_view::npos) {
        const bool faulted =
            composed.size() >= kFault.size() &&
            composed.compare(composed.size() - kFault.size(), kFault.size(), kFault) == 0;
        Check(faulted != Format::IsValidComposite(format, args.size()));
    }

    // Numeric formats: each output is bounded by the format's own length and the digits.
    const std::size_t bound = 64 * format.size() + 1024;
    Check(Format::ToString(i, format).size() <= bound);
    Check(Format::ToString(l, format).size() <= bound);
    Check(Format::ToString(static_cast<unsigned long long>(bits), format).size() <= bound);
    Check(Format::ToString(d, format).size() <= bound);
    Check(Format::ToString(f, format).size() <= bound);
    return 0;
}
