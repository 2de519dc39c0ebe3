/*
 * Signs in on two platforms and looks for the matching log line, then checks that the leaderboard
 * request carries the configured id and that no further sign-in is made.
 */
#include "core/services/GPSController.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/services/GamesService.h"

namespace sk {
namespace {

TEST(GPSControllerTest, SignInLogsTheOutcome) {
    struct Case {
        PlatformKind platform;
        const char* line;
        LogLevel level;
    };
    const Case cases[] = {
        {PlatformKind::Android, "Login successful!", LogLevel::Info},
        {PlatformKind::Desktop, "Failed to sign in with Google Play Games.", LogLevel::Warning},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        testing::WorldHarness h;
        World::Scope scope(h.world());
        h.world().device().SetPlatform(c.platform);
        auto& games = h.world().Service<GamesService>();
        // Both cases are given a Success answer, so the desktop failure comes from the platform
        // and not from the answer.
        games.SetSignInAnswer(GamesSignInStatus::Success);
        auto& gps = h.world().CreateGameObject("GPS").AddComponent<GPSController>();
        gps.leaderboardId = "top";
        gps.SignIn();
        h.StepFrames(1);
        // Text and level must match in the same entry; a right line logged at the wrong level does
        // not count.
        bool found = false;
        for (const auto& e : h.world().log().Entries())
            found = found || (e.text == c.line && e.level == c.level);
        EXPECT_TRUE(found);
        gps.ShowLeaderboard();
        ASSERT_EQ(games.leaderboardRequests().size(), 1u);
        EXPECT_EQ(games.leaderboardRequests()[0], "top");
        GPSController::ReportScore(100);  // sends nothing
        // Still one after ShowLeaderboard and ReportScore: neither of them asks for a sign-in
        // here.
        EXPECT_EQ(games.signInRequests(), 1);
    }
}

}  // namespace
}  // namespace sk
