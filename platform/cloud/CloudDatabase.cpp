/*
 * Wraps one SQLite connection in WAL mode, with a cache of prepared statements and explicit
 * control over when the log is synced and checkpointed. Open configures the connection and, for a
 * writer, installs a hook that records the log's length and opens a separate handle for SyncLog.
 * Prepare lends out statements, and a Statement's destructor gives them back, so a Statement must
 * not outlive its connection. Errors in binding or stepping stay with the Statement until Reset,
 * so a chain of binds needs one check at the end.
 */
#include "platform/cloud/CloudDatabase.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

namespace sk {

// A null `statement` stands for a failed prepare. The error code is read at once, before another
// call on the connection can replace it.
CloudDatabase::Statement::Statement(sqlite3* db, sqlite3_stmt* statement, bool* lent)
    : statement_(statement), lent_(lent), failed_(statement == nullptr) {
    if (failed_)
        resultCode_ = sqlite3_errcode(db);
}

// The source gives up both pointers, so its destructor does nothing. Otherwise the statement would
// be finalised or handed back twice.
CloudDatabase::Statement::Statement(Statement&& other) noexcept
    : statement_(std::exchange(other.statement_, nullptr)),
      lent_(std::exchange(other.lent_, nullptr)),
      failed_(other.failed_),
      resultCode_(other.resultCode_) {}

CloudDatabase::Statement::~Statement() {
    if (statement_ == nullptr)
        return;
    // No cache entry refers to this statement, so it is owned here and must be finalised.
    if (lent_ == nullptr) {
        sqlite3_finalize(statement_);
        return;
    }
    // Reset ends the read it may hold open, and keeps a failed step's error for lastError().
    sqlite3_reset(statement_);
    // sqlite3_reset keeps the bound values, so they are cleared separately; the next borrower
    // would otherwise inherit them.
    sqlite3_clear_bindings(statement_);
    *lent_ = false;
}

// SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so `text` may go away before Step.
// The length is passed along, so no terminator is needed. Parameter indexes start at 1, while the
// column indexes of Text and Int start at 0.
CloudDatabase::Statement& CloudDatabase::Statement::Bind(int index, std::string_view text) {
    if (statement_ &&
        sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK)
        failed_ = true;
    return *this;
}

CloudDatabase::Statement& CloudDatabase::Statement::Bind(int index, std::int64_t value) {
    if (statement_ && sqlite3_bind_int64(statement_, index, value) != SQLITE_OK)
        failed_ = true;
    return *this;
}

// SQLite binds NULL when `data` is a null pointer, whatever the size, so an empty buffer without
// storage becomes NULL and not a zero-length blob.
CloudDatabase::Statement& CloudDatabase::Statement::BindBlob(int index, const void* data,
                                                             std::size_t size) {
    if (statement_ && sqlite3_bind_blob(statement_, index, data, static_cast<int>(size),
                                        SQLITE_TRANSIENT) != SQLITE_OK)
        failed_ = true;
    return *this;
}

CloudDatabase::Statement& CloudDatabase::Statement::BindNull(int index) {
    if (statement_ && sqlite3_bind_null(statement_, index) != SQLITE_OK)
        failed_ = true;
    return *this;
}

bool CloudDatabase::Statement::Step() {
    // A failed bind stops the statement from running, since SQLite would treat the unbound
    // parameter as NULL.
    if (!statement_ || failed_) {
        failed_ = true;
        return false;
    }
    int rc = sqlite3_step(statement_);
    // Kept on success as well: SQLITE_ROW or SQLITE_DONE, or else the extended error code, which
    // Open switches on.
    resultCode_ = rc;
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        failed_ = true;
    return false;
}

bool CloudDatabase::Statement::Run() {
    while (Step()) {
    }
    return !failed_;
}

// Old bindings are gone afterwards, so each parameter needs binding again. A statement that failed
// to prepare has no handle and stays failed.
CloudDatabase::Statement& CloudDatabase::Statement::Reset() {
    if (statement_) {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
        failed_ = false;
        resultCode_ = 0;
    }
    return *this;
}

// NULL and an empty string both come back empty; IsNull tells them apart. The byte count is asked
// for after the text, since fetching the text may convert the value, and it preserves embedded
// zero bytes.
std::string CloudDatabase::Statement::Text(int column) const {
    const unsigned char* text = sqlite3_column_text(statement_, column);
    if (!text)
        return {};
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
}

std::int64_t CloudDatabase::Statement::Int(int column) const {
    return sqlite3_column_int64(statement_, column);
}

bool CloudDatabase::Statement::IsNull(int column) const {
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

CloudDatabase::CloudDatabase(sqlite3* db) : db_(db) {}

// The cache and frame counter live on the heap and keep their addresses, so the WAL hook's pointer
// and the marks held by lent statements stay valid. The source is left with a null cache_, which
// Close checks for.
CloudDatabase::CloudDatabase(CloudDatabase&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)),
      cache_(std::move(other.cache_)),
      logFrames_(std::move(other.logFrames_)),
      pageSize_(other.pageSize_),
      logFile_(std::exchange(other.logFile_, -1)) {}

CloudDatabase::~CloudDatabase() {
    Close();
}

// Cached statements are finalised before the connection closes, because they belong to it. Handles
// are replaced by their empty value as they are closed, so a second call does nothing.
void CloudDatabase::Close() {
    if (cache_) {
        for (auto& [text, cached] : *cache_)
            sqlite3_finalize(cached.statement);
        cache_->clear();
    }
    if (db_)
        sqlite3_close_v2(std::exchange(db_, nullptr));
    if (logFile_ >= 0)
        ::close(std::exchange(logFile_, -1));
}

std::optional<CloudDatabase> CloudDatabase::Open(const std::filesystem::path& path,
                                                 std::string& error, const Options& options) {
    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(path.string().c_str(), &raw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // Wrapped before `rc` is checked: SQLite usually returns a handle even when opening fails, and
    // it must still be closed. The destructor does that on each early return below.
    CloudDatabase db(raw);
    if (rc != SQLITE_OK) {
        error = raw ? sqlite3_errmsg(raw) : "cannot allocate the database";
        return std::nullopt;
    }
    // A locked database is retried for up to 5 seconds before a call reports busy. This is set
    // first because the switch to WAL may itself need a lock.
    sqlite3_busy_timeout(raw, 5000);
    sqlite3_extended_result_codes(raw, 1);
    // WAL survives a crash mid-write. NORMAL leaves the log's sync to its writer (SyncLog)
    // between commits, and syncs it itself before each checkpoint.
    if (auto mode = db.Prepare("PRAGMA journal_mode=WAL"); !mode.Step() || mode.Text(0) != "wal") {
        error = "cannot switch the database to WAL mode: " + db.lastError();
        return std::nullopt;
    }
    // Both kinds of connection are opened with the same read-write flags; query_only is what makes
    // the reading one refuse changes.
    if (!db.Exec("PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON; PRAGMA trusted_schema=OFF;") ||
        (options.readOnly && !db.Exec("PRAGMA query_only=ON;")) ||
        (!options.readOnly &&
         !db.Exec("PRAGMA journal_size_limit=" + std::to_string(options.logSizeLimit) + ";"))) {
        error = db.lastError();
        return std::nullopt;
    }
    if (!options.readOnly) {
        // The hook replaces SQLite's automatic checkpoints, which would run inside a commit.
        sqlite3_wal_hook(
            raw,
            [](void* frames, sqlite3*, const char*, int count) {
                *static_cast<int*>(frames) = count;
                // Another value would make the committing statement report an error although its
                // commit has happened. The lambda captures nothing, as a C callback requires, and
                // reaches the counter through the `frames` pointer.
                return SQLITE_OK;
            },
            db.logFrames_.get());
        if (auto page = db.Prepare("PRAGMA page_size"); page.Step())
            db.pageSize_ = page.Int(0);
        // The log exists once the connection has read in WAL mode.
        if (!db.Prepare("SELECT COUNT(*) FROM sqlite_master").Step()) {
            error = "cannot read the store: " + db.lastError();
            return std::nullopt;
        }
        // Its folder is synced once, so that a new log is found again after a power cut (SQLite
        // would do it only at its first checkpoint).
        const std::filesystem::path log = path.string() + "-wal";
        const std::filesystem::path folder =
            log.has_parent_path() ? log.parent_path() : std::filesystem::path(".");
        // Opened without O_CREAT, so a log that is absent is reported as an error and not replaced
        // by an empty file.
        db.logFile_ = ::open(log.c_str(), O_RDWR | O_CLOEXEC);
        int failure = db.logFile_ < 0 ? errno : 0;
        if (failure == 0) {
            const int directory = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            // errno is saved before the close below can overwrite it.
            if (directory < 0 || ::fsync(directory) != 0)
                failure = errno;
            if (directory >= 0)
                ::close(directory);
        }
        if (failure != 0) {
            error = "cannot open the store's log " + log.string() + ": " + std::strerror(failure);
            return std::nullopt;
        }
    }
    return db;
}

// A cached, free statement is lent out again. A text already lent gets a separate uncached
// statement, so nested uses do not disturb each other's rows. A new text is cached while there are
// fewer than kMaxCached entries; after that it is compiled per use.
CloudDatabase::Statement CloudDatabase::Prepare(std::string_view sql) {
    auto found = cache_->find(sql);
    if (found != cache_->end() && !found->second.lent) {
        found->second.lent = true;
        return Statement(db_, found->second.statement, &found->second.lent);
    }
    const bool keep = found == cache_->end() && cache_->size() < kMaxCached;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()),
                           keep ? SQLITE_PREPARE_PERSISTENT : 0, &statement,
                           nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return Statement(db_, nullptr);
    }
    if (!keep || statement == nullptr)
        return Statement(db_, statement);
    // References to unordered_map elements survive rehashing, so the pointer to `lent` stays good
    // while other texts are added.
    Cached& cached = (*cache_)[std::string(sql)];
    cached.statement = statement;
    cached.lent = true;
    return Statement(db_, statement, &cached.lent);
}

// Any ';' in the text, even a trailing one, selects sqlite3_exec, which runs several statements
// and needs the terminated copy made below.
bool CloudDatabase::Exec(std::string_view sql) {
    if (sql.find(';') == std::string_view::npos) {
        auto statement = Prepare(sql);
        return statement.Run();
    }
    std::string terminated(sql);
    return sqlite3_exec(db_, terminated.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string CloudDatabase::lastError() const {
    return db_ ? sqlite3_errmsg(db_) : "closed";
}

// SQLite turns autocommit off at BEGIN and on again at COMMIT or ROLLBACK, including a rollback it
// performs itself after an error.
bool CloudDatabase::InTransaction() const {
    return db_ && sqlite3_get_autocommit(db_) == 0;
}

// Counts page contents without the log's own headers: 100 frames of 4096 bytes give 409600.
std::int64_t CloudDatabase::logBytes() const {
    return static_cast<std::int64_t>(*logFrames_) * pageSize_;
}

// Works through its own file handle and leaves db_ alone, which lets it run beside other calls on
// the connection. A read-only connection has no such handle and gets false. A sync interrupted by
// a signal is tried again.
bool CloudDatabase::SyncLog() const {
    if (logFile_ < 0)
        return false;
    int result;
    do {
        result = ::fdatasync(logFile_);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

// RESTART also waits for readers to leave the log, so the next write can begin at its start. The
// hook runs on commits, not here, so the count is set to zero by hand; on failure it stays, and
// logBytes still reports the old length.
bool CloudDatabase::Checkpoint() {
    int logged = 0, copied = 0;
    if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_RESTART, &logged, &copied) !=
        SQLITE_OK)
        return false;
    *logFrames_ = 0;
    return true;
}

}  // namespace sk
