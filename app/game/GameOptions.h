#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/catalogue/GameMode.h"
#include "core/catalogue/MapID.h"

namespace sk {

// "host:port" of an external service.
struct ServiceAddress {
    std::string host;
    int port = 0;

    std::string text() const { return host + ":" + std::to_string(port); }
    // Nullopt unless the text is a non-empty host (at most 253 characters of
    // letters, digits, '.', '-' and '_') and a port from 1 to 65535.
    static std::optional<ServiceAddress> Parse(std::string_view text);
};

// Command line of the game program:
//   game [--headless | --window WxH | --fullscreen] [--mute]
//        [--screenshot FILE [--after-frames N]] [--scene NAME [--stand-ins N]]
//        [--frames N] [--data DIR] [--flat-out] [--fps N] [--seed N]
//        [--user NAME --password-file FILE [--register] [--remember]] [--exit-on-menu]
//        [--cloud HOST:PORT | --cloud-db FILE] [--room HOST:PORT | --room-port N]
//        [--connect] [--quick-play [MODE] [--map NAME]] [--until-players N] [--autoplay]
struct GameOptions {
    static constexpr int kDefaultRoomPort = 5055;

    bool headless = false;
    // The desktop window (when a display is present and not headless).
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fullscreen = false;
    bool mute = false;
    // Write the window's picture as PNG after this many frames, then stop.
    std::filesystem::path screenshot;
    std::int64_t screenshotAfterFrames = 1;
    // Start in this scene instead of the sign-in (to look at a map), with
    // this many stand-in figures in the middle of it.
    std::string scene;
    int standIns = 0;
    // Step frames back to back instead of pacing them to the wall clock
    // (tests and benchmarks that count frames).
    bool flatOut = false;
    // 0: until stopped.
    std::int64_t frames = 0;
    // Target frames a second while the game sets no Application.targetFrameRate.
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

    // The cloud: a cloudserver, or the embedded store (the data folder's file
    // unless another is named; games sharing one file share the accounts).
    std::optional<ServiceAddress> cloud;
    std::filesystem::path cloudDatabase;
    // The rooms: a roomserver, or the embedded service on this loopback port
    // (0: any free port; the one taken is printed).
    std::optional<ServiceAddress> room;
    int roomPort = kDefaultRoomPort;
    // Connect to the room service once signed in; quick play implies it.
    bool connect = false;
    std::optional<GameMode> quickPlay;
    std::optional<MapID> map;
    // Stop (exit 0) a moment after the room holds this many players; 0: never.
    int untilPlayers = 0;
    // In a match, choose a team and play our character on a fixed pattern
    // (test tooling); implies quick play.
    bool autoplay = false;

    // Nullopt with `error` set when an argument is unknown or out of range.
    static std::optional<GameOptions> Parse(std::span<const std::string_view> args,
                                            std::string& error);
    static const char* Usage();
    // A mode by member name ("TeamFight") or number (0 to 18).
    static std::optional<GameMode> ParseMode(std::string_view text);
};

}  // namespace sk
