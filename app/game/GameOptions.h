#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace sk {

// Command line of the game program:
//   game [--headless] [--frames N] [--data DIR] [--realtime] [--fps N] [--seed N]
//        [--user NAME --password-file FILE [--register] [--remember]] [--exit-on-menu]
struct GameOptions {
    bool headless = false;
    bool realtime = false;
    // 0: until stopped.
    std::int64_t frames = 0;
    int framesPerSecond = 60;
    std::uint64_t seed = 1;
    std::filesystem::path dataFolder = "skirmish-data";
    bool help = false;
    // Signs in through the form with this account; the password is read from
    // a file so that it never shows in the process list.
    std::string user;
    std::filesystem::path passwordFile;
    bool registerAccount = false;
    bool remember = false;
    // Stop once the main menu is reached (exit 0) or sign-in fails (exit 3).
    bool exitOnMenu = false;

    // Nullopt with `error` set when an argument is unknown or out of range.
    static std::optional<GameOptions> Parse(std::span<const std::string_view> args,
                                            std::string& error);
    static const char* Usage();
};

}  // namespace sk
