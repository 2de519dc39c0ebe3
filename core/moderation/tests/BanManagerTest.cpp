/*
 * Runs BanManager on an embedded cloud and checks when a ban is noticed, what it wipes and that it
 * takes effect once. Bans come in through the operator's Ban call, as raw stored values or by a
 * direct ApplyBan. The outcome is read from the component's fields, the player preferences and the
 * number of Login scene loads. Some tests let the schedule run with StepSeconds, others await a
 * single check and step a frame before they count scene loads.
 */
#include "core/moderation/BanManager.h"

#include <string>
#include <vector>

#include "core/moderation/tests/ModerationTestSupport.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/Files.h"
#include "platform/engine/PlayerPrefs.h"

namespace sk {
namespace {

class BanManagerTest : public testing::ModerationFixture {
protected:
    BanManager& Make() {
        return world().CreateGameObject(BanManager::kObjectName).AddComponent<BanManager>();
    }
};

TEST_F(BanManagerTest, OperatorBanIsSeenByTheMonitorAndAppliedOnce) {
    std::string player = SignUp();
    BanManager& bans = Make();
    // Local login data that the ban has to wipe; its absence is checked further down.
    PlayerPrefs::SetInt("remember_account", 1);
    bans.StartBanMonitoring();
    EXPECT_EQ(bans.ReadDeviceFile(), player);
    // Monitoring also saves the device id to the player's cloud record; these ten frames let that
    // save finish before the operator's view is read.
    StepSeconds(1);
    auto record = core_->OperatorLoadAll(player);
    ASSERT_TRUE(record);
    ASSERT_TRUE(record.value().contains("lastDeviceId"));
    EXPECT_EQ(record.value().at("lastDeviceId").Text(), bans.deviceId);

    StepSeconds(10);  // first check at 5 s finds nothing
    EXPECT_FALSE(bans.isBanned);
    EXPECT_EQ(loginLoads_, 0);

    // The first check is already over, so only a repeated one within the next 30 s can find this
    // ban.
    ASSERT_TRUE(core_->Ban("player1", "aimbot").ok());
    StepSeconds(30);
    EXPECT_TRUE(bans.isBanned);
    EXPECT_EQ(bans.banReason, "aimbot");
    EXPECT_EQ(loginLoads_, 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("remember_account"));
    ASSERT_NE(GameSession::GetInstance(), nullptr);
    EXPECT_TRUE(GameSession::GetInstance()->isBanned);

    // The checks stopped with the ban: nothing wipes or reloads again.
    PlayerPrefs::SetInt("later", 1);
    // A repeat came due within the 30 s above, so a schedule still running would check at least
    // once more in this time.
    StepSeconds(65);
    EXPECT_EQ(loginLoads_, 1);
    EXPECT_TRUE(PlayerPrefs::HasKey("later"));
    EXPECT_EQ(BanManager::Instance(), &bans);  // it survived the scene load
}

TEST_F(BanManagerTest, BanAppliedTwiceKicksAndWipesOnce) {
    BanManager& bans = Make();
    PlayerPrefs::SetString("login", "someone");
    bans.ApplyBan();
    // Written between the two calls as a marker: a second wipe would delete it.
    PlayerPrefs::SetString("written_after", "kept");
    bans.ApplyBan();
    // The scene load is counted only after frames have run; a second request would make the count
    // 2.
    h_.StepFrames(2);
    EXPECT_EQ(loginLoads_, 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("login"));
    EXPECT_TRUE(PlayerPrefs::HasKey("written_after"));
    EXPECT_TRUE(bans.isBanned);
}

TEST_F(BanManagerTest, OnlyARealTrueFlagBans) {
    struct Case {
        const char* name;
        CloudValues stored;
        bool banned;
        const char* reason;
    };
    // Only a stored boolean true bans. The text "true" does not, and beside a false flag the old
    // reason is not taken over, so banReason stays empty.
    const std::vector<Case> cases = {
        {"missing", {}, false, ""},
        {"false", {{"isBanned", CloudValue(false)}, {"banReason", CloudValue("old")}}, false, ""},
        {"text true", {{"isBanned", CloudValue("true")}}, false, ""},
        {"true without reason", {{"isBanned", CloudValue(true)}}, true, ""},
        {"true with reason",
         {{"isBanned", CloudValue(true)}, {"banReason", CloudValue("spam")}},
         true,
         "spam"},
    };
    int account = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cloud().Auth().SignOut();
        // A new account for each case, user0 to user4, keeps the stored values of one case out of
        // the next.
        std::string player = SignUp("user" + std::to_string(account++));
        // The first case saves nothing, so the check meets a record without the flag.
        if (!c.stored.empty()) {
            ASSERT_TRUE(core_->OperatorSave(player, c.stored).ok());
        }
        BanManager& bans = Make();
        // The counter runs on across the cases, 1 after the fourth and 2 after the fifth, so each
        // case compares the difference.
        const int loadsBefore = loginLoads_;
        Await(bans.CheckBanStatusRoutine());
        h_.StepFrames(1);
        EXPECT_EQ(bans.isBanned, c.banned);
        EXPECT_EQ(bans.banReason, c.reason);
        EXPECT_EQ(loginLoads_ - loadsBefore, c.banned ? 1 : 0);
        // Frees the single-instance slot at once; otherwise the next Make would add a second copy
        // that removes itself.
        Object::DestroyImmediate(&bans.gameObject());
    }
}

TEST_F(BanManagerTest, CheckDoesNothingSignedOutOrWhenTheCloudFails) {
    BanManager& bans = Make();
    // The services are up but nobody is signed in, so the check has to stop before it loads
    // anything.
    Initialize();
    Await(bans.CheckBanStatusRoutine());
    EXPECT_EQ(faults_->CallCount(CloudCall::Load), 0);

    std::string player = SignUp();
    ASSERT_TRUE(core_->Ban("player1", "x").ok());
    // The account really is banned. With this one load failing, isBanned staying false shows that
    // a failure is not taken as an answer.
    faults_->Fail(CloudCall::Load, CloudErrorCode::Unreachable, "offline", 1);
    Await(bans.CheckBanStatusRoutine());
    h_.StepFrames(1);
    EXPECT_FALSE(bans.isBanned);
    EXPECT_EQ(loginLoads_, 0);
    // A failed link save is ignored as well.
    faults_->Fail(CloudCall::Save, CloudErrorCode::Unreachable, "offline", 1);
    Await(bans.UpdateDeviceLink());
}

TEST_F(BanManagerTest, DeviceFileRoundTripAndBadFiles) {
    BanManager& bans = Make();
    // No file exists yet, and reading gives an empty string.
    EXPECT_EQ(bans.ReadDeviceFile(), "");
    EXPECT_EQ(bans.deviceFilePath, (world().dataFolder() / ".sys_cache_id.dat").string());
    EXPECT_EQ(bans.deviceId, world().device().deviceUniqueIdentifier());
    bans.WriteDeviceFile("first");
    // The second write replaces the first; appending would read back as "firstsecond".
    bans.WriteDeviceFile("second");
    EXPECT_EQ(bans.ReadDeviceFile(), "second");
    // A file that is far too big for a player id is not read in.
    world().files().WriteAllText(BanManager::kDeviceFileName,
                                 std::string(BanManager::kMaxDeviceFileBytes + 1, 'x'));
    // One byte over the limit is enough to get the same empty result as a missing file.
    EXPECT_EQ(bans.ReadDeviceFile(), "");
}

TEST_F(BanManagerTest, SecondCopyRemovesItselfAndDestroyStopsChecks) {
    SignUp();
    BanManager& first = Make();
    world().CreateGameObject("BanManager2").AddComponent<BanManager>();
    h_.StepFrames(1);
    EXPECT_EQ(world().Find("BanManager2"), nullptr);
    EXPECT_EQ(BanManager::Instance(), &first);

    first.StartBanMonitoring();
    first.StartBanMonitoring();
    ASSERT_TRUE(core_->Ban("player1", "x").ok());
    // Takes the clock past the first check at 5 s.
    StepSeconds(6);
    // One schedule, not two: a single check ran.
    EXPECT_EQ(faults_->CallCount(CloudCall::Load), 1);
    EXPECT_EQ(loginLoads_, 1);

    Object::DestroyImmediate(&first.gameObject());
    EXPECT_EQ(BanManager::Instance(), nullptr);
}

}  // namespace
}  // namespace sk
