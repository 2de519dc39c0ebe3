#include "character/motor/StateBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/base/Mathf.h"

namespace sk {
namespace {

BufferRecord At(double time, float x, float yaw = 0.0f, float spine = 0.0f) {
    BufferRecord record;
    record.pos = Vector3(x, 0, 0);
    record.time = time;
    record.eulerY = yaw;
    record.spineAngle = spine;
    return record;
}

TEST(StateBufferTest, NoRecordOrOnlyNewerOnesKeepThePlacement) {
    StateBuffer buffer;
    EXPECT_FALSE(buffer.At(10.0).has_value());
    // A single record is shown whatever its time.
    buffer.Add(At(10.0, 1));
    ASSERT_TRUE(buffer.At(9.0).has_value());
    EXPECT_EQ(buffer.At(9.0)->position, Vector3(1, 0, 0));
    // Two records, both newer than the render time: nothing this frame.
    buffer.Add(At(10.05, 2));
    EXPECT_FALSE(buffer.At(10.0).has_value());
    // Past the newest: it is shown as it is.
    const auto late = buffer.At(11.0);
    ASSERT_TRUE(late.has_value());
    EXPECT_EQ(late->position, Vector3(2, 0, 0));
    EXPECT_EQ(late->t, 1.0f);
}

TEST(StateBufferTest, BetweenTwoRecordsThePoseIsInterpolated) {
    StateBuffer buffer;
    buffer.Add(At(1.0, 0, 10, 0));
    buffer.Add(At(1.1, 4, 30, 20));
    const auto pose = buffer.At(1.075);
    ASSERT_TRUE(pose.has_value());
    EXPECT_NEAR(pose->position.x, 3.0f, 1e-4f);
    EXPECT_NEAR(pose->t, 0.75f, 1e-4f);
    EXPECT_EQ(pose->fromYaw, 10.0f);
    EXPECT_EQ(pose->toYaw, 30.0f);
    EXPECT_NEAR(pose->spineAngle, 15.0f, 1e-3f);
}

TEST(StateBufferTest, SpinePitchFrom350To10PassesThroughZero) {
    StateBuffer buffer;
    buffer.Add(At(1.0, 0, 0, 350));
    buffer.Add(At(1.1, 0, 0, 10));
    struct Case {
        double renderTime;
        float pitch;
    };
    for (const Case& c : {Case{1.025, 355}, Case{1.05, 0}, Case{1.075, 5}}) {
        const auto pose = buffer.At(c.renderTime);
        ASSERT_TRUE(pose.has_value());
        EXPECT_NEAR(Mathf::DeltaAngle(pose->spineAngle, c.pitch), 0.0f, 1e-3f)
            << "at " << c.renderTime << " the pitch is " << pose->spineAngle;
    }
}

// At ten records a second the playback never needs more than four records;
// at twenty it needs more to reach back past the delay, and keeps them.
TEST(StateBufferTest, TheBufferReachesBackPastTheDelayAtEveryRate) {
    struct Case {
        int rate;
        std::size_t mostKept;
    };
    for (const Case& c : {Case{10, 4}, Case{20, 6}, Case{30, 8}}) {
        SCOPED_TRACE(std::to_string(c.rate) + " a second");
        StateBuffer buffer;
        std::size_t most = 0;
        for (int n = 0; n < 100; ++n) {
            const double now = 5.0 + n / static_cast<double>(c.rate);
            buffer.Add(At(now, static_cast<float>(n)));
            most = std::max(most, buffer.size());
            // Right after each arrival the render time falls between two records.
            if (n > c.rate) {
                const auto pose = buffer.At(now - StateBuffer::kDelay + 0.001);
                ASSERT_TRUE(pose.has_value());
                EXPECT_LT(pose->t, 1.0f) << "snapped instead of interpolating";
            }
        }
        EXPECT_LE(most, c.mostKept);
        if (c.rate > 10) {
            EXPECT_GT(most, 4u);
        }
        EXPECT_LE(buffer.records().front().time, 5.0 + 99.0 / c.rate - StateBuffer::kDelay);
    }
}

TEST(StateBufferTest, AFloodOfRecordsAtOneInstantIsCapped) {
    StateBuffer buffer;
    for (int n = 0; n < 1000; ++n)
        buffer.Add(At(3.0, static_cast<float>(n)));
    EXPECT_EQ(buffer.size(), StateBuffer::kMaxRecords);
    EXPECT_EQ(buffer.records().back().pos.x, 999.0f);
}

}  // namespace
}  // namespace sk
