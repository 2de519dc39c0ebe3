/*
 * Gives each object its world, id and life slot, and routes destroying and cloning to the world
 * that owns the object. Handles share the life slot, so clearing its pointer is what makes them
 * read as missing. Template lookups by name start from the current world instead, and abort when
 * there is none. Two thread-local pointers at the end carry context that constructors and cloning
 * cannot receive as arguments.
 */
#include "platform/engine/Object.h"

#include <cstdio>
#include <cstdlib>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/engine/World.h"

namespace sk {

namespace {

// The world under construction wins over the current one, so a component built inside a
// ConstructionScope joins that scope's world even while another world is current.
World& WorldForNewObject() {
    if (World* w = detail::ConstructingWorld())
        return *w;
    return detail::CurrentWorldOrDie();
}

}  // namespace

Object::Object() : Object(WorldForNewObject()) {}

Object::Object(World& world)
    : world_(&world),
      instanceId_(world.NextInstanceId()),
      lifeSlot_(std::make_shared<detail::LifeSlot>()) {
    lifeSlot_->object = this;
}

// Takes only the world from the original. Delegating gives the copy a new id and its own life
// slot, and leaves destroyPending_ false even when the original is waiting to be destroyed.
Object::Object(const Object& other) : Object(*other.world_) {}

Object::~Object() {
    // Handles may keep the slot alive after this object is gone, so the pointer has to be cleared
    // here.
    lifeSlot_->object = nullptr;
}

void Object::Destroy(Object* object, float delay) {
    // A repeated Destroy on an object whose callbacks have already run is ignored. One that is
    // merely pending passes this check and reaches the world again.
    if (object == nullptr || object->destroyed())
        return;
    object->world().RequestDestroy(*object, delay);
}

void Object::DestroyImmediate(Object* object) {
    if (object == nullptr || object->destroyed())
        return;
    object->world().DestroyNow(*object);
}

void Object::DontDestroyOnLoad(Object* object) {
    if (object == nullptr || object->destroyed())
        return;
    // A component stands for its game object; an object that is neither is ignored.
    GameObject* go = dynamic_cast<GameObject*>(object);
    if (go == nullptr) {
        if (auto* c = dynamic_cast<Component*>(object))
            go = &c->gameObject();
    }
    if (go == nullptr)
        return;
    // The mark goes on the topmost ancestor, so calling this on a grandchild keeps the whole tree
    // it belongs to, not just that branch.
    go->transform().root().gameObject().survives_ = true;
}

GameObject& Object::Instantiate(const GameObject& original) {
    GameObject& copy = original.world().CloneTree(original, nullptr);
    return copy;
}

GameObject& Object::Instantiate(const GameObject& original, Transform* parent,
                                bool worldPositionStays) {
    World& world = original.world();
    // Without a parent the flag has no effect: the call falls through to the plain clone, which is
    // given no pose.
    if (parent != nullptr && worldPositionStays) {
        // The copy keeps the original's world pose under the new parent.
        Vector3 position = original.transform().position();
        Quaternion rotation = original.transform().rotation();
        return world.CloneTree(original, parent, &position, &rotation);
    }
    return world.CloneTree(original, parent);
}

GameObject& Object::Instantiate(const GameObject& original, const Vector3& position,
                                const Quaternion& rotation) {
    return Instantiate(original, position, rotation, nullptr);
}

GameObject& Object::Instantiate(const GameObject& original, const Vector3& position,
                                const Quaternion& rotation, Transform* parent) {
    return original.world().CloneTree(original, parent, &position, &rotation);
}

GameObject* Object::InstantiateTemplate(std::string_view name) {
    World& world = detail::CurrentWorldOrDie();
    // The name is looked up in the current world, and the copy is then made in the world of the
    // template found.
    GameObject* original = world.templates().Find(name);
    if (original == nullptr) {
        world.log().Error("Instantiate: no template named \"" + detail::LogSafe(name) + "\"");
        return nullptr;
    }
    return &Instantiate(*original);
}

GameObject* Object::InstantiateTemplate(std::string_view name, const Vector3& position,
                                        const Quaternion& rotation) {
    World& world = detail::CurrentWorldOrDie();
    GameObject* original = world.templates().Find(name);
    if (original == nullptr) {
        world.log().Error("Instantiate: no template named \"" + detail::LogSafe(name) + "\"");
        return nullptr;
    }
    return &Instantiate(*original, position, rotation);
}

namespace detail {

// Returns a reference, so callers need no null check; a missing world ends the process here.
World& CurrentWorldOrDie() {
    World* w = World::Current();
    if (w == nullptr) {
        std::fputs("sk engine: no current world (use World::Scope)\n", stderr);
        std::abort();
    }
    return *w;
}

void NoCurrentWorld(const char* what) {
    std::fprintf(stderr, "sk engine: %s used with no current world (use World::Scope)\n", what);
    std::abort();
}

void ForEachSceneComponent(World& world, bool includeInactive,
                           const std::function<bool(Component&)>& visit) {
    world.ForEachComponent(includeInactive, visit);
}

void ForEachSceneComponentOf(World& world, const std::type_info& type, bool includeInactive,
                             const std::function<bool(Component&)>& visit) {
    world.ForEachComponentOf(type, includeInactive, visit);
}

Component& InstantiateComponentTree(const Component& original, const Vector3* position,
                                    const Quaternion* rotation, Transform* parent) {
    const GameObject& source = original.gameObject();
    // Stays null unless CloneTree reports the copy that corresponds to `original`. The copy's
    // transform is the fallback, since a reference must be returned.
    Component* matched = nullptr;
    GameObject& copy =
        source.world().CloneTree(source, parent, position, rotation, &original, &matched);
    return matched != nullptr ? *matched : copy.transform();
}

}  // namespace detail

}  // namespace sk

namespace sk::detail {

namespace {
// One value per thread, so a clone or construction on one thread does not affect objects made on
// another.
thread_local CloneTracker* tTracker = nullptr;
thread_local World* tConstructing = nullptr;
}  // namespace

CloneTracker* CloneTracker::Active() {
    return tTracker;
}
void CloneTracker::SetActive(CloneTracker* tracker) {
    tTracker = tracker;
}

World* ConstructingWorld() {
    return tConstructing;
}
// The outer world is saved before it is replaced, which lets scopes nest: with A active, a scope
// for B makes B current and its end restores A. Scopes must therefore end in reverse order of
// creation.
ConstructionScope::ConstructionScope(World& world) : previous_(tConstructing) {
    tConstructing = &world;
}
ConstructionScope::~ConstructionScope() {
    tConstructing = previous_;
}

}  // namespace sk::detail
