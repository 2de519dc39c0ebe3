/*
 * Steps one 64-bit state and scrambles it into 32-bit outputs, from which the other number types
 * are built. Every draw goes through NextUInt, so the order and number of calls decide what later
 * calls return. NextBelow and the circle and sphere loops may draw again until a value fits, so
 * the draws they use vary.
 */
#include "platform/base/Rng.h"

namespace sk {

namespace {

constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;

}  // namespace

Rng::Rng(std::uint64_t seed, std::uint64_t stream) {
    Seed(seed, stream);
}

void Rng::Seed(std::uint64_t seed, std::uint64_t stream) {
    state_.state = 0;
    // The generator needs an odd increment for its full period, hence the forced low bit: stream 3
    // gives 7. The shift drops the top bit of stream.
    state_.increment = (stream << 1u) | 1u;
    // From state 0 this step leaves the state equal to increment; the seed is then added and the
    // second step mixes it in.
    NextUInt();
    state_.state += seed;
    NextUInt();
}

std::uint32_t Rng::NextUInt() {
    const std::uint64_t old = state_.state;
    state_.state = old * kMultiplier + state_.increment;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask matters when rot is 0: a shift by 32 would be undefined, while 32 & 31 shifts by 0
    // and leaves the word unchanged.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

std::uint64_t Rng::NextULong() {
    // Drawn in its own statement because the operands of | have no fixed evaluation order, and
    // swapped halves would change a seeded replay.
    const std::uint64_t hi = NextUInt();
    return (hi << 32u) | NextUInt();
}

std::uint32_t Rng::NextBelow(std::uint32_t bound) {
    if (bound == 0) {
        return 0;
    }
    // Reject the low values that would make the modulo uneven.
    const std::uint32_t threshold = (0u - bound) % bound;
    // For bound 6 the threshold is 4, so draws 0 to 3 are rejected and the count of those left
    // divides evenly by 6.
    while (true) {
        const std::uint32_t r = NextUInt();
        if (r >= threshold) {
            return r % bound;
        }
    }
}

int Rng::Range(int min, int maxExclusive) {
    if (min == maxExclusive) {
        return min;
    }
    if (min < maxExclusive) {
        // The subtraction is done in 64 bits because INT_MIN to INT_MAX spans 4294967295, too much
        // for int but not for uint32.
        const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
        return static_cast<int>(min + static_cast<std::int64_t>(NextBelow(span)));
    }
    // Counts down from min: Range(5, 2) has span 3 and gives 5, 4 or 3.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(min) - maxExclusive);
    return static_cast<int>(min - static_cast<std::int64_t>(NextBelow(span)));
}

float Rng::Range(float min, float maxInclusive) {
    const float t = Value01();
    return min + (maxInclusive - min) * t;
}

float Rng::Value01() {
    return static_cast<float>(NextUInt() / 4294967295.0);
}

double Rng::NextDouble() {
    // The top 53 bits fit a double exactly, so the largest result is 1 - 2^-53 and cannot round up
    // to 1.
    return static_cast<double>(NextULong() >> 11u) * 0x1.0p-53;
}

Vector2 Rng::InsideUnitCircle() {
    while (true) {
        const Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.sqrMagnitude() <= 1.0f) {
            return p;
        }
    }
}

Vector3 Rng::InsideUnitSphere() {
    while (true) {
        const Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.sqrMagnitude() <= 1.0f) {
            return p;
        }
    }
}

Vector3 Rng::OnUnitSphere() {
    // Uniform height and angle give a uniform point on the sphere.
    const float z = Range(-1.0f, 1.0f);
    const float angle = Range(0.0f, 2.0f * Mathf::PI);
    // Rounding could take 1 - z * z just below zero, where sqrt gives NaN.
    const float r = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

Quaternion Rng::Rotation() {
    // Uniform over all rotations (three uniform numbers mapped onto the 4-sphere).
    const double u1 = NextDouble();
    const double u2 = NextDouble() * 2.0 * 3.14159265358979323846;
    const double u3 = NextDouble() * 2.0 * 3.14159265358979323846;
    // The squares of a and b add up to 1, so the four parts already have unit length apart from
    // rounding.
    const double a = std::sqrt(1.0 - u1);
    const double b = std::sqrt(u1);
    return Quaternion::Normalize(
        {static_cast<float>(a * std::sin(u2)), static_cast<float>(a * std::cos(u2)),
         static_cast<float>(b * std::sin(u3)), static_cast<float>(b * std::cos(u3))});
}

}  // namespace sk
