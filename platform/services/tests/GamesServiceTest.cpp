/*
 * Checks the games service through a world stepped frame by frame: which sign-in status arrives
 * for each platform, when it arrives, and how it decides whether a leaderboard shows. Each case
 * sets the platform before it signs in, since the status is fixed at that call.
 */
#include "platform/services/GamesService.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/device/DeviceInfo.h"
#include "platform/engine/World.h"
#include "platform/engine/testing/WorldHarness.h"

namespace sk {
namespace {

struct Case {
    PlatformKind platform;
    GamesSignInStatus answerSet;
    GamesSignInStatus expected;
    bool leaderboardShown;
};

TEST(GamesServiceTest, AnswersNextFrameByPlatformAndRecordsRequests) {
    const Case cases[] = {
        {PlatformKind::Desktop, GamesSignInStatus::Success, GamesSignInStatus::NotAvailable, false},
        {PlatformKind::Android, GamesSignInStatus::Success, GamesSignInStatus::Success, true},
        {PlatformKind::Android, GamesSignInStatus::Failed, GamesSignInStatus::Failed, false},
    };
    // A fresh world per case starts the request counters at zero, hence the exact count of one
    // below.
    for (const Case& c : cases) {
        SCOPED_TRACE(PlatformKindName(c.platform));
        testing::WorldHarness h;
        h.world().device().SetPlatform(c.platform);
        auto& games = h.world().Service<GamesService>();
        games.SetSignInAnswer(c.answerSet);
        std::optional<GamesSignInStatus> answer;
        games.Authenticate([&](GamesSignInStatus s) { answer = s; });
        // The status is already chosen but waits for the next frame.
        EXPECT_FALSE(answer.has_value());
        h.StepFrames(1);
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(*answer, c.expected);
        EXPECT_EQ(games.isAuthenticated(), c.expected == GamesSignInStatus::Success);
        EXPECT_EQ(games.ShowLeaderboard("board"), c.leaderboardShown);
        EXPECT_EQ(games.signInRequests(), 1);
        // Holds for the two refused cases as well, because a request is recorded before it is
        // judged.
        ASSERT_EQ(games.leaderboardRequests().size(), 1u);
        EXPECT_EQ(games.leaderboardRequests()[0], "board");
    }
}

TEST(GamesServiceTest, PhoneWithoutAConfiguredServiceIsNotAvailable) {
    testing::WorldHarness h;
    h.world().device().SetPlatform(PlatformKind::Android);
    auto& games = h.world().Service<GamesService>();
    std::optional<GamesSignInStatus> answer;
    // No answer was set, so the service's default applies.
    games.Authenticate([&](GamesSignInStatus s) { answer = s; });
    h.StepFrames(1);
    // An empty optional compares unequal too, so this also proves the callback ran.
    EXPECT_EQ(answer, GamesSignInStatus::NotAvailable);
    EXPECT_FALSE(games.ShowLeaderboard());
}

}  // namespace
}  // namespace sk
