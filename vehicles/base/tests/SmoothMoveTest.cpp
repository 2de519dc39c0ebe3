#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/roomclient/RoomClient.h"
#include "vehicles/base/SmoothMove.h"

namespace sk {
namespace {

// One world whose shared clock is its own (offline), 0.05 s a frame; the
// object has no view, so it is placed like another player's copy.
class SmoothMoveTest : public ::testing::Test {
protected:
    void SetUp() override {
        h_.Run(0, [&] {
            h_.world().Service<RoomClient>().SetOfflineMode(true);
            object_ = &GameObject::Create("Car");
            smooth_ = &object_->AddComponent<SmoothMove>();
        });
    }
    double Now() { return h_.world().Service<RoomClient>().ServerTime(); }
    // Adds a snapshot at x = `x` now, then steps `frames` frames.
    void Snapshot(float x, int frames = 1) {
        h_.Run(0, [&] { smooth_->AddSnapshot(Vector3(x, 0, 0), Quaternion::Euler(0, x, 0)); });
        h_.StepFrames(frames);
    }
    float X() const { return object_->transform().position().x; }

    testing::WorldHarness h_{1, 0.05f};
    GameObject* object_ = nullptr;
    SmoothMove* smooth_ = nullptr;
};

TEST_F(SmoothMoveTest, WithoutSnapshotsTheObjectStaysPut) {
    h_.StepFrames(5);
    EXPECT_EQ(object_->transform().position(), Vector3(0, 0, 0));
    EXPECT_EQ(smooth_->count, 0);
}

TEST_F(SmoothMoveTest, ASingleSnapshotIsTakenExactly) {
    Snapshot(4.0f);
    EXPECT_FLOAT_EQ(X(), 4.0f);
    EXPECT_NEAR(object_->transform().eulerAngles().y, 4.0f, 1e-3f);
}

TEST_F(SmoothMoveTest, BlendsTwoSnapshotsAtTheDelayedTime) {
    // Snapshots every 0.1 s at x = 0, 1, 2, 3...: 0.2 s behind, the copy is
    // two snapshots back, between them as the clock runs on.
    for (int i = 0; i < 6; ++i)
        Snapshot(static_cast<float>(i), 2);
    const double renderTime = Now() - SmoothMove::kDelay;
    // The i-th snapshot was taken at the start of frame 2i.
    const auto& s = smooth_->snapshots;
    ASSERT_GE(s.size(), 2u);
    int i = 0;
    while (i + 1 < static_cast<int>(s.size()) &&
           s[static_cast<std::size_t>(i) + 1].time < renderTime)
        ++i;
    const auto& a = s[static_cast<std::size_t>(i)];
    const auto& b = s[static_cast<std::size_t>(i) + 1];
    const float t = static_cast<float>((renderTime - a.time) / (b.time - a.time));
    EXPECT_NEAR(X(), a.pos.x + (b.pos.x - a.pos.x) * t, 0.08f);
    EXPECT_GT(X(), 2.5f);
    EXPECT_LT(X(), 4.5f);
}

TEST_F(SmoothMoveTest, NeverExtrapolatesPastTheNewestSnapshot) {
    Snapshot(1.0f, 2);
    Snapshot(2.0f, 20);  // a long silence
    EXPECT_FLOAT_EQ(X(), 2.0f);
}

TEST_F(SmoothMoveTest, AfterAStallTheOldestHeldSnapshotIsShown) {
    // Two snapshots arrive in the same instant after a stall: both are newer
    // than the render time.
    h_.Run(0, [&] {
        smooth_->AddSnapshot(Vector3(5, 0, 0), Quaternion::identity);
        smooth_->AddSnapshot(Vector3(6, 0, 0), Quaternion::identity);
    });
    h_.StepFrames(1);
    EXPECT_FLOAT_EQ(X(), 5.0f);
}

TEST_F(SmoothMoveTest, KeepsWhatThePlaybackStillNeedsAndNoMore) {
    // Ten a second: the render time is two snapshots back, so at most four
    // are kept, as the stream has it at that rate.
    for (int i = 0; i < 20; ++i)
        Snapshot(static_cast<float>(i), 2);
    EXPECT_LE(smooth_->snapshots.size(), 4u);
    // Twenty a second: the snapshots still reach back past the delay.
    for (int i = 0; i < 40; ++i)
        Snapshot(static_cast<float>(20 + i), 1);
    EXPECT_LT(smooth_->snapshots.front().time, Now() - SmoothMove::kDelay);
    EXPECT_LE(smooth_->snapshots.size(), 7u);
    // However they come, never more than the cap.
    h_.Run(0, [&] {
        for (int i = 0; i < 100; ++i)
            smooth_->AddSnapshot(Vector3(0, 0, 0), Quaternion::identity);
    });
    EXPECT_EQ(smooth_->snapshots.size(), SmoothMove::kMaxSnapshots);
}

TEST_F(SmoothMoveTest, GlidesAtTwentySnapshotsASecond) {
    // Sixty frames a second, a snapshot every third frame at 1 m a snapshot:
    // the copy moves about a third of a metre every frame, not a metre every
    // third frame.
    h_.SetFrameTime(1.0f / 60.0f);
    for (int i = 0; i < 10; ++i)
        Snapshot(static_cast<float>(i), 3);
    float last = X();
    for (int i = 10; i < 20; ++i) {
        h_.Run(0, [&] {
            smooth_->AddSnapshot(Vector3(static_cast<float>(i), 0, 0), Quaternion::identity);
        });
        for (int f = 0; f < 3; ++f) {
            h_.StepFrames(1);
            EXPECT_NEAR(X() - last, 1.0f / 3.0f, 0.05f) << "snapshot " << i << " frame " << f;
            last = X();
        }
    }
}

}  // namespace
}  // namespace sk
