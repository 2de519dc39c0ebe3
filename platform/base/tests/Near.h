/*
 * Gives the math tests comparisons with a tolerance that return a gtest result, so a failed
 * EXPECT_TRUE prints both values. Vectors are compared by the length of their difference,
 * rotations by the angle between them in degrees.
 */
#pragma once

#include <gtest/gtest.h>

#include "platform/base/Quaternion.h"
#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"

namespace sk::testing {

inline ::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    // The tolerance is absolute, so large coordinates need a wider one. A NaN component makes this
    // comparison false and ends in the failure branch. Printing five decimals keeps differences as
    // small as the default tolerance visible.
    if ((actual - expected).magnitude() <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "got " << actual.ToString("F5") << ", expected " << expected.ToString("F5");
}

inline ::testing::AssertionResult Near(Vector2 actual, Vector2 expected, float tolerance = 1e-4f) {
    if ((actual - expected).magnitude() <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "got " << actual.ToString("F5") << ", expected " << expected.ToString("F5");
}

// Same rotation (q and -q are the same rotation).
inline ::testing::AssertionResult SameRotation(Quaternion actual, Quaternion expected,
                                               float toleranceDegrees = 0.05f) {
    const float angle = Quaternion::Angle(actual, expected);
    if (angle <= toleranceDegrees) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "rotations differ by " << angle << " degrees: got " << actual.ToString()
           << ", expected " << expected.ToString();
}

}  // namespace sk::testing
