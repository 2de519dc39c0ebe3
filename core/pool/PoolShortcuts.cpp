#include "core/pool/PoolShortcuts.h"

namespace sk {

void PoolShortcuts::CreatePool(GameObject* prefab, int size) {
    ObjectPool::CreatePool(prefab, size);
}
GameObject* PoolShortcuts::SpawnAtPose(GameObject* prefab, const Vector3& position,
                                       const Quaternion& rotation) {
    return ObjectPool::Spawn(prefab, nullptr, position, rotation);
}
GameObject* PoolShortcuts::SpawnAt(GameObject* prefab, const Vector3& position) {
    return ObjectPool::Spawn(prefab, nullptr, position, Quaternion::identity);
}
GameObject* PoolShortcuts::SpawnUnder(GameObject* prefab, Transform* parent) {
    return ObjectPool::Spawn(prefab, parent, Vector3::zero, Quaternion::identity);
}
GameObject* PoolShortcuts::SpawnAtOrigin(GameObject* prefab) {
    return ObjectPool::Spawn(prefab, nullptr, Vector3::zero, Quaternion::identity);
}
void PoolShortcuts::Recycle(GameObject* copy) {
    ObjectPool::Recycle(copy);
}

}  // namespace sk
