/*
 * Checks that writes from several threads share commits, that each gets its own outcome, and that
 * no success is reported before the log is synced. Writes go through the committer's Run, and the
 * results are counted over a separate read-only connection, which sees only what has been
 * committed. Tests about the disk rebuild the committer with their own sync function, which either
 * waits at a gate or fails, so the moment between commit and sync can be watched.
 */
#include "platform/cloud/detail/GroupCommitter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/cloud/tests/CloudTestSupport.h"

namespace sk::detail {
namespace {

class GroupCommitterTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        auto db = CloudDatabase::Open(path(), error, {});
        ASSERT_TRUE(db) << error;
        // The key over both columns makes a repeated insert fail, so a write applied twice can't
        // go unnoticed.
        ASSERT_TRUE(
            db->Exec("CREATE TABLE rows(writer INTEGER, n INTEGER, PRIMARY KEY(writer, n))"));
        committer_.emplace(std::move(*db), GroupCommitSettings{});
    }

    // A committer whose log syncs go through `sync`.
    void RestartWithSync(std::function<bool(CloudDatabase&)> sync) {
        // The old committer goes first, so that two of them never hold the store at once. The path
        // is the same, so the table made in SetUp is still there.
        committer_.reset();
        std::string error;
        auto db = CloudDatabase::Open(path(), error, {});
        ASSERT_TRUE(db) << error;
        GroupCommitSettings settings;
        settings.syncLog = std::move(sync);
        committer_.emplace(std::move(*db), std::move(settings));
    }

    std::filesystem::path path() const { return folder_.path() / "store.db"; }

    // The rows another connection sees.
    std::int64_t CountRows(const std::string& where = "1") {
        std::string error;
        CloudDatabase::Options reading;
        reading.readOnly = true;
        auto db = CloudDatabase::Open(path(), error, reading);
        auto count = db->Prepare("SELECT COUNT(*) FROM rows WHERE " + where);
        return count.Step() ? count.Int(0) : -1;
    }

    static GroupCommitter::Write Insert(int writer, int n) {
        // Both numbers are captured by value, so the write doesn't depend on this call's arguments
        // when the committer runs it later.
        return [writer, n](CloudDatabase& db) -> CloudStatus {
            auto insert = db.Prepare("INSERT INTO rows(writer, n) VALUES(?1, ?2)");
            insert.Bind(1, std::int64_t{writer}).Bind(2, std::int64_t{n});
            if (!insert.Run())
                return CloudError(CloudErrorCode::Internal, db.lastError());
            return {};
        };
    }

    // Declared before the committer and so destroyed after it: the store is closed before its
    // folder is deleted.
    testing::TempFolder folder_;
    std::optional<GroupCommitter> committer_;
};

TEST_F(GroupCommitterTest, WritersAtOnceShareCommitsAndEachAnsweredWriteIsThere) {
    constexpr int kWriters = 8, kEach = 60;
    std::atomic<int> failed{0};
    std::vector<std::thread> threads;
    for (int w = 0; w < kWriters; ++w)
        threads.emplace_back([&, w] {
            for (int n = 0; n < kEach; ++n) {
                if (!committer_->Run(Insert(w, n))) {
                    // Counted rather than asserted, so a writer goes on with its other inserts; a
                    // refused write and an answered but missing row both end up here.
                    ++failed;
                    continue;
                }
                // Answered means committed: another connection sees it at once.
                if (CountRows("writer = " + std::to_string(w) + " AND n = " + std::to_string(n)) !=
                    1)
                    ++failed;
            }
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(failed.load(), 0);
    EXPECT_EQ(CountRows(), kWriters * kEach);
    // One group for each write would make 8 * 60 = 480 groups, so fewer means that at least two
    // writes shared a commit.
    EXPECT_LT(committer_->groups(), static_cast<std::size_t>(kWriters * kEach));
}

TEST_F(GroupCommitterTest, AFailedWriteLeavesNothingAndTheRestOfItsGroupStands) {
    // A write that inserts a row and then fails, among writes that succeed, all at once.
    auto halfDone = [](int writer) {
        return [writer](CloudDatabase& db) -> CloudStatus {
            auto insert = db.Prepare("INSERT INTO rows(writer, n) VALUES(?1, 0)");
            insert.Bind(1, std::int64_t{writer});
            // The row really is inserted before the error is returned, so the committer has to
            // undo this write alone and keep its neighbours' rows.
            insert.Run();
            return CloudError(CloudErrorCode::Conflict, "refused after writing");
        };
    };
    constexpr int kWriters = 12;
    // Each thread sets its own element without a lock. That works for int, but vector<bool> packs
    // its elements into shared bytes and would be a data race.
    std::vector<int> ok(kWriters, -1);
    std::vector<std::thread> threads;
    for (int w = 0; w < kWriters; ++w)
        threads.emplace_back([&, w] {
            // Writers 0, 3, 6 and 9 fail and the other eight succeed, so failures are mixed in
            // with good writes however the groups form.
            CloudStatus status =
                w % 3 == 0 ? committer_->Run(halfDone(w)) : committer_->Run(Insert(w, 0));
            ok[w] = status ? 1 : 0;
            if (w % 3 == 0 && !status) {
                EXPECT_TRUE(status.error().Is(CloudErrorCode::Conflict));
            }
        });
    for (auto& thread : threads)
        thread.join();
    for (int w = 0; w < kWriters; ++w) {
        SCOPED_TRACE(w);
        EXPECT_EQ(ok[w], w % 3 == 0 ? 0 : 1);
        EXPECT_EQ(CountRows("writer = " + std::to_string(w)), w % 3 == 0 ? 0 : 1);
    }
}

TEST_F(GroupCommitterTest, AWriteThatEndsTheTransactionFailsItsWholeGroupAndTheNextGroupWorks) {
    // The same failure as an I/O error: the group's transaction is gone when the write returns.
    const GroupCommitter::Write lost = [](CloudDatabase& db) -> CloudStatus {
        db.Exec("ROLLBACK");
        return {};
    };
    // The write itself reports success, so the failure can only come from the committer finding
    // that its transaction is gone.
    EXPECT_FALSE(committer_->Run(lost));
    EXPECT_TRUE(committer_->Run(Insert(1, 1)));
    EXPECT_EQ(CountRows(), 1);
}

// Holds the log's syncs until opened.
struct SyncGate {
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    int entered = 0;

    bool Sync(CloudDatabase& db) {
        std::unique_lock lock(mutex);
        // The arrival is counted before the wait, and the wait lets go of the mutex, so
        // AwaitEntered can return while this sync is still held. Once the gate is open, later
        // syncs pass without waiting.
        ++entered;
        changed.notify_all();
        changed.wait(lock, [&] { return open; });
        return db.SyncLog();
    }
    void AwaitEntered(int count) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return entered >= count; });
    }
    void Open() {
        std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }
};

// Used where a future is expected not to be ready yet. A slow machine can make such a check miss a
// fault, but can't make it fail wrongly.
constexpr auto kMoment = std::chrono::milliseconds(50);

TEST_F(GroupCommitterTest,
       TheNextWriteIsCommittedWhileTheLastWaitsForTheDiskAndNeitherIsAnsweredFirst) {
    SyncGate gate;
    RestartWithSync([&](CloudDatabase& db) { return gate.Sync(db); });
    auto first = std::async(std::launch::async, [&] { return committer_->Run(Insert(1, 1)); });
    // Once the first group is in its sync, the second write can't join it. That is what makes the
    // group count at the end exactly 2.
    gate.AwaitEntered(1);
    auto second = std::async(std::launch::async, [&] { return committer_->Run(Insert(2, 1)); });
    // The second write is in the store while the first one's sync is still held.
    for (int tries = 0; tries < 200 && CountRows("writer = 2") == 0; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(CountRows(), 2);
    // Neither is answered before the disk has it.
    EXPECT_EQ(first.wait_for(kMoment), std::future_status::timeout);
    EXPECT_EQ(second.wait_for(kMoment), std::future_status::timeout);
    gate.Open();
    EXPECT_TRUE(first.get());
    EXPECT_TRUE(second.get());
    EXPECT_EQ(committer_->groups(), 2u);
}

TEST_F(GroupCommitterTest, AReaderAnswersOnlyOnceWhatItMayHaveSeenIsDurable) {
    SyncGate gate;
    RestartWithSync([&](CloudDatabase& db) { return gate.Sync(db); });
    committer_->AwaitDurable();  // nothing written: at once
    auto write = std::async(std::launch::async, [&] { return committer_->Run(Insert(1, 1)); });
    // From here the row is committed but its sync is held, so a reader may already have seen
    // something the disk could still lose.
    gate.AwaitEntered(1);
    auto read = std::async(std::launch::async, [&] { committer_->AwaitDurable(); });
    EXPECT_EQ(read.wait_for(kMoment), std::future_status::timeout);
    gate.Open();
    read.get();
    EXPECT_TRUE(write.get());
}

TEST_F(GroupCommitterTest, AFailedSyncFailsItsWritesAndEveryLaterOneAndReleasesReaders) {
    RestartWithSync([](CloudDatabase&) { return false; });
    auto lost = committer_->Run(Insert(1, 1));
    ASSERT_FALSE(lost);
    EXPECT_NE(lost.error().message.find("could not be synced"), std::string::npos)
        << lost.error().message;
    // What the disk holds is unknown from then on: nothing more is acknowledged.
    EXPECT_FALSE(committer_->Run(Insert(1, 2)));
    // This must return although nothing will become durable any more; if readers were left
    // waiting, the test would hang here.
    committer_->AwaitDurable();
}

}  // namespace
}  // namespace sk::detail
