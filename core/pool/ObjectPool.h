#pragma once

#include <cstdint>
#include <deque>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/base/Quaternion.h"
#include "platform/base/Vector3.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/WorldStatic.h"

namespace sk {

// When the configured start-up pools are made.
enum class StartupPoolMode { WhenCreated = 0, WhenStarted = 1, CallManually = 2 };

struct StartupPool {
    int size = 0;
    Handle<GameObject> templateObject;  // the object copied into the pool
};

// A scene-wide pool of copies of object templates. Idle copies are inactive
// children of the pool's object and are reused first in, first out; a spawn
// that finds none makes one more copy. The shared instance is per world and is
// found or made on first use; it does not survive a scene load.
class ObjectPool : public MonoBehaviour {
public:
    StartupPoolMode startupPoolMode = StartupPoolMode::WhenCreated;
    std::vector<StartupPool> startupPools;
    bool startupPoolsCreated = false;

    void Awake() override;
    void Start() override;

    static ObjectPool& GetInstance();
    static void RunStartupPools();

    static void CreatePool(GameObject* prefab, int size);
    static GameObject* Spawn(GameObject* prefab, Transform* parent, const Vector3& localPosition,
                             const Quaternion& localRotation);
    static GameObject* Spawn(GameObject* prefab, Transform* parent, const Vector3& localPosition);
    static GameObject* Spawn(GameObject* prefab, const Vector3& position,
                             const Quaternion& rotation);
    static GameObject* Spawn(GameObject* prefab, Transform* parent);
    static GameObject* Spawn(GameObject* prefab, const Vector3& position);
    static GameObject* Spawn(GameObject* prefab);
    static void Recycle(GameObject* copy);
    static void RecycleAll(GameObject* prefab);
    static void RecycleAll();
    static bool IsSpawned(const GameObject* copy);
    static int CountPooled(const GameObject* prefab);
    static int CountSpawned(const GameObject* prefab);
    static int CountAllPooled();
    // Idle (or spawned) copies of the template into `list`; append false clears it first.
    static std::vector<Handle<GameObject>>& GetPooled(const GameObject* prefab,
                                                      std::vector<Handle<GameObject>>& list,
                                                      bool append);
    static std::vector<Handle<GameObject>> GetPooled(const GameObject* prefab);
    static std::vector<Handle<GameObject>>& GetSpawned(const GameObject* prefab,
                                                       std::vector<Handle<GameObject>>& list,
                                                       bool append);
    static std::vector<Handle<GameObject>> GetSpawned(const GameObject* prefab);
    // Destroys the idle copies; the template stays registered.
    static void DestroyPooled(const GameObject* prefab);
    static void DestroyAll(GameObject* prefab);

    // The same operations on the object of a component of the template; the
    // spawn forms return the T of the copy.
    template <class T>
    requires std::is_base_of_v<Component, T>
    static void CreatePool(T* prefab, int size) { CreatePool(ObjectOf(prefab), size); }
    template <class T>
    requires std::is_base_of_v<Component, T>
    static T* Spawn(T* prefab, Transform* parent, const Vector3& localPosition,
                    const Quaternion& localRotation) {
        return ComponentOf<T>(Spawn(ObjectOf(prefab), parent, localPosition, localRotation));
    }
    template <class T>
    requires std::is_base_of_v<Component, T>
    static T* Spawn(T* prefab, Transform* parent, const Vector3& localPosition) {
        return ComponentOf<T>(Spawn(ObjectOf(prefab), parent, localPosition));
    }
    template <class T>
    requires std::is_base_of_v<Component, T>
    static T* Spawn(T* prefab, const Vector3& position, const Quaternion& rotation) {
        return ComponentOf<T>(Spawn(ObjectOf(prefab), position, rotation));
    }
    template <class T>
    requires std::is_base_of_v<Component, T>
    static T* Spawn(T* prefab, Transform* parent) {
        return ComponentOf<T>(Spawn(ObjectOf(prefab), parent));
    }
    template <class T>
    requires std::is_base_of_v<Component, T>
    static T* Spawn(T* prefab, const Vector3& position) {
        return ComponentOf<T>(Spawn(ObjectOf(prefab), position));
    }
    template <class T>
    requires std::is_base_of_v<Component, T>
    static T* Spawn(T* prefab) { return ComponentOf<T>(Spawn(ObjectOf(prefab))); }
    template <class T>
    requires std::is_base_of_v<Component, T>
    static void Recycle(T* copy) { Recycle(ObjectOf(copy)); }
    template <class T>
    requires std::is_base_of_v<Component, T>
    static void RecycleAll(T* prefab) { RecycleAll(ObjectOf(prefab)); }
    template <class T>
    requires std::is_base_of_v<Component, T>
    static int CountPooled(const T* prefab) { return CountPooled(ObjectOf(prefab)); }
    template <class T>
    requires std::is_base_of_v<Component, T>
    static int CountSpawned(const T* prefab) { return CountSpawned(ObjectOf(prefab)); }
    template <class T>
    requires std::is_base_of_v<Component, T>
    static std::vector<Handle<T>>& GetPooled(const T* prefab, std::vector<Handle<T>>& list,
                                             bool append) {
        return ComponentsOf(GetPooled(ObjectOf(prefab)), list, append);
    }
    template <class T>
    requires std::is_base_of_v<Component, T>
    static std::vector<Handle<T>>& GetSpawned(const T* prefab, std::vector<Handle<T>>& list,
                                              bool append) {
        return ComponentsOf(GetSpawned(ObjectOf(prefab)), list, append);
    }
    template <class T>
    requires std::is_base_of_v<Component, T>
    static void DestroyPooled(const T* prefab) { DestroyPooled(ObjectOf(prefab)); }
    template <class T>
    requires std::is_base_of_v<Component, T>
    static void DestroyAll(T* prefab) { DestroyAll(ObjectOf(prefab)); }

private:
    using ObjectHandle = Handle<GameObject>;
    struct Spawned {
        ObjectHandle prefab;
        std::uint64_t order = 0;  // spawn sequence, so RecycleAll is repeatable
    };

    void RunStartupPoolsHere();
    void CreatePoolHere(GameObject& prefab, int size);
    GameObject* SpawnHere(GameObject& prefab, Transform* parent, const Vector3& localPosition,
                          const Quaternion& localRotation);
    void RecycleHere(GameObject& copy);
    void RecycleAllWhere(const GameObject* prefabOrAll);
    std::deque<ObjectHandle>* IdleList(const GameObject* prefab);
    void PruneIdle(std::deque<ObjectHandle>& list);
    GameObject& MakeInactiveCopy(GameObject& prefab, Transform* parent);

    template <class T>
    static GameObject* ObjectOf(T* component) {
        return component != nullptr ? &component->gameObject() : nullptr;
    }
    template <class T>
    static T* ComponentOf(GameObject* copy) {
        return copy != nullptr ? copy->GetComponent<T>() : nullptr;
    }
    template <class T>
    static std::vector<Handle<T>>& ComponentsOf(const std::vector<ObjectHandle>& objects,
                                                std::vector<Handle<T>>& list, bool append) {
        if (!append)
            list.clear();
        for (const auto& o : objects) {
            if (o)
                list.emplace_back(o->GetComponent<T>());
        }
        return list;
    }

    static WorldStatic<Handle<ObjectPool>> sharedInstance_;

    std::unordered_map<ObjectHandle, std::deque<ObjectHandle>> pooledObjects_;
    std::unordered_map<ObjectHandle, Spawned> spawnedObjects_;
    std::unordered_set<ObjectHandle> idle_;
    std::uint64_t spawnCount_ = 0;
};

}  // namespace sk
