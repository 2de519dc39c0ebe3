#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/base/Log.h"
#include "platform/cloud/CloudDatabase.h"
#include "platform/cloud/CloudError.h"
#include "platform/cloud/CloudLimits.h"
#include "platform/cloud/CloudTypes.h"
#include "platform/cloud/CloudValue.h"
#include "platform/cloud/PasswordHasher.h"
#include "platform/cloud/SignInThrottle.h"

namespace sk {

struct CloudCoreSettings {
    std::filesystem::path databasePath;
    PasswordHashSettings hashing;
    CloudLimits limits;
    std::int64_t sessionLifetimeSeconds = 30 * 24 * 3600;  // renewed at each resume
    std::size_t maxSessionsPerPlayer = 16;                 // oldest dropped beyond
    // Wrong passwords per user name and address, and per address, before tries are slowed.
    SignInThrottleSettings signIns;
    // Unix seconds; the system clock when empty.
    std::function<std::int64_t()> clock;
    // Seconds that never step back (the sign-in throttle's); the steady clock when empty.
    std::function<std::int64_t()> monotonicClock;
    // Where the service reports; nothing when null. Secrets never reach it.
    Log* log = nullptr;
};

// The cloud services themselves: accounts, sessions, the per-player store, remote configuration
// and analytics, on one SQLite file. Synchronous and thread-safe: the embedded backend calls it
// on the game's thread, the HTTP server on its request threads. Password hashing runs outside
// the database lock so sign-ins do not stall other requests.
class CloudServiceCore {
public:
    static CloudResult<std::shared_ptr<CloudServiceCore>> Open(CloudCoreSettings settings);
    ~CloudServiceCore();

    const CloudLimits& limits() const { return settings_.limits; }

    // Accounts. Sign-up signs the new account in.
    CloudResult<CloudSession> SignUp(std::string_view userName, std::string_view password);
    // `source` names where the attempt comes from (the peer's address), for the throttle.
    CloudResult<CloudSession> SignIn(std::string_view userName, std::string_view password,
                                     std::string_view source = "local");
    // Checks a cached token and renews its lifetime.
    CloudResult<CloudSession> ResumeSession(std::string_view token);
    // Revokes the token.
    CloudStatus SignOut(std::string_view token);
    // The player id of a live session; the room service checks tokens with it.
    std::optional<std::string> VerifySession(std::string_view token);

    // The signed-in player's record. Missing keys are absent from a load.
    CloudResult<CloudValues> Load(std::string_view token, const std::vector<std::string>& keys);
    CloudResult<CloudValues> LoadAll(std::string_view token);
    // All keys in one transaction, or none. With `expected`, only when every key named there
    // still holds that value (a null value: the key is absent); Conflict otherwise.
    CloudStatus Save(std::string_view token, const CloudValues& values,
                     const CloudValues& expected = {});
    CloudStatus Delete(std::string_view token, std::string_view key);

    CloudValues FetchConfig();

    // Accepted events are stored with the session's player id, or none without a live session.
    // Rates are kept per player and per `source` address; the table keeps the newest events
    // within its caps.
    CloudResult<int> RecordEvents(std::string_view token, const std::vector<AnalyticsEvent>& events,
                                  std::string_view source = "local");

    // Operator side: no player request reaches these.
    CloudStatus SetConfig(std::string_view key, const CloudValue& value);
    CloudStatus RemoveConfig(std::string_view key);
    CloudResult<std::string> FindPlayerId(std::string_view userName);
    CloudStatus OperatorSave(std::string_view playerId, const CloudValues& values);
    CloudResult<CloudValues> OperatorLoadAll(std::string_view playerId);
    // Bans and ends every session of the account.
    CloudStatus Ban(std::string_view userName, std::string_view reason);
    // Ends every session of the account; it must sign in again.
    CloudStatus RevokeSessions(std::string_view userName);
    CloudStatus Unban(std::string_view userName);
    CloudStatus SetBadge(std::string_view userName, std::string_view badge);
    // Oldest first; only `name` when given; at most `limit`.
    std::vector<StoredEvent> ListEvents(std::optional<std::string> name = std::nullopt,
                                        std::size_t limit = 1000);

    // Keys a player may not write: the ban state, the badge and the hidden items.
    static bool IsOperatorKey(std::string_view key);

private:
    explicit CloudServiceCore(CloudCoreSettings settings, CloudDatabase db);

    std::int64_t Now() const;
    CloudResult<CloudSession> StartSession(const std::string& playerId, const std::string& user);
    std::optional<std::string> PlayerOfToken(std::string_view token);  // needs mutex_ held
    CloudResult<std::string> RequirePlayer(std::string_view token);    // needs mutex_ held
    CloudValues LoadKeys(const std::string& playerId, const std::vector<std::string>* keys);
    CloudStatus CheckPlayerWrite(const std::string& playerId, const CloudValues& values);
    // The ban's reason when the player's record says it is banned (needs mutex_ held).
    std::optional<std::string> BanOf(const std::string& playerId);
    CloudStatus CheckExpected(const std::string& playerId, const CloudValues& expected);
    CloudStatus WriteValues(const std::string& playerId, const CloudValues& values);
    std::int64_t MonotonicNow() const;
    void Report(LogLevel level, std::string_view text) const;

    CloudCoreSettings settings_;
    PasswordHasher hasher_;
    std::string dummyHash_;  // verified against for unknown users, so both cost the same

    // Takes `events` and `bytes` from the key's budget for this minute; false when over.
    bool TakeEventQuota(const std::string& key, std::size_t events, std::size_t bytes,
                        std::size_t maxEvents);
    void TrimEvents();  // needs mutex_ held, inside the writing transaction

    SignInThrottle throttle_;
    struct Quota {
        std::int64_t minute = 0;
        std::size_t events = 0;
        std::size_t bytes = 0;
    };
    std::mutex quotaMutex_;
    std::unordered_map<std::string, Quota> quotas_;
    std::int64_t storedEvents_ = 0;      // guarded by mutex_
    std::int64_t storedEventBytes_ = 0;  // guarded by mutex_
    std::mutex mutex_;                   // guards db_
    CloudDatabase db_;
};

}  // namespace sk
