#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/cloud/CloudValue.h"

// JSON plumbing shared by the cloud library's own sources and the game's readers
// of outside JSON text (bounded parsing).
namespace sk::detail {

inline constexpr std::size_t kMaxJsonDepth = 32;
inline constexpr std::size_t kMaxJsonBytes = 8u << 20;

// Whether brackets outside strings nest at most `maxDepth` deep: cheap to tell before a parser
// builds (and later frees) a tree that deep.
bool JsonDepthWithin(std::string_view text, std::size_t maxDepth);

// Parses without exceptions; nullopt for malformed text, nesting deeper than kMaxJsonDepth or
// text longer than kMaxJsonBytes (deep nesting would otherwise recurse when printed).
std::optional<nlohmann::json> ParseBoundedJson(std::string_view text);

// Compact text; invalid UTF-8 in strings is replaced instead of throwing.
std::string DumpJson(const nlohmann::json& json);

struct CloudValueAccess {
    static CloudValue FromJson(const nlohmann::json& json);
    static nlohmann::json ToJson(const CloudValue& value);
};

inline CloudValue ValueFromJson(const nlohmann::json& json) {
    return CloudValueAccess::FromJson(json);
}
inline nlohmann::json ValueToJson(const CloudValue& value) {
    return CloudValueAccess::ToJson(value);
}

}  // namespace sk::detail
