#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Log.h"
#include "platform/cloud/CloudDatabase.h"
#include "platform/cloud/CloudError.h"
#include "platform/cloud/CloudEventLog.h"
#include "platform/cloud/CloudLimits.h"
#include "platform/cloud/CloudTypes.h"
#include "platform/cloud/CloudValue.h"
#include "platform/cloud/PasswordHasher.h"
#include "platform/cloud/SignInThrottle.h"
#include "platform/cloud/detail/GroupCommitter.h"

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
    // The write-ahead log stays under this size: it is copied into the database and started
    // over once it holds a quarter of it.
    std::size_t maxLogBytes = 16u * 1024u * 1024u;
};

// The cloud services themselves: accounts, sessions, the per-player store, remote configuration
// and analytics, on one SQLite file. Synchronous and thread-safe: the embedded backend calls it
// on the game's thread, the HTTP server on its request threads. Writes are committed in groups
// (requests that arrive together share one synced commit, and each is answered only once its
// group is on disk); reads go through a second connection and never wait for a sync. Password
// hashing holds no lock of the store, so sign-ins scale with the workers.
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
    CloudServiceCore(CloudCoreSettings settings, CloudDatabase writer, CloudDatabase reader);

    std::int64_t Now() const;
    std::int64_t MonotonicNow() const;
    void Report(LogLevel level, std::string_view text) const;

    // Helpers on either connection: the reader's under readMutex_, the writer's inside a write.
    CloudStatus StartSession(CloudDatabase& db, const CloudSession& session);
    std::optional<std::string> PlayerOfToken(CloudDatabase& db, std::string_view token);
    CloudResult<std::string> RequirePlayer(CloudDatabase& db, std::string_view token);
    CloudValues LoadKeys(CloudDatabase& db, const std::string& playerId,
                         const std::vector<std::string>* keys);
    // The ban's reason when the player's record says it is banned.
    std::optional<std::string> BanOf(CloudDatabase& db, const std::string& playerId);
    CloudStatus CheckPlayerWrite(CloudDatabase& db, const std::string& playerId,
                                 const CloudValues& values);
    CloudStatus CheckExpected(CloudDatabase& db, const std::string& playerId,
                              const CloudValues& expected);
    CloudStatus CheckRecordRoom(CloudDatabase& db, const std::string& playerId,
                                const CloudValues& values);
    CloudStatus WriteValues(CloudDatabase& db, const std::string& playerId,
                            const CloudValues& values);

    // Runs `read` on the reading connection; answers once any write it may have seen is
    // durable.
    template <class Reading>
    auto Read(Reading&& read) {
        auto result = [&] {
            std::lock_guard lock(readMutex_);
            return read(reader_);
        }();
        writer_->AwaitDurable();
        return result;
    }
    // Runs `write` in the next group of writes; returns once that group is durable.
    CloudStatus Write(const std::function<CloudStatus(CloudDatabase&)>& write);

    CloudCoreSettings settings_;
    PasswordHasher hasher_;
    std::string dummyHash_;  // verified against for unknown users, so both cost the same
    SignInThrottle throttle_;
    CloudEventLog events_;
    // The writer is closed last, so the store's last connection is the one that may write.
    std::unique_ptr<detail::GroupCommitter> writer_;
    std::mutex readMutex_;  // guards reader_
    CloudDatabase reader_;
};

}  // namespace sk
