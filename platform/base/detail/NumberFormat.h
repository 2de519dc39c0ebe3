#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sk::detail {

// Numeric formatting under a standard ("F2", "N0", "G", "R", "E3", "P1",
// "D2", "X8") or custom ("0.00", "#,0", "0.#;(0.#)") format string.
std::string FormatInteger(std::uint64_t magnitude, bool negative, bool is64,
                          std::string_view format);
std::string FormatSingle(float value, std::string_view format);
std::string FormatDouble(double value, std::string_view format);

}  // namespace sk::detail
