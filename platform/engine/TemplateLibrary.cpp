/*
 * Builds and keeps a world's templates by name. Find returns a built template or runs a builder
 * once to make it, preferring the world's own builders to the process-wide registry. The library
 * holds plain pointers; the world owns the objects through AdoptObject.
 */
#include "platform/engine/TemplateLibrary.h"

#include <mutex>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace sk {

namespace {

// Shared by all worlds in the process, hence the mutex. The transparent comparator lets a
// string_view be looked up without making a string.
struct Registry {
    std::mutex mutex;
    std::map<std::string, TemplateLibrary::Builder, std::less<>> builders;
};

// A function-local static is created on first use, so registration works even from another file's
// static initialiser.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

void TemplateLibrary::RegisterBuilder(std::string name, Builder builder) {
    auto& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    r.builders[std::move(name)] = std::move(builder);
}

bool TemplateLibrary::HasRegisteredBuilder(std::string_view name) {
    auto& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    return r.builders.find(name) != r.builders.end();
}

TemplateLibrary::TemplateLibrary(World& world) : world_(world) {}

GameObject& TemplateLibrary::Create(std::string name) {
    if (auto it = built_.find(name); it != built_.end()) {
        world_.DestroyNow(*it->second);
        built_.erase(it);
    }
    auto owned = std::make_unique<GameObject>(world_, name);
    GameObject& root = *owned;
    // Both flags are set by hand because AdoptObject neither places nor activates the object.
    root.templateRoot_ = true;
    root.placed_ = true;
    world_.AdoptObject(std::move(owned));
    built_[std::move(name)] = &root;
    return root;
}

void TemplateLibrary::AddBuilder(std::string name, Builder builder) {
    builders_[std::move(name)] = std::move(builder);
}

GameObject* TemplateLibrary::Find(std::string_view name) {
    if (auto it = built_.find(name); it != built_.end()) {
        if (!it->second->destroyed())
            return it->second;
        built_.erase(it);
    }
    // The builder is copied so that it runs after the lock is released; one that registers or
    // looks up another builder would otherwise block on the same mutex.
    Builder builder;
    if (auto it = builders_.find(name); it != builders_.end()) {
        builder = it->second;
    } else {
        auto& r = TheRegistry();
        std::lock_guard lock(r.mutex);
        auto found = r.builders.find(name);
        if (found == r.builders.end())
            return nullptr;
        builder = found->second;
    }
    World::Scope scope(world_);
    World::BuildScope wakeTogether(world_);  // children made by the builder never wake
    // Create records the root before the builder runs, so a builder that asks for its own name
    // gets the unfinished root instead of recursing.
    GameObject& root = Create(std::string(name));
    builder(root);
    return &root;
}

bool TemplateLibrary::Has(std::string_view name) const {
    return built_.find(name) != built_.end() || builders_.find(name) != builders_.end() ||
           HasRegisteredBuilder(name);
}

// Leaves out process-wide builders this world has not used yet. With A built and local builders A
// and B, the result is A, B.
std::vector<std::string> TemplateLibrary::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, root] : built_)
        out.push_back(name);
    for (const auto& [name, b] : builders_) {
        if (built_.find(name) == built_.end())
            out.push_back(name);
    }
    return out;
}

}  // namespace sk
