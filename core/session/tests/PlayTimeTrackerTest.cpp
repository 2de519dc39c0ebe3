#include "core/session/PlayTimeTracker.h"

#include <gtest/gtest.h>

#include "core/session/tests/SessionFixture.h"

namespace sk::sessiontest {
namespace {

class PlayTimeTrackerTest : public SessionTest {
protected:
    PlayTimeTrackerTest() {
        auto started = cloud().Initialize();
        StepUntil([&] { return started.IsReady(); });
        session = &GameSession::FindOrCreate();
        tracker = &GameObject::Create("PlayTimeTracker").AddComponent<PlayTimeTracker>();
        // Time is fed by hand below.
        tracker->SetEnabled(false);
    }
    void SignIn(const CloudValues& record) {
        playerId = MakeAccount("walt", record);
        auto signedIn = cloud().Auth().SignIn("walt", kPassword);
        ASSERT_TRUE(StepUntil([&] { return signedIn.IsReady(); }));
        session->isLoggedIn = true;
    }
    float Hours() { return Record(playerId)["playHours"].TryFloat().value_or(-1.0f); }
    void Settle() {
        ASSERT_TRUE(StepUntil([&] { return !tracker->isSyncing; }));
    }

    GameSession* session = nullptr;
    PlayTimeTracker* tracker = nullptr;
    std::string playerId;
};

TEST_F(PlayTimeTrackerTest, EachSignedInMinuteAddsOneSixtiethOfAnHour) {
    SignIn({});  // no "playHours" yet: starts from 0
    tracker->Tick(59.5f);
    Settle();
    EXPECT_EQ(Hours(), -1.0f);
    tracker->Tick(0.5f);
    EXPECT_TRUE(tracker->isSyncing);
    Settle();
    EXPECT_FLOAT_EQ(Hours(), 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(tracker->elapsed, 0.0f);
    for (int i = 0; i < 4; ++i)
        tracker->Tick(15.0f);
    Settle();
    EXPECT_FLOAT_EQ(Hours(), 2.0f / 60.0f);
}

TEST_F(PlayTimeTrackerTest, AddsToTheStoredHours) {
    SignIn({{"playHours", CloudValue(2.5f)}});
    tracker->Tick(60.0f);
    Settle();
    EXPECT_FLOAT_EQ(Hours(), 2.5f + 1.0f / 60.0f);
}

TEST_F(PlayTimeTrackerTest, CountsNothingUnlessSignedIn) {
    tracker->Tick(120.0f);
    EXPECT_FLOAT_EQ(tracker->elapsed, 0.0f);
    SignIn({});
    session->isLoggedIn = false;
    tracker->Tick(120.0f);
    EXPECT_FLOAT_EQ(tracker->elapsed, 0.0f);
    EXPECT_EQ(faults->CallCount(CloudCall::Save), 0);
}

TEST_F(PlayTimeTrackerTest, AFailedSyncLosesTheMinuteAndRecovers) {
    SignIn({{"playHours", CloudValue(1.0f)}});
    faults->Fail(CloudCall::Save, 10009, "offline", 1);
    tracker->Tick(60.0f);
    Settle();
    EXPECT_FLOAT_EQ(Hours(), 1.0f);
    tracker->Tick(60.0f);
    Settle();
    EXPECT_FLOAT_EQ(Hours(), 1.0f + 1.0f / 60.0f);
}

TEST_F(PlayTimeTrackerTest, ASecondTrackerRemovesItself) {
    GameObject& extra = GameObject::Create("PlayTimeTracker");
    extra.AddComponent<PlayTimeTracker>();
    Step();
    EXPECT_EQ(Object::FindObjectsOfType<PlayTimeTracker>(true).size(), 1u);
    EXPECT_EQ(PlayTimeTracker::instance.Get().Get(), tracker);
}

}  // namespace
}  // namespace sk::sessiontest
