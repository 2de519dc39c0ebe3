/*
 * Drives the checker with a simulated network whose kind and ping delay are set per case, then
 * reads the verdict from the flag, the log and the list of pinged addresses. A second test stops
 * game time to show that the timeout does not depend on it.
 */
#include "core/services/InternetChecker.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/services/Reachability.h"

namespace sk {
namespace {

TEST(InternetCheckerTest, DecidesByNetworkKindAndPingAnswerTime) {
    struct Case {
        const char* name;
        NetworkReachability network;
        std::optional<double> answerAfter;
        bool online;
        std::size_t pings;
    };
    // An empty answerAfter means the ping is never answered. The last two cases have a quick
    // answer ready yet expect no ping, as the network kind alone decides them.
    const Case cases[] = {
        {"wifi, quick answer", NetworkReachability::ReachableViaLocalAreaNetwork, 0.3, true, 1},
        {"wifi, answer at 1.9 s", NetworkReachability::ReachableViaLocalAreaNetwork, 1.9, true, 1},
        {"wifi, answer at 2.5 s", NetworkReachability::ReachableViaLocalAreaNetwork, 2.5, false, 1},
        {"wifi, no answer", NetworkReachability::ReachableViaLocalAreaNetwork, std::nullopt, false,
         1},
        {"mobile data only", NetworkReachability::ReachableViaCarrierDataNetwork, 0.1, false, 0},
        {"no network", NetworkReachability::NotReachable, 0.1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::WorldHarness h(1, 0.1f);
        World::Scope scope(h.world());
        auto& network = h.world().Service<Reachability>();
        network.SetInternetReachability(c.network);
        network.SetPingAnswerDelay(c.answerAfter);
        *InternetChecker::connectedToInternet = !c.online;  // so a verdict must be written
        auto& checker = h.world().CreateGameObject("Checker").AddComponent<InternetChecker>();
        // Three seconds outlast the 2 second limit and also the answer at 2.5 s, so that case
        // shows a late answer does not overturn the offline verdict.
        h.StepSeconds(3.0f);
        EXPECT_FALSE(checker.probing());
        EXPECT_EQ(*InternetChecker::connectedToInternet, c.online);
        EXPECT_EQ(network.pingedAddresses().size(), c.pings);
        EXPECT_TRUE(
            h.world().log().Contains(c.online ? "Internet is available! ;)" : "No Internet :("));
        h.StepSeconds(3.0f);  // the probe runs once per start
        EXPECT_EQ(network.pingedAddresses().size(), c.pings);
    }
}

TEST(InternetCheckerTest, TimeoutCountsRealTimeSoAPausedGameStillDecides) {
    testing::WorldHarness h(1, 0.5f);
    World::Scope scope(h.world());
    h.world().Service<Reachability>().SetPingAnswerDelay(std::nullopt);
    h.world().CreateGameObject("Checker").AddComponent<InternetChecker>();
    Time::SetTimeScale(0.0f);
    // Frames last 0.5 s. The first one starts the probe and the next two bring it to 1 s, short of
    // the limit; the two after that reach 2 s, where the timeout falls due.
    h.StepFrames(3);  // start, then 1 s
    EXPECT_FALSE(h.world().log().Contains("No Internet :("));
    h.StepFrames(2);
    EXPECT_TRUE(h.world().log().Contains("No Internet :("));
}

}  // namespace
}  // namespace sk
