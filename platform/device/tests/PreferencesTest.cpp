/*
 * Exercises the Preferences store against real SQLite files, checking both what the getters return
 * and what a second store reads back from disk. Every test makes its own temp folder before its
 * log and stores, so the stores are destroyed before the folder is removed. Typical flow is to
 * write through one store, let its scope end, then open another on the same folder and compare.
 * The later tests disturb the file from outside, with a killed child process, a second SQLite
 * connection or damaged bytes, and check recovery and the number of error lines.
 */
#include "platform/device/Preferences.h"

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <variant>

#include "platform/device/tests/TempFolder.h"

namespace sk {
namespace {

using testing::TempFolder;

using Stored = std::variant<int, float, std::string>;

// One key and value to store; the alternative held by the variant decides which setter writes it
// and which getter must return it. The name only labels failures.
struct TypedCase {
    const char* name;
    std::string key;
    Stored value;
};

// Checks every getter: the written kind reads back, the other kinds give their defaults.
void ExpectStored(const Preferences& prefs, const TypedCase& c) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(prefs.HasKey(c.key));
    if (const int* i = std::get_if<int>(&c.value)) {
        // The defaults 12345, 2.5 and "fallback" match no value the tests write, so a getter that
        // returns one has really fallen back. For "coins" = -17, GetInt must give -17, GetFloat
        // 2.5 and GetString "fallback".
        EXPECT_EQ(prefs.GetInt(c.key, 12345), *i);
    } else {
        EXPECT_EQ(prefs.GetInt(c.key, 12345), 12345);
    }
    if (const float* f = std::get_if<float>(&c.value)) {
        float got = prefs.GetFloat(c.key, 2.5f);
        // NaN compares unequal to itself, so EXPECT_EQ would fail even on a perfect round trip.
        if (std::isnan(*f)) {
            EXPECT_TRUE(std::isnan(got));
        } else {
            EXPECT_EQ(got, *f);
        }
    } else {
        EXPECT_EQ(prefs.GetFloat(c.key, 2.5f), 2.5f);
    }
    if (const std::string* s = std::get_if<std::string>(&c.value)) {
        EXPECT_EQ(prefs.GetString(c.key, "fallback"), *s);
    } else {
        EXPECT_EQ(prefs.GetString(c.key, "fallback"), "fallback");
    }
}

void Write(Preferences& prefs, const TypedCase& c) {
    if (const int* i = std::get_if<int>(&c.value)) {
        prefs.SetInt(c.key, *i);
    } else if (const float* f = std::get_if<float>(&c.value)) {
        prefs.SetFloat(c.key, *f);
    } else {
        prefs.SetString(c.key, std::get<std::string>(c.value));
    }
}

// The values sit at the edges of each kind: integer limits, infinity, NaN, the smallest denormal,
// a 200000-byte string, quotes that would break SQL built by pasting text, and an empty key. Keep
// the keys distinct, because the reopening test compares the number of stored keys with the number
// of cases. The string with a NUL passes its length of 3, since construction from the bare literal
// would stop after "a".
std::vector<TypedCase> TypedCases() {
    return {
        {"int zero", "i0", 0},
        {"int negative", "coins", -17},
        {"int max", "imax", std::numeric_limits<int>::max()},
        {"int min", "imin", std::numeric_limits<int>::min()},
        {"float fraction", "sens", 0.35f},
        {"float huge", "fhuge", -3.0e38f},
        {"float infinity", "finf", std::numeric_limits<float>::infinity()},
        {"float nan", "fnan", std::numeric_limits<float>::quiet_NaN()},
        {"float denormal", "fden", std::numeric_limits<float>::denorm_min()},
        {"string empty", "empty", std::string()},
        {"string plain", "nickname", std::string("Player_1")},
        {"string russian", "ник", std::string("Игрок №1")},
        {"string with nul", "nul", std::string("a\0b", 3)},
        {"sql in key and value", "k'); DROP TABLE prefs;--",
         std::string("v'); DELETE FROM prefs;--")},
        {"long string", "big", std::string(200000, 'x')},
        {"empty key", "", 7},
    };
}

TEST(PreferencesTest, EveryKindReadsBackOnlyAsItselfAndSurvivesReopening) {
    TempFolder folder;
    Log log;
    auto cases = TypedCases();
    {
        Preferences prefs(folder.path(), log);
        for (const auto& c : cases) {
            Write(prefs, c);
        }
        // Reading starts only after all the writes, so a write that disturbed another key's value
        // would show up here.
        for (const auto& c : cases) {
            ExpectStored(prefs, c);
        }
        EXPECT_TRUE(prefs.IsInSync());
    }
    // The first store is gone by now, so these values can only come from the file.
    Preferences reopened(folder.path(), log);
    for (const auto& c : cases) {
        ExpectStored(reopened, c);
    }
    // Catches two keys merged into one, or a stray row left by the SQL-like strings.
    EXPECT_EQ(reopened.Keys().size(), cases.size());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST(PreferencesTest, AbsentDiffersFromEmpty) {
    TempFolder folder;
    Log log;
    {
        Preferences prefs(folder.path(), log);
        EXPECT_FALSE(prefs.HasKey("name"));
        EXPECT_EQ(prefs.GetString("name", "default"), "default");
        // An empty string is a stored value: from here on the default must no longer be returned.
        prefs.SetString("name", "");
        EXPECT_TRUE(prefs.HasKey("name"));
        EXPECT_EQ(prefs.GetString("name", "default"), "");
    }
    Preferences reopened(folder.path(), log);
    EXPECT_TRUE(reopened.HasKey("name"));
    EXPECT_EQ(reopened.GetString("name", "default"), "");
    EXPECT_FALSE(reopened.HasKey("Name"));  // keys are case-sensitive
}

TEST(PreferencesTest, WritingAnotherKindReplacesTheValue) {
    TempFolder folder;
    Log log;
    {
        Preferences prefs(folder.path(), log);
        // Three kinds go to one key in turn. Only the last may survive: GetInt and GetFloat must
        // give their defaults afterwards, not 1 or 0.5.
        prefs.SetInt("music", 1);
        prefs.SetFloat("music", 0.5f);
        prefs.SetString("music", "on");
    }
    Preferences reopened(folder.path(), log);
    ExpectStored(reopened, {"replaced", "music", std::string("on")});
}

TEST(PreferencesTest, DeleteKeyAndDeleteAllPersist) {
    TempFolder folder;
    Log log;
    {
        Preferences prefs(folder.path(), log);
        prefs.SetInt("a", 1);
        prefs.SetString("b", "two");
        prefs.SetFloat("c", 3.0f);
        prefs.DeleteKey("b");
        // Deleting an absent key must be harmless; the error count at the end of the test covers
        // this call too.
        prefs.DeleteKey("never-set");
        EXPECT_FALSE(prefs.HasKey("b"));
        EXPECT_EQ(prefs.GetString("b", "gone"), "gone");
    }
    {
        Preferences prefs(folder.path(), log);
        // Vectors compare element by element, so this fixes the order of Keys() as well as its
        // content.
        EXPECT_EQ(prefs.Keys(), (std::vector<std::string>{"a", "c"}));
        prefs.DeleteAll();
        EXPECT_TRUE(prefs.Keys().empty());
    }
    {
        Preferences prefs(folder.path(), log);
        EXPECT_TRUE(prefs.Keys().empty());
        prefs.SetInt("after", 5);  // the store still works after a full wipe
    }
    Preferences prefs(folder.path(), log);
    EXPECT_EQ(prefs.Keys(), (std::vector<std::string>{"after"}));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST(PreferencesTest, OversizedKeyOrValueIsRefusedAndLogged) {
    TempFolder folder;
    Log log;
    PreferencesOptions options;
    // The limits are inclusive: "fine" is exactly 4 bytes and is accepted, while the 17-byte key
    // exceeds 8 and the 8-byte "too long" exceeds 4.
    options.maxKeyBytes = 8;
    options.maxStringBytes = 4;
    Preferences prefs(folder.path(), log, options);
    prefs.SetString("ok", "fine");
    prefs.SetInt("much-too-long-key", 1);
    // A refused overwrite must leave the earlier value in place, not clear or truncate it.
    prefs.SetString("ok", "too long");
    EXPECT_FALSE(prefs.HasKey("much-too-long-key"));
    EXPECT_EQ(prefs.GetString("ok"), "fine");
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

// Runs SQLite's own consistency check over a separate read-only connection and returns its first
// row, which is "ok" for a sound database. The result stays "cannot open" if opening, preparing or
// stepping fails, so any failure differs from "ok". The text is copied before sqlite3_finalize,
// which invalidates SQLite's pointer.
std::string IntegrityCheck(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr);
        if (stmt != nullptr && sqlite3_step(stmt) == SQLITE_ROW) {
            result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return result;
}

// A child process writes a burst and is killed in the middle of it: the store holds a prefix of
// the burst, never a half-written change.
TEST(PreferencesTest, KilledWriterLeavesLastCommittedState) {
    TempFolder folder;
    {
        Log log;
        Preferences prefs(folder.path(), log);
        prefs.SetString("before", "kept");
    }
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        Log log;
        Preferences prefs(folder.path(), log);
        // The loop has no exit of its own; the parent's SIGKILL ends it at an arbitrary point in a
        // step.
        for (int i = 1;; ++i) {
            // The payload lands before the counter that names it.
            prefs.SetString("payload_" + std::to_string(i), std::string(1000 + i, 'p'));
            prefs.SetInt("counter", i);
            // The byte is sent only after counter 20 has been written, which is what lets the
            // parent demand a counter of at least 20.
            if (i == 20) {
                char ready = 'r';
                if (write(pipeFds[1], &ready, 1) != 1) {
                    _exit(2);
                }
            }
        }
    }
    // With the parent's copy of the write end closed, a child that dies early makes read return 0
    // and the test fails instead of hanging.
    close(pipeFds[1]);
    char ready = 0;
    ASSERT_EQ(read(pipeFds[0], &ready, 1), 1);
    close(pipeFds[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Proves the child died from the signal; a child that left through _exit would not count as a
    // killed writer.
    ASSERT_TRUE(WIFSIGNALED(status));

    Log log;
    Preferences prefs(folder.path(), log);
    EXPECT_EQ(prefs.GetString("before"), "kept");
    // The default of -1 makes a missing counter fail the next check.
    int counter = prefs.GetInt("counter", -1);
    EXPECT_GE(counter, 20);
    for (int i = 1; i <= counter; ++i) {
        ASSERT_EQ(prefs.GetString("payload_" + std::to_string(i)).size(),
                  static_cast<std::size_t>(1000 + i))
            << "payload " << i;
    }
    // At most the payload of the next, uncounted step got in.
    EXPECT_FALSE(prefs.HasKey("payload_" + std::to_string(counter + 2)));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_EQ(IntegrityCheck(prefs.filePath()), "ok");
}

// A writer that dies inside an open transaction, after its pages already spilled into the
// journal, leaves nothing of that transaction behind.
TEST(PreferencesTest, UncommittedTransactionOfADeadWriterIsDropped) {
    TempFolder folder;
    std::filesystem::path file;
    {
        Log log;
        Preferences prefs(folder.path(), log);
        prefs.SetInt("level", 3);
        file = prefs.filePath();
    }
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sqlite3* db = nullptr;
        if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
            _exit(2);
        }
        // A one-page cache forces SQLite to write changed pages out before any commit, so the file
        // itself is touched. The 200 rows of 4096 bytes below add about 800 KB to make sure of it.
        sqlite3_exec(db,
                     "PRAGMA cache_size=1; BEGIN; UPDATE prefs SET value = 99 WHERE key = 'level'",
                     nullptr, nullptr, nullptr);
        std::string blob(4096, 'z');
        for (int i = 0; i < 200; ++i) {
            std::string sql =
                "INSERT INTO prefs VALUES ('junk" + std::to_string(i) + "', 2, '" + blob + "')";
            if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
                _exit(3);
            }
        }
        // _exit runs no destructors or exit handlers, so the transaction is still open when the
        // process ends.
        _exit(0);  // no commit, no close
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    // Status 0 means every insert succeeded; 2 or 3 would mean the scenario was never set up.
    ASSERT_EQ(WEXITSTATUS(status), 0);

    Log log;
    Preferences prefs(folder.path(), log);
    // Opening the store is enough to recover: the level is 3 again, not the uncommitted 99, and no
    // junk key is listed.
    EXPECT_EQ(prefs.GetInt("level"), 3);
    EXPECT_EQ(prefs.Keys(), (std::vector<std::string>{"level"}));
    EXPECT_EQ(IntegrityCheck(file), "ok");
}

// Another connection holds the file locked: writes are logged once, served from memory, and
// reach the file at the next Save once the lock is gone.
TEST(PreferencesTest, LockedStoreKeepsValuesInMemoryUntilSave) {
    TempFolder folder;
    Log log;
    PreferencesOptions options;
    // With no busy wait, a write that meets the lock fails at once instead of stalling the test.
    options.busyTimeoutMs = 0;
    auto prefs = std::make_unique<Preferences>(folder.path(), log, options);
    prefs->SetInt("before", 1);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(prefs->filePath().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock straight away, and the open transaction holds it until
    // the rollback below.
    ASSERT_EQ(sqlite3_exec(other,
                           "BEGIN IMMEDIATE; "
                           "INSERT INTO prefs VALUES ('intruder', 0, 1)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);

    prefs->SetInt("coins", 70);
    prefs->SetString("nickname", "Ann");
    prefs->DeleteKey("before");
    EXPECT_EQ(prefs->GetInt("coins"), 70);
    EXPECT_EQ(prefs->GetString("nickname"), "Ann");
    EXPECT_FALSE(prefs->HasKey("before"));
    EXPECT_FALSE(prefs->IsInSync());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "one line per failure streak, not per write";
    EXPECT_FALSE(prefs->Save());

    // Rolling back frees the lock and discards the intruder row, which is why the final key list
    // lacks it.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(prefs->Save());
    EXPECT_TRUE(prefs->IsInSync());

    // Closes the first store, so the reopened one shows that both new values and the deletion of
    // "before" reached the file.
    prefs.reset();
    Preferences reopened(folder.path(), log, options);
    EXPECT_EQ(reopened.Keys(), (std::vector<std::string>{"coins", "nickname"}));
    EXPECT_EQ(reopened.GetInt("coins"), 70);
}

struct DamagedCase {
    const char* name;
    std::string content;
};

TEST(PreferencesTest, DamagedFileIsSetAsideAndANewStoreStarts) {
    // The explicit length keeps the trailing NUL, giving the full 16-byte signature that starts an
    // SQLite file. Two of the cases therefore pass for a database at first glance and are broken
    // only further in.
    std::string header("SQLite format 3\0", 16);
    std::vector<DamagedCase> cases = {
        {"plain text", "this is not a database at all, just some text that is long enough"},
        {"header then zeros", header + std::string(4080, '\0')},
        {"header then noise", header + std::string(8176, '\x5a')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        {
            std::ofstream out(folder.path() / "prefs.sqlite", std::ios::binary);
            out << c.content;
        }
        Log log;
        {
            Preferences prefs(folder.path(), log);
            EXPECT_TRUE(log.Contains("damaged", LogLevel::Error));
            EXPECT_FALSE(prefs.HasKey("x"));
            prefs.SetInt("x", 4);
            EXPECT_TRUE(prefs.IsInSync());
        }
        std::ifstream kept(folder.path() / "prefs.sqlite.corrupt", std::ios::binary);
        std::string keptContent((std::istreambuf_iterator<char>(kept)),
                                std::istreambuf_iterator<char>());
        // The damaged file must be kept byte for byte under the new name, so its content can still
        // be examined.
        EXPECT_EQ(keptContent, c.content);
        Preferences reopened(folder.path(), log);
        EXPECT_EQ(reopened.GetInt("x"), 4);
    }
}

TEST(PreferencesTest, UnopenableFolderKeepsWorkingInMemory) {
    TempFolder folder;
    // The store's file name is taken by a folder, so SQLite cannot open it.
    std::filesystem::create_directories(folder.path() / "prefs.sqlite");
    Log log;
    Preferences prefs(folder.path(), log);
    EXPECT_TRUE(log.Contains("cannot open", LogLevel::Error));
    prefs.SetFloat("volume", 0.25f);
    EXPECT_EQ(prefs.GetFloat("volume"), 0.25f);
    EXPECT_FALSE(prefs.Save());
    EXPECT_FALSE(prefs.IsInSync());

    // The folder is empty, so a plain remove is enough. The next Save must then open the file
    // afresh and write the value held in memory.
    std::filesystem::remove(folder.path() / "prefs.sqlite");
    EXPECT_TRUE(prefs.Save());
    Preferences reopened(folder.path(), log);
    EXPECT_EQ(reopened.GetFloat("volume"), 0.25f);
}

// The file was locked when the store opened: changes made meanwhile win over the file's rows
// once it opens, and the file's other rows come back.
TEST(PreferencesTest, StoreLockedAtOpenMergesWithTheFileLater) {
    TempFolder folder;
    std::filesystem::path file = folder.path() / "prefs.sqlite";
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // The exclusive lock keeps readers out too, so the store cannot load the rows when it opens.
    // The three keys cover the merge: "old" is untouched, "gone" is deleted meanwhile, and "mine"
    // changes from 2 to 20.
    ASSERT_EQ(sqlite3_exec(other,
                           "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT "
                           "NULL, value); INSERT INTO prefs VALUES ('old', 0, 5), ('gone', 0, 1), "
                           "('mine', 0, 2); BEGIN EXCLUSIVE",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    Log log;
    PreferencesOptions options;
    options.busyTimeoutMs = 0;
    Preferences prefs(folder.path(), log, options);
    EXPECT_TRUE(log.Contains("cannot open", LogLevel::Error));
    prefs.SetInt("mine", 20);
    // The store has not seen this row yet, so the deletion has to be remembered, or "gone" would
    // come back when the file is loaded.
    prefs.DeleteKey("gone");
    EXPECT_FALSE(prefs.Save());

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(prefs.Keys(), (std::vector<std::string>{"mine", "old"}));
    EXPECT_EQ(prefs.GetInt("mine"), 20);
    EXPECT_EQ(prefs.GetInt("old"), 5);

    Preferences reopened(folder.path(), log, options);
    EXPECT_EQ(reopened.Keys(), (std::vector<std::string>{"mine", "old"}));
    EXPECT_EQ(reopened.GetInt("mine"), 20);
}

}  // namespace
}  // namespace sk
