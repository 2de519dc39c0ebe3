/*
 * Tests how the nickname moves between the preference store, the cached copy and the player's
 * cloud record. Each test signs in with a prepared record, triggers a load, push or update, steps
 * until the background work is done and then compares both ends. The fault helper counts cloud
 * calls and makes chosen ones fail.
 */
#include "core/session/CloudNicknameSync.h"

#include <gtest/gtest.h>

#include "core/session/tests/SessionFixture.h"

namespace sk::sessiontest {
namespace {

class CloudNicknameSyncTest : public SessionTest {
protected:
    CloudNicknameSyncTest() {
        // Cloud set-up is asynchronous, so it is stepped to completion before a test signs in.
        auto started = cloud().Initialize();
        StepUntil([&] { return started.IsReady(); });
        store = &GameObject::Create("StorageController").AddComponent<StorageController>();
        Step();
    }
    void SignIn(const std::string& user, const CloudValues& record) {
        playerId = MakeAccount(user, record);
        auto signedIn = cloud().Auth().SignIn(user, kPassword);
        ASSERT_TRUE(StepUntil([&] { return signedIn.IsReady(); }));
        // The user id is set by hand because StorageController::SetPlayerName sends a name to the
        // cloud only when it is not empty.
        GameSession::FindOrCreate().userId = playerId;
    }
    // The extra steps after the load leave time for a save started by it to reach the record.
    void LoadAndSettle() {
        Task<> load = CloudNicknameSync::LoadNickname();
        ASSERT_TRUE(StepUntil([&] { return load.IsReady(); }));
        Step(3);
    }

    StorageController* store = nullptr;
    std::string playerId;
};

TEST_F(CloudNicknameSyncTest, CloudNicknameWinsAndIsWrittenBackUnchanged) {
    SignIn("yara", {{"nickname", CloudValue("  Big Boss  ")}});
    // A different local name shows that the cloud value replaces it. The spaces around "Big Boss"
    // show that nothing is trimmed.
    PlayerPrefs::SetString("PlayerName", "Local");
    LoadAndSettle();
    EXPECT_EQ(*CloudNicknameSync::cachedNickname, "  Big Boss  ");
    EXPECT_EQ(PlayerPrefs::GetString("PlayerName"), "  Big Boss  ");
    EXPECT_EQ(Record(playerId)["nickname"], CloudValue("  Big Boss  "));
    // The record looks the same before and after, so only the call count proves that the name was
    // written back.
    EXPECT_EQ(faults->CallCount(CloudCall::Save), 1);
}

TEST_F(CloudNicknameSyncTest, EmptyCloudNicknameIsPassedOnEmpty) {
    SignIn("zoe", {{"nickname", CloudValue("")}});
    LoadAndSettle();
    // The fallback "unset" tells a stored empty name from a missing key.
    EXPECT_EQ(PlayerPrefs::GetString("PlayerName", "unset"), "");
    EXPECT_EQ(Record(playerId)["nickname"], CloudValue(""));
}

TEST_F(CloudNicknameSyncTest, MissingCloudNicknameKeepsTheDeviceNameAndPushesIt) {
    // The record exists but has no nickname field, unlike the previous test, where the field is
    // present and empty.
    SignIn("ann", {{"coins", CloudValue(0)}});
    PlayerPrefs::SetString("PlayerName", "Device Name");
    LoadAndSettle();
    EXPECT_EQ(PlayerPrefs::GetString("PlayerName"), "Device Name");
    EXPECT_EQ(faults->CallCount(CloudCall::Save), 0);
    // With the cache emptied, the name pushed next has to come from the device.
    CloudNicknameSync::cachedNickname->clear();
    CloudNicknameSync::PushLocalNickname();
    Step(3);
    EXPECT_EQ(Record(playerId)["nickname"], CloudValue("Device Name"));
}

TEST_F(CloudNicknameSyncTest, DeviceChangeReachesTheCloudAndAnotherDevice) {
    SignIn("ben", {{"nickname", CloudValue("Old")}});
    // Goes through the controller, so this also covers its signed-in check.
    store->SetPlayerName("New");
    Step(3);
    EXPECT_EQ(Record(playerId)["nickname"], CloudValue("New"));
    // The same account on a fresh device takes the cloud name.
    CloudNicknameSync::ClearLocalNickname();
    EXPECT_FALSE(PlayerPrefs::HasKey("PlayerName"));
    EXPECT_EQ(*CloudNicknameSync::cachedNickname, "");
    LoadAndSettle();
    EXPECT_EQ(PlayerPrefs::GetString("PlayerName"), "New");
}

TEST_F(CloudNicknameSyncTest, FailuresKeepTheDeviceName) {
    SignIn("cat", {{"nickname", CloudValue("Cloud")}});
    PlayerPrefs::SetString("PlayerName", "Device");
    // A failed load must leave the device name alone, although the record holds a different one.
    faults->Fail(CloudCall::Load, 10009, "offline", 1);
    LoadAndSettle();
    EXPECT_EQ(PlayerPrefs::GetString("PlayerName"), "Device");
    faults->Fail(CloudCall::Save, 10009, "offline", 1);
    CloudNicknameSync::UpdateNickname("Other");
    Step(3);
    // The update was refused, so the record still holds its first value.
    EXPECT_EQ(Record(playerId)["nickname"], CloudValue("Cloud"));
}

}  // namespace
}  // namespace sk::sessiontest
