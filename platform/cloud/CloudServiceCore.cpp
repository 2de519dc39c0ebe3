/*
 * Keeps accounts, sessions, player records, published settings and analytics events in one SQLite
 * file and answers the calls on them. Once the store is open, changes go through Write, which
 * hands them to a group committer, while a second, read-only connection is opened for reads.
 * Record calls turn the token into a player id inside the same read or write that touches the
 * rows, so the answer and the right to it come from one place. A ban is a pair of ordinary record
 * keys, and an operator's ban also marks the player's sessions.
 */
#include "platform/cloud/CloudServiceCore.h"

#include <sodium.h>
#include <sqlite3.h>

#include <chrono>
#include <utility>

#include "platform/cloud/CloudJson.h"

namespace sk {

namespace {

// Run at each open, so each statement has to be harmless when repeated. IF NOT EXISTS skips a
// table that is already there, which means a column added here does not reach an existing file.
// NOCASE makes "Bob" and "bob" the same user name for both the UNIQUE rule and the lookups. The
// sessions table has to keep its rowid, because StartSession orders and trims by it.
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

// The same text answers a malformed name, an unknown name and a wrong password, so the reply does
// not tell them apart.
const char* kInvalidCredentials = "Invalid username or password";
const char* kInvalidPassword =
    "INVALID_PASSWORD: Password does not match requirements (8 or more characters with "
    "upper- and lower-case letters, a digit and a symbol)";

// sodium_init gives 0 the first time, 1 when the library is already set up and -1 on failure,
// hence the test for 0 or more. The static local runs it once, even when several threads open a
// core together.
bool SodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// 32 random bytes are 256 bits, which at 6 bits a character make 43 characters without padding;
// the length macro adds one for the closing zero, so the buffer holds 44. The URL-safe alphabet
// lets the token travel in a header or an address unescaped.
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
    // randombytes_uniform(36) gives 0 to 35 with equal chance, one index for each of the 26
    // letters and 10 digits. The number has to follow the alphabet's length if that changes.
    for (char& c : id)
        c = kAlphabet[randombytes_uniform(36)];
    return id;
}

// Only the digest of a token is stored: a copy of the database does not hand out sessions.
std::string TokenDigest(std::string_view token) {
    // The same token has to give the same digest each time, since sessions are found by comparing
    // token_hash; a salted hash could not be looked up this way. SHA-256 gives 32 bytes, so the
    // text is 64 hex digits.
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(token.data()), token.size());
    char hex[crypto_hash_sha256_BYTES * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return hex;
}

// Folds just A to Z, as NOCASE does in SQLite, and does not depend on the locale. Names that reach
// the same account, such as "Bob" and "BOB", thus share one sign-in count.
std::string LowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// What a new profile puts under an operator key; writing it over nothing changes nothing.
bool IsStartingValue(std::string_view key, const CloudValue& value) {
    // TryBool gives an optional, and an empty one is not equal to false, so a value that does not
    // read as a bool is not taken for the starting value.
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
    // An operator key added to IsOperatorKey without a case here is refused in a player's save for
    // as long as nothing is stored under it.
    return false;
}

CloudError Internal(std::string_view what) {
    return CloudError(CloudErrorCode::Internal, "Internal service error: " + std::string(what));
}

}  // namespace
// The writer is opened first and creates the tables, because a read-only connection can do
// neither. File permissions are set after both connections are open, when the journal files may
// exist too. A failure at a step that is checked returns an Internal error and no core.
CloudResult<std::shared_ptr<CloudServiceCore>> CloudServiceCore::Open(CloudCoreSettings settings) {
    if (!SodiumReady())
        return Internal("cryptography library unavailable");
    std::string error;
    CloudDatabase::Options writing;
    // The constructor uses the same quarter as the checkpoint threshold: with maxLogBytes 4096,
    // both are 1024.
    writing.logSizeLimit = static_cast<std::int64_t>(settings.maxLogBytes / 4);
    auto writer = CloudDatabase::Open(settings.databasePath, error, writing);
    if (!writer)
        return Internal("cannot open the store: " + error);
    if (!writer->Exec(kSchema))
        return Internal("cannot create the store: " + writer->lastError());
    CloudDatabase::Options reading;
    reading.readOnly = true;
    auto reader = CloudDatabase::Open(settings.databasePath, error, reading);
    if (!reader)
        return Internal("cannot open the store: " + error);
    // The file holds password hashes: the owner alone may read it (the journal files too).
    for (const char* suffix : {"", "-wal", "-shm"}) {
        // The suffix is added to the end of the file name, so store.db gives store.db-wal; joining
        // with /= would name a file inside a directory. The empty suffix stands for the database
        // itself.
        std::filesystem::path file = settings.databasePath;
        file += suffix;
        std::error_code ignored;
        if (std::filesystem::exists(file, ignored))
            std::filesystem::permissions(
                file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                ignored);
    }
    std::shared_ptr<CloudServiceCore> core(
        new CloudServiceCore(std::move(settings), std::move(*writer), std::move(*reader)));
    // A constructor has no result to return, so a failed hash is left as an empty dummyHash_ and
    // turned into an error here. SignIn can then count on having a hash to verify against.
    if (core->dummyHash_.empty())
        return Internal("password hashing unavailable");
    return core;
}

// The events are counted on the writer before it is moved into the committer, as it can't be used
// here afterwards. The committer is also given a callback that counts them again on the connection
// it is handed. Both lambdas hold this object's address, so the core must stay where it was built.
CloudServiceCore::CloudServiceCore(CloudCoreSettings settings, CloudDatabase writer,
                                   CloudDatabase reader)
    : settings_(std::move(settings)),
      hasher_(settings_.hashing),
      throttle_(settings_.signIns),
      events_(settings_.limits, [this] { return MonotonicNow(); }),
      reader_(std::move(reader)) {
    dummyHash_ = hasher_.Hash("not a password of anyone").value_or("");
    events_.Count(writer);
    detail::GroupCommitSettings grouping;
    grouping.checkpointBytes = settings_.maxLogBytes / 4;
    writer_ = std::make_unique<detail::GroupCommitter>(
        std::move(writer), grouping, [this](CloudDatabase& db) { events_.Count(db); });
}

CloudServiceCore::~CloudServiceCore() = default;

// Wall-clock seconds since 1970, used for the times stored in rows, which must keep their meaning
// after a restart. A clock in the settings takes its place.
std::int64_t CloudServiceCore::Now() const {
    if (settings_.clock)
        return settings_.clock();
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Used for the sign-in throttle and the event limits, where a change of the system time must not
// shorten or stretch a wait. Its zero point is arbitrary, so these values must not be stored in
// the database or compared with Now().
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

// Callers capture locals by reference and use what the callback left in them as soon as this
// returns, as ResumeSession does with its session.
CloudStatus CloudServiceCore::Write(const std::function<CloudStatus(CloudDatabase&)>& write) {
    return writer_->Run(write);
}

// Each of these four keys has its case in IsStartingValue, and the two lists have to change
// together. Delete refuses them outright, while CheckPlayerWrite lets a few harmless writes
// through.
bool CloudServiceCore::IsOperatorKey(std::string_view key) {
    return key == "isBanned" || key == "banReason" || key == "badge" || key == "secretItems";
}

// The name and password rules come first, then a read for a taken name, then the slow hash, and
// the write last, so a refused sign-up stops before the costlier steps.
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
    // This read spares the hash when the name is taken, but does not settle the matter: two
    // sign-ups for one name can both pass it. The UNIQUE rule in the insert below decides, and the
    // later one gets the same error.
    auto known = Read([&](CloudDatabase& db) -> CloudResult<bool> {
        auto find = db.Prepare("SELECT 1 FROM players WHERE user_name = ?1");
        find.Bind(1, userName);
        if (find.Step())
            return true;
        if (find.failed())
            return Internal(db.lastError());
        return false;
    });
    // Testing the result itself asks whether the read worked; its value, tested next, says whether
    // the name is taken.
    if (!known)
        return known.error();
    if (known.value())
        return taken;
    // Hashed outside the write, so that its cost does not hold up the writer.
    auto hash = hasher_.Hash(password);
    if (!hash)
        return Internal("password hashing failed");
    CloudSession session{NewToken(), NewPlayerId(), std::string(userName)};
    // The account and its first session in one write.
    auto created = Write([&](CloudDatabase& db) -> CloudStatus {
        auto insert = db.Prepare(
            "INSERT INTO players(id, user_name, password_hash, created_at) VALUES(?1, ?2, ?3, ?4)");
        insert.Bind(1, session.playerId).Bind(2, userName).Bind(3, *hash).Bind(4, Now());
        if (!insert.Run()) {
            // An extended SQLite code keeps the basic code in its low byte: a broken UNIQUE rule
            // is 2067, that is 8 * 256 + 19, and 2067 & 0xff is 19, SQLITE_CONSTRAINT.
            if ((insert.resultCode() & 0xff) == SQLITE_CONSTRAINT)
                return taken;
            return Internal(db.lastError());
        }
        return StartSession(db, session);
    });
    if (!created)
        return created.error();
    Report(LogLevel::Info, "new account " + std::string(userName));
    return session;
}

// The steps are ordered by what they may reveal and cost: form, throttle, password, ban, and the
// new session last. A ban is told only to someone who gave the right password.
CloudResult<CloudSession> CloudServiceCore::SignIn(std::string_view userName,
                                                   std::string_view password,
                                                   std::string_view source) {
    const CloudLimits& limits = settings_.limits;
    // A name that SignUp would refuse has no account, so it is turned away without a count or a
    // hash. The length limit keeps a huge password from reaching the hasher.
    if (!limits.IsValidUserName(userName) || password.empty() ||
        password.size() > limits.maxPasswordLength)
        return CloudError(CloudErrorCode::InvalidCredentials, kInvalidCredentials);
    const std::string userKey = LowerAscii(userName);
    // Counted before the password check, so attempts in flight together keep to the limit.
    if (std::int64_t wait = throttle_.Begin(userKey, source, MonotonicNow()); wait > 0)
        return CloudError(CloudErrorCode::TooManyAttempts,
                          "Too many failed sign-ins; try again in " + std::to_string(wait) + " s");
    struct Account {
        std::string playerId, hash, name;
    };
    auto account = Read([&](CloudDatabase& db) -> CloudResult<Account> {
        auto find =
            db.Prepare("SELECT id, password_hash, user_name FROM players WHERE user_name = ?1");
        find.Bind(1, userName);
        if (find.Step())
            return Account{find.Text(0), find.Text(1), find.Text(2)};
        if (find.failed())
            return Internal(db.lastError());
        // An empty account means that no such user exists, which keeps an unknown name apart from
        // a failed read.
        return Account{};
    });
    if (!account)
        return account.error();
    const Account& found = account.value();
    // Unknown users cost a verification too, so timing does not tell which names exist.
    bool known = !found.playerId.empty();
    // Verify has to stay on the left of &&: with known first, an unknown name would skip the
    // verification and answer sooner. The dummy hash can't let anyone in, since known is still
    // required.
    bool matches = hasher_.Verify(known ? found.hash : dummyHash_, password) && known;
    if (!matches)
        return CloudError(CloudErrorCode::InvalidCredentials, kInvalidCredentials);
    // Reported as soon as the password is right, even if the account turns out to be banned; a
    // wrong password returns above and its attempt stays counted.
    throttle_.Succeeded(userKey, source);
    if (auto reason = Read([&](CloudDatabase& db) { return BanOf(db, found.playerId); }))
        return CloudError(CloudErrorCode::AccountBanned, kBannedPrefix + *reason);
    // The plain password is at hand only now, so this is the chance to bring an old hash up to the
    // current settings. If the new hash fails, fresh stays empty and the old one is kept.
    std::optional<std::string> fresh;
    if (hasher_.NeedsRehash(found.hash))
        fresh = hasher_.Hash(password);
    // The name comes from the account and not from the input, so signing in as "bob" gives back
    // "Bob" if that is how it was registered.
    CloudSession session{NewToken(), found.playerId, found.name};
    auto started = Write([&](CloudDatabase& db) -> CloudStatus {
        if (fresh) {
            auto update = db.Prepare("UPDATE players SET password_hash = ?1 WHERE id = ?2");
            update.Bind(1, *fresh).Bind(2, found.playerId);
            update.Run();  // the old hash still verifies: no reason to refuse the sign-in
        }
        return StartSession(db, session);
    });
    if (!started)
        return started.error();
    return session;
}

// Runs inside the caller's write and does three things in order: removes expired sessions, adds
// the new one, and trims the player's oldest ones. Just the insert can fail the call; the other
// two are housekeeping.
CloudStatus CloudServiceCore::StartSession(CloudDatabase& db, const CloudSession& session) {
    std::int64_t now = Now();
    // The lower bound spares the sessions marked with kEndedByBan, which is -1 and would otherwise
    // count as long expired. Rows left behind if this fails do no harm, since PlayerOfToken checks
    // the expiry itself.
    auto prune = db.Prepare("DELETE FROM sessions WHERE expires_at <= ?1 AND expires_at >= 0");
    prune.Bind(1, now);
    prune.Run();
    auto insert = db.Prepare(
        "INSERT INTO sessions(token_hash, player_id, created_at, expires_at) VALUES(?1, ?2, ?3, "
        "?4)");
    insert.Bind(1, TokenDigest(session.token))
        .Bind(2, session.playerId)
        .Bind(3, now)
        .Bind(4, now + settings_.sessionLifetimeSeconds);
    if (!insert.Run())
        return Internal(db.lastError());
    // Runs after the insert, so the new session counts towards the limit: with a limit of 3 and 3
    // sessions stored, the new one is the fourth and the oldest goes. The rowid decides between
    // sessions created in the same second.
    auto trim = db.Prepare(
        "DELETE FROM sessions WHERE player_id = ?1 AND rowid NOT IN (SELECT rowid FROM sessions "
        "WHERE player_id = ?1 ORDER BY created_at DESC, rowid DESC LIMIT ?2)");
    trim.Bind(1, session.playerId)
        .Bind(2, static_cast<std::int64_t>(settings_.maxSessionsPerPlayer));
    trim.Run();
    return {};
}

std::optional<std::string> CloudServiceCore::PlayerOfToken(CloudDatabase& db,
                                                           std::string_view token) {
    // A token over the length limit can't match, and is refused before it is hashed.
    if (token.empty() || token.size() > settings_.limits.maxTokenLength)
        return std::nullopt;
    auto find =
        db.Prepare("SELECT player_id FROM sessions WHERE token_hash = ?1 AND expires_at > ?2");
    // The expiry itself is already too late: a session that expires at 1000 works at 999 and not
    // at 1000, in line with the <= of the pruning. The ban mark of -1 fails this test at any
    // normal time.
    find.Bind(1, TokenDigest(token)).Bind(2, Now());
    if (!find.Step())
        return std::nullopt;
    return find.Text(0);
}

// Tells the reasons for a refusal apart: no token is NotSignedIn, a session marked by a ban is
// AccountBanned, and anything else, an overlong token included, is SessionExpired. PlayerOfToken
// gives none of these reasons, so calls that must explain a refusal come here.
CloudResult<std::string> CloudServiceCore::RequirePlayer(CloudDatabase& db,
                                                         std::string_view token) {
    if (token.empty())
        return CloudError(CloudErrorCode::NotSignedIn, "Not signed in");
    auto player = PlayerOfToken(db, token);
    if (player)
        return *player;
    // A session ended by a ban says so, so the game can tell a ban from a lapsed session.
    if (token.size() <= settings_.limits.maxTokenLength) {
        auto ended =
            db.Prepare("SELECT player_id FROM sessions WHERE token_hash = ?1 AND expires_at = ?2");
        ended.Bind(1, TokenDigest(token)).Bind(2, kEndedByBan);
        if (ended.Step())
            return CloudError(CloudErrorCode::AccountBanned,
                              kBannedPrefix + BanOf(db, ended.Text(0)).value_or(""));
    }
    return CloudError(CloudErrorCode::SessionExpired, "Session expired or revoked; sign in again");
}

// A write and not a read, because resuming also extends the session. The token stays the same;
// only its expiry moves.
CloudResult<CloudSession> CloudServiceCore::ResumeSession(std::string_view token) {
    CloudSession session;
    auto renewed = Write([&](CloudDatabase& db) -> CloudStatus {
        auto player = RequirePlayer(db, token);
        if (!player)
            return player.error();
        // Needed although RequirePlayer reports bans: it knows them by the mark on the session,
        // and a player who set isBanned through Save has the flag in the record while the session
        // is still unmarked.
        if (auto reason = BanOf(db, player.value()))
            return CloudError(CloudErrorCode::AccountBanned, kBannedPrefix + *reason);
        auto renew = db.Prepare("UPDATE sessions SET expires_at = ?1 WHERE token_hash = ?2");
        // The new expiry counts from now and not from the old one: with a lifetime of 3600, a
        // session resumed at 5000 lasts until 8600, however much time it had left.
        renew.Bind(1, Now() + settings_.sessionLifetimeSeconds).Bind(2, TokenDigest(token));
        if (!renew.Run())
            return Internal(db.lastError());
        auto name = db.Prepare("SELECT user_name FROM players WHERE id = ?1");
        name.Bind(1, player.value());
        session = CloudSession{std::string(token), player.value(),
                               name.Step() ? name.Text(0) : std::string()};
        return {};
    });
    if (!renewed)
        return renewed.error();
    return session;
}

// Signing out succeeds when there is nothing to end: an empty or overlong token returns at once,
// and deleting an unknown one removes no rows, which is not an error.
CloudStatus CloudServiceCore::SignOut(std::string_view token) {
    if (token.empty() || token.size() > settings_.limits.maxTokenLength)
        return {};
    return Write([&](CloudDatabase& db) -> CloudStatus {
        auto remove = db.Prepare("DELETE FROM sessions WHERE token_hash = ?1");
        remove.Bind(1, TokenDigest(token));
        if (!remove.Run())
            return Internal(db.lastError());
        return {};
    });
}

// An unknown token, an expired one and a banned player all give nothing, and the caller can't tell
// which it was. The ban is looked up in the record, so it counts even when the session carries no
// mark.
std::optional<std::string> CloudServiceCore::VerifySession(std::string_view token) {
    return Read([&](CloudDatabase& db) -> std::optional<std::string> {
        auto player = PlayerOfToken(db, token);
        if (player && BanOf(db, *player))
            return std::nullopt;  // a banned player plays in no room
        return player;
    });
}

// Nothing means not banned; an empty text means banned without a reason. Callers must test the
// optional and not the text.
std::optional<std::string> CloudServiceCore::BanOf(CloudDatabase& db, const std::string& playerId) {
    const std::vector<std::string> keys{"isBanned", "banReason"};
    CloudValues values = LoadKeys(db, playerId, &keys);
    auto banned = values.find("isBanned");
    // Comparing the optional with true makes a flag that does not read as a bool count as not
    // banned.
    if (banned == values.end() || banned->second.TryBool() != true)
        return std::nullopt;
    auto reason = values.find("banReason");
    return reason != values.end() ? reason->second.TryString().value_or("") : std::string();
}

// A null list asks for the whole record, while an empty list asks for nothing. Keys that are not
// stored are left out of the result and not returned as null, so callers have to look for them.
CloudValues CloudServiceCore::LoadKeys(CloudDatabase& db, const std::string& playerId,
                                       const std::vector<std::string>* keys) {
    CloudValues out;
    // One unreadable value is logged and left out, so it does not cost the player the rest of the
    // record.
    auto take = [&](const std::string& key, const std::string& json) {
        if (auto value = CloudValue::FromJson(json))
            out.emplace(key, std::move(*value));
        else
            Report(LogLevel::Warning, "unreadable stored value under " + key + " skipped");
    };
    if (!keys) {
        auto all = db.Prepare("SELECT key, value FROM records WHERE player_id = ?1");
        all.Bind(1, playerId);
        while (all.Step())
            take(all.Text(0), all.Text(1));
        return out;
    }
    auto one = db.Prepare("SELECT value FROM records WHERE player_id = ?1 AND key = ?2");
    for (const auto& key : *keys) {
        // The statement is prepared once and has to be reset before it is bound again for the next
        // key. A key listed twice is harmless, since emplace keeps the first.
        one.Reset().Bind(1, playerId).Bind(2, key);
        if (one.Step())
            take(key, one.Text(0));
    }
    return out;
}

CloudResult<CloudValues> CloudServiceCore::Load(std::string_view token,
                                                const std::vector<std::string>& keys) {
    const CloudLimits& limits = settings_.limits;
    // The limits are checked here as well as in the protocol reader, so they hold for callers that
    // use the core directly. The error quotes at most 64 bytes of a bad key.
    if (keys.size() > limits.maxKeysPerRequest)
        return CloudError(CloudErrorCode::RequestTooLarge,
                          "Too many keys in one request (at most " +
                              std::to_string(limits.maxKeysPerRequest) + ")");
    for (const auto& key : keys)
        if (!limits.IsValidKey(key))
            return CloudError(CloudErrorCode::BadRequest, "Invalid key: " + key.substr(0, 64));
    return Read([&](CloudDatabase& db) -> CloudResult<CloudValues> {
        auto player = RequirePlayer(db, token);
        if (!player)
            return player.error();
        return LoadKeys(db, player.value(), &keys);
    });
}

CloudResult<CloudValues> CloudServiceCore::LoadAll(std::string_view token) {
    return Read([&](CloudDatabase& db) -> CloudResult<CloudValues> {
        auto player = RequirePlayer(db, token);
        if (!player)
            return player.error();
        return LoadKeys(db, player.value(), nullptr);
    });
}

// Applies the rules on operator keys and bans before a player's save. An operator key may be sent
// along as long as it changes nothing, so a game can save a whole profile it has loaded. It has to
// run before WriteValues, because it compares with what is stored.
CloudStatus CloudServiceCore::CheckPlayerWrite(CloudDatabase& db, const std::string& playerId,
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
        CloudValues stored = LoadKeys(db, playerId, &one);
        auto current = stored.find(key);
        // With "gold" stored under "badge", sending "gold" passes and "none" is refused; with
        // nothing stored, "none" passes and "gold" is refused. In the same way, a stored isBanned
        // of true can't be set back to false by the player.
        if (current != stored.end() ? current->second == value : IsStartingValue(key, value))
            continue;  // no change, or the starting value of a new profile
        return CloudError(CloudErrorCode::ReadOnlyKey,
                          "Key \"" + key + "\" is read-only: only the operator sets it");
    }
    // This sees the ban as stored before this save, so the request in which a player first bans
    // itself may still carry other keys. From the next save on, those are refused.
    if (auto reason = BanOf(db, playerId)) {
        // Only the player's own ban write (the flag and its reason) still lands.
        for (const auto& [key, value] : values)
            if (key != "isBanned" && key != "banReason")
                return CloudError(CloudErrorCode::AccountBanned, kBannedPrefix + *reason);
    }
    return {};
}

// Checks no rules of its own: Save runs its checks first, and the operator calls come here without
// them. All rows of one call get the same updated_at.
CloudStatus CloudServiceCore::WriteValues(CloudDatabase& db, const std::string& playerId,
                                          const CloudValues& values) {
    std::int64_t now = Now();
    auto upsert = db.Prepare(
        "INSERT INTO records(player_id, key, value, updated_at) VALUES(?1, ?2, ?3, ?4) "
        "ON CONFLICT(player_id, key) DO UPDATE SET value = excluded.value, "
        "updated_at = excluded.updated_at");
    for (const auto& [key, value] : values) {
        upsert.Reset().Bind(1, playerId).Bind(2, key).Bind(3, value.ToJson()).Bind(4, now);
        if (!upsert.Run())
            return Internal(db.lastError());
    }
    return {};
}

// Lets a game save only if nobody changed the values it read. With 5 expected under a key and 7
// stored, the save is a Conflict and the game has to read again.
CloudStatus CloudServiceCore::CheckExpected(CloudDatabase& db, const std::string& playerId,
                                            const CloudValues& expected) {
    if (expected.empty())
        return {};
    std::vector<std::string> keys;
    for (const auto& [key, value] : expected)
        keys.push_back(key);
    CloudValues stored = LoadKeys(db, playerId, &keys);
    for (const auto& [key, value] : expected) {
        auto current = stored.find(key);
        // An expected null stands for a key that is not stored, which lets a save require that it
        // is the first to write that key.
        bool same = current == stored.end() ? value.isNull() : current->second == value;
        if (!same)
            return CloudError(CloudErrorCode::Conflict,
                              "Conflict: \"" + key + "\" changed since it was read");
    }
    return {};
}

CloudStatus CloudServiceCore::CheckRecordRoom(CloudDatabase& db, const std::string& playerId,
                                              const CloudValues& values) {
    // Cap the record's size: count the keys this save would add.
    auto count = db.Prepare("SELECT COUNT(*) FROM records WHERE player_id = ?1");
    // Overwriting a stored key takes no room. With a limit of 100 and 98 keys stored, a save of 3
    // keys of which 1 exists adds 2 and reaches 100, which passes; 3 new keys would make 101 and
    // are refused.
    count.Bind(1, playerId);
    std::size_t existing = count.Step() ? static_cast<std::size_t>(count.Int(0)) : 0;
    std::size_t added = 0;
    auto has = db.Prepare("SELECT 1 FROM records WHERE player_id = ?1 AND key = ?2");
    for (const auto& [key, value] : values) {
        has.Reset().Bind(1, playerId).Bind(2, key);
        if (!has.Step())
            ++added;
    }
    const std::size_t most = settings_.limits.maxKeysPerPlayer;
    if (existing + added > most)
        return CloudError(CloudErrorCode::StoreFull, "The player's record is full (at most " +
                                                         std::to_string(most) + " keys)");
    return {};
}

// Size and form are checked before the write is queued, as they need no database. The checks
// against stored data run inside it.
CloudStatus CloudServiceCore::Save(std::string_view token, const CloudValues& values,
                                   const CloudValues& expected) {
    const CloudLimits& limits = settings_.limits;
    // Values and conditions share one limit: with 50 allowed, 30 values and 25 expected ones are
    // 55 and too many.
    if (values.size() + expected.size() > limits.maxKeysPerRequest)
        return CloudError(CloudErrorCode::RequestTooLarge,
                          "Too many keys in one request (at most " +
                              std::to_string(limits.maxKeysPerRequest) + ")");
    for (const auto& [key, value] : values) {
        if (!limits.IsValidKey(key))
            return CloudError(CloudErrorCode::BadRequest, "Invalid key: " + key.substr(0, 64));
        // Measured on the JSON text, which is what gets stored, so the text abc counts as 5 bytes
        // with its quotes.
        if (value.ToJson().size() > limits.maxValueBytes)
            return CloudError(CloudErrorCode::RequestTooLarge,
                              "Value of " + key + " is larger than " +
                                  std::to_string(limits.maxValueBytes) + " bytes");
    }
    for (const auto& [key, value] : expected)
        if (!limits.IsValidKey(key) || value.ToJson().size() > limits.maxValueBytes)
            return CloudError(CloudErrorCode::BadRequest,
                              "Invalid expected value: " + key.substr(0, 64));
    // Checked inside the write: a save earlier in the same group counts.
    return Write([&](CloudDatabase& db) -> CloudStatus {
        // The checks all come before the first row is written, so a save refused by one of them
        // changes nothing. WriteValues must stay last.
        auto player = RequirePlayer(db, token);
        if (!player)
            return player.error();
        if (auto allowed = CheckPlayerWrite(db, player.value(), values); !allowed)
            return allowed;
        if (auto unchanged = CheckExpected(db, player.value(), expected); !unchanged)
            return unchanged;
        if (auto room = CheckRecordRoom(db, player.value(), values); !room)
            return room;
        return WriteValues(db, player.value(), values);
    });
}

// Operator keys are refused even when they are not stored, since removing isBanned would lift a
// ban. Deleting a key that is not there succeeds.
CloudStatus CloudServiceCore::Delete(std::string_view token, std::string_view key) {
    if (!settings_.limits.IsValidKey(key))
        return CloudError(CloudErrorCode::BadRequest,
                          "Invalid key: " + std::string(key.substr(0, 64)));
    if (IsOperatorKey(key))
        return CloudError(
            CloudErrorCode::ReadOnlyKey,
            "Key \"" + std::string(key) + "\" is read-only: only the operator sets it");
    return Write([&](CloudDatabase& db) -> CloudStatus {
        auto player = RequirePlayer(db, token);
        if (!player)
            return player.error();
        auto remove = db.Prepare("DELETE FROM records WHERE player_id = ?1 AND key = ?2");
        remove.Bind(1, player.value()).Bind(2, key);
        if (!remove.Run())
            return Internal(db.lastError());
        return {};
    });
}

// Asks for no token. An entry whose JSON can't be read is left out, so reading clients fall back
// to their default for it.
CloudValues CloudServiceCore::FetchConfig() {
    return Read([](CloudDatabase& db) {
        CloudValues out;
        auto all = db.Prepare("SELECT key, value FROM config");
        while (all.Step())
            if (auto value = CloudValue::FromJson(all.Text(1)))
                out.emplace(all.Text(0), *value);
        return out;
    });
}

// Encodes the events, finds the player, asks for admission and only then writes, so a refused
// batch never reaches the writer. The result is the size of the batch, as events are not accepted
// one by one.
CloudResult<int> CloudServiceCore::RecordEvents(std::string_view token,
                                                const std::vector<AnalyticsEvent>& events,
                                                std::string_view source) {
    auto params = events_.Encode(events);
    if (!params)
        return params.error();
    // A missing or expired token is no error here: the events are kept under an empty player id,
    // the column's default.
    std::string playerId =
        Read([&](CloudDatabase& db) { return PlayerOfToken(db, token).value_or(""); });
    if (!events_.Admit(playerId, source, events, params.value()))
        return CloudError(CloudErrorCode::TooManyAttempts,
                          "Too many analytics events; send them later");
    auto stored = Write([&](CloudDatabase& db) {
        return events_.Insert(db, playerId, events, params.value(), Now());
    });
    if (!stored)
        return stored.error();
    return static_cast<int>(events.size());
}

// Adds the setting or replaces its value; clients see the change at their next fetch.
CloudStatus CloudServiceCore::SetConfig(std::string_view key, const CloudValue& value) {
    if (!settings_.limits.IsValidKey(key))
        return CloudError(CloudErrorCode::BadRequest, "Invalid key: " + std::string(key));
    return Write([&](CloudDatabase& db) -> CloudStatus {
        auto upsert = db.Prepare(
            "INSERT INTO config(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value "
            "= excluded.value");
        upsert.Bind(1, key).Bind(2, value.ToJson());
        if (!upsert.Run())
            return Internal(db.lastError());
        return {};
    });
}

CloudStatus CloudServiceCore::RemoveConfig(std::string_view key) {
    return Write([&](CloudDatabase& db) -> CloudStatus {
        auto remove = db.Prepare("DELETE FROM config WHERE key = ?1");
        remove.Bind(1, key);
        if (!remove.Run())
            return Internal(db.lastError());
        return {};
    });
}

// The column's NOCASE rule applies here too, so an operator may type the name in any ASCII case.
CloudResult<std::string> CloudServiceCore::FindPlayerId(std::string_view userName) {
    return Read([&](CloudDatabase& db) -> CloudResult<std::string> {
        auto find = db.Prepare("SELECT id FROM players WHERE user_name = ?1");
        find.Bind(1, userName);
        if (!find.Step())
            return CloudError(CloudErrorCode::UnknownUser,
                              "No such user: " + std::string(userName));
        return find.Text(0);
    });
}

// Skips the rules for players: operator keys may be set, no ban is looked at and the limit on keys
// per player is not checked. What remains is the form of the keys and that the player exists.
CloudStatus CloudServiceCore::OperatorSave(std::string_view playerId, const CloudValues& values) {
    for (const auto& [key, value] : values)
        if (!settings_.limits.IsValidKey(key))
            return CloudError(CloudErrorCode::BadRequest, "Invalid key: " + key);
    return Write([&](CloudDatabase& db) -> CloudStatus {
        auto exists = db.Prepare("SELECT 1 FROM players WHERE id = ?1");
        exists.Bind(1, playerId);
        if (!exists.Step())
            return CloudError(CloudErrorCode::UnknownUser,
                              "No such player: " + std::string(playerId));
        return WriteValues(db, std::string(playerId), values);
    });
}

// An unknown player id gives an empty set and not an error, unlike OperatorSave.
CloudResult<CloudValues> CloudServiceCore::OperatorLoadAll(std::string_view playerId) {
    return Read([&](CloudDatabase& db) { return LoadKeys(db, std::string(playerId), nullptr); });
}

// Writes the flag and the reason straight through WriteValues, as CheckPlayerWrite would apply a
// player's limits to them.
CloudStatus CloudServiceCore::Ban(std::string_view userName, std::string_view reason) {
    auto player = FindPlayerId(userName);
    if (!player)
        return player.error();
    // The ban and the end of its sessions in one write; the sessions stay marked, so their next
    // request is answered with the ban.
    auto banned = Write([&](CloudDatabase& db) -> CloudStatus {
        if (auto saved =
                WriteValues(db, player.value(),
                            {{"isBanned", CloudValue(true)}, {"banReason", CloudValue(reason)}});
            !saved)
            return saved;
        // There is no filter on the expiry, so sessions that have lapsed but are not yet pruned
        // are marked too. The old expiry is overwritten, which is why Unban can't bring these
        // sessions back.
        auto end = db.Prepare("UPDATE sessions SET expires_at = ?1 WHERE player_id = ?2");
        end.Bind(1, kEndedByBan).Bind(2, player.value());
        if (!end.Run())
            return Internal(db.lastError());
        return {};
    });
    if (banned)
        Report(LogLevel::Info, "operator banned " + std::string(userName));
    return banned;
}

// Deletes the rows instead of marking them, so the next request with such a token is answered with
// SessionExpired and the player can sign in again. Marks left by a ban go as well, while the ban
// in the record stays.
CloudStatus CloudServiceCore::RevokeSessions(std::string_view userName) {
    auto player = FindPlayerId(userName);
    if (!player)
        return player.error();
    auto revoked = Write([&](CloudDatabase& db) -> CloudStatus {
        auto remove = db.Prepare("DELETE FROM sessions WHERE player_id = ?1");
        remove.Bind(1, player.value());
        if (!remove.Run())
            return Internal(db.lastError());
        return {};
    });
    if (revoked)
        Report(LogLevel::Info, "operator revoked the sessions of " + std::string(userName));
    return revoked;
}

CloudStatus CloudServiceCore::Unban(std::string_view userName) {
    auto player = FindPlayerId(userName);
    if (!player)
        return player.error();
    auto lifted = Write([&](CloudDatabase& db) -> CloudStatus {
        // The marked sessions are removed and not revived, so the player has to sign in again.
        // Without this their tokens would still be answered with AccountBanned.
        auto forget = db.Prepare("DELETE FROM sessions WHERE player_id = ?1 AND expires_at = ?2");
        forget.Bind(1, player.value()).Bind(2, kEndedByBan);
        if (!forget.Run())
            return Internal(db.lastError());
        // Stores false and an empty reason instead of deleting the keys. These are also a new
        // profile's starting values, so a game that sends them passes CheckPlayerWrite.
        return WriteValues(db, player.value(),
                           {{"isBanned", CloudValue(false)}, {"banReason", CloudValue("")}});
    });
    if (lifted)
        Report(LogLevel::Info, "operator unbanned " + std::string(userName));
    return lifted;
}

// Goes through OperatorSave, because "badge" is a key players can't change; the text itself is not
// checked against a list.
CloudStatus CloudServiceCore::SetBadge(std::string_view userName, std::string_view badge) {
    auto player = FindPlayerId(userName);
    if (!player)
        return player.error();
    return OperatorSave(player.value(), {{"badge", CloudValue(badge)}});
}

std::vector<StoredEvent> CloudServiceCore::ListEvents(std::optional<std::string> name,
                                                      std::size_t limit) {
    return Read([&](CloudDatabase& db) { return CloudEventLog::List(db, name, limit); });
}

}  // namespace sk
