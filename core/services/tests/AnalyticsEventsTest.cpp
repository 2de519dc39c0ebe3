/*
 * Runs the two analytics reports against an embedded cloud core kept in a temporary folder, then
 * reads back the events that core has stored.
 */
#include "core/services/AnalyticsEvents.h"

#include <gtest/gtest.h>

#include "platform/cloud/CloudServices.h"
#include "platform/cloud/tests/CloudTestSupport.h"
#include "platform/engine/testing/WorldHarness.h"

namespace sk {
namespace {

TEST(AnalyticsEventsTest, SendsBuyGoodAndCurrencyWithTheirParameters) {
    testing::TempFolder folder;
    auto core = testing::OpenCore(testing::QuickCoreSettings(folder.path() / "cloud.db"));
    ASSERT_TRUE(core);
    sk::testing::WorldHarness h;
    World::Scope scope(h.world());
    auto& cloud = h.world().Service<CloudServices>();
    cloud.UseEmbedded(core, EmbeddedCloudMode::Inline);
    auto started = cloud.Initialize();
    // Initialization finishes asynchronously, so frames are stepped until it is ready and only
    // then are events reported.
    h.StepUntil([&] { return started.IsReady(); }, 10);

    AnalyticsEvents::ReportPurchase("hat_1");
    AnalyticsEvents::ReportBalance(250);
    // The events are listed only after the flush completes, since a report need not have reached
    // the core when its call returns.
    auto flushed = cloud.Analytics().Flush();
    h.StepUntil([&] { return flushed.IsReady(); }, 10);

    auto events = core->ListEvents();
    // ASSERT stops the test here if the count is wrong, as the indexing below would run past the
    // end.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "BuyGood");
    ASSERT_EQ(events[0].parameters.size(), 1u);
    EXPECT_EQ(events[0].parameters.at("goodId"), CloudValue("hat_1"));
    EXPECT_EQ(events[1].name, "Currency");
    ASSERT_EQ(events[1].parameters.size(), 1u);
    EXPECT_EQ(events[1].parameters.at("Currency").TryInt(), 250);
}

}  // namespace
}  // namespace sk
