/*
 * Checks the two ways SecurityManager ends a session: a ban of the current player, which marks the
 * device preferences and the cloud record, and a check that finds one of these marks. Both lead to
 * a kick, seen as a sign-out and one load of the Login scene, unless that scene is already open.
 * Most tests await one routine and step a frame before they look at the results. The device mark,
 * the log and the load counter outlast a case, so the loops reset them each time.
 */
#include "core/moderation/SecurityManager.h"

#include <string>

#include "core/moderation/tests/ModerationTestSupport.h"
#include "platform/device/Files.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/roomclient/RoomClient.h"

namespace sk {
namespace {

class SecurityManagerTest : public testing::ModerationFixture {
protected:
    SecurityManager& Make() {
        return world().CreateGameObject("SecurityManager").AddComponent<SecurityManager>();
    }
    // Warning is the default because kicks are logged at that level.
    bool Logged(const std::string& text, LogLevel level = LogLevel::Warning) {
        return world().log().Contains(text, level);
    }
    // Sets the two keys that ExpectKickedOut wants gone; without this call those two checks would
    // pass even if nothing was wiped.
    void RememberAccount() {
        PlayerPrefs::SetInt("remember_account", 1);
        PlayerPrefs::SetString("login", "player1");
    }
    // Expects exactly one load, so a caller that loops has to set loginLoads_ back to 0 for each
    // case.
    void ExpectKickedOut() {
        EXPECT_FALSE(cloud().Auth().IsSignedIn());
        EXPECT_FALSE(PlayerPrefs::HasKey("remember_account"));
        EXPECT_FALSE(PlayerPrefs::HasKey("login"));
        ASSERT_NE(GameSession::GetInstance(), nullptr);
        EXPECT_EQ(GameSession::GetInstance()->userId, "");
        EXPECT_EQ(loginLoads_, 1);
    }
};

TEST_F(SecurityManagerTest, BanningTheCurrentPlayerMarksDeviceAndAccountThenKicks) {
    struct Case {
        const char* reason;
        const char* stored;
        const char* logged;
    };
    // An empty reason is stored in the cloud as the default text, while the log shows it as passed
    // and so ends in the space after the colon.
    const Case cases[] = {
        {"wallhack", "wallhack", "[SecurityManager] КИК: Бан: wallhack"},
        {"", "Нарушение правил", "[SecurityManager] КИК: Бан: "},
    };
    int account = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        world().log().Clear();
        loginLoads_ = 0;
        std::string player = SignUp("user" + std::to_string(account++));
        RememberAccount();
        SecurityManager& security = Make();
        // The case before left the mark at 1, and with it the check below would pass whatever the
        // ban did.
        PlayerPrefs::DeleteKey(security.DeviceBanKey());
        Await(security.BanCurrentPlayer(c.reason));
        // The kick's scene load is counted once a frame has run.
        h_.StepFrames(1);

        EXPECT_EQ(PlayerPrefs::GetInt("DeviceBanned_" + security.deviceId), 1);
        auto record = core_->OperatorLoadAll(player);
        ASSERT_TRUE(record);
        EXPECT_EQ(record.value().at("isBanned").TryBool(), true);
        EXPECT_EQ(record.value().at("banReason").Text(), c.stored);
        auto entries = world().log().Entries();
        // Compares the whole text. The second case's line is also the beginning of any line that
        // has a reason, so a search for part of the text could not show that the reason was empty.
        bool exact = false;
        for (const auto& e : entries)
            exact = exact || (e.level == LogLevel::Warning && e.text == c.logged);
        EXPECT_TRUE(exact);
        ExpectKickedOut();
        Object::DestroyImmediate(&security.gameObject());
        // Leaves Login, because a kick inside that scene loads nothing and the next case expects
        // one load.
        world().scenes().LoadSceneNow("MainMenu");
    }
}

TEST_F(SecurityManagerTest, AlreadyBannedSessionIsNotBannedAgain) {
    SignUp();
    SecurityManager& security = Make();
    // The session's flag alone has to stop the ban: no save, no device mark, no kick.
    GameSession::GetInstance()->isBanned = true;
    Await(security.BanCurrentPlayer("again"));
    h_.StepFrames(1);
    EXPECT_EQ(faults_->CallCount(CloudCall::Save), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey(security.DeviceBanKey()));
    EXPECT_EQ(loginLoads_, 0);
    EXPECT_TRUE(cloud().Auth().IsSignedIn());
}

TEST_F(SecurityManagerTest, FailedBanSaveStillKicks) {
    SignUp();
    SecurityManager& security = Make();
    faults_->Fail(CloudCall::Save, CloudErrorCode::Unreachable, "offline", 1);
    Await(security.BanCurrentPlayer("x"));
    h_.StepFrames(1);
    // The mark on the device and the kick do not depend on the cloud save.
    EXPECT_EQ(PlayerPrefs::GetInt(security.DeviceBanKey()), 1);
    EXPECT_EQ(loginLoads_, 1);
}

TEST_F(SecurityManagerTest, ChecksKickForDeviceBanOrRealCloudFlag) {
    struct Case {
        const char* name;
        bool deviceBanned;
        CloudValues stored;
        const char* kick;  // null: no kick
        int loads;         // cloud loads the check makes
    };
    // A device mark is settled before the cloud is asked, hence 0 loads; the other cases cost one
    // load each. As text, "true" is not a ban flag.
    const Case cases[] = {
        {"device banned", true, {}, "[SecurityManager] КИК: Ваше устройство заблокировано!", 0},
        {"cloud banned",
         false,
         {{"isBanned", CloudValue(true)}},
         "[SecurityManager] КИК: Вы были заблокированы администрацией!",
         1},
        {"cloud text", false, {{"isBanned", CloudValue("true")}}, nullptr, 1},
        {"clean", false, {}, nullptr, 1},
    };
    int account = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world().log().Clear();
        loginLoads_ = 0;
        // Cases without a kick leave their player signed in, so the next one begins with a
        // sign-out.
        cloud().Auth().SignOut();
        std::string player = SignUp("check" + std::to_string(account++));
        if (!c.stored.empty()) {
            ASSERT_TRUE(core_->OperatorSave(player, c.stored).ok());
        }
        SecurityManager& security = Make();
        PlayerPrefs::DeleteKey(security.DeviceBanKey());
        if (c.deviceBanned)
            PlayerPrefs::SetInt(security.DeviceBanKey(), 1);
        // The call counter runs on across the cases, so only the difference belongs to this check.
        const int loadsBefore = faults_->CallCount(CloudCall::Load);
        Await(security.CheckSecurityStatusRoutine());
        h_.StepFrames(1);
        EXPECT_EQ(faults_->CallCount(CloudCall::Load) - loadsBefore, c.loads);
        // A null kick also stands for the expected outcome: no scene load, and the player still
        // signed in.
        EXPECT_EQ(loginLoads_, c.kick ? 1 : 0);
        if (c.kick) {
            EXPECT_TRUE(Logged(c.kick));
        }
        EXPECT_EQ(cloud().Auth().IsSignedIn(), c.kick == nullptr);
        Object::DestroyImmediate(&security.gameObject());
        world().scenes().LoadSceneNow("MainMenu");
    }
}

TEST_F(SecurityManagerTest, MonitoringWritesTheFileAndChecksOnSchedule) {
    // Nobody signs in here, so the kick below can only come from the device mark.
    Initialize();
    SecurityManager& security = Make();
    security.StartSecurityMonitoring("watch-text");
    EXPECT_EQ(world().files().ReadAllText(SecurityManager::kDeviceFileName).value_or(""),
              "watch-text");
    PlayerPrefs::SetInt(security.DeviceBanKey(), 1);
    // 45 frames end just before the first check, and the second stepped after them goes past it.
    StepSeconds(4.5f);
    EXPECT_EQ(loginLoads_, 0);
    StepSeconds(1.0f);
    EXPECT_EQ(loginLoads_, 1);
    // The kick stopped the checks; the device ban stays until the preferences are wiped.
    StepSeconds(65);
    EXPECT_EQ(loginLoads_, 1);
    EXPECT_EQ(PlayerPrefs::GetInt(security.DeviceBanKey()), 1);
}

TEST_F(SecurityManagerTest, KickDropsTheRoomConnectionAndStaysInLogin) {
    SignUp();
    RoomClient& rooms = world().Service<RoomClient>();
    // Offline mode gives a connected client without a server, so there is something for the kick
    // to drop.
    rooms.SetOfflineMode(true);
    h_.StepFrames(2);
    ASSERT_TRUE(rooms.IsConnected());
    // This load raises the counter itself, which is why it is set to 0 right after.
    world().scenes().LoadSceneNow("Login");
    loginLoads_ = 0;
    SecurityManager& security = Make();
    security.KickToLogin("test");
    h_.StepFrames(2);
    EXPECT_FALSE(rooms.IsConnected());
    EXPECT_EQ(loginLoads_, 0);  // already in the sign-in scene
    EXPECT_FALSE(cloud().Auth().IsSignedIn());
    // Signing out kept the cached session: the device may resume it later.
    EXPECT_TRUE(cloud().Auth().SessionTokenExists());
}

TEST_F(SecurityManagerTest, SecondCopyRemovesItself) {
    SecurityManager& first = Make();
    world().CreateGameObject("Second").AddComponent<SecurityManager>();
    // The extra copy is gone after one frame, and the first keeps the slot.
    h_.StepFrames(1);
    EXPECT_EQ(world().Find("Second"), nullptr);
    EXPECT_EQ(SecurityManager::GetInstance(), &first);
}

}  // namespace
}  // namespace sk
