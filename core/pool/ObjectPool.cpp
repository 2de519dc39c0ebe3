#include "core/pool/ObjectPool.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Object.h"
#include "platform/engine/World.h"

namespace sk {

WorldStatic<Handle<ObjectPool>> ObjectPool::sharedInstance_;

namespace {

Handle<GameObject> Key(const GameObject* object) {
    return Handle<GameObject>(const_cast<GameObject*>(object));
}

bool Usable(const GameObject* object) {
    return object != nullptr && !object->destroyed();
}

}  // namespace

void ObjectPool::Awake() {
    *sharedInstance_ = this;
    if (startupPoolMode == StartupPoolMode::WhenCreated)
        RunStartupPoolsHere();
}

void ObjectPool::Start() {
    if (startupPoolMode == StartupPoolMode::WhenStarted)
        RunStartupPoolsHere();
}

ObjectPool& ObjectPool::GetInstance() {
    Handle<ObjectPool>& shared = *sharedInstance_;
    if (shared && !shared->gameObject().destroyed())
        return *shared;
    if (auto* found = Object::FindObjectOfType<ObjectPool>()) {
        shared = found;
        return *found;
    }
    GameObject& host = GameObject::Create("ObjectPool");
    host.transform().SetLocalPosition(Vector3::zero);
    host.transform().SetLocalRotation(Quaternion::identity);
    host.transform().SetLocalScale(Vector3::one);
    // Awake makes it the shared instance.
    ObjectPool& pool = host.AddComponent<ObjectPool>();
    shared = &pool;
    return pool;
}

void ObjectPool::RunStartupPools() {
    GetInstance().RunStartupPoolsHere();
}

void ObjectPool::RunStartupPoolsHere() {
    if (startupPoolsCreated)
        return;
    startupPoolsCreated = true;
    // Copied: CreatePool may run scripts that touch this list.
    const std::vector<StartupPool> pools = startupPools;
    for (const StartupPool& p : pools) {
        if (p.templateObject)
            CreatePoolHere(*p.templateObject, p.size);
    }
}

// ---- creating and spawning ----

void ObjectPool::CreatePool(GameObject* prefab, int size) {
    if (!Usable(prefab))
        return;
    GetInstance().CreatePoolHere(*prefab, size);
}

GameObject& ObjectPool::MakeInactiveCopy(GameObject& prefab, Transform* parent) {
    // With the template inactive the copy is inactive too, so none of its
    // start-up logic runs before it is handed out.
    const bool wasActive = prefab.activeSelf();
    if (wasActive)
        prefab.SetActive(false);
    GameObject& copy = Object::Instantiate(prefab, parent, false);
    if (wasActive && !prefab.destroyed())
        prefab.SetActive(true);
    return copy;
}

void ObjectPool::CreatePoolHere(GameObject& prefab, int size) {
    const ObjectHandle key(&prefab);
    if (pooledObjects_.contains(key))
        return;
    auto& list = pooledObjects_[key];
    if (size <= 0)
        return;
    const bool wasActive = prefab.activeSelf();
    if (wasActive)
        prefab.SetActive(false);
    while (static_cast<int>(list.size()) < size) {
        GameObject& copy = Object::Instantiate(prefab, &transform(), false);
        list.emplace_back(&copy);
        idle_.insert(ObjectHandle(&copy));
    }
    if (wasActive)
        prefab.SetActive(true);
}

GameObject* ObjectPool::Spawn(GameObject* prefab, Transform* parent, const Vector3& localPosition,
                              const Quaternion& localRotation) {
    if (!Usable(prefab))
        return nullptr;
    return GetInstance().SpawnHere(*prefab, parent, localPosition, localRotation);
}
GameObject* ObjectPool::Spawn(GameObject* prefab, Transform* parent, const Vector3& localPosition) {
    return Spawn(prefab, parent, localPosition, Quaternion::identity);
}
GameObject* ObjectPool::Spawn(GameObject* prefab, const Vector3& position,
                              const Quaternion& rotation) {
    return Spawn(prefab, nullptr, position, rotation);
}
GameObject* ObjectPool::Spawn(GameObject* prefab, Transform* parent) {
    return Spawn(prefab, parent, Vector3::zero, Quaternion::identity);
}
GameObject* ObjectPool::Spawn(GameObject* prefab, const Vector3& position) {
    return Spawn(prefab, nullptr, position, Quaternion::identity);
}
GameObject* ObjectPool::Spawn(GameObject* prefab) {
    return Spawn(prefab, nullptr, Vector3::zero, Quaternion::identity);
}

GameObject* ObjectPool::SpawnHere(GameObject& prefab, Transform* parent,
                                  const Vector3& localPosition, const Quaternion& localRotation) {
    auto it = pooledObjects_.find(ObjectHandle(&prefab));
    if (it == pooledObjects_.end()) {
        // Not pooled: a plain copy that a later Recycle destroys.
        GameObject& copy = Object::Instantiate(prefab, parent, false);
        copy.transform().SetLocalPosition(localPosition);
        copy.transform().SetLocalRotation(localRotation);
        return &copy;
    }
    GameObject* copy = nullptr;
    auto& list = it->second;
    while (!list.empty() && copy == nullptr) {
        ObjectHandle front = std::move(list.front());
        list.pop_front();
        idle_.erase(front);
        if (front && !front->destroyPending())
            copy = front.Get();
    }
    if (copy == nullptr)
        copy = &MakeInactiveCopy(prefab, parent);
    // A new copy is handed out exactly like a reused one: placed, then activated.
    copy->transform().SetParent(parent, false);
    copy->transform().SetLocalPosition(localPosition);
    copy->transform().SetLocalRotation(localRotation);
    spawnedObjects_[ObjectHandle(copy)] = Spawned{ObjectHandle(&prefab), ++spawnCount_};
    copy->SetActive(true);
    return copy;
}

// ---- recycling ----

void ObjectPool::Recycle(GameObject* copy) {
    if (!Usable(copy))
        return;
    GetInstance().RecycleHere(*copy);
}

void ObjectPool::RecycleHere(GameObject& copy) {
    const ObjectHandle key(&copy);
    if (idle_.contains(key))
        return;  // already back in its pool
    auto it = spawnedObjects_.find(key);
    if (it == spawnedObjects_.end()) {
        Object::Destroy(&copy);
        return;
    }
    const ObjectHandle prefab = it->second.prefab;
    spawnedObjects_.erase(it);
    pooledObjects_[prefab].push_back(key);
    idle_.insert(key);
    copy.transform().SetParent(&transform(), false);
    copy.SetActive(false);
}

void ObjectPool::RecycleAll(GameObject* prefab) {
    if (!Usable(prefab))
        return;
    GetInstance().RecycleAllWhere(prefab);
}

void ObjectPool::RecycleAll() {
    GetInstance().RecycleAllWhere(nullptr);
}

void ObjectPool::RecycleAllWhere(const GameObject* prefabOrAll) {
    std::vector<std::pair<std::uint64_t, ObjectHandle>> gathered;
    const ObjectHandle wanted = Key(prefabOrAll);
    for (auto it = spawnedObjects_.begin(); it != spawnedObjects_.end();) {
        if (!it->first) {
            it = spawnedObjects_.erase(it);  // destroyed while out of the pool
            continue;
        }
        if (prefabOrAll == nullptr || it->second.prefab == wanted)
            gathered.emplace_back(it->second.order, it->first);
        ++it;
    }
    std::sort(gathered.begin(), gathered.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [order, copy] : gathered) {
        if (copy)
            RecycleHere(*copy);
    }
}

// ---- queries ----

void ObjectPool::PruneIdle(std::deque<ObjectHandle>& list) {
    for (auto it = list.begin(); it != list.end();) {
        if (*it) {
            ++it;
            continue;
        }
        idle_.erase(*it);
        it = list.erase(it);
    }
}

std::deque<Handle<GameObject>>* ObjectPool::IdleList(const GameObject* prefab) {
    if (prefab == nullptr)
        return nullptr;
    auto it = pooledObjects_.find(Key(prefab));
    if (it == pooledObjects_.end())
        return nullptr;
    PruneIdle(it->second);
    return &it->second;
}

bool ObjectPool::IsSpawned(const GameObject* copy) {
    if (!Usable(copy))
        return false;
    return GetInstance().spawnedObjects_.contains(Key(copy));
}

int ObjectPool::CountPooled(const GameObject* prefab) {
    auto* list = GetInstance().IdleList(prefab);
    return list != nullptr ? static_cast<int>(list->size()) : 0;
}

int ObjectPool::CountSpawned(const GameObject* prefab) {
    if (prefab == nullptr)
        return 0;
    const ObjectHandle wanted = Key(prefab);
    int n = 0;
    for (const auto& [copy, entry] : GetInstance().spawnedObjects_) {
        if (copy && entry.prefab == wanted)
            ++n;
    }
    return n;
}

int ObjectPool::CountAllPooled() {
    ObjectPool& pool = GetInstance();
    int n = 0;
    for (auto& [prefab, list] : pool.pooledObjects_) {
        pool.PruneIdle(list);
        n += static_cast<int>(list.size());
    }
    return n;
}

std::vector<Handle<GameObject>>& ObjectPool::GetPooled(const GameObject* prefab,
                                                       std::vector<Handle<GameObject>>& list,
                                                       bool append) {
    if (!append)
        list.clear();
    if (auto* idle = GetInstance().IdleList(prefab))
        list.insert(list.end(), idle->begin(), idle->end());
    return list;
}

std::vector<Handle<GameObject>> ObjectPool::GetPooled(const GameObject* prefab) {
    std::vector<Handle<GameObject>> list;
    GetPooled(prefab, list, false);
    return list;
}

std::vector<Handle<GameObject>>& ObjectPool::GetSpawned(const GameObject* prefab,
                                                        std::vector<Handle<GameObject>>& list,
                                                        bool append) {
    if (!append)
        list.clear();
    if (prefab == nullptr)
        return list;
    const ObjectHandle wanted = Key(prefab);
    std::vector<std::pair<std::uint64_t, ObjectHandle>> found;
    for (const auto& [copy, entry] : GetInstance().spawnedObjects_) {
        if (copy && entry.prefab == wanted)
            found.emplace_back(entry.order, copy);
    }
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [order, copy] : found)
        list.push_back(copy);
    return list;
}

std::vector<Handle<GameObject>> ObjectPool::GetSpawned(const GameObject* prefab) {
    std::vector<Handle<GameObject>> list;
    GetSpawned(prefab, list, false);
    return list;
}

// ---- destroying ----

void ObjectPool::DestroyPooled(const GameObject* prefab) {
    ObjectPool& pool = GetInstance();
    auto* list = pool.IdleList(prefab);
    if (list == nullptr)
        return;
    std::deque<ObjectHandle> doomed;
    doomed.swap(*list);
    for (auto& copy : doomed) {
        pool.idle_.erase(copy);
        if (copy)
            Object::Destroy(copy.Get());
    }
}

void ObjectPool::DestroyAll(GameObject* prefab) {
    RecycleAll(prefab);
    DestroyPooled(prefab);
}

}  // namespace sk
