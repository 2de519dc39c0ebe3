/*
 * Builds a map's text piece by piece, so that key order, spacing and number form stay fixed, and
 * reads such text back through a JSON document. Parsing goes from cheap checks to costly ones:
 * size, nesting, syntax, then the shape of the prop array. The field helpers replace missing or
 * mistyped values with defaults, so a sparse prop still loads. A wrong structure ends the parse
 * with an error and no props, while a coordinate that is not finite drops just its own element.
 */
#include "sandbox/saving/SavedMapText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/cloud/CloudJson.h"

namespace sk {

namespace {

using Json = nlohmann::json;

// Quotes and backslashes never occur in titles, scene or template names; a
// name that somehow carries one must still leave the text readable, so it is
// escaped as the cloud writes its JSON strings.
void AppendText(std::string& out, std::string_view text) {
    out += detail::DumpJson(Json(std::string(text)));
}

void AppendMember(std::string& out, std::string_view key) {
    out += '"';
    out += key;
    out += "\": ";
}

// nullopt means only that the key is absent. A value of another type comes back as its JSON text,
// so the number 5 gives "5" and null gives "null".
std::optional<std::string> ReadText(const Json& object, const char* key) {
    auto found = object.find(key);
    if (found == object.end())
        return std::nullopt;
    if (found->is_string())
        return found->get<std::string>();
    return found->dump();
}

// A number, or a text holding one with a point; anything else reads as 0.
double ReadNumber(const Json& object, const char* key) {
    auto found = object.find(key);
    if (found == object.end())
        return 0.0;
    if (found->is_number())
        return found->get<double>();
    if (found->is_string()) {
        const std::string& text = found->get_ref<const std::string&>();
        double value = 0.0;
        const char* begin = text.data();
        const char* end = begin + text.size();
        // from_chars takes a leading minus but no plus, so the plus is stepped over: "+1.5" reads
        // as 1.5.
        if (begin != end && *begin == '+')
            ++begin;
        // The whole text has to be consumed: "1.5m" stops at the m and ends as 0. from_chars also
        // accepts "inf" and "nan", which go back to the caller as non-finite values for Parse to
        // reject.
        auto [at, ec] = std::from_chars(begin, end, value);
        if (ec == std::errc() && at == end)
            return value;
        // A number too large for a double is no place either.
        if (ec == std::errc::result_out_of_range && at == end)
            return std::numeric_limits<double>::quiet_NaN();
    }
    return 0.0;
}

// Whole numbers kept modulo 256, as the byte fields they were written from.
std::uint8_t ReadByte(const Json& object, const char* key) {
    auto found = object.find(key);
    // Integers are masked without a detour through double, which is exact only up to 2^53. 300
    // gives 44, and -1 wraps to 255 through the unsigned cast.
    if (found != object.end() && found->is_number_integer()) {
        if (found->is_number_unsigned())
            return static_cast<std::uint8_t>(found->get<std::uint64_t>() & 0xFFu);
        return static_cast<std::uint8_t>(static_cast<std::uint64_t>(found->get<std::int64_t>()) &
                                         0xFFu);
    }
    const double value = ReadNumber(object, key);
    // Converting a double outside the int64 range (about 9.22e18) is undefined, so the bound sits
    // just below it. Inside it fractions are cut towards zero: "3.9" gives 3.
    if (!std::isfinite(value) || std::fabs(value) >= 9.0e18)
        return 0;
    return static_cast<std::uint8_t>(
        static_cast<std::uint64_t>(static_cast<std::int64_t>(std::trunc(value))) & 0xFFu);
}

}  // namespace

std::string SavedMapText::FormatNumber(float value) {
    char buffer[48];
    // Widening float to double is exact, and seven digits hide the binary tail: 0.1f is
    // 0.100000001... as a double and still prints as 0.1.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                   std::chars_format::general, 7);
    if (ec != std::errc())
        return "0";
    std::string text(buffer, end);
    for (char& c : text) {
        if (c == 'e')
            c = 'E';
    }
    return text;
}

std::string SavedMapText::Write(std::string_view sceneName, std::string_view title,
                                const std::vector<SavedMapProp>& props) {
    std::string out = "{ ";
    AppendMember(out, "scene_name");
    AppendText(out, sceneName);
    out += ',';
    AppendMember(out, "custom_game_title");
    AppendText(out, title);
    out += ',';
    AppendMember(out, "objects");
    out += '[';
    bool first = true;
    for (const SavedMapProp& prop : props) {
        if (!first)
            out += ',';
        first = false;
        out += '{';
        AppendMember(out, "catId");
        out += std::to_string(prop.catId);
        out += ',';
        AppendMember(out, "id");
        out += std::to_string(prop.id);
        out += ',';
        AppendMember(out, "prefab");
        AppendText(out, prop.prefab);
        // The order of this array is the order of the keys in the text, so it is part of the fixed
        // layout.
        const std::pair<const char*, float> numbers[] = {
            {"px", prop.pos.x}, {"py", prop.pos.y}, {"pz", prop.pos.z},
            {"rx", prop.rot.x}, {"ry", prop.rot.y}, {"rz", prop.rot.z},
        };
        for (const auto& [key, number] : numbers) {
            out += ',';
            AppendMember(out, key);
            out += FormatNumber(number);
        }
        out += '}';
    }
    out += "]}";
    return out;
}

SavedMapText::Parsed SavedMapText::Parse(std::string_view text) {
    Parsed result;
    if (text.size() > kMaxTextBytes) {
        result.error = "the text is " + std::to_string(text.size()) + " bytes, more than " +
                       std::to_string(kMaxTextBytes);
        return result;
    }
    // A written map nests only three levels: the root object, the array and a prop.
    if (!detail::JsonDepthWithin(text, static_cast<std::size_t>(kMaxDepth))) {
        result.error = "the text is nested deeper than " + std::to_string(kMaxDepth);
        return result;
    }
    // The last argument turns exceptions off, so bad text comes back as a discarded value. JSON
    // has no NaN literal, so a bare NaN ends here as well.
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        result.error = "the text is not JSON";
        return result;
    }
    if (!doc.is_object()) {
        result.error = "the text is not a JSON object";
        return result;
    }
    // Read before the props, so that scene and title are still returned when "objects" turns out
    // to be unusable.
    result.sceneName = ReadText(doc, "scene_name");
    result.title = ReadText(doc, "custom_game_title");
    auto objects = doc.find("objects");
    if (objects == doc.end() || !objects->is_array()) {
        result.error = "\"objects\" is not an array";
        return result;
    }
    if (objects->size() > kMaxProps) {
        result.error = "\"objects\" holds " + std::to_string(objects->size()) +
                       " props, more than " + std::to_string(kMaxProps);
        return result;
    }
    // Filled locally and moved into the result at the very end, so an error halfway leaves props
    // unset instead of partly filled.
    std::vector<SavedMapProp> props;
    props.reserve(objects->size());
    for (std::size_t i = 0; i < objects->size(); ++i) {
        const Json& element = (*objects)[i];
        if (!element.is_object()) {
            result.error = "element " + std::to_string(i) + " of \"objects\" is not an object";
            return result;
        }
        SavedMapProp prop;
        prop.id = ReadByte(element, "id");
        prop.catId = ReadByte(element, "catId");
        prop.prefab = ReadText(element, "prefab").value_or(std::string());
        const double numbers[] = {
            ReadNumber(element, "px"), ReadNumber(element, "py"), ReadNumber(element, "pz"),
            ReadNumber(element, "rx"), ReadNumber(element, "ry"), ReadNumber(element, "rz"),
        };
        bool finite = true;
        // The bound is a little under the largest float, about 3.4e38, so the narrowing casts
        // below cannot overflow. 1e39 is finite as a double but still drops the prop.
        for (double number : numbers) {
            if (!std::isfinite(number) || std::fabs(number) > 3.0e38)
                finite = false;
        }
        if (!finite) {
            // The index counts elements in the text, not props kept. The error stays empty, so the
            // parse still succeeds without this prop.
            result.skipped.push_back("element " + std::to_string(i) +
                                     " has a position or rotation that is not a finite number");
            continue;
        }
        prop.pos = Vector3(static_cast<float>(numbers[0]), static_cast<float>(numbers[1]),
                           static_cast<float>(numbers[2]));
        prop.rot = Vector3(static_cast<float>(numbers[3]), static_cast<float>(numbers[4]),
                           static_cast<float>(numbers[5]));
        props.push_back(std::move(prop));
    }
    result.props = std::move(props);
    return result;
}

}  // namespace sk
