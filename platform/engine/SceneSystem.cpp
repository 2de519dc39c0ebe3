/*
 * Turns a scene name into a built scene. A load request is checked at once but only noted in
 * pending_; RunPendingLoad, or LoadSceneNow directly, hands the name to Load, which destroys the
 * old roots not marked to survive, runs the builder and raises sceneLoaded. Builders come from the
 * world's own map first, then from a process-wide registry guarded by a mutex.
 */
#include "platform/engine/SceneSystem.h"

#include <mutex>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/engine/WorldClock.h"

namespace sk {

namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, SceneSystem::Builder, std::less<>> builders;
};

Registry& TheRegistry() {
    // Created on first use, so registration also works from static initialisers elsewhere.
    static Registry registry;
    return registry;
}

}  // namespace

void SceneSystem::RegisterBuilder(std::string name, Builder builder) {
    auto& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    r.builders[std::move(name)] = std::move(builder);
}

bool SceneSystem::HasRegisteredBuilder(std::string_view name) {
    auto& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    return r.builders.find(name) != r.builders.end();
}

SceneSystem::SceneSystem(World& world) : world_(world) {}

void SceneSystem::AddBuilder(std::string name, Builder builder) {
    own_[std::move(name)] = std::move(builder);
}

bool SceneSystem::HasBuilder(std::string_view name) const {
    return own_.find(name) != own_.end() || HasRegisteredBuilder(name);
}

const SceneSystem::Builder* SceneSystem::FindBuilder(std::string_view name) const {
    if (auto it = own_.find(name); it != own_.end())
        return &it->second;
    auto& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto it = r.builders.find(name);
    return it == r.builders.end() ? nullptr : &it->second;  // entries are never removed
}

bool SceneSystem::LoadScene(std::string_view name) {
    if (!HasBuilder(name)) {
        world_.log().Error("Scene '" + detail::LogSafe(name) +
                           "' couldn't be loaded because no builder is registered under that name");
        return false;
    }
    // A later request in the same frame replaces an earlier one.
    pending_ = std::string(name);
    return true;
}

bool SceneSystem::LoadSceneNow(std::string_view name) {
    if (!HasBuilder(name)) {
        world_.log().Error("Scene '" + detail::LogSafe(name) +
                           "' couldn't be loaded because no builder is registered under that name");
        return false;
    }
    // Cleared before Load, so a request made by the builder itself survives.
    pending_.reset();
    Load(std::string(name));
    return true;
}

void SceneSystem::RunPendingLoad() {
    // A builder may ask for another load; it then runs at the end of the next frame.
    if (!pending_)
        return;
    std::string name = std::move(*pending_);
    pending_.reset();
    Load(name);
}

void SceneSystem::Load(const std::string& name) {
    World::Scope scope(world_);
    const Builder* builder = FindBuilder(name);
    // Tested before anything is destroyed, so an unknown name leaves the current scene standing.
    if (builder == nullptr)
        return;
    loading_ = true;
    for (GameObject* root : world_.RootObjects()) {
        if (!root->survivesSceneLoad())
            world_.DestroyNow(*root);
    }
    world_.clock().MarkLevelLoaded();
    active_ = name;
    Builder build = *builder;  // the builder may register others
    try {
        World::BuildScope wakeTogether(world_);
        build(world_);
    } catch (const std::exception& e) {
        // A build that fails this way is only logged: what was built stays, the name remains
        // active, the count rises and sceneLoaded is still raised.
        world_.log().Error("Building scene '" + name + "' failed: " + e.what());
    }
    ++loads_;
    // Cleared before the event, so this load no longer makes holdMessages() true for its handlers.
    loading_ = false;
    world_.log().Info("Loaded scene '" + name + "'");
    sceneLoaded.Invoke(name);
}

}  // namespace sk
