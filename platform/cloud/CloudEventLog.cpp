/*
 * Takes batches of analytics events from check to storage and back. Encode turns each event's
 * parameters into JSON text, and that list travels beside the events, matched by index, through
 * Admit and Insert. Admit charges per-minute budgets in memory under quotaMutex_, while Insert
 * writes the rows and keeps running totals that Trim uses to delete the oldest. Those totals take
 * no lock, so Count, Insert and Trim belong on the one writing thread.
 */
#include "platform/cloud/CloudEventLog.h"

#include <utility>

#include "platform/cloud/CloudJson.h"

namespace sk {

namespace {

std::size_t BytesOf(const std::vector<AnalyticsEvent>& events,
                    const std::vector<std::string>& params) {
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < events.size(); ++i)
        bytes += events[i].name.size() + params[i].size();
    return bytes;
}

}  // namespace

// Keeps a reference to limits, not a copy, so the CloudLimits object must outlive this log.
CloudEventLog::CloudEventLog(const CloudLimits& limits, std::function<std::int64_t()> minuteClock)
    : limits_(limits), minuteClock_(std::move(minuteClock)) {}

// The whole batch fails on the first bad event, so a caller gets either one text for each event or
// none at all.
CloudResult<std::vector<std::string>> CloudEventLog::Encode(
    const std::vector<AnalyticsEvent>& events) const {
    if (events.size() > limits_.maxEventsPerRequest)
        return CloudError(CloudErrorCode::RequestTooLarge,
                          "Too many events in one request (at most " +
                              std::to_string(limits_.maxEventsPerRequest) + ")");
    std::vector<std::string> params;
    params.reserve(events.size());
    for (const auto& event : events) {
        if (!limits_.IsValidEventName(event.name))
            return CloudError(CloudErrorCode::BadRequest,
                              "Invalid event name: " + event.name.substr(0, 64));
        if (event.parameters.size() > limits_.maxEventParams)
            return CloudError(CloudErrorCode::RequestTooLarge,
                              "Too many parameters in event " + event.name);
        // Starting from an explicit object makes an event without parameters encode as {} rather
        // than null.
        nlohmann::json object = nlohmann::json::object();
        for (const auto& [name, value] : event.parameters) {
            if (name.empty() || name.size() > limits_.maxEventNameLength)
                return CloudError(CloudErrorCode::BadRequest,
                                  "Invalid parameter name in event " + event.name);
            object[name] = detail::ValueToJson(value);
        }
        params.push_back(detail::DumpJson(object));
        if (params.back().size() > limits_.maxEventBytes)
            return CloudError(CloudErrorCode::RequestTooLarge,
                              "Parameters of event " + event.name + " are too large");
    }
    return params;
}

bool CloudEventLog::Admit(const std::string& playerId, std::string_view source,
                          const std::vector<AnalyticsEvent>& events,
                          const std::vector<std::string>& params) {
    const std::size_t bytes = BytesOf(events, params);
    // The prefixes keep the two kinds of key apart in the shared quotas_ map, even if a player id
    // reads like an address.
    const std::string address = "address:" + std::string(source);
    // Without a session only a few events per address (those sent before the sign-in).
    if (playerId.empty())
        return Take(address, events.size(), bytes, limits_.maxAnonymousEventsPerMinute);
    return Take("player:" + playerId, events.size(), bytes, limits_.maxEventsPerMinute) &&
           Take(address, events.size(), bytes, limits_.maxEventsPerMinute);
}

bool CloudEventLog::Take(const std::string& key, std::size_t events, std::size_t bytes,
                         std::size_t maxEvents) {
    // Budgets run on whole clock minutes: 119 seconds falls in minute 1 and 120 in minute 2, where
    // counting starts afresh.
    const std::int64_t minute = minuteClock_() / 60;
    std::lock_guard lock(quotaMutex_);
    // Dropping entries of other minutes loses nothing, since their next use would reset them
    // anyway; those of this minute must stay or their budgets would refill.
    if (quotas_.size() > 100000)
        std::erase_if(quotas_, [&](const auto& entry) { return entry.second.minute != minute; });
    Quota& quota = quotas_[key];
    if (quota.minute != minute)
        quota = Quota{minute, 0, 0};
    // Checked before anything is added, so a refused batch costs this key nothing. With 110 of 120
    // events used, a batch of 10 passes and one of 11 is refused whole.
    if (quota.events + events > maxEvents || quota.bytes + bytes > limits_.maxEventBytesPerMinute)
        return false;
    quota.events += events;
    quota.bytes += bytes;
    return true;
}

CloudStatus CloudEventLog::Insert(CloudDatabase& db, const std::string& playerId,
                                  const std::vector<AnalyticsEvent>& events,
                                  const std::vector<std::string>& params, std::int64_t now) {
    auto insert = db.Prepare(
        "INSERT INTO events(player_id, name, params, received_at) VALUES(?1, ?2, ?3, ?4)");
    for (std::size_t i = 0; i < events.size(); ++i) {
        insert.Reset().Bind(1, playerId).Bind(2, events[i].name).Bind(3, params[i]).Bind(4, now);
        if (!insert.Run())  // undone whole; the totals were not touched yet
            return CloudError(CloudErrorCode::Internal,
                              "Internal service error: " + db.lastError());
    }
    // Counted only after every row went in, and before Trim, which decides from these totals
    // rather than from the table.
    storedEvents_ += static_cast<std::int64_t>(events.size());
    storedBytes_ += static_cast<std::int64_t>(BytesOf(events, params));
    Trim(db);
    return {};
}

void CloudEventLog::Count(CloudDatabase& db) {
    // SUM over an empty table is NULL; COALESCE turns it into 0.
    auto totals =
        db.Prepare("SELECT COUNT(*), COALESCE(SUM(length(name) + length(params)), 0) FROM events");
    if (totals.Step()) {
        storedEvents_ = totals.Int(0);
        storedBytes_ = totals.Int(1);
    }
}

void CloudEventLog::Trim(CloudDatabase& db) {
    auto over = [&] {
        return storedEvents_ > static_cast<std::int64_t>(limits_.maxStoredEvents) ||
               storedBytes_ > static_cast<std::int64_t>(limits_.maxStoredEventBytes);
    };
    if (!over())
        return;
    // Oldest first, a slice at a time, until both caps hold.
    auto oldest =
        db.Prepare("SELECT id, length(name) + length(params) FROM events ORDER BY id LIMIT 256");
    auto remove = db.Prepare("DELETE FROM events WHERE id <= ?1");
    // Each pass lowers the totals while reading, then deletes up to the last id read. With 200300
    // rows under a cap of 200000 and the bytes within theirs, the first pass removes 256 and the
    // second 44.
    while (over()) {
        std::int64_t last = -1;
        oldest.Reset();
        while (over() && oldest.Step()) {
            last = oldest.Int(0);
            --storedEvents_;
            storedBytes_ -= oldest.Int(1);
        }
        // No row came back though the totals still exceed a cap; without this exit the loop would
        // never end.
        if (last < 0)
            break;
        oldest.Reset();
        remove.Reset().Bind(1, last).Run();
    }
}

std::vector<StoredEvent> CloudEventLog::List(CloudDatabase& db,
                                             const std::optional<std::string>& name,
                                             std::size_t limit) {
    auto query = db.Prepare(
        name ? "SELECT id, player_id, name, params, received_at FROM events WHERE name = ?1 "
               "ORDER BY id LIMIT ?2"
             : "SELECT id, player_id, name, params, received_at FROM events ORDER BY id LIMIT ?2");
    if (name)
        query.Bind(1, *name);
    query.Bind(2, static_cast<std::int64_t>(limit));
    std::vector<StoredEvent> out;
    while (query.Step()) {
        StoredEvent event;
        event.id = query.Int(0);
        event.playerId = query.Text(1);
        event.name = query.Text(2);
        // Text that fails to parse or is no object leaves the parameters empty, and the event is
        // still listed.
        if (auto json = detail::ParseBoundedJson(query.Text(3)); json && json->is_object())
            for (const auto& [key, value] : json->items())
                event.parameters.emplace(key, detail::ValueFromJson(value));
        event.receivedAt = query.Int(4);
        out.push_back(std::move(event));
    }
    return out;
}

}  // namespace sk
