/*
 * Turns the server's command line into one settings value, or into nothing plus a message for the
 * operator. Parse makes a single pass over the words: an option that takes a value consumes the
 * next word, and numbers go through ReadNumber, which holds them to a range. A leading "admin"
 * switches the pass to another mode, in which the first word that is not a shared option ends it.
 * The first mistake stops parsing, so the error text describes that one alone.
 */
#include "app/cloudserver/CloudServerOptions.h"

#include <charconv>

namespace sk {

namespace {

// Accepts text only when the whole of it is a number within low and high, both included. An empty
// string, a leading space or plus sign, and a value too big for T all fail in from_chars. On
// failure out keeps its old value.
template <class T>
bool ReadNumber(const std::string& text, T low, T high, T& out) {
    T value{};
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end pointer check refuses trailing characters: "12ab" parses as 12 but stops at the "a".
    if (ec != std::errc() || ptr != text.data() + text.size() || value < low || value > high)
        return false;
    out = value;
    return true;
}

}  // namespace

const char* CloudServerOptions::Usage() {
    return "usage: cloudserver [--port N] [--db PATH] [--bind ADDRESS] [--threads N]\n"
           "                   [--max-connections N] [--request-timeout SECONDS]\n"
           "                   [--hash-memory-mib N] [--hash-ops N]\n"
           "  --threads N          workers, each serving one connection at a time (64)\n"
           "  --max-connections N  connections served at once for one peer address (32)\n"
           "  --request-timeout S  seconds to receive a whole request, or it is cut off (5)\n"
           "       cloudserver admin --db PATH COMMAND ARGS...\n";
}

std::optional<CloudServerOptions> CloudServerOptions::Parse(const std::vector<std::string>& args,
                                                            std::string& error) {
    CloudServerOptions options;
    std::size_t i = 0;
    // The word counts only in first place; anywhere else it is an unknown option or part of a
    // command.
    if (!args.empty() && args[0] == "admin") {
        options.admin = true;
        i = 1;
    }
    // The path has a default, so its text alone cannot show whether --db was given.
    bool databaseGiven = false;
    for (; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the word after the option and moves i onto it, so the loop's own step then passes
        // both. The word is taken whatever it looks like, even with leading dashes.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a later mistake is still reported instead of the
            // help.
            options.help = true;
        } else if (arg == "--db") {
            if (!value(options.database))
                return std::nullopt;
            databaseGiven = true;
        } else if (options.admin) {
            // Everything from the first word that is not an option is the operator command.
            options.adminArgs.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
            break;
        } else if (arg == "--port") {
            if (!value(text))
                return std::nullopt;
            if (!ReadNumber(text, 0, 65535, options.port)) {
                error = "--port must be a number from 0 (any free port) to 65535";
                return std::nullopt;
            }
        } else if (arg == "--bind") {
            if (!value(options.bindAddress))
                return std::nullopt;
        } else if (arg == "--threads") {
            if (!value(text))
                return std::nullopt;
            if (!ReadNumber(text, 1, 1024, options.threads)) {
                error = "--threads must be a number from 1 to 1024";
                return std::nullopt;
            }
        } else if (arg == "--max-connections") {
            if (!value(text))
                return std::nullopt;
            if (!ReadNumber(text, 1, 10000, options.maxConnections)) {
                error = "--max-connections must be a number from 1 to 10000";
                return std::nullopt;
            }
        } else if (arg == "--request-timeout") {
            if (!value(text))
                return std::nullopt;
            if (!ReadNumber(text, 1, 300, options.requestTimeoutSeconds)) {
                error = "--request-timeout must be a number of seconds from 1 to 300";
                return std::nullopt;
            }
        } else if (arg == "--hash-memory-mib") {
            if (!value(text))
                return std::nullopt;
            // T is spelled out because the int bounds and the std::size_t target would give
            // conflicting deductions.
            if (!ReadNumber<std::size_t>(text, 19, 4096, options.hashMemoryMiB)) {
                error = "--hash-memory-mib must be a number from 19 to 4096";
                return std::nullopt;
            }
        } else if (arg == "--hash-ops") {
            if (!value(text))
                return std::nullopt;
            if (!ReadNumber<unsigned long long>(text, 2, 64, options.hashOps)) {
                error = "--hash-ops must be a number from 2 to 64";
                return std::nullopt;
            }
        } else {
            error = "unknown option " + arg;
            return std::nullopt;
        }
    }
    // A request for help is let through without a database or a command.
    if (options.admin && !options.help) {
        if (!databaseGiven) {
            error = "admin needs --db PATH";
            return std::nullopt;
        }
        if (options.adminArgs.empty()) {
            error = "admin needs a command";
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace sk
