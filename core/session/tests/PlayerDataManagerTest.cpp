#include "core/session/PlayerDataManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/session/tests/SessionFixture.h"

namespace sk::sessiontest {
namespace {

TEST(PlayerDataManagerParseTest, TextValuesAreReadTolerantly) {
    struct Case {
        const char* text;
        int expected;
    };
    const Case cases[] = {
        {"\"12\"", 12},
        {"12", 12},
        {"7.5", 8},
        {"6.5", 6},
        {"2.5", 2},
        {"3.5", 4},
        {"-2.5", -2},
        {"\"7.5\"", 8},
        {"1e3", 1000},
        {"", -1},
        {"abc", -1},
        {"\"\"", -1},
        {"1e20", std::numeric_limits<int>::min()},
        {" 42 ", 42},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlayerDataManager::ParseInt(c.text, -1), c.expected) << c.text;
    EXPECT_FLOAT_EQ(PlayerDataManager::ParseFloat("\"35.25\"", 0.0f), 35.25f);
    EXPECT_FLOAT_EQ(PlayerDataManager::ParseFloat("x", 9.0f), 9.0f);
    EXPECT_FLOAT_EQ(PlayerDataManager::ParseFloat("", 3.0f), 3.0f);
}

class PlayerDataManagerTest : public SessionTest {
protected:
    PlayerDataManagerTest() {
        auto started = cloud().Initialize();
        StepUntil([&] { return started.IsReady(); });
        manager = &GameObject::Create("PlayerDataManager").AddComponent<PlayerDataManager>();
    }
    void SignIn(const std::string& user, const CloudValues& record = {}) {
        playerId = MakeAccount(user, record);
        auto signedIn = cloud().Auth().SignIn(user, kPassword);
        ASSERT_TRUE(StepUntil([&] { return signedIn.IsReady(); }));
        ASSERT_TRUE(signedIn.Value().ok());
    }
    void Load() {
        Task<> load = manager->LoadPlayerDataFromCloud();
        ASSERT_TRUE(StepUntil([&] { return load.IsReady(); }));
    }
    void Settle() {
        ASSERT_TRUE(StepUntil([&] { return !manager->isSaving(); }));
        Step(3);
    }

    PlayerDataManager* manager = nullptr;
    std::string playerId;
};

TEST_F(PlayerDataManagerTest, LoadsTypedQuotedAndMissingValues) {
    SignIn("pat", {{"coins", CloudValue(150)},
                   {"kills", CloudValue("\"12\"")},
                   {"deaths", CloudValue(7.5)},
                   {"assists", CloudValue(6.5)},
                   {"bestChickJumpTime", CloudValue("\"41.5\"")}});
    Load();
    EXPECT_EQ(manager->Coins(), 150);
    EXPECT_EQ(manager->Level(), 1);  // missing
    EXPECT_EQ(manager->Kills(), 12);
    EXPECT_EQ(manager->Deaths(), 8);
    EXPECT_EQ(manager->Assists(), 6);
    EXPECT_FLOAT_EQ(manager->BestChickJumpTime(), 41.5f);
    EXPECT_TRUE(manager->hasLoaded());
}

TEST_F(PlayerDataManagerTest, BestTimeIsKeptOnlyWhenBetter) {
    SignIn("quinn", {{"kills", CloudValue(0)}});
    Load();
    EXPECT_TRUE(manager->TryRecordBestTime(35.2f));
    EXPECT_FALSE(manager->TryRecordBestTime(40.0f));
    EXPECT_FALSE(manager->TryRecordBestTime(35.2f));
    EXPECT_TRUE(manager->TryRecordBestTime(30.1f));
    EXPECT_FLOAT_EQ(manager->BestChickJumpTime(), 30.1f);
    Settle();
    EXPECT_FLOAT_EQ(Record(playerId)["bestChickJumpTime"].TryFloat().value_or(0), 30.1f);
}

TEST_F(PlayerDataManagerTest, MatchStatsAddToTheLoadedTotalsAndSavesGoInOrder) {
    SignIn("rita", {{"kills", CloudValue(10)}, {"deaths", CloudValue(4)}});
    Load();
    faults->Delay(CloudCall::Save, 3);
    manager->AddMatchStats(3, 1, 2);
    manager->AddMatchStats(1, 1, 0);
    Step();
    // The second waits for the first.
    EXPECT_EQ(faults->CallCount(CloudCall::Save), 1);
    Settle();
    EXPECT_EQ(faults->CallCount(CloudCall::Save), 2);
    CloudValues record = Record(playerId);
    EXPECT_EQ(record["kills"].TryInt(), 14);
    EXPECT_EQ(record["deaths"].TryInt(), 6);
    EXPECT_EQ(record["assists"].TryInt(), 2);
}

TEST_F(PlayerDataManagerTest, FailedLoadThenMatchDoesNotOverwriteTheCloudTotals) {
    SignIn("sam", {{"kills", CloudValue(100)},
                   {"deaths", CloudValue(50)},
                   {"assists", CloudValue(20)},
                   {"bestChickJumpTime", CloudValue(30.0f)}});
    manager->ResetLocalData();
    faults->Fail(CloudCall::Load, 10009, "offline", 1);
    Load();
    EXPECT_FALSE(manager->hasLoaded());
    EXPECT_EQ(manager->Kills(), 0);

    manager->AddMatchStats(2, 1, 1);
    manager->TryRecordBestTime(40.0f);  // a record against the unknown best
    Settle();
    CloudValues record = Record(playerId);
    EXPECT_EQ(record["kills"].TryInt(), 102);
    EXPECT_EQ(record["deaths"].TryInt(), 51);
    EXPECT_EQ(record["assists"].TryInt(), 21);
    EXPECT_FLOAT_EQ(record["bestChickJumpTime"].TryFloat().value_or(0), 30.0f);
    EXPECT_EQ(manager->Kills(), 102);
}

TEST_F(PlayerDataManagerTest, SavesWaitWhileTheLoadKeepsFailing) {
    SignIn("tess", {{"kills", CloudValue(9)}});
    manager->ResetLocalData();
    faults->Fail(CloudCall::Load, 10009, "offline");
    Load();
    const int savesBefore = faults->CallCount(CloudCall::Save);
    manager->AddMatchStats(1, 0, 0);
    Step(5);
    EXPECT_EQ(faults->CallCount(CloudCall::Save), savesBefore);
    EXPECT_EQ(Record(playerId)["kills"].TryInt(), 9);
    faults->Clear(CloudCall::Load);
    manager->AddMatchStats(1, 0, 0);
    Settle();
    EXPECT_EQ(Record(playerId)["kills"].TryInt(), 11);
}

TEST_F(PlayerDataManagerTest, WithoutSignInMatchStatsStayLocal) {
    manager->AddMatchStats(4, 2, 1);
    Step(3);
    EXPECT_EQ(manager->Kills(), 4);
    EXPECT_EQ(manager->Deaths(), 2);
    EXPECT_EQ(manager->Assists(), 1);
    EXPECT_EQ(faults->CallCount(CloudCall::Save), 0);
    EXPECT_EQ(faults->CallCount(CloudCall::Load), 0);
}

TEST_F(PlayerDataManagerTest, ResetRestoresDefaults) {
    SignIn("uma", {{"coins", CloudValue(3)}, {"level", CloudValue(7)}, {"kills", CloudValue(1)}});
    Load();
    manager->ResetLocalData();
    EXPECT_EQ(manager->Coins(), 0);
    EXPECT_EQ(manager->Level(), 1);
    EXPECT_EQ(manager->Kills(), 0);
    EXPECT_FLOAT_EQ(manager->BestChickJumpTime(), 0.0f);
    EXPECT_FALSE(manager->hasLoaded());
}

}  // namespace
}  // namespace sk::sessiontest
