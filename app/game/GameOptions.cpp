#include "app/game/GameOptions.h"

#include <charconv>

namespace sk {

namespace {

template <class T>
bool ParseNumber(std::string_view text, T min, T max, T& out) {
    T value{};
    const auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < min || value > max)
        return false;
    out = value;
    return true;
}

}  // namespace

const char* GameOptions::Usage() {
    return "usage: game [--headless] [--frames N] [--data DIR] [--realtime] [--fps N] [--seed N]\n"
           "            [--user NAME --password-file FILE [--register] [--remember]]\n"
           "            [--exit-on-menu]\n"
           "  --headless   run without a window\n"
           "  --frames N   stop after N frames (default: run until stopped)\n"
           "  --data DIR   the device's data folder (default: skirmish-data)\n"
           "  --realtime   pace frames to the wall clock instead of running flat out\n"
           "  --fps N      frames per second of game time, 1 to 1000 (default 60)\n"
           "  --seed N     seed of the random source\n"
           "  --user NAME  sign in through the form with this user name\n"
           "  --password-file FILE\n"
           "               the password: the first line of FILE\n"
           "  --register   create the account instead of signing in\n"
           "  --remember   tick \"remember me\" on the form\n"
           "  --exit-on-menu\n"
           "               stop at the main menu (exit 0) or when sign-in fails (exit 3)\n";
}

std::optional<GameOptions> GameOptions::Parse(std::span<const std::string_view> args,
                                              std::string& error) {
    GameOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        auto value = [&](std::string_view& out) {
            if (i + 1 >= args.size()) {
                error = std::string(a) + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string_view v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--realtime") {
            o.realtime = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--frames") {
            if (!value(v))
                return std::nullopt;
            if (!ParseNumber<std::int64_t>(v, 0, std::int64_t{1} << 40, o.frames)) {
                error = "--frames needs a whole number of at least 0";
                return std::nullopt;
            }
        } else if (a == "--fps") {
            if (!value(v))
                return std::nullopt;
            if (!ParseNumber<int>(v, 1, 1000, o.framesPerSecond)) {
                error = "--fps needs a whole number from 1 to 1000";
                return std::nullopt;
            }
        } else if (a == "--seed") {
            if (!value(v))
                return std::nullopt;
            if (!ParseNumber<std::uint64_t>(v, 0, UINT64_MAX, o.seed)) {
                error = "--seed needs a whole number";
                return std::nullopt;
            }
        } else if (a == "--register") {
            o.registerAccount = true;
        } else if (a == "--remember") {
            o.remember = true;
        } else if (a == "--exit-on-menu") {
            o.exitOnMenu = true;
        } else if (a == "--user") {
            if (!value(v))
                return std::nullopt;
            if (v.empty() || v.size() > 64) {
                error = "--user needs a name of 1 to 64 characters";
                return std::nullopt;
            }
            o.user = std::string(v);
        } else if (a == "--password-file") {
            if (!value(v))
                return std::nullopt;
            if (v.empty() || v.size() > 4096) {
                error = "--password-file needs a file path";
                return std::nullopt;
            }
            o.passwordFile = std::filesystem::path(std::string(v));
        } else if (a == "--password") {
            error =
                "--password is not accepted: put the password in a file and use --password-file";
            return std::nullopt;
        } else if (a == "--data") {
            if (!value(v))
                return std::nullopt;
            if (v.empty() || v.size() > 4096) {
                error = "--data needs a folder path";
                return std::nullopt;
            }
            o.dataFolder = std::filesystem::path(std::string(v));
        } else {
            error = "unknown argument: " + std::string(a.substr(0, 200));
            return std::nullopt;
        }
    }
    if (!o.user.empty() && o.passwordFile.empty()) {
        error = "--user needs --password-file";
        return std::nullopt;
    }
    if (o.user.empty() && !o.passwordFile.empty()) {
        error = "--password-file needs --user";
        return std::nullopt;
    }
    return o;
}

}  // namespace sk
