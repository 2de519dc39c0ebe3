#pragma once

#include <btBulletDynamicsCommon.h>

#include "platform/base/Quaternion.h"
#include "platform/base/Vector3.h"

// Our maths and Bullet's use the same component formulas (Hamilton quaternions,
// the ordinary cross product), so conversions are plain copies.
namespace sk::detail {

inline btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
inline btTransform ToBt(Vector3 position, Quaternion rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}

}  // namespace sk::detail
