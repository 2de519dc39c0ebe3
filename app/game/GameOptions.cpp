/*
 * Turns the command line into a GameOptions in two stages. A loop reads the arguments from left to
 * right and checks each value by itself; the checks after it judge combinations, so those rules do
 * not depend on the order of the flags. The first problem ends the parse with a message and
 * nullopt, and the partly filled options are dropped. Settings implied by others are filled in
 * among the last checks, which makes the order of those statements matter.
 */
#include "app/game/GameOptions.h"

#include <charconv>

#include "match/rooms/GameMode.h"

namespace sk {

namespace {

// Accepts the text only if all of it is one number from min to max. from_chars skips no leading
// space and takes no plus sign, reports a value too large for T as an error, and stops at the
// first foreign character, which the test of ptr against end catches. So "60" passes, while "", "
// 60", "+60" and "60x" fail; an unsigned T refuses "-1" as well. `out` is written on success only.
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

// Compares with plain ASCII ranges, so the result does not depend on the locale. A colon is not in
// the set, which rules out IPv6 literals as hosts.
bool ValidHostCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-' || c == '_';
}

}  // namespace

// Splits at the last colon: "localhost:5055" has it at index 9, giving the host "localhost" and
// the port text "5055". An earlier colon stays in the host part and is refused there, so "a:b:80"
// fails.
std::optional<ServiceAddress> ServiceAddress::Parse(std::string_view text) {
    const auto colon = text.rfind(':');
    // The colon's index is also the host's length, so this one line refuses a missing colon, an
    // empty host and a host above 253 characters.
    if (colon == std::string_view::npos || colon == 0 || colon > 253)
        return std::nullopt;
    const std::string_view host = text.substr(0, colon);
    for (char c : host)
        if (!ValidHostCharacter(c))
            return std::nullopt;
    ServiceAddress address;
    // For "localhost:" the substring starts at the very end of the text, which is allowed and
    // gives an empty view; ParseNumber then refuses it.
    if (!ParseNumber<int>(text.substr(colon + 1), 1, 65535, address.port))
        return std::nullopt;
    address.host = std::string(host);
    return address;
}

// Tries the number first and then the names, which must match exactly, including case. A number
// outside the range is not refused at once but falls through to the names, where it has to match
// one to be accepted.
std::optional<GameMode> GameOptions::ParseMode(std::string_view text) {
    int number = 0;
    if (ParseNumber<int>(text, 0, kGameModeCount - 1, number))
        return static_cast<GameMode>(number);
    // The test for empty text keeps "" from matching a mode whose name is empty.
    for (int i = 0; i < kGameModeCount; ++i)
        if (!text.empty() && GameModeName(static_cast<GameMode>(i)) == text)
            return static_cast<GameMode>(i);
    return std::nullopt;
}

// The defaults and ranges in this text are typed by hand, such as 1280x720, 60 frames and port
// 5055. They repeat the initial values in GameOptions and the limits in Parse, so a change there
// has to be made here too. Parse also takes --help, -h, --realtime and --room-server, which the
// text does not list.
const char* GameOptions::Usage() {
    return "usage: game [--headless | --window WxH | --fullscreen] [--mute]\n"
           "            [--screenshot FILE [--after-frames N]] [--scene NAME [--stand-ins N]]\n"
           "            [--frames N] [--data DIR] [--flat-out] [--fps N] [--seed N]\n"
           "            [--user NAME --password-file FILE [--register] [--remember]]\n"
           "            [--exit-on-menu] [--cloud HOST:PORT | --cloud-db FILE]\n"
           "            [--room HOST:PORT | --room-port N] [--connect]\n"
           "            [--quick-play [MODE] [--map NAME]] [--until-players N] [--autoplay]\n"
           "  --headless   run without a window (also when no display is present)\n"
           "  --window WxH the window's size in pixels (default 1280x720)\n"
           "  --fullscreen a full-screen window\n"
           "  --mute       no sound\n"
           "  --screenshot FILE\n"
           "               write the window's picture as PNG and stop (exit 0)\n"
           "  --after-frames N\n"
           "               the screenshot's frame (default 1)\n"
           "  --scene NAME start in this scene (a map's name, such as Dust2) instead of the\n"
           "               sign-in\n"
           "  --stand-ins N\n"
           "               put N stand-in figures in the middle of the first scene\n"
           "  --frames N   stop after N frames (default: run until stopped)\n"
           "  --data DIR   the device's data folder (default: skirmish-data)\n"
           "  --flat-out   step frames back to back instead of pacing them to the wall clock\n"
           "               (each still steps 1/fps of game time)\n"
           "  --fps N      target frames per second, 1 to 1000, while the game sets none\n"
           "               (default 60)\n"
           "  --seed N     seed of the random source\n"
           "  --user NAME  sign in through the form with this user name\n"
           "  --password-file FILE\n"
           "               the password: the first line of FILE\n"
           "  --register   create the account instead of signing in\n"
           "  --remember   tick \"remember me\" on the form\n"
           "  --exit-on-menu\n"
           "               stop at the main menu (exit 0) or when sign-in fails (exit 3)\n"
           "  --cloud HOST:PORT\n"
           "               use the cloudserver there (default: the embedded cloud)\n"
           "  --cloud-db FILE\n"
           "               the embedded cloud's store (default: cloud.db in the data folder;\n"
           "               games sharing one file share the accounts)\n"
           "  --room HOST:PORT\n"
           "               use the roomserver (or another game's room service) there\n"
           "  --room-port N\n"
           "               loopback port of the embedded room service, 0 for any free one\n"
           "               (default 5055)\n"
           "  --connect    connect to the room service once signed in\n"
           "  --quick-play [MODE]\n"
           "               once signed in, join a room of MODE (name or number, default\n"
           "               TeamFight) or create one\n"
           "  --map NAME   the map of a room that quick play creates (default: the\n"
           "               catalogue's first map for the mode)\n"
           "  --until-players N\n"
           "               stop (exit 0) shortly after the room holds N players; exit 4 when\n"
           "               the frames run out first\n"
           "  --autoplay   in a match, choose a team and walk, turn and jump on a fixed\n"
           "               pattern, printing the characters seen (test tooling; implies\n"
           "               --quick-play)\n";
}

// Reads args[0] as a flag already, so the caller must leave out the program's name. A repeated
// flag overwrites its earlier value: "--fps 30 --fps 50" gives 50. `error` is not cleared on
// success and only has meaning when the result is nullopt.
std::optional<GameOptions> GameOptions::Parse(std::span<const std::string_view> args,
                                              std::string& error) {
    GameOptions o;
    // The room port and the screenshot's frame have usable defaults, so their values cannot tell
    // whether the flag was typed: "--room-port 5055" looks just like no flag. These two remember
    // it for the checks after the loop.
    bool roomPortGiven = false;
    bool afterFramesGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        // Moves i onto the argument after the flag, so the loop's own ++i then steps past both. It
        // takes whatever comes next, even text that starts with dashes: "--scene --mute" asks for
        // a scene called "--mute". `a` was taken before the move and still names the flag in the
        // message.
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
        } else if (a == "--window") {
            if (!value(v))
                return std::nullopt;
            // For "1280x720" x is 4, so the numbers come from "1280" and "720". The npos test must
            // stay first, since npos + 1 wraps to 0 and the height would be read from the whole
            // text. Only a lower-case x separates, and a second one fails the number parse.
            const auto x = v.find('x');
            if (x == std::string_view::npos ||
                !ParseNumber<int>(v.substr(0, x), 64, 16384, o.windowWidth) ||
                !ParseNumber<int>(v.substr(x + 1), 64, 16384, o.windowHeight)) {
                error = "--window needs WIDTHxHEIGHT, each 64 to 16384 (such as 1280x720)";
                return std::nullopt;
            }
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--mute") {
            o.mute = true;
        } else if (a == "--screenshot") {
            if (!value(v))
                return std::nullopt;
            // An empty path stands for "no screenshot" in the later checks and in GameDisplay, so
            // an empty value is refused instead of quietly switching the request off.
            if (v.empty() || v.size() > 4096) {
                error = "--screenshot needs a file path";
                return std::nullopt;
            }
            o.screenshot = std::filesystem::path(std::string(v));
        } else if (a == "--after-frames") {
            if (!value(v))
                return std::nullopt;
            if (!ParseNumber<std::int64_t>(v, 1, std::int64_t{1} << 40, o.screenshotAfterFrames)) {
                error = "--after-frames needs a whole number of at least 1";
                return std::nullopt;
            }
            afterFramesGiven = true;
        } else if (a == "--scene") {
            if (!value(v))
                return std::nullopt;
            if (v.empty() || v.size() > 64) {
                error = "--scene needs a scene name";
                return std::nullopt;
            }
            o.scene = std::string(v);
        } else if (a == "--stand-ins") {
            if (!value(v))
                return std::nullopt;
            // Starts at 1 because 0 is the default that means no figures were asked for, which the
            // check against --scene relies on.
            if (!ParseNumber<int>(v, 1, 100, o.standIns)) {
                error = "--stand-ins needs a whole number from 1 to 100";
                return std::nullopt;
            }
        } else if (a == "--flat-out") {
            o.flatOut = true;
        } else if (a == "--realtime") {
            // Pacing to the wall clock is the default now; kept for old scripts.
        } else if (a == "--help" || a == "-h") {
            // Only sets a flag and reads on, so a command line with --help still has to pass every
            // other check to return options.
            o.help = true;
        } else if (a == "--frames") {
            if (!value(v))
                return std::nullopt;
            // An explicit 0 is allowed and equals leaving the flag out: the run has no frame
            // limit. The ceiling is 2^40, or 1,099,511,627,776 frames.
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
            // The range covers the whole type, so what fails here is text that is no plain number
            // or one that does not fit in 64 bits.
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
            // Keeps only the path. The file is not opened here, so a missing or unreadable one
            // does not make Parse fail.
            o.passwordFile = std::filesystem::path(std::string(v));
        } else if (a == "--password") {
            // Has its own branch so that the message can name the replacement. It returns without
            // reading the next argument, so a password typed there is not repeated in the message.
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
        } else if (a == "--cloud") {
            if (!value(v))
                return std::nullopt;
            o.cloud = ServiceAddress::Parse(v);
            if (!o.cloud) {
                error = "--cloud needs HOST:PORT";
                return std::nullopt;
            }
        } else if (a == "--cloud-db") {
            if (!value(v))
                return std::nullopt;
            if (v.empty() || v.size() > 4096) {
                error = "--cloud-db needs a file path";
                return std::nullopt;
            }
            o.cloudDatabase = std::filesystem::path(std::string(v));
        } else if (a == "--room" || a == "--room-server") {
            if (!value(v))
                return std::nullopt;
            o.room = ServiceAddress::Parse(v);
            if (!o.room) {
                // Names the flag through `a` because two spellings share this branch.
                error = std::string(a) + " needs HOST:PORT";
                return std::nullopt;
            }
        } else if (a == "--room-port") {
            if (!value(v))
                return std::nullopt;
            if (!ParseNumber<int>(v, 0, 65535, o.roomPort)) {
                error = "--room-port needs a port from 0 to 65535";
                return std::nullopt;
            }
            roomPortGiven = true;
        } else if (a == "--connect") {
            o.connect = true;
        } else if (a == "--quick-play") {
            // The mode may be left out: the menu's multiplayer default.
            if (i + 1 >= args.size() || args[i + 1].starts_with("--")) {
                // i stays on the flag itself, so the next argument is read as a flag of its own:
                // "--quick-play --map Dust2" chooses TeamFight and then handles --map.
                o.quickPlay = GameMode::TeamFight;
                continue;
            }
            // Whatever does not start with two dashes is taken as the mode, so "--quick-play 3"
            // works, while a single-dash argument such as "-h" is tried as a mode name here and
            // not read as a flag.
            o.quickPlay = ParseMode(args[++i]);
            if (!o.quickPlay) {
                error = "--quick-play needs a game mode name (such as TeamFight) or number";
                return std::nullopt;
            }
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--map") {
            if (!value(v))
                return std::nullopt;
            o.map = MapIDFromName(v);
            if (!o.map) {
                error = "--map needs a map name (such as Dust2)";
                return std::nullopt;
            }
        } else if (a == "--until-players") {
            if (!value(v))
                return std::nullopt;
            if (!ParseNumber<int>(v, 1, 1000, o.untilPlayers)) {
                error = "--until-players needs a whole number from 1 to 1000";
                return std::nullopt;
            }
        } else {
            // Repeats at most 200 characters, so one huge argument cannot swamp the message;
            // substr copes with shorter text.
            error = "unknown argument: " + std::string(a.substr(0, 200));
            return std::nullopt;
        }
    }
    // With the next check this makes the two flags come together or not at all. Their branches
    // refuse empty values, so an empty field here can only mean that the flag was not given.
    if (!o.user.empty() && o.passwordFile.empty()) {
        error = "--user needs --password-file";
        return std::nullopt;
    }
    if (o.user.empty() && !o.passwordFile.empty()) {
        error = "--password-file needs --user";
        return std::nullopt;
    }
    if (o.standIns > 0 && o.scene.empty()) {
        error = "--stand-ins needs --scene";
        return std::nullopt;
    }
    // Tests the flag and not the number, since 1 is both the default and a value that may be
    // typed.
    if (afterFramesGiven && o.screenshot.empty()) {
        error = "--after-frames needs --screenshot";
        return std::nullopt;
    }
    // Catches only the contradiction in the flags. A window that fails to open later is dealt with
    // by GameDisplay, which ends the run with kNoScreenshot.
    if (o.headless && !o.screenshot.empty()) {
        error = "--screenshot needs the window: leave out --headless";
        return std::nullopt;
    }
    if (o.cloud && !o.cloudDatabase.empty()) {
        error = "--cloud and --cloud-db exclude each other";
        return std::nullopt;
    }
    if (o.room && roomPortGiven) {
        error = "--room and --room-port exclude each other";
        return std::nullopt;
    }
    // From here on each step feeds the next: autoplay sets a mode unless one was given, a mode
    // satisfies --map and turns on connect, and connect satisfies --until-players. So "--autoplay
    // --until-players 2" passes, but would be refused if the last check moved above these
    // assignments.
    if (o.autoplay && !o.quickPlay)
        o.quickPlay = GameMode::TeamFight;
    if (o.map && !o.quickPlay) {
        error = "--map needs --quick-play";
        return std::nullopt;
    }
    if (o.quickPlay)
        o.connect = true;
    if (o.untilPlayers > 0 && !o.connect) {
        error = "--until-players needs --connect or --quick-play";
        return std::nullopt;
    }
    return o;
}

}  // namespace sk
