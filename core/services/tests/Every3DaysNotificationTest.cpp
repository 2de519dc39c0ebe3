/*
 * Starts the reminder component twice in one world and checks that a single notification stays
 * scheduled, with its time moved on by the second start. The wall clock and UTC offset are set by
 * hand, so the times do not depend on the machine.
 */
#include "core/services/Every3DaysNotification.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/services/LocalNotifications.h"

namespace sk {
namespace {

TEST(Every3DaysNotificationTest, EachStartMovesTheOneReminderThreeDaysAhead) {
    testing::WorldHarness h(1, 1.0f);
    World::Scope scope(h.world());
    h.world().clock().SetWallClock(1'700'000'000.0);
    // With a three-hour offset, a fire time computed in UTC would miss the local one by 10800
    // seconds and fail the 1.5 second tolerance.
    h.world().clock().SetUtcOffset(3 * 3600.0);
    auto& notifications = h.world().Service<LocalNotifications>();

    h.world().CreateGameObject("Reminder").AddComponent<Every3DaysNotification>();
    h.StepFrames(1);
    ASSERT_EQ(notifications.channels().size(), 1u);
    const NotificationChannel& channel = notifications.channels()[0];
    EXPECT_EQ(channel.id, "3days_channel");
    EXPECT_EQ(channel.name, "Every 3 Days");
    EXPECT_EQ(channel.description, "Notification every 3 days");
    EXPECT_EQ(channel.importance, NotificationImportance::High);
    ASSERT_EQ(notifications.scheduled().size(), 1u);
    // Copied by value, because the second start replaces the scheduled entry this is later
    // compared with.
    const LocalNotification first = notifications.scheduled()[0].notification;
    EXPECT_EQ(first.channelId, "3days_channel");
    EXPECT_EQ(first.title, "Игра ждёт тебя 🎮");
    EXPECT_EQ(first.text,
              "Прошло уже много времени как ты не заходишь в игру! Заходи в игру скорее!🎁");
    // 3 days * 24 hours * 3600 seconds = 259200.
    EXPECT_EQ(first.repeatInterval, 259200.0);
    EXPECT_NEAR(first.fireTimeLocal, h.world().clock().localNow() + 259200.0, 1.5);

    // The next start (another scene, a restart) replaces it.
    h.StepFrames(10);
    h.world().CreateGameObject("Reminder").AddComponent<Every3DaysNotification>();
    h.StepFrames(1);
    ASSERT_EQ(notifications.scheduled().size(), 1u);
    // Frames last one second: ten idle ones plus the one that starts the second component put the
    // new reminder 11 seconds later.
    EXPECT_NEAR(notifications.scheduled()[0].notification.fireTimeLocal - first.fireTimeLocal, 11.0,
                1e-6);
}

}  // namespace
}  // namespace sk
