/*
 * Tests when a ping completes and what keeps it from completing. Pings advance only as the harness
 * steps frames, so the frame length and the step count decide the expected results.
 */
#include "platform/services/Reachability.h"

#include <gtest/gtest.h>

#include "platform/engine/World.h"
#include "platform/engine/WorldClock.h"
#include "platform/engine/testing/WorldHarness.h"

namespace sk {
namespace {

TEST(ReachabilityTest, PingAnswersAfterTheSetDelayInUnscaledTime) {
    // Frames of 0.25 s reach the 0.5 s delay on the second step exactly, without rounding.
    testing::WorldHarness h(1, 0.25f);
    auto& r = h.world().Service<Reachability>();
    r.SetPingAnswerDelay(0.5);
    h.world().clock().SetTimeScale(0.0f);  // a paused game still gets its answer
    auto ping = r.SendPing("8.8.8.8");
    EXPECT_FALSE(ping->isDone());
    EXPECT_EQ(ping->time(), -1);
    h.StepFrames(1);
    // Only 0.25 s have passed, half the delay.
    EXPECT_FALSE(ping->isDone());
    h.StepFrames(1);
    EXPECT_TRUE(ping->isDone());
    // Two frames of 0.25 s, in milliseconds.
    EXPECT_EQ(ping->time(), 500);
    ASSERT_EQ(r.pingedAddresses().size(), 1u);
    EXPECT_EQ(r.pingedAddresses()[0], "8.8.8.8");
}

TEST(ReachabilityTest, NoAnswerWhenUnreachableUnsetOrTheAddressIsBad) {
    struct Case {
        const char* name;
        NetworkReachability state;
        std::optional<double> delay;
        std::string address;
    };
    // Where a delay is set it is zero, which would complete a good ping on the first frame, so
    // only the named condition can hold it back.
    const Case cases[] = {
        {"unreachable", NetworkReachability::NotReachable, 0.0, "8.8.8.8"},
        {"no answer", NetworkReachability::ReachableViaLocalAreaNetwork, std::nullopt, "8.8.8.8"},
        {"empty address", NetworkReachability::ReachableViaLocalAreaNetwork, 0.0, ""},
        {"long address", NetworkReachability::ReachableViaLocalAreaNetwork, 0.0,
         std::string(Reachability::kMaxAddressBytes + 1, 'a')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::WorldHarness h;
        auto& r = h.world().Service<Reachability>();
        r.SetInternetReachability(c.state);
        r.SetPingAnswerDelay(c.delay);
        auto ping = r.SendPing(c.address);
        // Far more frames than a zero delay needs.
        h.StepFrames(30);
        EXPECT_FALSE(ping->isDone());
    }
}

}  // namespace
}  // namespace sk
