/*
 * Builds the server's start settings from command-line flags and config text. Flags, key=value
 * lines and the plain members of a JSON config all end in Set, which looks the key up in one table
 * of setters, so a value is checked the same way wherever it came from. Only JSON can also
 * describe rooms, which ParseRoom and JsonToValue turn into OperatorRoom entries. Errors travel up
 * as optional strings, where nullopt means success, and callers add the file name or line number
 * on the way. Settings applied before an error stay in the output object, so it should be used
 * only after success.
 */
#include "app/roomserver/RoomServerSettings.h"

#include <charconv>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

namespace sk {

namespace {

constexpr std::size_t kMaxConfigBytes = 1024 * 1024;

// Takes the text only if the number uses up all of it: "12x" fails because parsing stops at the x,
// and "1e6" fails for an integer type because it stops at the e. A number too big for T, such as
// 70000 for the 16-bit port, is caught by ec rather than by the range test. On failure out keeps
// its old value.
template <class T>
std::optional<std::string> ParseNumber(const std::string& key, const std::string& text, T min,
                                       T max, T& out) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max) {
        return "bad value for " + key + ": '" + text + "'";
    }
    out = value;
    return std::nullopt;
}

using Setter = std::function<std::optional<std::string>(
    const std::string& key, const std::string& text, RoomServerSettings&)>;

// Makes a setter for one numeric field with its inclusive bounds. The field argument is a function
// that returns a reference into the settings it is given, which is why the lambdas in the table
// are declared with auto& results: a returned copy would not let the assignment below reach the
// settings.
template <class T, class Field>
Setter Number(T min, T max, Field field) {
    return [=](const std::string& key, const std::string& text,
               RoomServerSettings& s) -> std::optional<std::string> {
        T v{};
        if (auto err = ParseNumber<T>(key, text, min, max, v)) {
            return err;
        }
        field(s) = v;
        return std::nullopt;
    };
}

// The keys here are the flag names without their dashes and also the config file keys. The map is
// built on the first call and shared afterwards. A new setting needs an entry here and a line in
// Usage(), which is written by hand.
const std::map<std::string, Setter>& Setters() {
    static const std::map<std::string, Setter> setters = {
        {"bind",
         [](const std::string&, const std::string& v,
            RoomServerSettings& s) -> std::optional<std::string> {
             // A colon is refused because main appends ":" and the port to this text to form the
             // listen address; an address like "::1" is therefore not accepted.
             if (v.empty() || v.size() > 255 || v.find(':') != std::string::npos) {
                 return "bad bind address '" + v + "'";
             }
             s.bind = v;
             return std::nullopt;
         }},
        {"verifier",
         [](const std::string&, const std::string& v,
            RoomServerSettings& s) -> std::optional<std::string> {
             // Checked here because main treats a name other than "cloud" or "dev" as no verifier,
             // so a typing error would otherwise refuse every client.
             if (v != "none" && v != "dev" && v != "cloud") {
                 return "unknown verifier '" + v + "' (none, dev, cloud)";
             }
             s.verifier = v;
             return std::nullopt;
         }},
        {"cloud",
         [](const std::string&, const std::string& v,
            RoomServerSettings& s) -> std::optional<std::string> {
             // The last colon splits host from port: "localhost:7780" gives colon 9 and port 7780,
             // while ":7780" fails for want of a host. The port is parsed only to check it; the
             // whole text is stored and main splits it again the same way, relying on this check
             // when it calls stoi.
             auto colon = v.rfind(':');
             unsigned port = 0;
             if (colon == std::string::npos || colon == 0 || v.size() > 300 ||
                 ParseNumber<unsigned>("cloud", v.substr(colon + 1), 1, 65535, port)) {
                 return "bad cloud address '" + v + "' (host:port)";
             }
             s.cloud = v;
             return std::nullopt;
         }},
        {"port", Number<std::uint16_t>(
                     0, 65535, [](RoomServerSettings & s) -> auto& { return s.port; })},
        {"max-rooms",
         Number<std::size_t>(
             1, 1000000, [](RoomServerSettings & s) -> auto& { return s.service.maxRooms; })},
        {"max-clients", Number<std::size_t>(
                            1, RoomServerSettings::kMaxClients,
                            [](RoomServerSettings & s) -> auto& { return s.service.maxClients; })},
        {"max-players-per-room",
         Number<std::int32_t>(
             1, 1000, [](RoomServerSettings & s) -> auto& { return s.service.maxPlayersPerRoom; })},
        {"max-connections-per-address", Number<std::size_t>(
                                            1, 4000, [](RoomServerSettings & s) -> auto& {
                                                return s.service.maxConnectionsPerAddress;
                                            })},
        {"rate-limit",
         Number<double>(
             1, 1e6, [](RoomServerSettings & s) -> auto& { return s.service.rateLimitPerSecond; })},
        {"rate-burst",
         Number<double>(
             1, 1e6, [](RoomServerSettings & s) -> auto& { return s.service.rateLimitBurst; })},
        {"max-message-bytes", Number<std::size_t>(
                                  256, 256 * 1024, [](RoomServerSettings & s) -> auto& {
                                      return s.service.limits.maxMessageBytes;
                                  })},
        {"max-objects-per-room", Number<std::size_t>(
                                     1, 100000, [](RoomServerSettings & s) -> auto& {
                                         return s.service.maxObjectsPerRoom;
                                     })},
        {"max-buffered-calls", Number<std::size_t>(
                                   0, 1000000, [](RoomServerSettings & s) -> auto& {
                                       return s.service.maxBufferedCallsPerRoom;
                                   })},
        {"connect-timeout",
         Number<double>(
             0.1, 3600, [](RoomServerSettings & s) -> auto& { return s.service.connectTimeout; })},
        {"peer-timeout-ms",
         Number<std::uint32_t>(
             100, 600000, [](RoomServerSettings & s) -> auto& { return s.enet.timeoutMs; })},
    };
    return setters;
}

// A repeated key simply overwrites the field, so the last value set wins.
std::optional<std::string> Set(const std::string& key, const std::string& value,
                               RoomServerSettings& s) {
    auto it = Setters().find(key);
    if (it == Setters().end()) {
        return "unknown setting '" + key + "'";
    }
    return it->second(key, value, s);
}

// Converts a JSON tree recursively. The outermost value has depth 0, so a value at depth 8 is
// still taken and one at depth 9 is refused, which bounds the recursion. out is assigned only once
// the whole value has been converted, so a failure deep inside leaves it untouched.
std::optional<std::string> JsonToValue(const nlohmann::json& j, int depth, Value& out) {
    if (depth > 8) {
        return std::string("config value nested too deep");
    }
    switch (j.type()) {
        case nlohmann::json::value_t::null:
            out = Value();
            break;
        case nlohmann::json::value_t::boolean:
            out = Value(j.get<bool>());
            break;
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: {
            // Tested as unsigned first, since a number above INT64_MAX would turn negative in the
            // signed read below.
            if (j.is_number_unsigned() && j.get<std::uint64_t>() > INT64_MAX) {
                return std::string("config number out of range");
            }
            std::int64_t v = j.get<std::int64_t>();
            // The smallest fitting integer type is chosen: 5 is stored as 32 bits, 3000000000 as
            // 64 bits.
            if (v >= INT32_MIN && v <= INT32_MAX) {
                out = Value(static_cast<std::int32_t>(v));
            } else {
                out = Value(v);
            }
            break;
        }
        case nlohmann::json::value_t::number_float:
            out = Value(j.get<double>());
            break;
        case nlohmann::json::value_t::string:
            out = Value(j.get<std::string>());
            break;
        case nlohmann::json::value_t::array: {
            ValueArray a;
            for (const auto& e : j) {
                Value v;
                if (auto err = JsonToValue(e, depth + 1, v)) {
                    return err;
                }
                a.push_back(std::move(v));
            }
            out = Value(std::move(a));
            break;
        }
        case nlohmann::json::value_t::object: {
            ValueTable t;
            for (const auto& [k, e] : j.items()) {
                Value v;
                if (auto err = JsonToValue(e, depth + 1, v)) {
                    return err;
                }
                t.emplace(k, std::move(v));
            }
            out = Value(std::move(t));
            break;
        }
        default:
            return std::string("unsupported config value");
    }
    return std::nullopt;
}

// Only the name is required; a member that is absent leaves the field of room at its default, and
// members with other names are ignored. room is filled step by step, so after an error it is
// incomplete, and ParseJson then returns without adding it.
std::optional<std::string> ParseRoom(const nlohmann::json& j, OperatorRoom& room) {
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) {
        return std::string("every room needs a \"name\"");
    }
    room.name = j["name"].get<std::string>();
    if (room.name.empty() || room.name.size() > 128) {
        return std::string("bad room name");
    }
    if (j.contains("appVersion")) {
        if (!j["appVersion"].is_string()) {
            return "room '" + room.name + "': appVersion must be text";
        }
        room.appVersion = j["appVersion"].get<std::string>();
    }
    if (j.contains("maxPlayers")) {
        // A number written as 4.0 counts as floating point in the JSON library and is refused.
        if (!j["maxPlayers"].is_number_integer()) {
            return "room '" + room.name + "': maxPlayers must be an integer";
        }
        room.options.maxPlayers = j["maxPlayers"].get<std::int32_t>();
    }
    // Both flags share one type check; the conditional below yields the chosen field itself, so
    // the assignment lands in isOpen or isVisible.
    for (const char* flag : {"open", "visible"}) {
        if (j.contains(flag)) {
            if (!j[flag].is_boolean()) {
                return "room '" + room.name + "': " + flag + " must be true or false";
            }
            (std::string(flag) == "open" ? room.options.isOpen : room.options.isVisible) =
                j[flag].get<bool>();
        }
    }
    if (j.contains("properties")) {
        Value props;
        if (!j["properties"].is_object()) {
            return "room '" + room.name + "': properties must be an object";
        }
        if (auto err = JsonToValue(j["properties"], 0, props)) {
            return err;
        }
        // The object check above means props holds a table here, so the pointer can be
        // dereferenced.
        room.options.properties = *props.AsTable();
    }
    if (j.contains("lobbyKeys")) {
        if (!j["lobbyKeys"].is_array()) {
            return "room '" + room.name + "': lobbyKeys must be a list";
        }
        for (const auto& k : j["lobbyKeys"]) {
            if (!k.is_string()) {
                return "room '" + room.name + "': lobbyKeys must be texts";
            }
            room.options.lobbyKeys.push_back(k.get<std::string>());
        }
    }
    return std::nullopt;
}

std::optional<std::string> ParseJson(const std::string& text, RoomServerSettings& out) {
    // The false argument turns exceptions off; broken JSON comes back as a discarded value
    // instead.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        return std::string("config is not a JSON object");
    }
    for (const auto& [key, value] : j.items()) {
        if (key == "rooms") {
            if (!value.is_array()) {
                return std::string("\"rooms\" must be a list");
            }
            for (const auto& r : value) {
                OperatorRoom room;
                if (auto err = ParseRoom(r, room)) {
                    return err;
                }
                // Rooms are appended, so those from several config files add up, while plain
                // settings replace each other.
                out.rooms.push_back(std::move(room));
            }
            continue;
        }
        std::string text;
        if (value.is_string()) {
            text = value.get<std::string>();
        } else if (value.is_number()) {
            // Numbers go back to text so that they pass the same setters as flags: 5055 becomes
            // "5055" and is taken for the port, but 5055.0 becomes "5055.0" and is refused by an
            // integer setting.
            text = value.dump();
        } else {
            return "bad value for " + key;
        }
        if (auto err = Set(key, text, out)) {
            return err;
        }
    }
    return std::nullopt;
}

// The carriage return is included so that lines with Windows endings, which getline leaves with a
// trailing \r, parse like others. For " ab " the first kept index is 1 and the last 2, giving a
// length of 2.
std::string Trim(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) {
        return {};
    }
    auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

}  // namespace

std::optional<std::string> RoomServerSettings::ParseConfigText(const std::string& text,
                                                               RoomServerSettings& out) {
    if (text.size() > kMaxConfigBytes) {
        return std::string("config file too large");
    }
    std::string trimmed = Trim(text);
    if (!trimmed.empty() && trimmed[0] == '{') {
        return ParseJson(text, out);
    }
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines are counted too, so the number in an error matches the line in
        // the file.
        ++number;
        line = Trim(line);
        if (line.empty() || line[0] == '#') {
            continue;
        }
        // The first "=" splits the line, so a value may contain more of them. A "#" is special
        // only at the start of a line; further on it is part of the value.
        auto eq = line.find('=');
        if (eq == std::string::npos) {
            return "config line " + std::to_string(number) + ": expected key=value";
        }
        if (auto err = Set(Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)), out)) {
            return "config line " + std::to_string(number) + ": " + *err;
        }
    }
    return std::nullopt;
}

// Works in three passes: collect the flags, apply the config files in the order given, then apply
// the other flags. A help flag doesn't end the parse, so a bad argument beside it is still
// reported as an error.
std::optional<std::string> RoomServerSettings::Parse(const std::vector<std::string>& args,
                                                     RoomServerSettings& out) {
    // Split into key/value pairs first so that the config file applies before any flag.
    std::vector<std::pair<std::string, std::string>> flags;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            out.help = true;
            continue;
        }
        if (a.rfind("--", 0) != 0 || a.size() == 2) {
            return "unexpected argument '" + a + "'";
        }
        std::string key = a.substr(2);
        std::string value;
        if (auto eq = key.find('='); eq != std::string::npos) {
            // The value must be copied before the key is cut: "--port=7000" gives key "port=7000",
            // then value "7000", then key "port".
            value = key.substr(eq + 1);
            key.resize(eq);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            return "missing value for --" + key;
        }
        flags.emplace_back(key, value);
    }
    for (const auto& [key, value] : flags) {
        if (key != "config") {
            continue;
        }
        std::ifstream file(value, std::ios::binary);
        if (!file) {
            return "cannot read config file '" + value + "'";
        }
        std::string text;
        // One byte more than the limit is asked for, so a file that is too large arrives with
        // 1048577 bytes and ParseConfigText refuses it, without the rest being read.
        text.resize(kMaxConfigBytes + 1);
        file.read(text.data(), static_cast<std::streamsize>(text.size()));
        // A short read is the normal case; gcount tells how many bytes arrived, and the padding
        // after them is cut off.
        text.resize(static_cast<std::size_t>(file.gcount()));
        if (auto err = ParseConfigText(text, out)) {
            return value + ": " + *err;
        }
    }
    for (const auto& [key, value] : flags) {
        if (key == "config") {
            continue;
        }
        if (auto err = Set(key, value, out)) {
            return err;
        }
    }
    // Checked after all passes because the verifier and its address may come from different
    // places, one from a file and the other from a flag.
    if (out.verifier == "cloud" && out.cloud.empty()) {
        return std::string("the cloud verifier needs --cloud host:port");
    }
    // Must follow the last change to maxClients. With the default of 4000 this gives 4064 peers,
    // still under ENet's limit of 4095.
    out.enet.maxPeers = out.service.maxClients + kRefusalPeers;
    return std::nullopt;
}

// Printed by main to stdout for a help request and to stderr after a parse error; main adds no
// line break, so the text ends with its own.
const char* RoomServerSettings::Usage() {
    return "usage: roomserver [--config FILE] [--bind ADDRESS] [--port N]\n"
           "                  [--verifier none|dev|cloud] [--cloud HOST:PORT]\n"
           "                  [--max-rooms N] [--max-clients N] [--max-players-per-room N]\n"
           "                  [--max-connections-per-address N] [--rate-limit PER_SECOND]\n"
           "                  [--rate-burst N] [--max-message-bytes N] [--max-objects-per-room N]\n"
           "                  [--max-buffered-calls N] [--connect-timeout SECONDS]\n"
           "                  [--peer-timeout-ms N]\n"
           "The config file holds the same keys, as key=value lines or one JSON object\n"
           "(which may also list operator rooms under \"rooms\").\n"
           "Session tokens are checked with the cloudserver at --cloud (default\n"
           "127.0.0.1:7780, a cloudserver started with its defaults).\n";
}

}  // namespace sk
