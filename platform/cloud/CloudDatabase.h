#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace sk {

// The cloud store's SQLite connection: WAL journal; the writer's owner syncs the log after its
// commits (SyncLog), so a transaction it acknowledges survives a crash of the process or the
// machine. Every value goes through bound parameters. Not thread-safe by itself: its owner
// serialises the calls (SyncLog aside).
class CloudDatabase {
public:
    struct Options {
        // A connection that only reads (beside the one that writes).
        bool readOnly = false;
        // The writer's log is cut back to this size whenever it starts over.
        std::int64_t logSizeLimit = 4 * 1024 * 1024;
    };

    // One prepared statement; steps and reads columns. Out of scope it goes back to its
    // connection's cache, reset and unbound, or is finalised when it was not cached.
    class Statement {
    public:
        Statement(Statement&& other) noexcept;
        Statement& operator=(Statement&&) = delete;
        ~Statement();

        Statement& Bind(int index, std::string_view text);
        Statement& Bind(int index, std::int64_t value);
        Statement& BindBlob(int index, const void* data, std::size_t size);
        Statement& BindNull(int index);

        // True while a row is available; false when done. An error is kept for error().
        bool Step();
        // Steps until done; false on error.
        bool Run();
        // Ready to run again with new bindings (a prepared statement reused in a loop).
        Statement& Reset();

        std::string Text(int column) const;
        std::int64_t Int(int column) const;
        bool IsNull(int column) const;

        bool failed() const { return failed_; }
        int resultCode() const { return resultCode_; }

    private:
        friend class CloudDatabase;
        Statement(sqlite3* db, sqlite3_stmt* statement, bool* lent = nullptr);

        sqlite3_stmt* statement_;
        bool* lent_;  // the cache entry's in-use mark; null when not cached
        bool failed_ = false;
        int resultCode_ = 0;
    };

    CloudDatabase(const CloudDatabase&) = delete;
    CloudDatabase& operator=(const CloudDatabase&) = delete;
    ~CloudDatabase();

    // Opens or creates the file and applies the durability settings; nullopt with `error` set
    // when that fails.
    static std::optional<CloudDatabase> Open(const std::filesystem::path& path, std::string& error,
                                             const Options& options);
    CloudDatabase(CloudDatabase&& other) noexcept;

    // A statement; a failed prepare yields one whose Step() fails (see lastError()). Each text
    // is compiled once per connection and kept (every text the store runs is a constant, and
    // compiling one costs more than running it); a text already in use is compiled afresh.
    Statement Prepare(std::string_view sql);
    // Runs one or more statements without parameters (schema, pragmas, BEGIN/COMMIT); a single
    // statement, with no ';', goes through the cache.
    bool Exec(std::string_view sql);

    std::string lastError() const;
    // Inside a transaction (an error can end one on its own).
    bool InTransaction() const;

    // The writer's log: SQLite's own checkpoints are off, its owner calls Checkpoint().
    std::int64_t logBytes() const;
    // Copies the log into the database and has the next write start it over; false when a
    // reader kept it from finishing within the busy timeout.
    bool Checkpoint();
    // Puts what the writer has committed into its log on disk. Commits do not sync by
    // themselves, so that the next transaction can be written while the disk works; safe to
    // call while another thread uses the connection.
    bool SyncLog() const;

private:
    explicit CloudDatabase(sqlite3* db);

    struct Cached {
        sqlite3_stmt* statement = nullptr;
        bool lent = false;
    };
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>()(text);
        }
    };
    using Cache = std::unordered_map<std::string, Cached, TextHash, std::equal_to<>>;
    // Texts kept at most; the store has a few dozen.
    static constexpr std::size_t kMaxCached = 128;

    void Close();

    sqlite3* db_ = nullptr;
    // Kept apart so that a moved connection's statements keep their entries.
    std::unique_ptr<Cache> cache_ = std::make_unique<Cache>();
    // Frames in the log after the last commit (kept apart so a moved connection keeps its hook).
    std::unique_ptr<int> logFrames_ = std::make_unique<int>(0);
    std::int64_t pageSize_ = 4096;
    int logFile_ = -1;  // the writer's own handle on its log, for SyncLog
};

}  // namespace sk
