#pragma once

#include <type_traits>

#include "core/pool/ObjectPool.h"

namespace sk {

// The pool's operations written on the template or the copy itself.
class PoolShortcuts {
public:
    static void CreatePool(GameObject* prefab, int size);
    static GameObject* SpawnAtPose(GameObject* prefab, const Vector3& position,
                                   const Quaternion& rotation);
    static GameObject* SpawnAt(GameObject* prefab, const Vector3& position);
    static GameObject* SpawnUnder(GameObject* prefab, Transform* parent);
    static GameObject* SpawnAtOrigin(GameObject* prefab);
    static void Recycle(GameObject* copy);

    template <class T>
    requires std::is_base_of_v<Component, T>
    static T* SpawnComponentAtPose(T* prefab, const Vector3& position, const Quaternion& rotation) {
        return ObjectPool::Spawn(prefab, position, rotation);
    }
    template <class T>
    requires std::is_base_of_v<Component, T>
    static T* SpawnComponentAt(T* prefab, const Vector3& position) {
        return ObjectPool::Spawn(prefab, position, Quaternion::identity);
    }
    template <class T>
    requires std::is_base_of_v<Component, T>
    static void DestroyPooled(const T* prefab) { ObjectPool::DestroyPooled(prefab); }
    template <class T>
    requires std::is_base_of_v<Component, T>
    static void DestroyAll(T* prefab) { ObjectPool::DestroyAll(prefab); }
};

}  // namespace sk
