/*
 * Keeps notification channels and scheduled notifications in two lists, in memory. A channel has
 * to be registered before anything can be scheduled on it, because both ways of scheduling go
 * through Valid. Schedule only picks an id and leaves the storing to ScheduleWithId.
 */
#include "platform/services/LocalNotifications.h"

#include <algorithm>

#include "platform/engine/World.h"

namespace sk {

LocalNotifications::LocalNotifications(World& world) : world_(world) {}

void LocalNotifications::RegisterChannel(NotificationChannel channel) {
    if (channel.id.empty() || channel.id.size() > kMaxTextBytes) {
        world_.log().Warning("Notifications: a channel needs an id of reasonable length");
        return;
    }
    // Replaces in place, so an id occurs once and keeps its position in the list.
    for (auto& existing : channels_) {
        if (existing.id == channel.id) {
            existing = std::move(channel);
            return;
        }
    }
    channels_.push_back(std::move(channel));
}

// The pointer leads into channels_, so don't hold it across RegisterChannel, which may move the
// elements.
const NotificationChannel* LocalNotifications::FindChannel(const std::string& id) const {
    for (const auto& c : channels_) {
        if (c.id == id)
            return &c;
    }
    return nullptr;
}

bool LocalNotifications::Valid(const LocalNotification& n) const {
    if (FindChannel(n.channelId) == nullptr) {
        world_.log().Warning("Notifications: unknown channel \"" + n.channelId + "\"");
        return false;
    }
    if (n.title.size() > kMaxTextBytes || n.text.size() > kMaxTextBytes) {
        world_.log().Warning("Notifications: title or text too long");
        return false;
    }
    if (n.repeatInterval < 0) {
        world_.log().Warning("Notifications: negative repeat interval");
        return false;
    }
    return true;
}

int LocalNotifications::Schedule(LocalNotification notification) {
    // After ScheduleWithId(7, ...) lastId_ is 7 and the next id is 8.
    int id = lastId_ + 1;
    while (Find(id))
        ++id;
    if (!ScheduleWithId(id, std::move(notification)))
        return -1;
    return id;
}

bool LocalNotifications::ScheduleWithId(int id, LocalNotification notification) {
    if (!Valid(notification))
        return false;
    // Never goes down, so Schedule doesn't hand out a cancelled id again.
    lastId_ = std::max(lastId_, id);
    for (auto& s : scheduled_) {
        if (s.id == id) {
            s.notification = std::move(notification);
            return true;
        }
    }
    // Checked after the replacement loop: with 64 scheduled, an existing id can still be updated
    // and only a new one is refused.
    if (scheduled_.size() >= kMaxScheduled) {
        world_.log().Warning("Notifications: too many scheduled");
        return false;
    }
    scheduled_.push_back({id, std::move(notification)});
    return true;
}

bool LocalNotifications::Cancel(int id) {
    auto it = std::find_if(scheduled_.begin(), scheduled_.end(),
                           [id](const ScheduledNotification& s) { return s.id == id; });
    if (it == scheduled_.end())
        return false;
    scheduled_.erase(it);
    return true;
}

void LocalNotifications::CancelAll() {
    scheduled_.clear();
}

// Returns a copy, which stays usable after the entry is cancelled or replaced.
std::optional<ScheduledNotification> LocalNotifications::Find(int id) const {
    for (const auto& s : scheduled_) {
        if (s.id == id)
            return s;
    }
    return std::nullopt;
}

}  // namespace sk
