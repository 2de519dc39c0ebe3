#include "app/game/GameOptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace sk {
namespace {

std::optional<GameOptions> Parse(std::vector<std::string_view> args, std::string& error) {
    return GameOptions::Parse(args, error);
}

TEST(GameOptionsTest, ParsesEveryOption) {
    std::string error;
    auto o = Parse({"--headless", "--frames", "120", "--data", "/tmp/d", "--realtime", "--fps",
                    "30", "--seed", "7"},
                   error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_TRUE(o->realtime);
    EXPECT_EQ(o->frames, 120);
    EXPECT_EQ(o->dataFolder, "/tmp/d");
    EXPECT_EQ(o->framesPerSecond, 30);
    EXPECT_EQ(o->seed, 7u);
    auto d = Parse({}, error);
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->headless);
    EXPECT_EQ(d->frames, 0);
}

TEST(GameOptionsTest, RejectsBadArguments) {
    const std::vector<std::vector<std::string_view>> bad = {
        {"--frames"},           {"--frames", "-1"}, {"--frames", "12x"}, {"--frames", ""},
        {"--fps", "0"},         {"--fps", "5000"},  {"--seed", "abc"},   {"--data", ""},
        {"--window-size", "1"}, {"headless"},
    };
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(Parse(args, error)) << args.front();
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace sk
