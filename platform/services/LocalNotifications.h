#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sk {

class World;

enum class NotificationImportance { Low = 2, Default = 3, High = 4 };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
};

// A notification the system shows while the game may be closed.
struct LocalNotification {
    std::string channelId;
    std::string title;
    std::string text;
    double fireTimeLocal = 0;   // local wall-clock seconds since 1970
    double repeatInterval = 0;  // seconds; 0: once
};

struct ScheduledNotification {
    int id = 0;
    LocalNotification notification;
};

// The device's local notifications as the game asks for them. There is no
// system tray here, so the layer keeps what it was asked: the registered
// channels and the scheduled notifications. Per world (one device each).
class LocalNotifications {
public:
    static constexpr std::size_t kMaxScheduled = 64;
    static constexpr std::size_t kMaxTextBytes = 4096;

    explicit LocalNotifications(World& world);

    // Registering an id again replaces its name, description and importance.
    void RegisterChannel(NotificationChannel channel);
    const std::vector<NotificationChannel>& channels() const { return channels_; }
    const NotificationChannel* FindChannel(const std::string& id) const;

    // Schedules under a new id and returns it; -1 (and a warning) when the
    // channel is unknown, a text is too long or too many are scheduled.
    int Schedule(LocalNotification notification);
    // Schedules under `id`, replacing what was scheduled under it. False as above.
    bool ScheduleWithId(int id, LocalNotification notification);
    bool Cancel(int id);
    void CancelAll();

    const std::vector<ScheduledNotification>& scheduled() const { return scheduled_; }
    std::optional<ScheduledNotification> Find(int id) const;

private:
    bool Valid(const LocalNotification& notification) const;

    World& world_;
    std::vector<NotificationChannel> channels_;
    std::vector<ScheduledNotification> scheduled_;
    int lastId_ = 0;
};

}  // namespace sk
