/*
 * Builds, combines and prints durations held as one signed 64-bit tick count. The double-based
 * factories share FromUnits, which rounds to whole milliseconds and clamps. Addition and
 * subtraction both end in SaturatingAdd, with Negate turning a subtraction into an addition, so
 * results stop at the extremes instead of wrapping.
 */
#include "platform/base/TimeSpan.h"

#include <cmath>

#include "platform/base/Format.h"

namespace sk {

namespace {

// Largest whole number of milliseconds whose tick count fits in 64 bits. It is below 2^53, so the
// double holds it exactly.
constexpr double kMaxMilliseconds = static_cast<double>(INT64_MAX / TimeSpan::TicksPerMillisecond);

TimeSpan FromUnits(double value, double millisecondsPerUnit) {
    if (std::isnan(value)) {
        return TimeSpan::Zero;
    }
    // Adding half a unit away from zero makes the truncating cast below round to nearest: 1.0006
    // seconds becomes 1001.1 and then 1001, and -2.5 milliseconds becomes -3.
    const double millis = value * millisecondsPerUnit + (value >= 0 ? 0.5 : -0.5);
    // Must come before the cast, since converting an out-of-range double to an integer is
    // undefined. Infinities are caught here and in the next test.
    if (millis >= kMaxMilliseconds) {
        return TimeSpan::MaxValue;
    }
    if (millis <= -kMaxMilliseconds) {
        return TimeSpan::MinValue;
    }
    return TimeSpan(static_cast<std::int64_t>(millis) * TimeSpan::TicksPerMillisecond);
}

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t r;
    if (__builtin_add_overflow(a, b, &r)) {
        // A sum overflows only when both operands have the same sign, so the sign of b alone tells
        // which end was passed.
        return b > 0 ? INT64_MAX : INT64_MIN;
    }
    return r;
}

}  // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds) {}

// Widening each large part before multiplying keeps the products out of int arithmetic; 25000 days
// in seconds would already overflow it. Parts may be negative or exceed their usual range: 90
// minutes simply adds 5400 seconds.
TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : ticks_(((static_cast<std::int64_t>(days) * 86400 + static_cast<std::int64_t>(hours) * 3600 +
               static_cast<std::int64_t>(minutes) * 60 + seconds) *
                  1000 +
              milliseconds) *
             TicksPerMillisecond) {}

TimeSpan TimeSpan::FromDays(double days) {
    return FromUnits(days, 86400000.0);
}
TimeSpan TimeSpan::FromHours(double hours) {
    return FromUnits(hours, 3600000.0);
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
    return FromUnits(minutes, 60000.0);
}
TimeSpan TimeSpan::FromSeconds(double seconds) {
    return FromUnits(seconds, 1000.0);
}
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return FromUnits(milliseconds, 1.0);
}

TimeSpan TimeSpan::Duration() const {
    return ticks_ < 0 ? Negate() : *this;
}

TimeSpan TimeSpan::Negate() const {
    // The minimum has no positive counterpart in 64 bits, so it maps to MaxValue, one tick short
    // of its true magnitude.
    return ticks_ == INT64_MIN ? MaxValue : TimeSpan(-ticks_);
}

std::string TimeSpan::ToString() const {
    std::string s;
    // Unsigned magnitude, so that the minimum value prints too.
    const std::uint64_t magnitude =
        ticks_ < 0 ? ~static_cast<std::uint64_t>(ticks_) + 1 : static_cast<std::uint64_t>(ticks_);
    if (ticks_ < 0) {
        s += '-';
    }
    const std::uint64_t day = static_cast<std::uint64_t>(TicksPerDay);
    const std::uint64_t days = magnitude / day;
    const std::uint64_t rest = magnitude % day;
    if (days > 0) {
        s += std::to_string(days) + ".";
    }
    // Days are already taken out, so hours stay within 0 to 23. For 93784 seconds, days is 1 and
    // the rest gives 02:03:04, printed as "1.02:03:04".
    const int hours = static_cast<int>(rest / TicksPerHour);
    const int minutes = static_cast<int>(rest / TicksPerMinute % 60);
    const int seconds = static_cast<int>(rest / TicksPerSecond % 60);
    const int fraction = static_cast<int>(rest % TicksPerSecond);
    s += Format::String("{0:00}:{1:00}:{2:00}", hours, minutes, seconds);
    if (fraction != 0) {
        // A second has 10,000,000 ticks, so seven padded digits keep the place value: 5000000
        // ticks print as ".5000000" and 1 tick as ".0000001".
        s += "." + Format::ToString(fraction, "D7");
    }
    return s;
}

TimeSpan& TimeSpan::operator+=(TimeSpan other) {
    return *this = *this + other;
}

TimeSpan& TimeSpan::operator-=(TimeSpan other) {
    return *this = *this - other;
}

TimeSpan operator+(TimeSpan a, TimeSpan b) {
    return TimeSpan(SaturatingAdd(a.Ticks(), b.Ticks()));
}

TimeSpan operator-(TimeSpan a, TimeSpan b) {
    return a + b.Negate();
}

TimeSpan operator-(TimeSpan a) {
    return a.Negate();
}

}  // namespace sk
