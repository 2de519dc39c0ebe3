/*
 * Registers a notification channel on start and schedules one repeating local reminder on it.
 */
#include "core/services/Every3DaysNotification.h"

#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/services/LocalNotifications.h"

namespace sk {

void Every3DaysNotification::Start() {
    auto& notifications = world().Service<LocalNotifications>();
    // The channel is registered first because the reminder refers to it by id.
    notifications.RegisterChannel(
        {kChannelId, "Every 3 Days", "Notification every 3 days", NotificationImportance::High});
    LocalNotification reminder;
    reminder.channelId = kChannelId;
    reminder.title = "Игра ждёт тебя 🎮";
    reminder.text = "Прошло уже много времени как ты не заходишь в игру! Заходи в игру скорее!🎁";
    // 259200 s is 3 × 24 × 3600, so the first reminder comes three days after this start, and the
    // same interval then separates the repeats.
    reminder.fireTimeLocal = Time::localNow() + kIntervalSeconds;
    reminder.repeatInterval = kIntervalSeconds;
    notifications.ScheduleWithId(kReminderId, std::move(reminder));
}

}  // namespace sk
