#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/cloud/CloudDatabase.h"
#include "platform/cloud/CloudError.h"
#include "platform/cloud/CloudLimits.h"
#include "platform/cloud/CloudTypes.h"

namespace sk {

// The service's analytics events table: what one request may carry, the rates of each player
// and address, and caps on the table's rows and bytes beyond which the oldest events go.
class CloudEventLog {
public:
    // `minuteClock` gives seconds that never step back.
    CloudEventLog(const CloudLimits& limits, std::function<std::int64_t()> minuteClock);

    // The parameters of each event as stored JSON; a coded failure for a bad request.
    CloudResult<std::vector<std::string>> Encode(const std::vector<AnalyticsEvent>& events) const;
    // Takes the events from this minute's budgets: the player's (when signed in) and the
    // address's (few without a session). False when over either.
    bool Admit(const std::string& playerId, std::string_view source,
               const std::vector<AnalyticsEvent>& events, const std::vector<std::string>& params);

    // Inside a write: stores the events and drops the oldest beyond the caps.
    CloudStatus Insert(CloudDatabase& db, const std::string& playerId,
                       const std::vector<AnalyticsEvent>& events,
                       const std::vector<std::string>& params, std::int64_t now);
    // Reads the table's totals again (at open, and after a write was lost).
    void Count(CloudDatabase& db);
    // Oldest first; only `name` when given; at most `limit`.
    static std::vector<StoredEvent> List(CloudDatabase& db, const std::optional<std::string>& name,
                                         std::size_t limit);

private:
    struct Quota {
        std::int64_t minute = 0;
        std::size_t events = 0;
        std::size_t bytes = 0;
    };

    bool Take(const std::string& key, std::size_t events, std::size_t bytes, std::size_t maxEvents);
    void Trim(CloudDatabase& db);

    const CloudLimits& limits_;
    std::function<std::int64_t()> minuteClock_;
    std::mutex quotaMutex_;
    std::unordered_map<std::string, Quota> quotas_;
    // The table's totals; touched by the writing thread only.
    std::int64_t storedEvents_ = 0;
    std::int64_t storedBytes_ = 0;
};

}  // namespace sk
