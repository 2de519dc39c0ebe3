/*
 * Pure functions that turn a shot's counters and random numbers into a kick, angles and a pivot
 * index, keeping nothing between calls.
 */
#include "character/weapons/WeaponFiring.h"

#include <algorithm>

namespace sk::WeaponFiring {

Vector2 RecoilKick(bool useRecoilPattern, const RecoilPatternData* pattern, int k) {
    if (!useRecoilPattern || pattern == nullptr || pattern->patternPoints.empty())
        return Vector2(0, 0);
    const int last = static_cast<int>(pattern->patternPoints.size()) - 1;
    const Vector2 point = pattern->patternPoints[static_cast<std::size_t>(std::clamp(k, 0, last))];
    return Vector2(point.x * pattern->recoilScaleX, point.y * pattern->recoilScaleY);
}

Vector3 SpreadEuler(Vector3 euler, Vector2 kick, Vector3 errorDelta, float r1, float r2) {
    return Vector3(euler.x - kick.y + errorDelta.x * (r1 - 0.5f),
                   euler.y + kick.x + errorDelta.y * (r2 - 0.5f), euler.z);
}

int QueuePivot(int shotCounter, int pivotCount) {
    if (pivotCount <= 0)
        return 0;
    const int pivot = shotCounter % pivotCount;
    // The remainder takes the sign of the counter: -1 with three pivots gives -1, which becomes 2,
    // a valid index.
    return pivot < 0 ? pivot + pivotCount : pivot;
}

}  // namespace sk::WeaponFiring
