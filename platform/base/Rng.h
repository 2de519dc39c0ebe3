#pragma once

#include <cstdint>

#include "platform/base/Quaternion.h"
#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"

namespace sk {

// Small, fast, seedable random generator (PCG32). Each world owns one, so a
// seeded game replays the same numbers. Not for secrets: use Crypto.
class Rng {
public:
    struct State {
        std::uint64_t state = 0;
        std::uint64_t increment = 0;
    };

    explicit Rng(std::uint64_t seed = 0x2545F4914F6CDD1DULL, std::uint64_t stream = 0x5851F42DULL);

    void Seed(std::uint64_t seed, std::uint64_t stream = 0x5851F42DULL);
    State GetState() const { return state_; }
    void SetState(State state) { state_ = state; }

    std::uint32_t NextUInt();
    std::uint64_t NextULong();
    // Unbiased integer in [0, bound); 0 when bound is 0.
    std::uint32_t NextBelow(std::uint32_t bound);
    // [min, maxExclusive); min when they are equal; with max < min the result
    // lies in (maxExclusive, min].
    int Range(int min, int maxExclusive);
    // [min, maxInclusive].
    float Range(float min, float maxInclusive);
    // [0, 1], both ends included.
    float Value01();
    // [0, 1).
    double NextDouble();

    Vector2 InsideUnitCircle();
    Vector3 InsideUnitSphere();
    Vector3 OnUnitSphere();
    Quaternion Rotation();

private:
    State state_;
};

}  // namespace sk
