#include "platform/cloud/CloudDatabase.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/cloud/tests/CloudTestSupport.h"

namespace sk {
namespace {

constexpr const char* kFind = "SELECT v FROM pairs WHERE k = ?1";

// A writer and a reader on one file with two rows, as the store opens them.
class CloudDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        auto writer = CloudDatabase::Open(path(), error, {});
        ASSERT_TRUE(writer) << error;
        writer_.emplace(std::move(*writer));
        ASSERT_TRUE(
            writer_->Exec("CREATE TABLE pairs(k TEXT PRIMARY KEY, v TEXT);"
                          "INSERT INTO pairs VALUES('a', 'first'), ('b', 'second');"));
        CloudDatabase::Options reading;
        reading.readOnly = true;
        auto reader = CloudDatabase::Open(path(), error, reading);
        ASSERT_TRUE(reader) << error;
        reader_.emplace(std::move(*reader));
    }

    std::filesystem::path path() const { return folder_.path() / "store.db"; }

    static std::optional<std::string> Find(CloudDatabase& db, const std::string& key) {
        auto find = db.Prepare(kFind);
        find.Bind(1, key);
        if (!find.Step())
            return std::nullopt;
        return find.Text(0);
    }

    testing::TempFolder folder_;
    std::optional<CloudDatabase> writer_;
    std::optional<CloudDatabase> reader_;
};

TEST_F(CloudDatabaseTest, ATextInUseIsCompiledAfreshAndBothStatementsReadTheirOwnRows) {
    auto outer = reader_->Prepare(kFind);
    outer.Bind(1, std::string_view("a"));
    ASSERT_TRUE(outer.Step());
    EXPECT_EQ(Find(*reader_, "b"), "second");  // the same text while the first is open
    EXPECT_EQ(outer.Text(0), "first");
    EXPECT_FALSE(outer.Step());
    EXPECT_FALSE(outer.failed());
}

TEST_F(CloudDatabaseTest, AStatementBackFromTheCacheHasNoBindingsOfItsLastUse) {
    EXPECT_EQ(Find(*reader_, "a"), "first");
    auto unbound = reader_->Prepare(kFind);  // the same statement, its key now null
    EXPECT_FALSE(unbound.Step());
    EXPECT_FALSE(unbound.failed());
}

TEST_F(CloudDatabaseTest, AStatementLeftMidResultHoldsNoReadThatKeepsTheLogFromStartingOver) {
    {
        auto all = reader_->Prepare("SELECT k FROM pairs ORDER BY k");
        ASSERT_TRUE(all.Step());  // one row of two read: the read is still open
    }
    ASSERT_TRUE(writer_->Exec("UPDATE pairs SET v = 'changed' WHERE k = 'a'"));
    // A restarting checkpoint waits out every open read, and fails when one stays.
    EXPECT_TRUE(writer_->Checkpoint());
    EXPECT_EQ(Find(*reader_, "a"), "changed");
}

TEST_F(CloudDatabaseTest, AFailedCachedStatementStillTellsItsErrorAfterItIsGone) {
    EXPECT_FALSE(writer_->Exec("INSERT INTO pairs VALUES('a', 'again')"));
    EXPECT_NE(writer_->lastError().find("UNIQUE"), std::string::npos) << writer_->lastError();
    // And the statement works again once the clash is gone.
    ASSERT_TRUE(writer_->Exec("DELETE FROM pairs WHERE k = 'a'"));
    EXPECT_TRUE(writer_->Exec("INSERT INTO pairs VALUES('a', 'again')"));
    EXPECT_EQ(Find(*writer_, "a"), "again");
}

}  // namespace
}  // namespace sk
