/*
 * Feeds argument lists to GameOptions::Parse and checks the fields that come back, the defaults
 * when nothing is given, and the refusals. A refused list must yield no options and leave a
 * message in the error string, which the game's main prints before it exits with 2. The second
 * group covers the cloud, room service and quick-play options, and how some of them need or
 * exclude others.
 */
#include "app/game/GameOptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace sk {
namespace {

// Taking the vector by value lets a test pass a braced list. The views in it point at string
// literals, so they outlive the call.
std::optional<GameOptions> Parse(std::vector<std::string_view> args, std::string& error) {
    return GameOptions::Parse(args, error);
}

TEST(GameOptionsTest, ParsesEveryOption) {
    std::string error;
    auto o = Parse({"--headless", "--frames", "120", "--data", "/tmp/d", "--flat-out", "--fps",
                    "30", "--seed", "7"},
                   error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_TRUE(o->flatOut);
    EXPECT_EQ(o->frames, 120);
    EXPECT_EQ(o->dataFolder, "/tmp/d");
    EXPECT_EQ(o->framesPerSecond, 30);
    EXPECT_EQ(o->seed, 7u);
    // An empty list gives the defaults, which differ from the values parsed above, so those must
    // have come from the flags.
    auto d = Parse({}, error);
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->headless);
    EXPECT_FALSE(d->flatOut);
    EXPECT_EQ(d->frames, 0);
}

TEST(GameOptionsTest, WindowAndScreenshotFlags) {
    std::string error;
    auto o = Parse({"--window", "800x600", "--fullscreen", "--mute", "--screenshot", "/tmp/a.png",
                    "--after-frames", "30"},
                   error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->windowWidth, 800);
    EXPECT_EQ(o->windowHeight, 600);
    EXPECT_TRUE(o->fullscreen);
    EXPECT_TRUE(o->mute);
    EXPECT_EQ(o->screenshot, "/tmp/a.png");
    EXPECT_EQ(o->screenshotAfterFrames, 30);
    auto d = Parse({}, error);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->windowWidth, 1280);
    EXPECT_EQ(d->windowHeight, 720);
    EXPECT_TRUE(d->screenshot.empty());
}

TEST(GameOptionsTest, RejectsBadArguments) {
    // Rows are refused for a missing or empty value, a number with a sign or stray letters ("12x"
    // must not be read as 12), a value out of range, an unknown word, or flags that do not fit
    // together: a frame count without a screenshot, or a screenshot while headless.
    const std::vector<std::vector<std::string_view>> bad = {
        {"--frames"},
        {"--frames", "-1"},
        {"--frames", "12x"},
        {"--frames", ""},
        {"--fps", "0"},
        {"--fps", "5000"},
        {"--seed", "abc"},
        {"--data", ""},
        {"--window-size", "1"},
        {"headless"},
        {"--window", "800"},
        {"--window", "10x10"},
        {"--window", "800x"},
        {"--window", "axb"},
        {"--after-frames", "5"},
        {"--screenshot", "a.png", "--after-frames", "0"},
        {"--headless", "--screenshot", "a.png"},
        {"--screenshot", ""},
    };
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(Parse(args, error)) << args.front();
        // The message matters as much as the refusal: without it main would print just its prefix
        // and the usage text.
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace sk

namespace sk {
namespace {

TEST(GameOptionsServicesTest, ServiceFlags) {
    std::string error;
    std::vector<std::string_view> args{
        "--cloud", "127.0.0.1:8080", "--room",   "rooms.lan:5056",  "--quick-play",
        "PvP",     "--map",          "MiniCity", "--until-players", "2"};
    auto o = GameOptions::Parse(args, error);
    ASSERT_TRUE(o) << error;
    ASSERT_TRUE(o->cloud);
    EXPECT_EQ(o->cloud->host, "127.0.0.1");
    EXPECT_EQ(o->cloud->port, 8080);
    ASSERT_TRUE(o->room);
    EXPECT_EQ(o->room->text(), "rooms.lan:5056");
    EXPECT_EQ(o->quickPlay, GameMode::PvP);
    EXPECT_EQ(o->map, MapID::MiniCity);
    EXPECT_TRUE(o->connect);  // quick play needs the connection
    EXPECT_EQ(o->untilPlayers, 2);

    // Defaults: everything embedded, the room service on its usual port.
    auto d = GameOptions::Parse({}, error);
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->cloud);
    EXPECT_TRUE(d->cloudDatabase.empty());
    EXPECT_FALSE(d->room);
    EXPECT_EQ(d->roomPort, GameOptions::kDefaultRoomPort);
    EXPECT_FALSE(d->connect);
    EXPECT_FALSE(d->quickPlay);

    // A room port of 0 is accepted here, unlike port 0 in a --cloud address, which the table of
    // bad arguments refuses.
    std::vector<std::string_view> embedded{"--cloud-db", "/tmp/shared.db", "--room-port", "0",
                                           "--connect"};
    auto e = GameOptions::Parse(embedded, error);
    ASSERT_TRUE(e) << error;
    EXPECT_EQ(e->cloudDatabase, "/tmp/shared.db");
    EXPECT_EQ(e->roomPort, 0);
    EXPECT_TRUE(e->connect);
}

TEST(GameOptionsServicesTest, ModesByNameOrNumber) {
    struct Case {
        std::string_view text;
        std::optional<GameMode> mode;
    };
    // Numbers run from 0 to 18, so 19 and -1 give no mode. Names must match in case: "TeamFight"
    // is accepted and "teamfight" is not.
    const Case cases[] = {
        {"TeamFight", GameMode::TeamFight}, {"0", GameMode::PvP}, {"18", GameMode::Classic},
        {"Classic", GameMode::Classic},     {"19", std::nullopt}, {"-1", std::nullopt},
        {"teamfight", std::nullopt},        {"", std::nullopt},   {"1x", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameOptions::ParseMode(c.text), c.mode) << c.text;

    // Without a mode, quick play takes the menu's multiplayer default.
    const std::vector<std::vector<std::string_view>> bare = {{"--quick-play"},
                                                             {"--quick-play", "--connect"}};
    // In the second row the word after --quick-play is another flag, which must be parsed as that
    // flag and not taken for a mode name.
    for (const auto& args : bare) {
        std::string error;
        auto o = GameOptions::Parse(args, error);
        ASSERT_TRUE(o) << error;
        EXPECT_EQ(o->quickPlay, GameMode::TeamFight);
        EXPECT_TRUE(o->connect);
    }
}

TEST(GameOptionsServicesTest, RejectsBadServiceArguments) {
    // The highest port is 65535, so 65536 is the first one refused. The two-flag rows hold the
    // rules between options: an outside cloud excludes an embedded store, an outside room service
    // excludes a local port, --map needs quick play, and --until-players needs a connection and a
    // count above 0.
    const std::vector<std::vector<std::string_view>> bad = {
        {"--cloud", "localhost"},
        {"--cloud", ":8080"},
        {"--cloud", "host:0"},
        {"--cloud", "host:65536"},
        {"--cloud", "ho st:80"},
        {"--cloud", "host;rm:80"},
        {"--room", "host:"},
        {"--room-port", "70000"},
        {"--room-port", "-1"},
        {"--cloud-db", ""},
        {"--cloud", "h:1", "--cloud-db", "f"},
        {"--room", "h:1", "--room-port", "0"},
        {"--quick-play", "Nope"},
        {"--map", "MiniCity"},
        {"--quick-play", "PvP", "--map", "Atlantis"},
        {"--until-players", "2"},
        {"--connect", "--until-players", "0"},
    };
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(GameOptions::Parse(args, error)) << args.front() << " " << args.back();
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace sk
