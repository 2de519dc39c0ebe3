/*
 * Checks how TimeSpan rounds, clamps, splits into parts and prints. Minutes(), Seconds() and the
 * like give one component of the span, while the Total methods give the whole span in one unit;
 * the cases keep the two apart.
 */
#include "platform/base/TimeSpan.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/base/Format.h"

namespace sk {
namespace {

TEST(TimeSpanTest, FromSecondsRoundsToTheNearestMillisecond) {
    // Rounding comes before the split into parts, so 59.9996 carries over to one full minute.
    // Halves round away from zero on both sides, and a negative span has negative parts: -1.5
    // gives -1 and -500.
    const struct {
        double seconds;
        int minutes, secs, millis;
    } cases[] = {
        {125.456, 2, 5, 456}, {65.237, 1, 5, 237}, {3725, 2, 5, 0},     {59.9996, 1, 0, 0},
        {0.0005, 0, 0, 1},    {0.0004, 0, 0, 0},   {-1.5, 0, -1, -500}, {-0.0005, 0, 0, -1},
    };
    for (const auto& c : cases) {
        const TimeSpan t = TimeSpan::FromSeconds(c.seconds);
        EXPECT_EQ(t.Minutes(), c.minutes) << c.seconds;
        EXPECT_EQ(t.Seconds(), c.secs) << c.seconds;
        EXPECT_EQ(t.Milliseconds(), c.millis) << c.seconds;
    }
    const TimeSpan best = TimeSpan::FromSeconds(125.456);
    // Integer division cuts 456 / 10 to 45, so hundredths are truncated and not rounded to 46.
    EXPECT_EQ(Format::String("{0:00}:{1:00}.{2:00}", best.Minutes(), best.Seconds(),
                             best.Milliseconds() / 10),
              "02:05.45");
    EXPECT_EQ(TimeSpan::FromSeconds(3725).Hours(), 1);
}

TEST(TimeSpanTest, OutOfRangeInputIsClampedNotUndefined) {
    EXPECT_EQ(TimeSpan::FromSeconds(std::nan("")), TimeSpan::Zero);
    EXPECT_EQ(TimeSpan::FromSeconds(1e30), TimeSpan::MaxValue);
    EXPECT_EQ(TimeSpan::FromSeconds(-1e30), TimeSpan::MinValue);
    EXPECT_EQ(TimeSpan::FromDays(INFINITY), TimeSpan::MaxValue);
    // Arithmetic stops at the limits as well, instead of wrapping round to the opposite sign.
    EXPECT_EQ(TimeSpan::MaxValue + TimeSpan(1), TimeSpan::MaxValue);
    EXPECT_EQ(TimeSpan::MinValue - TimeSpan(1), TimeSpan::MinValue);
    EXPECT_EQ(TimeSpan::MinValue.Duration(), TimeSpan::MaxValue);
}

TEST(TimeSpanTest, TotalsConstructorsAndText) {
    EXPECT_DOUBLE_EQ(TimeSpan::FromMinutes(1.5).TotalSeconds(), 90.0);
    EXPECT_DOUBLE_EQ(TimeSpan::FromHours(2).TotalMinutes(), 120.0);
    EXPECT_DOUBLE_EQ(TimeSpan::FromMilliseconds(250).TotalSeconds(), 0.25);
    const TimeSpan t(1, 2, 3, 4, 5);
    EXPECT_EQ(t.Days(), 1);
    EXPECT_EQ(t.Hours(), 2);
    // Days are set off by a dot, and the fraction has seven digits, so 5 ms prints as 0050000. It
    // is left out when zero, as the next lines show.
    EXPECT_EQ(t.ToString(), "1.02:03:04.0050000");
    EXPECT_EQ(TimeSpan::FromSeconds(-90).ToString(), "-00:01:30");
    EXPECT_EQ(TimeSpan::Zero.ToString(), "00:00:00");
    EXPECT_EQ(TimeSpan(0, 90, 0).ToString(), "01:30:00");
    EXPECT_EQ(Format::String("{0}", TimeSpan(0, 0, 5)), "00:00:05");
    EXPECT_LT(TimeSpan::FromSeconds(1), TimeSpan::FromSeconds(2));
    TimeSpan sum = TimeSpan::FromSeconds(30);
    sum += TimeSpan::FromSeconds(45);
    EXPECT_EQ(sum, TimeSpan(0, 1, 15));
    // The sum is 75 seconds, so its negation splits into -1 minute and -15 seconds.
    EXPECT_EQ((-sum).Minutes(), -1);
    EXPECT_FALSE(TimeSpan::MinValue.ToString().empty());
}

}  // namespace
}  // namespace sk
