/*
 * Checks how experience maps to levels and how a level travels between the preferences, the
 * catalogue and the cloud record. A typical test signs a player up, gives the coin store the
 * user's id by hand or through a sync, changes experience or level, then steps the world so that
 * cloud calls finish before the record is read. Level 1 starts at 0 experience and level n, from 2
 * to 199, at 10 + 30 * (n - 2) + 1, which gives the expected numbers below.
 */
#include <gtest/gtest.h>

#include "core/catalogue/ExperienceEvents.h"
#include "core/catalogue/tests/CatalogueFixture.h"

namespace sk::cataloguetest {
namespace {

class LevelTest : public CatalogueTest {
protected:
    // A signed-in player whose coin store has synced, with a catalogue.
    void SignedInPlayer(const CloudValues& record = {}) {
        userId = SignUp("player", record);
        Session();
        store = &Store();
        catalogue = &StartedCatalogue();
    }
    // Besides loading the cloud record, the sync gives the store the user's id, which the tests
    // without it set by hand. The steps let the load finish.
    void Sync() {
        store->SyncWithCloudOnLogin();
        Step(5);
    }
    // Reads the preference directly, so a test sees what was stored and not what the catalogue
    // answers; 0 when nothing is stored.
    int Xp() { return PlayerPrefs::GetInt(DataModel::XpKey(userId), 0); }
    std::string userId;
    LocalStore* store = nullptr;
    DataModel* catalogue = nullptr;
};

TEST_F(LevelTest, ThresholdsGrowByThirty) {
    DataModel& model = Catalogue();
    ASSERT_EQ(model.levels.size(), 199u);
    for (int i = 0; i < 199; ++i)
        ASSERT_EQ(model.levels[static_cast<std::size_t>(i)], 10 + 30 * i) << i;
    EXPECT_EQ(model.levels.back(), 5950);

    struct Case {
        int xp;
        int level;
    };
    // A threshold is the last point of its level: 10 is still level 1 and 11 opens level 2.
    // Experience past the last threshold, 5950, stays at level 199.
    const Case cases[] = {{0, 1},      {10, 1},     {11, 2},     {40, 2},      {41, 3},
                          {5920, 198}, {5921, 199}, {5950, 199}, {100000, 199}};
    for (const Case& c : cases)
        EXPECT_EQ(model.LevelForXp(c.xp), c.level) << c.xp;
}

TEST_F(LevelTest, ExperienceMovesTheLevelAndRaisesTheEventOnce) {
    SignedInPlayer();
    store->userId = userId;
    EXPECT_EQ(catalogue->GetPlayerLevel(), 1);
    EXPECT_EQ(catalogue->GetNextLevelXp(), 10);
    int changed = 0;
    ExperienceEvents::ExperienceChanged.Subscribe([&] { ++changed; });
    ExperienceEvents::AddExperience(11);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(DataModel::GetLocalXp(), 11);
    EXPECT_EQ(catalogue->GetPlayerLevel(), 2);
    EXPECT_EQ(catalogue->GetNextLevelXp(), 40);
}

TEST_F(LevelTest, NothingIsStoredBeforeTheCoinStoreKnowsTheUser) {
    SignedInPlayer();
    ExperienceEvents::AddExperience(50);
    // The player is signed in, but the store's own userId is still empty, so neither call has a
    // key to write under.
    DataModel::SetLevel(5);
    EXPECT_EQ(DataModel::GetLocalXp(), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey(DataModel::XpKey(userId)));
    EXPECT_FALSE(PlayerPrefs::HasKey(DataModel::LevelKey(userId)));
}

TEST_F(LevelTest, SetLevelStoresTheExperienceAtTheLevelStart) {
    SignedInPlayer();
    store->userId = userId;
    struct Case {
        int level;
        int storedLevel;
        int xp;
    };
    // Levels outside 1 to 199 are clamped: 0 is stored as 1 and 500 as 199, whose start is 10 + 30
    // * 197 + 1 = 5921.
    const Case cases[] = {{1, 1, 0}, {2, 2, 11}, {199, 199, 5921}, {0, 1, 0}, {500, 199, 5921}};
    for (const Case& c : cases) {
        DataModel::SetLevel(c.level);
        EXPECT_EQ(PlayerPrefs::GetInt(DataModel::LevelKey(userId), -1), c.storedLevel) << c.level;
        EXPECT_EQ(Xp(), c.xp) << c.level;
    }
    Step(5);
    EXPECT_EQ(RecordInt(userId, "level"), 199);
}

TEST_F(LevelTest, ACloudSaveFailureIsLoggedAndTheLocalLevelStays) {
    SignedInPlayer();
    store->userId = userId;
    faults->Fail(CloudCall::Save, CloudErrorCode::Unreachable, "offline", 1);
    DataModel::SetLevel(4);
    Step(5);
    EXPECT_TRUE(Logged("Ошибка сохранения уровня: offline", LogLevel::Error));
    EXPECT_EQ(PlayerPrefs::GetInt(DataModel::LevelKey(userId), -1), 4);
}

TEST_F(LevelTest, CrossingALevelPushesItToTheCloud) {
    SignedInPlayer({{"level", CloudValue(1)}});
    Sync();
    ExperienceEvents::AddExperience(5);  // still level 1
    Step(5);
    EXPECT_EQ(RecordInt(userId, "level"), 1);
    ExperienceEvents::AddExperience(40);  // 45: level 3
    Step(5);
    EXPECT_EQ(RecordInt(userId, "level"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt(DataModel::LevelKey(userId), -1), 3);
    EXPECT_EQ(Xp(), 45);  // progress within the level is kept
}

TEST_F(LevelTest, SignInTakesTheCloudLevelOnlyWhenHigher) {
    struct Case {
        const char* name;
        int localXp;
        int cloudLevel;
        int xpAfter;
        int cloudAfter;
    };
    // 45 is level 3, so cloud level 7 wins and experience jumps to 10 + 30 * 5 + 1 = 161. 130 is
    // the last point of level 5, so an equal cloud level must not pull it back to the level's
    // start, 101.
    const Case cases[] = {
        {"higher", 45, 7, 161, 7},  // start of level 7
        {"lower", 130, 2, 130, 5},  // level 5 kept and pushed
        {"same", 130, 5, 130, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        userId = SignUp(std::string("p_") + c.name, {{"level", CloudValue(c.cloudLevel)}});
        // One store and one catalogue serve all the cases, so later passes also cover a change of
        // account.
        if (!store) {
            Session();
            store = &Store();
            catalogue = &StartedCatalogue();
        }
        // Written before the sync, which compares this experience with the cloud level.
        PlayerPrefs::SetInt(DataModel::XpKey(userId), c.localXp);
        Sync();
        EXPECT_EQ(Xp(), c.xpAfter);
        EXPECT_EQ(RecordInt(userId, "level"), c.cloudAfter);
        cloud().Auth().SignOut();
    }
}

TEST_F(LevelTest, APollDoesNotTakeBackALevelThatFailedToReachTheCloud) {
    SignedInPlayer({{"level", CloudValue(1)}});
    Sync();
    faults->Fail(CloudCall::Save, CloudErrorCode::Unreachable, "offline", 1);
    ExperienceEvents::AddExperience(45);  // level 3, push lost
    Step(5);
    EXPECT_EQ(RecordInt(userId, "level"), 1);
    StepSeconds(16);  // first poll
    EXPECT_EQ(Xp(), 45);
    // The poll meets the older cloud level 1, keeps the local level 3 and sends it again; the
    // single injected failure is used up by then.
    EXPECT_EQ(RecordInt(userId, "level"), 3);
}

TEST_F(LevelTest, APollTakesAHigherLevelWithoutEchoingIt) {
    SignedInPlayer({{"level", CloudValue(1)}});
    Sync();
    ASSERT_TRUE(core->OperatorSave(userId, {{"level", CloudValue(4)}}).ok());
    // Counted after the operator's write, so a rise could only come from the game echoing the
    // level it took.
    const int savesBefore = faults->CallCount(CloudCall::Save);
    StepSeconds(16);
    EXPECT_EQ(Xp(), 71);
    EXPECT_EQ(PlayerPrefs::GetInt(DataModel::LevelKey(userId), -1), 4);
    EXPECT_EQ(faults->CallCount(CloudCall::Save), savesBefore);
    EXPECT_TRUE(Logged("[LocalStore] Уровень обновлён из облака: 4"));
}

}  // namespace
}  // namespace sk::cataloguetest
