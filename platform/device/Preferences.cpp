/*
 * Keeps typed key-value settings in an in-memory map that answers the reads, and writes changes
 * through to an SQLite table. Opening merges the file's rows into the map; a setter or delete
 * updates the map first, then Persist writes that one change, or the whole map if an earlier write
 * failed. While no file is open, changes collect in memory until Save or the destructor reopens
 * the store and rewrites it. A damaged file is renamed aside and replaced. One mutex guards the
 * map, the connection and the flags; the Impl helpers other than Set expect the caller to hold it.
 */
#include "platform/device/Preferences.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <system_error>
#include <variant>

namespace sk {

namespace {

using Value = std::variant<int, float, std::string>;

// Unlike sqlite3_close, the v2 call accepts a connection that still has unfinalized statements and
// delays the real close until they are gone.
struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StmtFinalizer {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using DbPtr = std::unique_ptr<sqlite3, DbCloser>;
using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

// An SQLite failure with its primary code, so that a corrupt file can be told from a busy one.
struct DbError {
    // May be an extended code once the connection is set up, so compare it through IsCorruption
    // and not directly.
    int code = SQLITE_OK;
    std::string message;
};

// The low byte of an extended result code is its primary code: SQLITE_CORRUPT_VTAB is 267, and 267
// & 0xff gives 11, SQLITE_CORRUPT.
bool IsCorruption(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

}  // namespace

struct Preferences::Impl {
    // Members are initialised in declaration order, so `path` reads options_.fileName before
    // `options` moves from options_. Keep `path` declared ahead of `options`.
    Impl(const std::filesystem::path& folder, Log& log_, PreferencesOptions options_)
        : path(folder / options_.fileName), log(log_), options(std::move(options_)) {}

    std::filesystem::path path;
    // Must outlive this object, since the flush in the destructor can still log.
    Log& log;
    PreferencesOptions options;

    mutable std::mutex mutex;
    // The transparent comparator lets string_view keys be looked up without building a
    // std::string.
    std::map<std::string, Value, std::less<>> cache;
    // Null means detached: no file is open and changes stay in memory. Declared before the
    // statements so that they are finalized first on destruction.
    DbPtr db;
    StmtPtr upsert;
    StmtPtr remove;
    // Some change lives only in memory; the next successful write rewrites the whole store.
    bool dirty = false;
    // Changes made while no file was open, so reopening does not bring stale rows back.
    std::set<std::string, std::less<>> deletedWhileDetached;
    // Set by DeleteAll while detached; the next load then ignores every row in the file.
    bool clearedWhileDetached = false;

    // --- SQLite helpers ---
    DbError LastError(int code) const {
        // Without a handle there is no connection message, so the generic text for the code is
        // used.
        return {code, db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(code)};
    }

    // SQLite allocates the message, so it is copied into `error` before being freed; freeing null
    // is harmless.
    bool Exec(const char* sql, DbError& error) {
        char* message = nullptr;
        int rc = sqlite3_exec(db.get(), sql, nullptr, nullptr, &message);
        if (rc != SQLITE_OK) {
            error = {rc, message != nullptr ? message : sqlite3_errstr(rc)};
            sqlite3_free(message);
            return false;
        }
        return true;
    }

    bool Prepare(const char* sql, StmtPtr& out, DbError& error) {
        sqlite3_stmt* stmt = nullptr;
        // The persistent flag tells SQLite that the statement will be kept and reused, as the
        // upsert and remove statements are for the life of the connection.
        int rc = sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
        if (rc != SQLITE_OK) {
            error = LastError(rc);
            return false;
        }
        out.reset(stmt);
        return true;
    }

    // Fills parameters 2 and 3 of the upsert; WriteOne binds the key as parameter 1.
    static void BindValue(sqlite3_stmt* stmt, const Value& value) {
        // The variant index becomes the stored type, and LoadRows compares it with PreferenceType.
        // The order of alternatives in Value must therefore match that enum, and changing it would
        // misread existing files.
        sqlite3_bind_int(stmt, 2, static_cast<int>(value.index()));
        if (const int* i = std::get_if<int>(&value)) {
            sqlite3_bind_int(stmt, 3, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            // SQLite turns NaN into NULL; a NULL float row reads back as NaN.
            if (std::isnan(*f)) {
                sqlite3_bind_null(stmt, 3);
            } else {
                // Each float is exactly representable as a double, so the cast back in LoadRows
                // restores the same value.
                sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
            }
        } else {
            const std::string& s = std::get<std::string>(value);
            sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        }
    }

    // Runs a statement that returns no rows. Reset and clearing happen on failure too, so the
    // shared statement is ready for the next call and drops its copies of the bound text.
    bool StepDone(sqlite3_stmt* stmt, DbError& error) {
        int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        if (rc != SQLITE_DONE) {
            error = LastError(rc);
            return false;
        }
        return true;
    }

    bool WriteOne(std::string_view key, const Value& value, DbError& error) {
        sqlite3_stmt* stmt = upsert.get();
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        BindValue(stmt, value);
        return StepDone(stmt, error);
    }

    bool DeleteOne(std::string_view key, DbError& error) {
        sqlite3_stmt* stmt = remove.get();
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        return StepDone(stmt, error);
    }

    // Replaces the file's rows with the cache in one transaction.
    bool RewriteAll(DbError& error) {
        // Takes the write lock up front, so a busy database fails here, before anything has
        // changed and with nothing to roll back.
        if (!Exec("BEGIN IMMEDIATE", error)) {
            return false;
        }
        bool ok = Exec("DELETE FROM prefs", error);
        for (auto it = cache.begin(); ok && it != cache.end(); ++it) {
            ok = WriteOne(it->first, it->second, error);
        }
        if (ok && Exec("COMMIT", error)) {
            return true;
        }
        // A separate error object keeps the original failure for the caller even if the rollback
        // fails too.
        DbError ignored;
        Exec("ROLLBACK", ignored);
        return false;
    }

    // Moves a damaged file (and its journal) aside so a fresh store can take its place.
    void Quarantine() {
        // Statements go before the connection; otherwise sqlite3_close_v2 would keep the file open
        // during the rename.
        upsert.reset();
        remove.reset();
        db.reset();
        std::filesystem::path target = path;
        target += ".corrupt";
        std::error_code ec;
        // Looks for an unused name so that earlier damaged copies are kept: for p.db it tries
        // p.db.corrupt, then p.db.corrupt-2, and so on, stopping at -99.
        for (int n = 2; std::filesystem::exists(target, ec) && n < 100; ++n) {
            target = path;
            target += ".corrupt-" + std::to_string(n);
        }
        std::filesystem::rename(path, target, ec);
        // The WAL belongs to the database it was written for, so it moves along under the matching
        // name and doesn't end up beside the new store.
        for (const char* suffix : {"-wal", "-shm"}) {
            std::filesystem::path side = path;
            side += suffix;
            std::filesystem::path sideTarget = target;
            sideTarget += suffix;
            // Kept apart from `ec`, which must still hold the result of the main rename for the
            // log below.
            std::error_code sideEc;
            if (std::filesystem::exists(side, sideEc)) {
                std::filesystem::rename(side, sideTarget, sideEc);
            }
        }
        if (ec) {
            log.Error("[Preferences] cannot move the damaged store aside: " + ec.message());
        } else {
            log.Error("[Preferences] the store was damaged; kept it as " + target.string() +
                      " and started a new one");
        }
    }

    bool OpenOnce(DbError& error) {
        std::error_code ec;
        // The result isn't checked here; if the folder is missing, the open below fails and
        // reports it.
        std::filesystem::create_directories(path.parent_path(), ec);
        sqlite3* raw = nullptr;
        // NOMUTEX turns off SQLite's own locking of the connection, so each use of it relies on
        // Impl's mutex.
        int rc = sqlite3_open_v2(path.c_str(), &raw,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
        // SQLite usually hands back a handle even when opening fails. Owning it before the check
        // gets it closed and lets LastError read its message.
        db.reset(raw);
        if (rc != SQLITE_OK) {
            error = LastError(rc);
            db.reset();
            return false;
        }
        sqlite3_extended_result_codes(db.get(), 1);
        sqlite3_busy_timeout(db.get(), options.busyTimeoutMs);
        // Opening doesn't read the file's contents, so a file that isn't a database first shows up
        // in these steps. The chain stops at the first failure, leaving its reason in `error`. The
        // table must exist before the statements are prepared against it.
        bool ok = Exec("PRAGMA journal_mode=WAL", error) &&
                  Exec("PRAGMA synchronous=FULL", error) &&
                  Exec(
                      "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
                      "type INTEGER NOT NULL, value)",
                      error) &&
                  Prepare(
                      "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                      "ON CONFLICT(key) DO UPDATE SET type = excluded.type, "
                      "value = excluded.value",
                      upsert, error) &&
                  Prepare("DELETE FROM prefs WHERE key = ?1", remove, error) && LoadRows(error);
        // Undoes a partial setup, so a non-null `db` means that the table, both statements and the
        // loaded rows are all ready.
        if (!ok) {
            upsert.reset();
            remove.reset();
            db.reset();
        }
        return ok;
    }

    // Adds the file's rows to the cache, except keys the cache already decides.
    bool LoadRows(DbError& error) {
        StmtPtr select;
        if (!Prepare("SELECT key, type, value FROM prefs", select, error)) {
            return false;
        }
        // Rows are gathered here first, so a read error halfway through leaves the cache
        // untouched.
        std::map<std::string, Value, std::less<>> rows;
        int rc;
        while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
            sqlite3_stmt* s = select.get();
            const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            // The explicit length keeps any zero bytes inside the key; the string values below are
            // read the same way.
            std::string key(keyText != nullptr ? keyText : "",
                            static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
            int type = sqlite3_column_int(s, 1);
            Value value;
            if (type == static_cast<int>(PreferenceType::Int)) {
                value = static_cast<int>(sqlite3_column_int64(s, 2));
            } else if (type == static_cast<int>(PreferenceType::Float)) {
                value = sqlite3_column_type(s, 2) == SQLITE_NULL
                            ? std::numeric_limits<float>::quiet_NaN()
                            : static_cast<float>(sqlite3_column_double(s, 2));
            } else if (type == static_cast<int>(PreferenceType::String)) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
                value = std::string(text != nullptr ? text : "",
                                    static_cast<std::size_t>(sqlite3_column_bytes(s, 2)));
            } else {
                // The row never reaches the cache, so it stays in the file only until the next
                // RewriteAll.
                log.Warning("[Preferences] skipped a stored value of unknown type " +
                            std::to_string(type));
                continue;
            }
            rows.emplace(std::move(key), std::move(value));
        }
        if (rc != SQLITE_DONE) {
            error = LastError(rc);
            return false;
        }
        // In-memory changes win over the file. If the file has a=1, b=2, c=3 and, while detached,
        // a was set to 5 and b deleted, the cache ends up with a=5, c=3.
        if (!clearedWhileDetached) {
            for (auto& [key, value] : rows) {
                if (!cache.contains(key) && !deletedWhileDetached.contains(key)) {
                    cache.emplace(key, std::move(value));
                }
            }
        }
        return true;
    }

    // Opens the file, replacing it once when it turns out to be damaged.
    bool Open() {
        DbError error;
        if (OpenOnce(error)) {
            return true;
        }
        // Only damage leads to replacement. Other failures, such as a locked file or missing
        // permission, leave the file where it is.
        if (IsCorruption(error.code)) {
            Quarantine();
            if (OpenOnce(error)) {
                // The new file is empty, so values already in memory must be marked for a full
                // rewrite.
                dirty = dirty || !cache.empty();
                return true;
            }
        }
        log.Error("[Preferences] cannot open " + path.string() + ": " + error.message +
                  "; values are kept in memory");
        return false;
    }

    // `dirty` also serves as the "already reported" mark, so a run of failing writes logs one
    // error until a write succeeds again.
    void NoteFailure(const DbError& error) {
        if (!dirty) {
            log.Error("[Preferences] cannot write " + path.string() + ": " + error.message +
                      "; values are kept in memory");
        }
        dirty = true;
        if (IsCorruption(error.code)) {
            // Closes the connection, so later changes are collected in memory until Flush opens a
            // new file. The cache still holds the full set of values to write there.
            Quarantine();
        }
    }

    // Makes the file match the cache; `change` writes just the latest change when the file was
    // in step before it.
    template <typename Change>
    void Persist(Change&& change) {
        // Doesn't try to reopen the file; only Flush does, so a setter never pays for an open
        // attempt.
        if (!db) {
            dirty = true;
            return;
        }
        DbError error;
        // RewriteAll writes the cache and skips `change`, so callers must update the cache before
        // calling Persist.
        bool ok = dirty ? RewriteAll(error) : change(error);
        if (!ok) {
            NoteFailure(error);
            return;
        }
        // Still set from an earlier failure, so reaching this point means the store has just
        // recovered.
        if (dirty) {
            log.Info("[Preferences] the store is written again");
        }
        dirty = false;
    }

    // Reopens the file if needed, then writes outstanding changes. Returns false when either
    // fails, with the values and `dirty` kept for another try.
    bool Flush() {
        if (!db) {
            if (!Open()) {
                return false;
            }
            // Safe to forget only after a successful open, because LoadRows has by then applied
            // these marks to the merge.
            deletedWhileDetached.clear();
            clearedWhileDetached = false;
        }
        if (dirty) {
            DbError error;
            if (!RewriteAll(error)) {
                NoteFailure(error);
                return false;
            }
            log.Info("[Preferences] the store is written again");
            dirty = false;
        }
        // The changes are already committed to the WAL; this copies what it can into the main file
        // without waiting for other connections, so its result doesn't affect the return value.
        sqlite3_wal_checkpoint_v2(db.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        return true;
    }

    // The limit counts bytes, not characters, and a key of exactly maxKeyBytes passes. Only Set
    // calls this; reads and deletes take a key of any length.
    bool KeyAccepted(std::string_view key) const {
        if (key.size() > options.maxKeyBytes) {
            log.Error("[Preferences] refused a key of " + std::to_string(key.size()) +
                      " bytes (limit " + std::to_string(options.maxKeyBytes) + ")");
            return false;
        }
        return true;
    }

    // Replaces both value and type: after SetString on a key that held an int, GetInt returns its
    // default.
    void Set(std::string_view key, Value value) {
        if (!KeyAccepted(key)) {
            return;
        }
        std::lock_guard lock(mutex);
        auto it = cache.find(key);
        if (it == cache.end()) {
            it = cache.emplace(std::string(key), std::move(value)).first;
        } else {
            it->second = std::move(value);
        }
        if (!db) {
            // The key has a value again, so it no longer counts as deleted.
            deletedWhileDetached.erase(it->first);
        }
        // Map entries don't move and the lock is held, so the reference stays valid while the
        // lambda runs.
        const Value& stored = it->second;
        Persist([&](DbError& error) { return WriteOne(key, stored, error); });
    }

    // Gives null both for a missing key and for one stored as another type, with no conversion.
    // The pointer is valid only while the mutex is held.
    template <typename T>
    const T* Find(std::string_view key) const {
        auto it = cache.find(key);
        return it == cache.end() ? nullptr : std::get_if<T>(&it->second);
    }
};

// A failed open is logged and not thrown; the object then works from memory, and Save can try the
// file again.
Preferences::Preferences(const std::filesystem::path& dataFolder, Log& log,
                         PreferencesOptions options)
    : impl_(std::make_unique<Impl>(dataFolder, log, std::move(options))) {
    std::lock_guard lock(impl_->mutex);
    impl_->Open();
}

// Last attempt to store what only memory holds. When the store is in sync nothing is left to do,
// as each change was committed when made. The lock is released at the end of the body, before
// impl_ is destroyed.
Preferences::~Preferences() {
    std::lock_guard lock(impl_->mutex);
    if (impl_->dirty || !impl_->db) {
        impl_->Flush();
    }
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
    std::lock_guard lock(impl_->mutex);
    const int* v = impl_->Find<int>(key);
    return v != nullptr ? *v : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(impl_->mutex);
    const float* v = impl_->Find<float>(key);
    return v != nullptr ? *v : defaultValue;
}

// Returns a copy, since a reference into the cache could be changed by another thread once the
// lock is gone.
std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(impl_->mutex);
    const std::string* v = impl_->Find<std::string>(key);
    return v != nullptr ? *v : std::string(defaultValue);
}

// True for a value of any type, so GetInt can still return its default for a key that exists.
bool Preferences::HasKey(std::string_view key) const {
    std::lock_guard lock(impl_->mutex);
    return impl_->cache.find(key) != impl_->cache.end();
}

void Preferences::SetInt(std::string_view key, int value) {
    impl_->Set(key, value);
}

void Preferences::SetFloat(std::string_view key, float value) {
    impl_->Set(key, value);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    // Checked before the value is copied. A refused value leaves the key's earlier value in place.
    if (value.size() > impl_->options.maxStringBytes) {
        impl_->log.Error("[Preferences] refused a value of " + std::to_string(value.size()) +
                         " bytes for a key (limit " +
                         std::to_string(impl_->options.maxStringBytes) + ")");
        return;
    }
    impl_->Set(key, std::string(value));
}

void Preferences::DeleteKey(std::string_view key) {
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->cache.find(key);
    if (it != impl_->cache.end()) {
        impl_->cache.erase(it);
    }
    // Recorded even if the cache lacks the key: when the file has never been opened, it may hold a
    // row that memory doesn't know about.
    if (!impl_->db) {
        impl_->deletedWhileDetached.emplace(key);
    }
    // Runs for an absent key too; the DELETE then matches nothing and still counts as success.
    impl_->Persist([&](DbError& error) { return impl_->DeleteOne(key, error); });
}

void Preferences::DeleteAll() {
    std::lock_guard lock(impl_->mutex);
    impl_->cache.clear();
    if (!impl_->db) {
        impl_->clearedWhileDetached = true;
        // The clear flag already covers every row in the file, so single-key marks are redundant.
        impl_->deletedWhileDetached.clear();
    }
    impl_->Persist([&](DbError& error) { return impl_->Exec("DELETE FROM prefs", error); });
}

bool Preferences::Save() {
    std::lock_guard lock(impl_->mutex);
    return impl_->Flush();
}

// False while no file is open, even if nothing has been changed since.
bool Preferences::IsInSync() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->db && !impl_->dirty;
}

// Needs no lock, because the path is set at construction and not changed afterwards.
const std::filesystem::path& Preferences::filePath() const {
    return impl_->path;
}

// Returns a snapshot in the map's sorted key order; later changes don't affect it.
std::vector<std::string> Preferences::Keys() const {
    std::lock_guard lock(impl_->mutex);
    std::vector<std::string> keys;
    keys.reserve(impl_->cache.size());
    for (const auto& entry : impl_->cache) {
        keys.push_back(entry.first);
    }
    return keys;
}

}  // namespace sk
