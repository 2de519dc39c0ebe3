/*
 * Converts between JSON text, nlohmann trees and CloudValue without letting malformed input throw.
 * ParseBoundedJson checks size and nesting before the parser builds anything. FromJson maps simple
 * values and string lists to kinds of their own and keeps other shapes as JSON text, which ToJson
 * parses again on the way back.
 */
#include "platform/cloud/CloudJson.h"

namespace sk::detail {

// One pass with no stack of open brackets, so mismatched pairs such as "[}" go unnoticed here and
// are left to the parser. {"a":[1]} reaches depth 2, so a maxDepth of 1 stops it at the '['.
bool JsonDepthWithin(std::string_view text, std::size_t maxDepth) {
    std::size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth)
                return false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return true;
}

std::string DumpJson(const nlohmann::json& json) {
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<nlohmann::json> ParseBoundedJson(std::string_view text) {
    if (text.size() > kMaxJsonBytes || !JsonDepthWithin(text, kMaxJsonDepth))
        return std::nullopt;
    auto json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded())
        return std::nullopt;
    return json;
}

CloudValue CloudValueAccess::FromJson(const nlohmann::json& json) {
    switch (json.type()) {
        case nlohmann::json::value_t::boolean:
            return CloudValue(json.get<bool>());
        case nlohmann::json::value_t::number_integer:
            return CloudValue(json.get<std::int64_t>());
        // 9223372036854775807 still fits and stays an exact integer; larger values become doubles
        // and may be rounded.
        case nlohmann::json::value_t::number_unsigned: {
            auto value = json.get<std::uint64_t>();
            if (value <= static_cast<std::uint64_t>(INT64_MAX))
                return CloudValue(static_cast<std::int64_t>(value));
            return CloudValue(static_cast<double>(value));
        }
        case nlohmann::json::value_t::number_float:
            return CloudValue(json.get<double>());
        case nlohmann::json::value_t::string:
            return CloudValue(json.get<std::string>());
        case nlohmann::json::value_t::array: {
            // Starts true, so an empty array becomes an empty string list; ["a",1] is kept as JSON
            // text instead.
            bool allStrings = true;
            for (const auto& element : json)
                allStrings = allStrings && element.is_string();
            if (allStrings) {
                std::vector<std::string> list;
                list.reserve(json.size());
                for (const auto& element : json)
                    list.push_back(element.get<std::string>());
                return CloudValue(std::move(list));
            }
            break;
        }
        case nlohmann::json::value_t::null:
        case nlohmann::json::value_t::discarded:
            return CloudValue();
        default:
            break;
    }
    CloudValue value;
    value.kind_ = CloudValue::Kind::Json;
    value.text_ = DumpJson(json);
    return value;
}

nlohmann::json CloudValueAccess::ToJson(const CloudValue& value) {
    switch (value.kind_) {
        case CloudValue::Kind::Null:
            return nullptr;
        case CloudValue::Kind::Bool:
            return value.bool_;
        case CloudValue::Kind::Number:
            // Integers keep their own field because a double cannot hold every whole number above
            // 2^53 exactly.
            if (value.integral_)
                return value.integer_;
            return value.number_;
        case CloudValue::Kind::String:
            return value.text_;
        case CloudValue::Kind::StringList:
            return value.list_;
        case CloudValue::Kind::Json: {
            // Text that does not parse comes back as null rather than as a discarded value.
            auto parsed = nlohmann::json::parse(value.text_, nullptr, false);
            return parsed.is_discarded() ? nlohmann::json() : parsed;
        }
    }
    return nullptr;
}

}  // namespace sk::detail
