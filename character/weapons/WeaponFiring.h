#pragma once

#include "character/weapons/RecoilPatternData.h"
#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"

namespace sk {

// The arithmetic of a shot, kept apart from the components so that each rule
// reads (and is tested) as a table.
namespace WeaponFiring {

// The recoil kick of the k-th bullet since the last reset: (0, 0) without a
// pattern in use; else the pattern point at k clamped to the pattern, scaled
// per axis.
Vector2 RecoilKick(bool useRecoilPattern, const RecoilPatternData* pattern, int k);

// The bullet's local Euler angles after the kick and the spread: x - kick.y +
// errorDelta.x (r1 - 0.5), y + kick.x + errorDelta.y (r2 - 0.5), z unchanged;
// r1 and r2 are uniform in [0, 1].
Vector3 SpreadEuler(Vector3 euler, Vector2 kick, Vector3 errorDelta, float r1, float r2);

// The pivot a ByQueue shot leaves from: the shot counter modulo the pivots.
int QueuePivot(int shotCounter, int pivotCount);

}  // namespace WeaponFiring

}  // namespace sk
