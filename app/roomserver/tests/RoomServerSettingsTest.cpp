/*
 * Checks how the room server's settings are built from command-line arguments, a config file or
 * config text, and which tokens the development verifier takes. Parse and ParseConfigText fill a
 * settings object given by the caller and return an optional error, where empty means success. So
 * the tests assert on that result first, then read fields or search the reason for a fragment.
 */
#include "app/roomserver/RoomServerSettings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <unistd.h>

#include "app/roomserver/DevTokenVerifier.h"

namespace sk {
namespace {

TEST(RoomServerSettings, DefaultsBindToLoopback) {
    RoomServerSettings s;
    ASSERT_FALSE(RoomServerSettings::Parse({}, s));
    EXPECT_EQ(s.bind, "127.0.0.1");
    // Out of the box it checks tokens with a cloudserver on its default port.
    EXPECT_EQ(s.verifier, "cloud");
    EXPECT_EQ(s.cloud, "127.0.0.1:7780");
}

TEST(RoomServerSettings, FlagsOverrideTheConfigFileWhateverTheirOrder) {
    // Named after the process: two runs of this test at once must not share (and remove) it.
    std::string path =
        ::testing::TempDir() + "roomserver_settings_test_" + std::to_string(::getpid()) + ".conf";
    {
        // The inner scope closes the stream, so the lines are written out before Parse opens the
        // file.
        std::ofstream out(path);
        out << "# comment\nport = 6000\nmax-rooms=50\nbind=0.0.0.0\n";
    }
    RoomServerSettings s;
    // The port flag comes before --config and still wins: 7000 stands over the file's 6000, while
    // max-rooms and bind, which no flag sets here, come from the file. Both spellings,
    // --name=value and --name value, are used.
    auto err =
        RoomServerSettings::Parse({"--port=7000", "--config", path, "--max-clients", "9"}, s);
    ASSERT_FALSE(err) << *err;
    EXPECT_EQ(s.port, 7000);
    EXPECT_EQ(s.service.maxRooms, 50u);
    EXPECT_EQ(s.service.maxClients, 9u);
    // The transport takes as many peers, and a few to tell the next ones why not.
    EXPECT_EQ(s.enet.maxPeers, 9u + RoomServerSettings::kRefusalPeers);
    RoomServerSettings defaults;
    ASSERT_FALSE(RoomServerSettings::Parse({}, defaults));
    EXPECT_EQ(defaults.enet.maxPeers, RoomServerSettings::kMaxClients + 64);
    // Together with the line above this holds only while kMaxClients is at most 4031, as 4031 + 64
    // = 4095.
    EXPECT_LE(defaults.enet.maxPeers, 4095u);  // what one ENet host can hold
    EXPECT_EQ(s.bind, "0.0.0.0");
    std::remove(path.c_str());
}

TEST(RoomServerSettings, JsonConfigWithOperatorRooms) {
    RoomServerSettings s;
    auto err = RoomServerSettings::ParseConfigText(R"({
        "port": 5100, "rate-limit": 50.5,
        "rooms": [{"name": "Official", "maxPlayers": 20, "visible": true,
                   "properties": {"admin_uid": "u7", "maxInv": 300, "cats": [0, 2],
                                  "inv_spawn_allowed": false, "ratio": 0.5},
                   "lobbyKeys": ["mode"]}]
    })",
                                                   s);
    ASSERT_FALSE(err) << *err;
    EXPECT_EQ(s.port, 5100);
    EXPECT_DOUBLE_EQ(s.service.rateLimitPerSecond, 50.5);
    // Fatal on a mismatch, since rooms[0] is read next.
    ASSERT_EQ(s.rooms.size(), 1u);
    const auto& props = s.rooms[0].options.properties;
    EXPECT_EQ(props.at("admin_uid"), Value("u7"));
    EXPECT_EQ(props.at("maxInv"), Value(300));
    EXPECT_EQ(props.at("cats"), Value(ValueArray{0, 2}));
    EXPECT_EQ(props.at("inv_spawn_allowed"), Value(false));
    EXPECT_EQ(props.at("ratio"), Value(0.5));
    EXPECT_EQ(s.rooms[0].options.maxPlayers, 20);
}

TEST(RoomServerSettings, BadInputIsRefusedWithAReason) {
    struct Case {
        std::vector<std::string> args;
        const char* fragment;
    };
    // Values fail by range (70000 is above 65535), by trailing characters (12x), by absence or by
    // shape, such as a cloud address without a port or without a host.
    const std::vector<Case> cases = {
        {{"--port", "70000"}, "port"},
        {{"--port", "12x"}, "port"},
        {{"--port"}, "missing value"},
        {{"--max-rooms", "0"}, "max-rooms"},
        {{"--max-rooms", "-1"}, "max-rooms"},
        {{"--colour", "blue"}, "unknown setting"},
        {{"--verifier", "trust-me"}, "unknown verifier"},
        {{"--verifier", "cloud", "--cloud", ""}, "cloud address"},
        {{"--cloud", "nohost"}, "cloud address"},
        {{"--cloud", ":80"}, "cloud address"},
        {{"--bind", "1.2.3.4:5"}, "bind"},
        {{"stray"}, "unexpected argument"},
        {{"--config", "/nonexistent/roomserver.conf"}, "cannot read"},
    };
    for (const auto& c : cases) {
        RoomServerSettings s;
        auto err = RoomServerSettings::Parse(c.args, s);
        // An empty optional must not be dereferenced below, so a case that is accepted ends the
        // test here. args[0] exists because each case has at least one argument.
        ASSERT_TRUE(err) << c.args[0];
        EXPECT_NE(err->find(c.fragment), std::string::npos) << *err;
    }
    const std::vector<std::pair<std::string, const char*>> texts = {
        {"port 5000", "key=value"},
        {"{\"port\": [1]}", "bad value"},
        {"{\"rooms\": [{\"maxPlayers\": 3}]}", "name"},
        {"{not json", "JSON"},
    };
    for (const auto& [text, fragment] : texts) {
        RoomServerSettings s;
        auto err = RoomServerSettings::ParseConfigText(text, s);
        ASSERT_TRUE(err) << text;
        EXPECT_NE(err->find(fragment), std::string::npos) << *err;
    }
}

TEST(DevTokenVerifier, AcceptsOnlyItsOwnForm) {
    DevTokenVerifier v;
    EXPECT_EQ(v.Verify("dev:alice"), "alice");
    EXPECT_FALSE(v.Verify("dev:"));
    EXPECT_FALSE(v.Verify("alice"));
    // The prefix is right here but the name is 200 characters long, so a match on the prefix alone
    // is not enough.
    EXPECT_FALSE(v.Verify("dev:" + std::string(200, 'a')));
}

}  // namespace
}  // namespace sk
