/*
 * Turns an operator's command line into calls on CloudServiceCore and prints the outcome as text.
 * Run picks a branch by the first word, checks the argument count before it indexes further, and
 * hands a change's status to Report. Exit status 0 means the command went through, 1 that the core
 * reported an error, and 2 that the command line itself was wrong. Listings are written straight
 * to the output stream, and nothing is kept between calls.
 */
#include "platform/cloud/CloudAdmin.h"

#include <charconv>
#include <ctime>

namespace sk {

namespace {

// Seconds since the Unix epoch as UTC, so 0 gives "1970-01-01T00:00:00Z". That form takes 20
// characters and its terminator, well within the buffer. gmtime_r fills the local struct instead
// of the static one gmtime shares between threads.
std::string UtcText(std::int64_t seconds) {
    std::time_t time = static_cast<std::time_t>(seconds);
    std::tm parts{};
    gmtime_r(&time, &parts);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return buffer;
}

// Puts back together a text the shell split into words: {"ban", "u1", "too", "rude"} from index 2
// gives "too rude". A start at or past the end gives an empty string.
std::string Join(const std::vector<std::string>& args, std::size_t from) {
    std::string out;
    for (std::size_t i = from; i < args.size(); ++i) {
        if (i > from)
            out += ' ';
        out += args[i];
    }
    return out;
}

// A failure prints its code and message to `err` and leaves `done` unprinted, so a caller with a
// known error may pass an empty text.
int Report(const CloudStatus& status, std::ostream& out, std::ostream& err, std::string_view done) {
    if (!status.ok()) {
        err << "error " << status.error().code << ": " << status.error().message << "\n";
        return 1;
    }
    out << done << "\n";
    return 0;
}

// Keys go through CloudValue as well, so they get the same JSON quoting as text values. No
// parameters give "{}".
std::string ParametersJson(const CloudValues& values) {
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : values) {
        if (!first)
            out += ',';
        first = false;
        out += CloudValue(key).ToJson() + ":" + value.ToJson();
    }
    return out + "}";
}

}  // namespace

void CloudAdmin::PrintUsage(std::ostream& out) {
    out << "commands:\n"
           "  config-set KEY VALUE [--json]   set a remote configuration value\n"
           "  config-remove KEY               remove a remote configuration value\n"
           "  config-list                     list the remote configuration\n"
           "  ban USER REASON                 ban an account and end its sessions\n"
           "  revoke USER                     end every session of an account\n"
           "  unban USER                      lift a ban\n"
           "  badge USER TEXT                 set an account's badge\n"
           "  record USER                     print an account's stored record\n"
           "  events [--name NAME] [--limit N]  list analytics events, oldest first\n";
}

CloudValue CloudAdmin::ParseConfigValue(std::string_view text, bool asJson) {
    if (asJson) {
        // Text that does not parse as JSON is not an error here: it is stored as plain text.
        if (auto json = CloudValue::FromJson(text))
            return *json;
        return CloudValue(text);
    }
    // Exact, lower-case match: "True" falls through and ends up as text.
    if (text == "true")
        return CloudValue(true);
    if (text == "false")
        return CloudValue(false);
    // Numbers only when they read back exactly as typed, so "1.20" or "007" keep their text.
    if (auto number = CloudValue::FromJson(text);
        number && number->kind() == CloudValue::Kind::Number && number->Text() == text)
        return *number;
    // JSON objects, arrays and quoted strings typed without --json also land here, because the
    // test above accepts numbers alone.
    return CloudValue(text);
}

int CloudAdmin::Run(CloudServiceCore& core, const std::vector<std::string>& args, std::ostream& out,
                    std::ostream& err) {
    if (args.empty()) {
        PrintUsage(err);
        return 2;
    }
    const std::string& command = args[0];
    // `count` leaves out the command word, so need(2) wants at least three entries in `args`.
    // Branches must call it before they touch args[1] or args[2].
    auto need = [&](std::size_t count) {
        if (args.size() >= count + 1)
            return true;
        err << command << ": missing arguments\n";
        PrintUsage(err);
        return false;
    };
    if (command == "config-set") {
        if (!need(2))
            return 2;
        // The flag counts only directly after the value; the size test comes first so that args[3]
        // exists when it is read.
        bool asJson = args.size() > 3 && args[3] == "--json";
        return Report(core.SetConfig(args[1], ParseConfigValue(args[2], asJson)), out, err,
                      "set " + args[1]);
    }
    if (command == "config-remove") {
        if (!need(1))
            return 2;
        return Report(core.RemoveConfig(args[1]), out, err, "removed " + args[1]);
    }
    if (command == "config-list") {
        for (const auto& [key, value] : core.FetchConfig())
            out << key << " = " << value.ToJson() << "\n";
        return 0;
    }
    if (command == "ban") {
        if (!need(2))
            return 2;
        // All words after the user become the reason, so it needs no quotes on the command line.
        return Report(core.Ban(args[1], Join(args, 2)), out, err, "banned " + args[1]);
    }
    if (command == "revoke") {
        if (!need(1))
            return 2;
        return Report(core.RevokeSessions(args[1]), out, err, "sessions revoked for " + args[1]);
    }
    if (command == "unban") {
        if (!need(1))
            return 2;
        return Report(core.Unban(args[1]), out, err, "unbanned " + args[1]);
    }
    if (command == "badge") {
        if (!need(2))
            return 2;
        return Report(core.SetBadge(args[1], Join(args, 2)), out, err, "badge set for " + args[1]);
    }
    if (command == "record") {
        if (!need(1))
            return 2;
        // The operator names an account, while stored records are keyed by player id, so the id is
        // looked up first. An unknown account ends here with status 1.
        auto player = core.FindPlayerId(args[1]);
        if (!player)
            return Report(player.error(), out, err, "");
        out << "player " << player.value() << "\n";
        for (const auto& [key, value] : core.OperatorLoadAll(player.value()).value_or({}))
            out << key << " = " << value.ToJson() << "\n";
        return 0;
    }
    if (command == "events") {
        std::optional<std::string> name;
        std::size_t limit = 1000;
        for (std::size_t i = 1; i < args.size(); ++i) {
            // An option that is the last word has no value to take, fails this test and is
            // reported as unknown. The ++i in the branches consumes the value so that the loop
            // does not read it as an option.
            if (args[i] == "--name" && i + 1 < args.size()) {
                name = args[++i];
            } else if (args[i] == "--limit" && i + 1 < args.size()) {
                const std::string& text = args[++i];
                // from_chars stops at the first character that does not fit, so the end pointer is
                // checked too: "10x" parses 10 but is refused. An empty text, a minus sign and an
                // overflowing number are refused as well.
                auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), limit);
                if (ec != std::errc() || ptr != text.data() + text.size()) {
                    err << "events: --limit needs a number\n";
                    return 2;
                }
            } else {
                err << "events: unknown option " << args[i] << "\n";
                return 2;
            }
        }
        // An event without a player prints "-", which keeps the number of columns before the
        // parameters the same.
        for (const auto& event : core.ListEvents(name, limit))
            out << event.id << " " << UtcText(event.receivedAt) << " "
                << (event.playerId.empty() ? "-" : event.playerId) << " " << event.name << " "
                << ParametersJson(event.parameters) << "\n";
        return 0;
    }
    err << "unknown command: " << command << "\n";
    PrintUsage(err);
    return 2;
}

}  // namespace sk
