/*
 * Tests the rules for scheduling: a known channel, texts within the limit, a bounded list, and ids
 * that replace or stay distinct. Each test builds its own world, so channels and ids start empty.
 */
#include "platform/services/LocalNotifications.h"

#include <gtest/gtest.h>

#include "platform/engine/World.h"
#include "platform/engine/testing/WorldHarness.h"

namespace sk {
namespace {

// Valid once channel "c" is registered: fires at 1000 and repeats every 60 seconds. Tests change
// one field to get a variant.
LocalNotification Reminder(std::string channel = "c") {
    return {std::move(channel), "Title", "Text", 1000.0, 60.0};
}

TEST(LocalNotificationsTest, SchedulingNeedsARegisteredChannelAndKeepsWhatWasAsked) {
    testing::WorldHarness h;
    auto& n = h.world().Service<LocalNotifications>();
    // Channel "c" isn't registered yet, and the refusal must also leave a warning in the log.
    EXPECT_EQ(n.Schedule(Reminder()), -1);
    EXPECT_TRUE(h.world().log().Contains("unknown channel", LogLevel::Warning));

    n.RegisterChannel({"c", "Name", "Old", NotificationImportance::Low});
    n.RegisterChannel({"c", "Name", "New", NotificationImportance::High});
    // The second registration overwrote the first instead of adding a channel.
    ASSERT_EQ(n.channels().size(), 1u);
    EXPECT_EQ(n.channels()[0].description, "New");

    const int a = n.Schedule(Reminder());
    const int b = n.Schedule(Reminder());
    EXPECT_GT(a, 0);
    EXPECT_NE(a, b);
    ASSERT_EQ(n.scheduled().size(), 2u);
    EXPECT_EQ(n.Find(a)->notification.fireTimeLocal, 1000.0);
    EXPECT_TRUE(n.Cancel(a));
    // The first Cancel removed the entry, so the id is no longer found.
    EXPECT_FALSE(n.Cancel(a));
    EXPECT_EQ(n.scheduled().size(), 1u);
}

TEST(LocalNotificationsTest, ScheduleWithIdReplacesInsteadOfAdding) {
    testing::WorldHarness h;
    auto& n = h.world().Service<LocalNotifications>();
    n.RegisterChannel({"c", "Name", "Desc", NotificationImportance::High});
    auto first = Reminder();
    auto second = Reminder();
    second.fireTimeLocal = 5000.0;
    EXPECT_TRUE(n.ScheduleWithId(7, first));
    EXPECT_TRUE(n.ScheduleWithId(7, second));
    ASSERT_EQ(n.scheduled().size(), 1u);
    EXPECT_EQ(n.Find(7)->notification.fireTimeLocal, 5000.0);
    // A fresh id never collides with a fixed one.
    EXPECT_NE(n.Schedule(first), 7);
}

TEST(LocalNotificationsTest, RefusesOverlongTextsAndTooManyNotifications) {
    testing::WorldHarness h;
    auto& n = h.world().Service<LocalNotifications>();
    n.RegisterChannel({"c", "Name", "Desc", NotificationImportance::High});
    auto big = Reminder();
    // One byte over: 4097 against a limit of 4096.
    big.text.assign(LocalNotifications::kMaxTextBytes + 1, 'x');
    EXPECT_EQ(n.Schedule(big), -1);
    // The refused notification took no place, so all 64 still fit and the 65th fails.
    for (std::size_t i = 0; i < LocalNotifications::kMaxScheduled; ++i)
        ASSERT_GT(n.Schedule(Reminder()), 0);
    EXPECT_EQ(n.Schedule(Reminder()), -1);
    EXPECT_EQ(n.scheduled().size(), LocalNotifications::kMaxScheduled);
}

}  // namespace
}  // namespace sk
