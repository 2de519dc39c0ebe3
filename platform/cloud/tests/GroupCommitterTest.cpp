#include "platform/cloud/detail/GroupCommitter.h"

#include <gtest/gtest.h>

#include <atomic>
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
        ASSERT_TRUE(
            db->Exec("CREATE TABLE rows(writer INTEGER, n INTEGER, PRIMARY KEY(writer, n))"));
        committer_.emplace(std::move(*db), GroupCommitSettings{});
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
        return [writer, n](CloudDatabase& db) -> CloudStatus {
            auto insert = db.Prepare("INSERT INTO rows(writer, n) VALUES(?1, ?2)");
            insert.Bind(1, std::int64_t{writer}).Bind(2, std::int64_t{n});
            if (!insert.Run())
                return CloudError(CloudErrorCode::Internal, db.lastError());
            return {};
        };
    }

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
    EXPECT_LT(committer_->groups(), static_cast<std::size_t>(kWriters * kEach));
}

TEST_F(GroupCommitterTest, AFailedWriteLeavesNothingAndTheRestOfItsGroupStands) {
    // A write that inserts a row and then fails, among writes that succeed, all at once.
    auto halfDone = [](int writer) {
        return [writer](CloudDatabase& db) -> CloudStatus {
            auto insert = db.Prepare("INSERT INTO rows(writer, n) VALUES(?1, 0)");
            insert.Bind(1, std::int64_t{writer});
            insert.Run();
            return CloudError(CloudErrorCode::Conflict, "refused after writing");
        };
    };
    constexpr int kWriters = 12;
    std::vector<int> ok(kWriters, -1);
    std::vector<std::thread> threads;
    for (int w = 0; w < kWriters; ++w)
        threads.emplace_back([&, w] {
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
    EXPECT_FALSE(committer_->Run(lost));
    EXPECT_TRUE(committer_->Run(Insert(1, 1)));
    EXPECT_EQ(CountRows(), 1);
}

}  // namespace
}  // namespace sk::detail
