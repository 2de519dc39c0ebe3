#pragma once

#include "platform/base/Quaternion.h"
#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"

namespace sk {

// The current world's seeded random source.
class Random {
public:
    // [min, maxExclusive); min when equal.
    static int Range(int min, int maxExclusive);
    // [min, maxInclusive].
    static float Range(float min, float maxInclusive);
    // [0, 1].
    static float value();
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Quaternion rotation();
    static void InitState(int seed);
};

}  // namespace sk
