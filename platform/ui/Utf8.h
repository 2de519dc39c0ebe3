#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sk::detail {

// Widget texts are UTF-8; the game counts lengths in UTF-16 units, like the
// strings it was designed around. Malformed bytes decode as U+FFFD, one per byte.
std::vector<char32_t> DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t cp);
std::string EncodeUtf8(const std::vector<char32_t>& cps);
std::size_t Utf16Length(char32_t cp);
std::size_t Utf16Length(std::string_view text);
// The longest prefix of at most `units` UTF-16 units; a pair that does not fit is dropped whole.
std::string TruncateUtf16(std::string_view text, std::size_t units);

}  // namespace sk::detail
