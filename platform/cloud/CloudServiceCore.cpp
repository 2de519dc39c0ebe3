#include "platform/cloud/CloudServiceCore.h"

#include <sodium.h>
#include <sqlite3.h>

#include <chrono>
#include <utility>

#include "platform/cloud/CloudJson.h"

namespace sk {

namespace {

constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS players(
  id TEXT PRIMARY KEY,
  user_name TEXT NOT NULL UNIQUE COLLATE NOCASE,
  password_hash TEXT NOT NULL,
  created_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS sessions(
  token_hash TEXT PRIMARY KEY,
  player_id TEXT NOT NULL REFERENCES players(id) ON DELETE CASCADE,
  created_at INTEGER NOT NULL,
  expires_at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS sessions_by_player ON sessions(player_id, created_at);
CREATE INDEX IF NOT EXISTS sessions_by_expiry ON sessions(expires_at);
CREATE TABLE IF NOT EXISTS records(
  player_id TEXT NOT NULL REFERENCES players(id) ON DELETE CASCADE,
  key TEXT NOT NULL,
  value TEXT NOT NULL,
  updated_at INTEGER NOT NULL,
  PRIMARY KEY(player_id, key)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS config(
  key TEXT PRIMARY KEY,
  value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS events(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  player_id TEXT NOT NULL DEFAULT '',
  name TEXT NOT NULL,
  params TEXT NOT NULL,
  received_at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS events_by_name ON events(name, id);
PRAGMA user_version = 1;
)sql";

// The expiry a session ended by a ban keeps (never live, never pruned as merely old).
constexpr std::int64_t kEndedByBan = -1;

const char* kInvalidCredentials = "Invalid username or password";
const char* kInvalidPassword =
    "INVALID_PASSWORD: Password does not match requirements (8 or more characters with "
    "upper- and lower-case letters, a digit and a symbol)";

bool SodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

std::string NewToken() {
    unsigned char bytes[32];
    randombytes_buf(bytes, sizeof bytes);
    char out[sodium_base64_ENCODED_LEN(32, sodium_base64_VARIANT_URLSAFE_NO_PADDING)];
    sodium_bin2base64(out, sizeof out, bytes, sizeof bytes,
                      sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    return out;
}

std::string NewPlayerId() {
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string id(24, 'a');
    for (char& c : id)
        c = kAlphabet[randombytes_uniform(36)];
    return id;
}

// Only the digest of a token is stored: a copy of the database does not hand out sessions.
std::string TokenDigest(std::string_view token) {
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(token.data()), token.size());
    char hex[crypto_hash_sha256_BYTES * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return hex;
}

std::string LowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// What a new profile puts under an operator key; writing it over nothing changes nothing.
bool IsStartingValue(std::string_view key, const CloudValue& value) {
    if (key == "isBanned")
        return value.TryBool() == false;
    if (key == "banReason")
        return value.TryString() == std::string();
    if (key == "badge")
        return value.TryString() == std::string("none");
    if (key == "secretItems") {
        auto list = value.TryStringList();
        return list && list->empty();
    }
    return false;
}

CloudError Internal(std::string_view what) {
    return CloudError(CloudErrorCode::Internal, "Internal service error: " + std::string(what));
}

}  // namespace

CloudResult<std::shared_ptr<CloudServiceCore>> CloudServiceCore::Open(CloudCoreSettings settings) {
    if (!SodiumReady())
        return Internal("cryptography library unavailable");
    std::string error;
    auto db = CloudDatabase::Open(settings.databasePath, error);
    if (!db)
        return Internal("cannot open the store: " + error);
    if (!db->Exec(kSchema))
        return Internal("cannot create the store: " + db->lastError());
    // The file holds password hashes: the owner alone may read it (the journal files too).
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::path file = settings.databasePath;
        file += suffix;
        std::error_code ignored;
        if (std::filesystem::exists(file, ignored))
            std::filesystem::permissions(
                file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                ignored);
    }
    std::shared_ptr<CloudServiceCore> core(
        new CloudServiceCore(std::move(settings), std::move(*db)));
    if (core->dummyHash_.empty())
        return Internal("password hashing unavailable");
    auto totals = core->db_.Prepare(
        "SELECT COUNT(*), COALESCE(SUM(length(name) + length(params)), 0) "
        "FROM events");
    if (totals.Step()) {
        core->storedEvents_ = totals.Int(0);
        core->storedEventBytes_ = totals.Int(1);
    }
    return core;
}

CloudServiceCore::CloudServiceCore(CloudCoreSettings settings, CloudDatabase db)
    : settings_(std::move(settings)),
      hasher_(settings_.hashing),
      throttle_(settings_.signIns),
      db_(std::move(db)) {
    dummyHash_ = hasher_.Hash("not a password of anyone").value_or("");
}

CloudServiceCore::~CloudServiceCore() = default;

std::int64_t CloudServiceCore::Now() const {
    if (settings_.clock)
        return settings_.clock();
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::int64_t CloudServiceCore::MonotonicNow() const {
    if (settings_.monotonicClock)
        return settings_.monotonicClock();
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void CloudServiceCore::Report(LogLevel level, std::string_view text) const {
    if (settings_.log)
        settings_.log->Write(level, text);
}

bool CloudServiceCore::IsOperatorKey(std::string_view key) {
    return key == "isBanned" || key == "banReason" || key == "badge" || key == "secretItems";
}

CloudResult<CloudSession> CloudServiceCore::SignUp(std::string_view userName,
                                                   std::string_view password) {
    const CloudLimits& limits = settings_.limits;
    if (!limits.IsValidUserName(userName))
        return CloudError(CloudErrorCode::InvalidUserName,
                          "Invalid user name: use " + std::to_string(limits.minUserNameLength) +
                              " to " + std::to_string(limits.maxUserNameLength) +
                              " letters, digits or the characters _-.@");
    if (!limits.IsAcceptablePassword(password))
        return CloudError(CloudErrorCode::InvalidPassword, kInvalidPassword);
    const CloudError taken(CloudErrorCode::UserNameAlreadyExists,
                           "User name already exists (UsernameAlreadyExists)");
    {
        std::lock_guard lock(mutex_);
        auto find = db_.Prepare("SELECT 1 FROM players WHERE user_name = ?1");
        find.Bind(1, userName);
        if (find.Step())
            return taken;
        if (find.failed())
            return Internal(db_.lastError());
    }
    auto hash = hasher_.Hash(password);
    if (!hash)
        return Internal("password hashing failed");
    std::string playerId = NewPlayerId();
    {
        std::lock_guard lock(mutex_);
        auto insert = db_.Prepare(
            "INSERT INTO players(id, user_name, password_hash, created_at) VALUES(?1, ?2, ?3, ?4)");
        insert.Bind(1, playerId).Bind(2, userName).Bind(3, *hash).Bind(4, Now());
        if (!insert.Run()) {
            if ((insert.resultCode() & 0xff) == SQLITE_CONSTRAINT)
                return taken;
            return Internal(db_.lastError());
        }
    }
    Report(LogLevel::Info, "new account " + std::string(userName));
    return StartSession(playerId, std::string(userName));
}

CloudResult<CloudSession> CloudServiceCore::SignIn(std::string_view userName,
                                                   std::string_view password,
                                                   std::string_view source) {
    const CloudLimits& limits = settings_.limits;
    if (!limits.IsValidUserName(userName) || password.empty() ||
        password.size() > limits.maxPasswordLength)
        return CloudError(CloudErrorCode::InvalidCredentials, kInvalidCredentials);
    const std::string userKey = LowerAscii(userName);
    // Counted before the password check, so attempts in flight together keep to the limit.
    if (std::int64_t wait = throttle_.Begin(userKey, source, MonotonicNow()); wait > 0)
        return CloudError(CloudErrorCode::TooManyAttempts,
                          "Too many failed sign-ins; try again in " + std::to_string(wait) + " s");
    std::string playerId, storedHash, storedName;
    {
        std::lock_guard lock(mutex_);
        auto find =
            db_.Prepare("SELECT id, password_hash, user_name FROM players WHERE user_name = ?1");
        find.Bind(1, userName);
        if (find.Step()) {
            playerId = find.Text(0);
            storedHash = find.Text(1);
            storedName = find.Text(2);
        } else if (find.failed()) {
            return Internal(db_.lastError());
        }
    }
    // Unknown users cost a verification too, so timing does not tell which names exist.
    bool known = !playerId.empty();
    bool matches = hasher_.Verify(known ? storedHash : dummyHash_, password) && known;
    if (!matches)
        return CloudError(CloudErrorCode::InvalidCredentials, kInvalidCredentials);
    throttle_.Succeeded(userKey, source);
    {
        std::lock_guard lock(mutex_);
        if (auto reason = BanOf(playerId))
            return CloudError(CloudErrorCode::AccountBanned, kBannedPrefix + *reason);
    }
    if (hasher_.NeedsRehash(storedHash)) {
        if (auto fresh = hasher_.Hash(password)) {
            std::lock_guard lock(mutex_);
            auto update = db_.Prepare("UPDATE players SET password_hash = ?1 WHERE id = ?2");
            update.Bind(1, *fresh).Bind(2, playerId);
            update.Run();
        }
    }
    return StartSession(playerId, storedName);
}

CloudResult<CloudSession> CloudServiceCore::StartSession(const std::string& playerId,
                                                         const std::string& user) {
    CloudSession session{NewToken(), playerId, user};
    std::int64_t now = Now();
    std::lock_guard lock(mutex_);
    auto prune = db_.Prepare("DELETE FROM sessions WHERE expires_at <= ?1 AND expires_at >= 0");
    prune.Bind(1, now);
    prune.Run();
    auto insert = db_.Prepare(
        "INSERT INTO sessions(token_hash, player_id, created_at, expires_at) VALUES(?1, ?2, ?3, "
        "?4)");
    insert.Bind(1, TokenDigest(session.token))
        .Bind(2, playerId)
        .Bind(3, now)
        .Bind(4, now + settings_.sessionLifetimeSeconds);
    if (!insert.Run())
        return Internal(db_.lastError());
    auto trim = db_.Prepare(
        "DELETE FROM sessions WHERE player_id = ?1 AND rowid NOT IN (SELECT rowid FROM sessions "
        "WHERE player_id = ?1 ORDER BY created_at DESC, rowid DESC LIMIT ?2)");
    trim.Bind(1, playerId).Bind(2, static_cast<std::int64_t>(settings_.maxSessionsPerPlayer));
    trim.Run();
    return session;
}

std::optional<std::string> CloudServiceCore::PlayerOfToken(std::string_view token) {
    if (token.empty() || token.size() > settings_.limits.maxTokenLength)
        return std::nullopt;
    auto find =
        db_.Prepare("SELECT player_id FROM sessions WHERE token_hash = ?1 AND expires_at > ?2");
    find.Bind(1, TokenDigest(token)).Bind(2, Now());
    if (!find.Step())
        return std::nullopt;
    return find.Text(0);
}

CloudResult<std::string> CloudServiceCore::RequirePlayer(std::string_view token) {
    if (token.empty())
        return CloudError(CloudErrorCode::NotSignedIn, "Not signed in");
    auto player = PlayerOfToken(token);
    if (player)
        return *player;
    // A session ended by a ban says so, so the game can tell a ban from a lapsed session.
    if (token.size() <= settings_.limits.maxTokenLength) {
        auto ended =
            db_.Prepare("SELECT player_id FROM sessions WHERE token_hash = ?1 AND expires_at = ?2");
        ended.Bind(1, TokenDigest(token)).Bind(2, kEndedByBan);
        if (ended.Step())
            return CloudError(CloudErrorCode::AccountBanned,
                              kBannedPrefix + BanOf(ended.Text(0)).value_or(""));
    }
    return CloudError(CloudErrorCode::SessionExpired, "Session expired or revoked; sign in again");
}

CloudResult<CloudSession> CloudServiceCore::ResumeSession(std::string_view token) {
    std::lock_guard lock(mutex_);
    auto player = RequirePlayer(token);
    if (!player)
        return player.error();
    if (auto reason = BanOf(player.value()))
        return CloudError(CloudErrorCode::AccountBanned, kBannedPrefix + *reason);
    auto renew = db_.Prepare("UPDATE sessions SET expires_at = ?1 WHERE token_hash = ?2");
    renew.Bind(1, Now() + settings_.sessionLifetimeSeconds).Bind(2, TokenDigest(token));
    if (!renew.Run())
        return Internal(db_.lastError());
    auto name = db_.Prepare("SELECT user_name FROM players WHERE id = ?1");
    name.Bind(1, player.value());
    std::string userName = name.Step() ? name.Text(0) : std::string();
    return CloudSession{std::string(token), player.value(), userName};
}

CloudStatus CloudServiceCore::SignOut(std::string_view token) {
    if (token.empty() || token.size() > settings_.limits.maxTokenLength)
        return {};
    std::lock_guard lock(mutex_);
    auto remove = db_.Prepare("DELETE FROM sessions WHERE token_hash = ?1");
    remove.Bind(1, TokenDigest(token));
    if (!remove.Run())
        return Internal(db_.lastError());
    return {};
}

std::optional<std::string> CloudServiceCore::VerifySession(std::string_view token) {
    std::lock_guard lock(mutex_);
    auto player = PlayerOfToken(token);
    if (player && BanOf(*player))
        return std::nullopt;  // a banned player plays in no room
    return player;
}

std::optional<std::string> CloudServiceCore::BanOf(const std::string& playerId) {
    const std::vector<std::string> keys{"isBanned", "banReason"};
    CloudValues values = LoadKeys(playerId, &keys);
    auto banned = values.find("isBanned");
    if (banned == values.end() || banned->second.TryBool() != true)
        return std::nullopt;
    auto reason = values.find("banReason");
    return reason != values.end() ? reason->second.TryString().value_or("") : std::string();
}

CloudValues CloudServiceCore::LoadKeys(const std::string& playerId,
                                       const std::vector<std::string>* keys) {
    CloudValues out;
    auto take = [&](const std::string& key, const std::string& json) {
        if (auto value = CloudValue::FromJson(json))
            out.emplace(key, std::move(*value));
        else
            Report(LogLevel::Warning, "unreadable stored value under " + key + " skipped");
    };
    if (!keys) {
        auto all = db_.Prepare("SELECT key, value FROM records WHERE player_id = ?1");
        all.Bind(1, playerId);
        while (all.Step())
            take(all.Text(0), all.Text(1));
        return out;
    }
    auto one = db_.Prepare("SELECT value FROM records WHERE player_id = ?1 AND key = ?2");
    for (const auto& key : *keys) {
        one.Reset().Bind(1, playerId).Bind(2, key);
        if (one.Step())
            take(key, one.Text(0));
    }
    return out;
}

CloudResult<CloudValues> CloudServiceCore::Load(std::string_view token,
                                                const std::vector<std::string>& keys) {
    const CloudLimits& limits = settings_.limits;
    if (keys.size() > limits.maxKeysPerRequest)
        return CloudError(CloudErrorCode::RequestTooLarge,
                          "Too many keys in one request (at most " +
                              std::to_string(limits.maxKeysPerRequest) + ")");
    for (const auto& key : keys)
        if (!limits.IsValidKey(key))
            return CloudError(CloudErrorCode::BadRequest, "Invalid key: " + key.substr(0, 64));
    std::lock_guard lock(mutex_);
    auto player = RequirePlayer(token);
    if (!player)
        return player.error();
    return LoadKeys(player.value(), &keys);
}

CloudResult<CloudValues> CloudServiceCore::LoadAll(std::string_view token) {
    std::lock_guard lock(mutex_);
    auto player = RequirePlayer(token);
    if (!player)
        return player.error();
    return LoadKeys(player.value(), nullptr);
}

CloudStatus CloudServiceCore::CheckPlayerWrite(const std::string& playerId,
                                               const CloudValues& values) {
    auto banned = values.find("isBanned");
    bool bansSelf = banned != values.end() && banned->second.TryBool() == true;
    for (const auto& [key, value] : values) {
        if (!IsOperatorKey(key))
            continue;
        // A player may ban itself (one way) and give the reason in the same request.
        if (key == "isBanned" && bansSelf)
            continue;
        if (key == "banReason" && bansSelf && value.kind() == CloudValue::Kind::String)
            continue;
        std::vector<std::string> one{key};
        CloudValues stored = LoadKeys(playerId, &one);
        auto current = stored.find(key);
        if (current != stored.end() ? current->second == value : IsStartingValue(key, value))
            continue;  // no change, or the starting value of a new profile
        return CloudError(CloudErrorCode::ReadOnlyKey,
                          "Key \"" + key + "\" is read-only: only the operator sets it");
    }
    return {};
}

CloudStatus CloudServiceCore::WriteValues(const std::string& playerId, const CloudValues& values) {
    if (values.empty())
        return {};
    if (!db_.Exec("BEGIN IMMEDIATE"))
        return Internal(db_.lastError());
    std::int64_t now = Now();
    auto upsert = db_.Prepare(
        "INSERT INTO records(player_id, key, value, updated_at) VALUES(?1, ?2, ?3, ?4) "
        "ON CONFLICT(player_id, key) DO UPDATE SET value = excluded.value, "
        "updated_at = excluded.updated_at");
    for (const auto& [key, value] : values) {
        upsert.Reset().Bind(1, playerId).Bind(2, key).Bind(3, value.ToJson()).Bind(4, now);
        if (!upsert.Run()) {
            std::string error = db_.lastError();
            db_.Exec("ROLLBACK");
            return Internal(error);
        }
    }
    if (!db_.Exec("COMMIT")) {
        std::string error = db_.lastError();
        db_.Exec("ROLLBACK");
        return Internal(error);
    }
    return {};
}

CloudStatus CloudServiceCore::CheckExpected(const std::string& playerId,
                                            const CloudValues& expected) {
    if (expected.empty())
        return {};
    std::vector<std::string> keys;
    for (const auto& [key, value] : expected)
        keys.push_back(key);
    CloudValues stored = LoadKeys(playerId, &keys);
    for (const auto& [key, value] : expected) {
        auto current = stored.find(key);
        bool same = current == stored.end() ? value.isNull() : current->second == value;
        if (!same)
            return CloudError(CloudErrorCode::Conflict,
                              "Conflict: \"" + key + "\" changed since it was read");
    }
    return {};
}

CloudStatus CloudServiceCore::Save(std::string_view token, const CloudValues& values,
                                   const CloudValues& expected) {
    const CloudLimits& limits = settings_.limits;
    if (values.size() + expected.size() > limits.maxKeysPerRequest)
        return CloudError(CloudErrorCode::RequestTooLarge,
                          "Too many keys in one request (at most " +
                              std::to_string(limits.maxKeysPerRequest) + ")");
    for (const auto& [key, value] : values) {
        if (!limits.IsValidKey(key))
            return CloudError(CloudErrorCode::BadRequest, "Invalid key: " + key.substr(0, 64));
        if (value.ToJson().size() > limits.maxValueBytes)
            return CloudError(CloudErrorCode::RequestTooLarge,
                              "Value of " + key + " is larger than " +
                                  std::to_string(limits.maxValueBytes) + " bytes");
    }
    for (const auto& [key, value] : expected)
        if (!limits.IsValidKey(key) || value.ToJson().size() > limits.maxValueBytes)
            return CloudError(CloudErrorCode::BadRequest,
                              "Invalid expected value: " + key.substr(0, 64));
    std::lock_guard lock(mutex_);
    auto player = RequirePlayer(token);
    if (!player)
        return player.error();
    if (auto allowed = CheckPlayerWrite(player.value(), values); !allowed)
        return allowed;
    if (BanOf(player.value())) {
        // Only the player's own ban write (the flag and its reason) still lands.
        for (const auto& [key, value] : values)
            if (key != "isBanned" && key != "banReason")
                return CloudError(CloudErrorCode::AccountBanned,
                                  "Account banned: saves are refused");
    }
    if (auto unchanged = CheckExpected(player.value(), expected); !unchanged)
        return unchanged;
    // Cap the record's size: count the keys this save would add.
    auto count = db_.Prepare("SELECT COUNT(*) FROM records WHERE player_id = ?1");
    count.Bind(1, player.value());
    std::size_t existing = count.Step() ? static_cast<std::size_t>(count.Int(0)) : 0;
    std::size_t added = 0;
    auto has = db_.Prepare("SELECT 1 FROM records WHERE player_id = ?1 AND key = ?2");
    for (const auto& [key, value] : values) {
        has.Reset().Bind(1, player.value()).Bind(2, key);
        if (!has.Step())
            ++added;
    }
    if (existing + added > limits.maxKeysPerPlayer)
        return CloudError(CloudErrorCode::StoreFull, "The player's record is full (at most " +
                                                         std::to_string(limits.maxKeysPerPlayer) +
                                                         " keys)");
    return WriteValues(player.value(), values);
}

CloudStatus CloudServiceCore::Delete(std::string_view token, std::string_view key) {
    if (!settings_.limits.IsValidKey(key))
        return CloudError(CloudErrorCode::BadRequest,
                          "Invalid key: " + std::string(key.substr(0, 64)));
    if (IsOperatorKey(key))
        return CloudError(
            CloudErrorCode::ReadOnlyKey,
            "Key \"" + std::string(key) + "\" is read-only: only the operator sets it");
    std::lock_guard lock(mutex_);
    auto player = RequirePlayer(token);
    if (!player)
        return player.error();
    auto remove = db_.Prepare("DELETE FROM records WHERE player_id = ?1 AND key = ?2");
    remove.Bind(1, player.value()).Bind(2, key);
    if (!remove.Run())
        return Internal(db_.lastError());
    return {};
}

CloudValues CloudServiceCore::FetchConfig() {
    std::lock_guard lock(mutex_);
    CloudValues out;
    auto all = db_.Prepare("SELECT key, value FROM config");
    while (all.Step())
        if (auto value = CloudValue::FromJson(all.Text(1)))
            out.emplace(all.Text(0), *value);
    return out;
}

CloudResult<int> CloudServiceCore::RecordEvents(std::string_view token,
                                                const std::vector<AnalyticsEvent>& events,
                                                std::string_view source) {
    const CloudLimits& limits = settings_.limits;
    if (events.size() > limits.maxEventsPerRequest)
        return CloudError(CloudErrorCode::RequestTooLarge,
                          "Too many events in one request (at most " +
                              std::to_string(limits.maxEventsPerRequest) + ")");
    std::vector<std::string> params;
    params.reserve(events.size());
    for (const auto& event : events) {
        if (!limits.IsValidEventName(event.name))
            return CloudError(CloudErrorCode::BadRequest,
                              "Invalid event name: " + event.name.substr(0, 64));
        if (event.parameters.size() > limits.maxEventParams)
            return CloudError(CloudErrorCode::RequestTooLarge,
                              "Too many parameters in event " + event.name);
        nlohmann::json object = nlohmann::json::object();
        for (const auto& [name, value] : event.parameters) {
            if (name.empty() || name.size() > limits.maxEventNameLength)
                return CloudError(CloudErrorCode::BadRequest,
                                  "Invalid parameter name in event " + event.name);
            object[name] = detail::ValueToJson(value);
        }
        params.push_back(detail::DumpJson(object));
        if (params.back().size() > limits.maxEventBytes)
            return CloudError(CloudErrorCode::RequestTooLarge,
                              "Parameters of event " + event.name + " are too large");
    }
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < events.size(); ++i)
        bytes += events[i].name.size() + params[i].size();
    std::string playerId;
    {
        std::lock_guard lock(mutex_);
        playerId = PlayerOfToken(token).value_or("");
    }
    // Without a session only a few events per address (those sent before the sign-in).
    const std::string address = "address:" + std::string(source);
    bool within =
        playerId.empty()
            ? TakeEventQuota(address, events.size(), bytes, limits.maxAnonymousEventsPerMinute)
            : TakeEventQuota("player:" + playerId, events.size(), bytes,
                             limits.maxEventsPerMinute) &&
                  TakeEventQuota(address, events.size(), bytes, limits.maxEventsPerMinute);
    if (!within)
        return CloudError(CloudErrorCode::TooManyAttempts,
                          "Too many analytics events; send them later");
    std::lock_guard lock(mutex_);
    if (!db_.Exec("BEGIN IMMEDIATE"))
        return Internal(db_.lastError());
    std::int64_t now = Now();
    auto insert = db_.Prepare(
        "INSERT INTO events(player_id, name, params, received_at) VALUES(?1, ?2, ?3, ?4)");
    for (std::size_t i = 0; i < events.size(); ++i) {
        insert.Reset().Bind(1, playerId).Bind(2, events[i].name).Bind(3, params[i]).Bind(4, now);
        if (!insert.Run()) {
            std::string error = db_.lastError();
            db_.Exec("ROLLBACK");
            return Internal(error);
        }
    }
    storedEvents_ += static_cast<std::int64_t>(events.size());
    storedEventBytes_ += static_cast<std::int64_t>(bytes);
    TrimEvents();
    if (!db_.Exec("COMMIT")) {
        db_.Exec("ROLLBACK");
        return Internal(db_.lastError());
    }
    return static_cast<int>(events.size());
}

bool CloudServiceCore::TakeEventQuota(const std::string& key, std::size_t events, std::size_t bytes,
                                      std::size_t maxEvents) {
    const std::int64_t minute = MonotonicNow() / 60;
    std::lock_guard lock(quotaMutex_);
    if (quotas_.size() > 100000)
        std::erase_if(quotas_, [&](const auto& entry) { return entry.second.minute != minute; });
    Quota& quota = quotas_[key];
    if (quota.minute != minute)
        quota = Quota{minute, 0, 0};
    if (quota.events + events > maxEvents ||
        quota.bytes + bytes > settings_.limits.maxEventBytesPerMinute)
        return false;
    quota.events += events;
    quota.bytes += bytes;
    return true;
}

void CloudServiceCore::TrimEvents() {
    const CloudLimits& limits = settings_.limits;
    auto over = [&] {
        return storedEvents_ > static_cast<std::int64_t>(limits.maxStoredEvents) ||
               storedEventBytes_ > static_cast<std::int64_t>(limits.maxStoredEventBytes);
    };
    if (!over())
        return;
    // Oldest first, a slice at a time, until both caps hold.
    auto oldest =
        db_.Prepare("SELECT id, length(name) + length(params) FROM events ORDER BY id LIMIT 256");
    auto remove = db_.Prepare("DELETE FROM events WHERE id <= ?1");
    while (over()) {
        std::int64_t last = -1;
        oldest.Reset();
        while (over() && oldest.Step()) {
            last = oldest.Int(0);
            --storedEvents_;
            storedEventBytes_ -= oldest.Int(1);
        }
        if (last < 0)
            break;
        oldest.Reset();
        remove.Reset().Bind(1, last).Run();
    }
}

CloudStatus CloudServiceCore::SetConfig(std::string_view key, const CloudValue& value) {
    if (!settings_.limits.IsValidKey(key))
        return CloudError(CloudErrorCode::BadRequest, "Invalid key: " + std::string(key));
    std::lock_guard lock(mutex_);
    auto upsert = db_.Prepare(
        "INSERT INTO config(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = "
        "excluded.value");
    upsert.Bind(1, key).Bind(2, value.ToJson());
    if (!upsert.Run())
        return Internal(db_.lastError());
    return {};
}

CloudStatus CloudServiceCore::RemoveConfig(std::string_view key) {
    std::lock_guard lock(mutex_);
    auto remove = db_.Prepare("DELETE FROM config WHERE key = ?1");
    remove.Bind(1, key);
    if (!remove.Run())
        return Internal(db_.lastError());
    return {};
}

CloudResult<std::string> CloudServiceCore::FindPlayerId(std::string_view userName) {
    std::lock_guard lock(mutex_);
    auto find = db_.Prepare("SELECT id FROM players WHERE user_name = ?1");
    find.Bind(1, userName);
    if (!find.Step())
        return CloudError(CloudErrorCode::UnknownUser, "No such user: " + std::string(userName));
    return find.Text(0);
}

CloudStatus CloudServiceCore::OperatorSave(std::string_view playerId, const CloudValues& values) {
    for (const auto& [key, value] : values)
        if (!settings_.limits.IsValidKey(key))
            return CloudError(CloudErrorCode::BadRequest, "Invalid key: " + key);
    std::lock_guard lock(mutex_);
    auto exists = db_.Prepare("SELECT 1 FROM players WHERE id = ?1");
    exists.Bind(1, playerId);
    if (!exists.Step())
        return CloudError(CloudErrorCode::UnknownUser, "No such player: " + std::string(playerId));
    return WriteValues(std::string(playerId), values);
}

CloudResult<CloudValues> CloudServiceCore::OperatorLoadAll(std::string_view playerId) {
    std::lock_guard lock(mutex_);
    return LoadKeys(std::string(playerId), nullptr);
}

CloudStatus CloudServiceCore::Ban(std::string_view userName, std::string_view reason) {
    auto player = FindPlayerId(userName);
    if (!player)
        return player.error();
    Report(LogLevel::Info, "operator banned " + std::string(userName));
    auto saved = OperatorSave(player.value(),
                              {{"isBanned", CloudValue(true)}, {"banReason", CloudValue(reason)}});
    if (!saved)
        return saved;
    // Ended, but kept marked, so their next request is answered with the ban.
    std::lock_guard lock(mutex_);
    auto end = db_.Prepare("UPDATE sessions SET expires_at = ?1 WHERE player_id = ?2");
    end.Bind(1, kEndedByBan).Bind(2, player.value());
    if (!end.Run())
        return Internal(db_.lastError());
    return {};
}

CloudStatus CloudServiceCore::RevokeSessions(std::string_view userName) {
    auto player = FindPlayerId(userName);
    if (!player)
        return player.error();
    std::lock_guard lock(mutex_);
    auto remove = db_.Prepare("DELETE FROM sessions WHERE player_id = ?1");
    remove.Bind(1, player.value());
    if (!remove.Run())
        return Internal(db_.lastError());
    Report(LogLevel::Info, "operator revoked the sessions of " + std::string(userName));
    return {};
}

CloudStatus CloudServiceCore::Unban(std::string_view userName) {
    auto player = FindPlayerId(userName);
    if (!player)
        return player.error();
    Report(LogLevel::Info, "operator unbanned " + std::string(userName));
    {
        std::lock_guard lock(mutex_);
        auto forget = db_.Prepare("DELETE FROM sessions WHERE player_id = ?1 AND expires_at = ?2");
        forget.Bind(1, player.value()).Bind(2, kEndedByBan);
        forget.Run();
    }
    return OperatorSave(player.value(),
                        {{"isBanned", CloudValue(false)}, {"banReason", CloudValue("")}});
}

CloudStatus CloudServiceCore::SetBadge(std::string_view userName, std::string_view badge) {
    auto player = FindPlayerId(userName);
    if (!player)
        return player.error();
    return OperatorSave(player.value(), {{"badge", CloudValue(badge)}});
}

std::vector<StoredEvent> CloudServiceCore::ListEvents(std::optional<std::string> name,
                                                      std::size_t limit) {
    std::lock_guard lock(mutex_);
    auto query = db_.Prepare(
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
        if (auto json = detail::ParseBoundedJson(query.Text(3)); json && json->is_object())
            for (const auto& [key, value] : json->items())
                event.parameters.emplace(key, detail::ValueFromJson(value));
        event.receivedAt = query.Int(4);
        out.push_back(std::move(event));
    }
    return out;
}

}  // namespace sk
