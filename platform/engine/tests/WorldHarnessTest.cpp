/*
 * Checks that the harness steps its worlds in lockstep, gives each its own seed and name, and
 * stops on a condition or a frame limit.
 */
#include "platform/engine/testing/WorldHarness.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"

namespace sk {
namespace {

TEST(WorldHarnessTest, StepsWorldsTogetherWithTheirOwnSeedsAndFolders) {
    testing::WorldHarness h(3, 0.25f, 10);
    EXPECT_EQ(h.size(), 3u);
    EXPECT_EQ(h[0].options().seed, 10u);
    EXPECT_EQ(h[2].options().seed, 12u);
    EXPECT_NE(h[0].name(), h[1].name());
    // 1 second in frames of 0.25 makes 4 frames for each world.
    h.StepSeconds(1.0f);
    for (std::size_t i = 0; i < h.size(); ++i) {
        EXPECT_EQ(h[i].clock().frameCount(), 4);
        EXPECT_FLOAT_EQ(h[i].clock().time(), 1.0f);
    }
    // A world added later starts its own count at 0, so one shared frame gives 1 here and 5 in the
    // first world.
    World& late = h.AddWorld();
    h.StepFrames(1);
    EXPECT_EQ(late.clock().frameCount(), 1);
    EXPECT_EQ(h[0].clock().frameCount(), 5);
}

TEST(WorldHarnessTest, StepUntilStopsWhenTheConditionHoldsOrTheLimitIsReached) {
    testing::WorldHarness h(1);
    EXPECT_TRUE(h.StepUntil([&] { return h.world().clock().frameCount() == 7; }, 100));
    EXPECT_EQ(h.world().clock().frameCount(), 7);
    // The limit counts frames from this call: 7 + 5 = 12.
    EXPECT_FALSE(h.StepUntil([] { return false; }, 5));
    EXPECT_EQ(h.world().clock().frameCount(), 12);
    EXPECT_TRUE(h.StepUntil([] { return true; }, 0));  // already true: no frame
    EXPECT_EQ(h.world().clock().frameCount(), 12);
}

}  // namespace
}  // namespace sk
