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
           "  --headless   run without a window\n"
           "  --frames N   stop after N frames (default: run until stopped)\n"
           "  --data DIR   the device's data folder (default: skirmish-data)\n"
           "  --realtime   pace frames to the wall clock instead of running flat out\n"
           "  --fps N      frames per second of game time, 1 to 1000 (default 60)\n"
           "  --seed N     seed of the random source\n";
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
    return o;
}

}  // namespace sk
