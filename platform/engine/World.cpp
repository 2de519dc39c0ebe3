/*
 * Runs one game world: it owns the objects and services, drives the frame, and takes scripts
 * through waking, starting, disabling and destruction. Step goes from posted functions through
 * fixed steps, Update and LateUpdate to the end of the frame, where due destroys and a pending
 * scene load are handled. Activation first gathers the affected objects and only then calls
 * scripts, because a callback may change the tree. Destruction has two stages: DestroyNow runs the
 * callbacks and marks objects dead, and SweepDestroyed later frees them, so pointers in the lists
 * stay usable in between.
 */
#include "platform/engine/World.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <limits>
#include <random>
#include <unordered_map>

#include "platform/base/Mathf.h"
#include "platform/base/Rng.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/Files.h"
#include "platform/device/InputState.h"
#include "platform/device/Preferences.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/SceneSystem.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/engine/WorldClock.h"

namespace sk {

namespace {

// One per thread, so worlds can run on different threads without seeing each other as current.
thread_local World* tCurrent = nullptr;

std::filesystem::path MakeTempDataFolder(const std::string& name) {
    static std::atomic<unsigned> counter{0};
    std::random_device rd;
    std::string safe;
    // Keeps letters and digits so the name fits in a path: "My Game#1" becomes "My_Game_1". The
    // cast is needed because isalnum is undefined for negative char values.
    for (char c : name)
        safe += (std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
    auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto path = base / ("sk-" + safe + "-" + std::to_string(rd()) + "-" +
                            std::to_string(counter.fetch_add(1)));
        std::error_code ec;
        // create_directories returns true when it made the folder, so a path that already exists
        // leads to another attempt and two worlds do not share one.
        if (std::filesystem::create_directories(path, ec))
            return path;
    }
    return base / ("sk-" + safe);
}

// Calls a script callback; an exception is logged, never let through.
template <class Fn>
void Guarded(World& world, const Component& c, const char* what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        world.log().Error(std::string("Exception in ") + what + " of \"" + c.name() +
                          "\": " + e.what());
    } catch (...) {
        world.log().Error(std::string("Exception in ") + what + " of \"" + c.name() + "\"");
    }
}

// Collects the handles reported while CloneTree copies components, each with the function that can
// point it at another object. Handles that go away meanwhile are untracked, so the final pass does
// not touch them.
class Tracker final : public detail::CloneTracker {
public:
    void Track(detail::HandleBase* handle, Retarget retarget) override {
        handles_[handle] = retarget;
    }
    void Untrack(detail::HandleBase* handle) override { handles_.erase(handle); }
    const std::unordered_map<detail::HandleBase*, Retarget>& handles() const { return handles_; }

private:
    std::unordered_map<detail::HandleBase*, Retarget> handles_;
};

}  // namespace

namespace {

// Lists objects that should become active, parents before children, without changing any flag. An
// inactive object ends the walk, since nothing below it can be active; one already active does
// too.
void CollectActivating(GameObject& object, bool parentActive, std::vector<GameObject*>& out) {
    if (object.destroyed())
        return;
    const bool active = parentActive && object.activeSelf();
    if (!active || object.activeInHierarchy())
        return;
    out.push_back(&object);
    for (Transform* child : object.transform().children()) {
        CollectActivating(child->gameObject(), true, out);
    }
}

// Lists the active part of a subtree, parents first. An inactive object has no active descendants
// to look for.
void CollectDeactivating(GameObject& object, std::vector<GameObject*>& out) {
    if (object.destroyed() || !object.activeInHierarchy())
        return;
    out.push_back(&object);
    for (Transform* child : object.transform().children()) {
        CollectDeactivating(child->gameObject(), out);
    }
}

// A root has no parent to ask and counts as active unless it is a template; this is what keeps
// templates asleep.
bool ParentActive(const GameObject& object) {
    if (Transform* p = object.transform().parent())
        return p->gameObject().activeInHierarchy();
    return !object.isTemplate();
}

// The maths helpers that default their delta time read the running world's.
float CurrentFrameDeltaTime() {
    // Looked up at call time, so the one function serves whichever world is current; with none,
    // the delta is 0.
    World* world = World::Current();
    return world != nullptr ? world->clock().deltaTime() : 0.0f;
}

}  // namespace

// ---- construction ----

World::World(WorldOptions options)
    : options_(std::move(options)),
      log_(options_.name),
      queue_(std::make_shared<MainThreadQueue>()) {
    log_.SetEcho(options_.logEcho);
    Mathf::SetFrameDeltaTimeSource(&CurrentFrameDeltaTime);
    // The folder is settled before the services below, several of which are built on its path.
    dataFolder_ = options_.dataFolder;
    if (dataFolder_.empty()) {
        dataFolder_ = MakeTempDataFolder(options_.name);
        // Marks the folder for deletion in the destructor; a folder given by the caller is left in
        // place.
        ownsDataFolder_ = true;
    } else {
        std::error_code ec;
        std::filesystem::create_directories(dataFolder_, ec);
    }
    // Makes this world current while its services are built, so their constructors can look it up.
    Scope scope(*this);
    clock_ = std::make_unique<WorldClock>(options_.fixedDeltaTime, options_.maximumDeltaTime);
    random_ = std::make_unique<Rng>(options_.seed);
    routines_ = std::make_unique<RoutineScheduler>(*this);
    scenes_ = std::make_unique<SceneSystem>(*this);
    templates_ = std::make_unique<TemplateLibrary>(*this);
    preferences_ = std::make_unique<Preferences>(dataFolder_, log_);
    device_ = std::make_unique<DeviceInfo>(dataFolder_, log_);
    files_ = std::make_unique<Files>(dataFolder_, &log_);
    input_ = std::make_unique<InputState>();
}

World::~World() {
    Scope scope(*this);
    // Unfinished tasks first: their frames may hold handles.
    queue_->Close();
    // Scripts see OnDisable and OnDestroy, as when the app quits.
    std::vector<GameObject*> roots;
    // The roots are gathered before any is destroyed, because OnDestroy may create objects and so
    // grow objects_.
    for (auto& o : objects_) {
        if (!o->destroyed() && o->transform().parent() == nullptr)
            roots.push_back(o.get());
    }
    for (GameObject* root : roots)
        DestroyNow(*root);
    routines_.reset();
    frameList_.clear();
    startList_.clear();
    // The plain pointer lists go before the objects they point to.
    components_.clear();
    indexes_.clear();
    // Frees objects from the newest to the oldest, one at a time; clear() promises no such order.
    while (!objects_.empty())
        objects_.pop_back();
    statics_.clear();
    // Newest first again, so a service goes before those added earlier.
    while (!services_.empty())
        services_.pop_back();
    templates_.reset();
    scenes_.reset();
    input_.reset();
    files_.reset();
    device_.reset();
    preferences_.reset();
    if (ownsDataFolder_) {
        std::error_code ec;
        std::filesystem::remove_all(dataFolder_, ec);
    }
}

World* World::Current() {
    return tCurrent;
}

// Remembers the previous world, so scopes nest: opening B inside A makes B current, and leaving it
// brings A back.
World::Scope::Scope(World& world) : previous_(tCurrent) {
    tCurrent = &world;
}
World::Scope::~Scope() {
    tCurrent = previous_;
}

void World::Post(std::function<void()> fn) {
    queue_->Post(std::move(fn));
}

// ---- hooks ----

World::HookId World::AddHook(FramePhase phase, std::function<void()> fn) {
    Hook h;
    h.id = ++lastHookId_;
    h.phase = phase;
    h.fn = std::move(fn);
    hooks_.push_back(std::move(h));
    return lastHookId_;
}

// Stored with the other hooks under the fixed-step phase, but in stepFn, which RunHooks calls with
// the step length.
World::HookId World::OnPhysicsStep(std::function<void(float)> fn) {
    Hook h;
    h.id = ++lastHookId_;
    h.phase = FramePhase::FixedStep;
    h.stepFn = std::move(fn);
    hooks_.push_back(std::move(h));
    return lastHookId_;
}

// Id 0 marks an emptied entry. While hooks run it stays in place, because erasing would shift the
// entries under the index in RunHooks; the outermost run removes it afterwards.
void World::RemoveHook(HookId id) {
    for (auto& h : hooks_) {
        if (h.id == id) {
            h.fn = nullptr;
            h.stepFn = nullptr;
            h.id = 0;
        }
    }
    if (hookDepth_ == 0)
        std::erase_if(hooks_, [](const Hook& h) { return h.id == 0; });
}

void World::RunHooks(FramePhase phase) {
    ++hookDepth_;
    // The count is taken up front, so a hook added during this run first runs the next time its
    // phase comes.
    const std::size_t n = hooks_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (hooks_[i].id == 0 || hooks_[i].phase != phase)
            continue;
        if (hooks_[i].stepFn) {
            hooks_[i].stepFn(clock_->fixedDeltaTime());
        } else if (hooks_[i].fn) {
            hooks_[i].fn();
        }
    }
    // Hooks can run nested, so compaction waits for the outermost run.
    if (--hookDepth_ == 0)
        std::erase_if(hooks_, [](const Hook& h) { return h.id == 0; });
}

// ---- the frame ----

void World::Step(float dt) {
    Scope scope(*this);
    inFrame_ = true;
    clock_->BeginFrame(dt);
    input_->BeginFrame(clock_->unscaledDeltaTime());
    RunPosted();
    RunHooks(FramePhase::FrameStart);
    FlushStarts();
    FixedSteps();
    FlushStarts();
    ForEachActiveScript(
        [this](MonoBehaviour& s) { Guarded(*this, s, "Update", [&] { s.Update(); }); });
    RunHooks(FramePhase::AfterUpdate);
    routines_->AfterUpdate();
    FlushStarts();
    ForEachActiveScript(
        [this](MonoBehaviour& s) { Guarded(*this, s, "LateUpdate", [&] { s.LateUpdate(); }); });
    RunHooks(FramePhase::AfterLateUpdate);
    EndOfFrame();
    inFrame_ = false;
}

void World::RunPosted() {
    // Takes the waiting functions into a separate list, so one posted by a running function waits
    // for the next frame instead of extending this loop.
    queue_->TakeAll(running_);
    for (auto& fn : running_) {
        try {
            fn();
        } catch (const std::exception& e) {
            log_.Error(std::string("Exception in a posted function: ") + e.what());
        } catch (...) {
            log_.Error("Exception in a posted function");
        }
    }
    running_.clear();
}

// Runs as many steps as the clock asks for, possibly none. Starts are flushed inside the loop too,
// so scripts made in one step take part in the next.
void World::FixedSteps() {
    int steps = 0;
    while (clock_->BeginFixedStep()) {
        FlushStarts();
        ForEachActiveScript([this](MonoBehaviour& s) {
            Guarded(*this, s, "FixedUpdate", [&] { s.FixedUpdate(); });
        });
        RunHooks(FramePhase::FixedStep);
        routines_->AfterFixedStep();
        clock_->EndFixedStep();
        // Leaves after step 1001 and gives control back to the frame.
        if (++steps > 1000)
            break;  // only a tiny fixed step could get here
    }
}

template <class Fn>
void World::ForEachActiveScript(Fn&& fn) {
    // Scripts added during the pass land beyond n and wait for the next pass. Those removed leave
    // a null slot, so positions hold while callbacks run.
    const std::size_t n = frameList_.size();
    for (std::size_t i = 0; i < n; ++i) {
        MonoBehaviour* s = frameList_[i];
        if (s != nullptr)
            fn(*s);
    }
}

void World::FlushStarts() {
    // The size is read again each time round, so scripts enabled by a Start are started in this
    // same flush.
    for (std::size_t i = 0; i < startList_.size(); ++i) {
        MonoBehaviour* s = startList_[i];
        if (s == nullptr)
            continue;
        // The script leaves the list before Start runs, so disabling itself there does not reach
        // for a slot it no longer has.
        startList_[i] = nullptr;
        s->pendingIndex_ = -1;
        // A script disabled while waiting is dropped here; enabling it again puts it back on the
        // list.
        if (!s->enabledActive_ || s->started_)
            continue;
        // A script whose object is to be destroyed this frame never starts.
        if (DestroyPendingUpTree(*s))
            continue;
        // Set before the call, so Start runs at most once even if it throws or the script is
        // switched off and on inside it.
        s->started_ = true;
        AddToFrameList(*s);
        Guarded(*this, *s, "Start", [&] { s->Start(); });
        // Start may have destroyed or deactivated its own object, in which case its routine must
        // not begin.
        if (s->destroyed() || !s->gameObject().activeInHierarchy())
            continue;
        Routine r;
        Guarded(*this, *s, "Start", [&] { r = s->StartRoutine(); });
        if (r.valid())
            s->StartCoroutine(std::move(r));
    }
    startList_.clear();
    startListHoles_ = false;
}

// Checks the component, its object and each ancestor, because destroying any of these takes the
// component along.
bool World::DestroyPendingUpTree(const Component& c) const {
    if (c.destroyPending())
        return true;
    for (const GameObject* o = &c.gameObject(); o != nullptr; o = o->parentObject()) {
        if (o->destroyPending())
            return true;
    }
    return false;
}

// Due destroys come before the scene load, so the load does not meet objects already on their way
// out. Memory is freed last, once the callbacks of this frame are done.
void World::EndOfFrame() {
    routines_->EndOfFrame();
    RunHooks(FramePhase::EndOfFrame);
    ProcessDestroys();
    scenes_->RunPendingLoad();
    ProcessDestroys();  // copies a new scene's Awake removed (second singletons)
    SweepDestroyed();
    routines_->Sweep();
}

// ---- lists ----

void World::AddToFrameList(MonoBehaviour& s) {
    if (s.activeIndex_ >= 0)
        return;
    s.activeIndex_ = static_cast<int>(frameList_.size());
    frameList_.push_back(&s);
}

// Nulls the slot instead of erasing it, because a pass may be walking the list; SweepDestroyed
// closes the gaps.
void World::RemoveFromFrameList(MonoBehaviour& s) {
    if (s.activeIndex_ < 0)
        return;
    frameList_[s.activeIndex_] = nullptr;
    s.activeIndex_ = -1;
    frameListHoles_ = true;
}

// A script that has already started never returns to this list; on re-enabling it goes straight to
// the frame list.
void World::AddToStartList(MonoBehaviour& s) {
    if (s.pendingIndex_ >= 0 || s.started_)
        return;
    s.pendingIndex_ = static_cast<int>(startList_.size());
    startList_.push_back(&s);
}

void World::RemoveFromStartList(MonoBehaviour& s) {
    if (s.pendingIndex_ < 0)
        return;
    startList_[s.pendingIndex_] = nullptr;
    s.pendingIndex_ = -1;
    startListHoles_ = true;
}

// ---- objects ----

GameObject& World::CreateGameObject(std::string name) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    objects_.push_back(std::move(object));
    Place(ref);
    ActivateTree(ref);
    return ref;
}

// During a build the object is remembered by handle, since it may be destroyed before the build
// ends.
void World::Place(GameObject& object) {
    if (buildDepth_ > 0) {
        built_.push_back(Handle<GameObject>(&object));
        return;
    }
    object.placed_ = true;
}

void World::BeginBuild() {
    ++buildDepth_;
}

void World::EndBuild() {
    // Builds nest; only the outermost end places and wakes what was made.
    if (buildDepth_ == 0 || --buildDepth_ > 0)
        return;
    std::vector<Handle<GameObject>> built;
    // Takes the list out first, so objects built by the Awake calls below go into a fresh one.
    built.swap(built_);
    for (auto& h : built) {
        if (GameObject* o = h.Get())
            o->placed_ = true;
    }
    // Roots first: a child only activates with an active parent chain.
    std::vector<GameObject*> list;
    for (auto& h : built) {
        GameObject* o = h.Get();
        if (o != nullptr && o->transform().parent() == nullptr)
            CollectActivating(*o, ParentActive(*o), list);
    }
    // Picks up objects attached to a parent that was active before the build, which the pass over
    // roots does not reach. The parent flags of newly built objects are still false here, so their
    // children are not gathered a second time.
    for (auto& h : built) {
        GameObject* o = h.Get();
        if (o != nullptr && o->transform().parent() != nullptr &&
            o->transform().parent()->gameObject().activeInHierarchy_ &&
            std::find(list.begin(), list.end(), o) == list.end())
            CollectActivating(*o, true, list);
    }
    WakeActivated(list);
}

World::BuildScope::BuildScope(World& world) : world_(world) {
    world_.BeginBuild();
}
World::BuildScope::~BuildScope() {
    world_.EndBuild();
}

// Takes ownership without placing or activating, unlike CreateGameObject; TemplateLibrary relies
// on this for template roots.
void World::AdoptObject(std::unique_ptr<GameObject> object) {
    objects_.push_back(std::move(object));
}

// Adds the component to each matching index as well, so an index stays complete without
// rescanning.
void World::RegisterComponent(Component& component) {
    components_.push_back(&component);
    for (ComponentIndex& index : indexes_) {
        if (index.matches(component))
            index.list.push_back(&component);
    }
}

// Builds the index once per type from the components that already exist; a second request for the
// same type changes nothing. Keeping the type's address is fine, as type_info objects last as long
// as the program.
void World::AddComponentIndex(const std::type_info& type, bool (*matches)(Component&)) {
    for (const ComponentIndex& index : indexes_) {
        if (*index.type == type)
            return;
    }
    ComponentIndex& index = indexes_.emplace_back();
    index.type = &type;
    index.matches = matches;
    for (Component* c : components_) {
        if (c != nullptr && !c->destroyed() && matches(*c))
            index.list.push_back(c);
    }
}

std::vector<GameObject*> World::SceneObjects() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_) {
        if (!o->destroyed() && o->placed_ && !o->isTemplate())
            out.push_back(o.get());
    }
    return out;
}

std::vector<GameObject*> World::RootObjects() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_) {
        if (!o->destroyed() && o->placed_ && !o->isTemplate() && o->transform().parent() == nullptr)
            out.push_back(o.get());
    }
    return out;
}

// A name containing a slash is matched from the root objects down, with or without a leading
// slash; a plain name matches an active object at any depth. Either way the result must be active,
// and the first match in objects_ order wins.
GameObject* World::Find(std::string_view nameOrPath) const {
    if (nameOrPath.empty())
        return nullptr;
    if (nameOrPath.find('/') != std::string_view::npos) {
        std::string_view path = nameOrPath;
        const bool fromRoot = path.front() == '/';
        if (fromRoot)
            path.remove_prefix(1);
        // For "/a/b" the first part is "a" and the rest is "b"; for "a/" the rest is empty and the
        // root itself is the answer.
        const auto slash = path.find('/');
        const std::string_view first = path.substr(0, slash);
        const std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
        for (const auto& o : objects_) {
            if (o->destroyed() || !o->placed_ || o->isTemplate())
                continue;
            if (o->transform().parent() != nullptr || o->name() != first)
                continue;
            GameObject* found = o.get();
            if (!rest.empty()) {
                Transform* t = o->transform().Find(rest);
                found = t ? &t->gameObject() : nullptr;
            }
            // A miss does not end the search, since another root of the same name may hold the
            // path.
            if (found != nullptr && found->activeInHierarchy())
                return found;
        }
        return nullptr;
    }
    for (const auto& o : objects_) {
        if (o->destroyed() || !o->activeInHierarchy_)
            continue;
        if (o->name() == nameOrPath)
            return o.get();
    }
    return nullptr;
}

void World::ForEachComponentOf(const std::type_info& type, bool includeInactive,
                               const std::function<bool(Component&)>& visit) {
    const auto index = std::ranges::find_if(
        indexes_, [&](const ComponentIndex& candidate) { return *candidate.type == type; });
    if (index == indexes_.end()) {
        // Without an index the visitor gets components of every type and has to filter them
        // itself.
        ForEachComponent(includeInactive, visit);
        return;
    }
    // By position: a visit may add components of the type, and with them grow the list.
    const std::size_t at = static_cast<std::size_t>(index - indexes_.begin());
    // Components added by the visitor lie beyond n and are not visited in this call.
    const std::size_t n = index->list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = indexes_[at].list[i];
        if (c->destroyed())
            continue;
        GameObject& go = c->gameObject();
        if (!go.placed_ || (!includeInactive && !go.activeInHierarchy_) || go.isTemplate())
            continue;
        // The visitor returns false to stop early, as when a single match is enough.
        if (!visit(*c))
            return;
    }
}

void World::ForEachComponent(bool includeInactive, const std::function<bool(Component&)>& visit) {
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c == nullptr || c->destroyed())
            continue;
        GameObject& go = c->gameObject();
        // Activity first: it is a flag, while finding a template walks up to the root, and
        // pooled objects wait inactive in their hundreds.
        if (!go.placed_ || (!includeInactive && !go.activeInHierarchy_) || go.isTemplate())
            continue;
        if (!visit(*c))
            return;
    }
}

// ---- activation ----

void World::ActivateTree(GameObject& root) {
    if (!root.placed_ || root.destroyed())
        return;
    std::vector<GameObject*> list;
    CollectActivating(root, ParentActive(root), list);
    WakeActivated(list);
}

void World::WakeActivated(const std::vector<GameObject*>& list) {
    // Every object is active before the first Awake, so Awake can find the others.
    for (GameObject* o : list)
        o->activeInHierarchy_ = true;
    // Callbacks may add components or switch objects off, so components are walked by index and
    // the active flag is checked again before each one.
    for (GameObject* o : list) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            if (!o->activeInHierarchy_)
                break;
            Component& c = *o->components_[i];
            if (!c.destroyed())
                WakeComponent(c);
        }
    }
}

// Clears the flags of the whole subtree before the first OnDisable, so callbacks see a consistent
// state. Routines are stopped here but not when a script alone is disabled.
void World::DeactivateTree(GameObject& root) {
    std::vector<GameObject*> list;
    CollectDeactivating(root, list);
    for (GameObject* o : list)
        o->activeInHierarchy_ = false;
    for (GameObject* o : list) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.destroyed())
                continue;
            DisableComponent(c);
            if (auto* s = dynamic_cast<MonoBehaviour*>(&c))
                routines_->StopAll(*s);
        }
    }
}

// Awake runs once, even for a disabled component, while OnEnable also needs the enabled flag.
// Setting awake_ first means a script that enables itself inside Awake is enabled at once, and the
// call below then finds nothing to do.
void World::WakeComponent(Component& c) {
    if (!c.awake_) {
        c.awake_ = true;
        Guarded(*this, c, "Awake", [&] { c.Awake(); });
    }
    // Awake may have destroyed the component or deactivated its object, so the state is read
    // again.
    if (!c.destroyed() && c.gameObject().activeInHierarchy_ && c.enabledFlag()) {
        EnableComponent(c);
    }
}

// enabledActive_ pairs OnEnable with OnDisable: a second enable without a disable between them
// does nothing. The flag and the list entry are set before OnEnable, so a script that disables
// itself there is taken off again properly.
void World::EnableComponent(Component& c) {
    if (c.enabledActive_)
        return;
    c.enabledActive_ = true;
    if (auto* s = dynamic_cast<MonoBehaviour*>(&c)) {
        if (s->started_) {
            AddToFrameList(*s);
        } else {
            AddToStartList(*s);
        }
    }
    Guarded(*this, c, "OnEnable", [&] { c.OnEnable(); });
}

void World::DisableComponent(Component& c) {
    if (!c.enabledActive_)
        return;
    c.enabledActive_ = false;
    if (auto* s = dynamic_cast<MonoBehaviour*>(&c)) {
        RemoveFromFrameList(*s);
        RemoveFromStartList(*s);
    }
    Guarded(*this, c, "OnDisable", [&] { c.OnDisable(); });
}

// Before Awake, a change just stays in the enabled flag, and WakeComponent reads it later.
void World::ComponentEnabledChanged(Component& c) {
    if (c.destroyed() || !c.gameObject().placed_)
        return;
    if (c.enabledFlag()) {
        if (c.awake_ && c.gameObject().activeInHierarchy_)
            EnableComponent(c);
    } else {
        DisableComponent(c);
    }
}

// ---- destroy ----

void World::RequestDestroy(Object& object, float delay) {
    PendingDestroy p;
    p.target = Handle<Object>(&object);
    if (delay > 0) {
        p.time = clock_->timeAsDouble() + delay;
    } else {
        p.time = -std::numeric_limits<double>::infinity();
        object.destroyPending_ = true;
    }
    pendingDestroys_.push_back(std::move(p));
}

void World::ProcessDestroys() {
    if (pendingDestroys_.empty())
        return;
    // The tolerance lets a destroy go through when rounding leaves the clock a hair short of the
    // due time.
    const double now = clock_->timeAsDouble() + WorldClock::kDueTolerance;
    // Destroys asked for by OnDestroy run in the same pass.
    for (std::size_t i = 0; i < pendingDestroys_.size(); ++i) {
        if (pendingDestroys_[i].time > now)
            continue;
        Object* target = pendingDestroys_[i].target.Get();
        // An emptied target marks the entry as handled for the erase below, which also drops
        // delayed entries whose object has died in the meantime.
        pendingDestroys_[i].target.Reset();
        if (target != nullptr)
            DestroyNow(*target);
    }
    std::erase_if(pendingDestroys_, [](const PendingDestroy& p) { return !p.target; });
}

void World::DestroyComponentCallbacks(Component& c) {
    DisableComponent(c);
    if (auto* s = dynamic_cast<MonoBehaviour*>(&c))
        routines_->Forget(*s);
    // A component that never woke gets no OnDestroy, just as it got no Awake.
    if (c.awake_)
        Guarded(*this, c, "OnDestroy", [&] { c.OnDestroy(); });
}

// Clears the life slot, the point from which handles stop finding the object. The memory stays
// until the next sweep.
void World::Forget(Object& object) {
    object.lifeSlot_->object = nullptr;
    object.destroyPending_ = false;
    if (auto* s = dynamic_cast<MonoBehaviour*>(&object)) {
        RemoveFromFrameList(*s);
        RemoveFromStartList(*s);
    }
    hasDead_ = true;
}

void World::DestroyNow(Object& object) {
    if (object.destroyed())
        return;
    if (auto* c = dynamic_cast<Component*>(&object)) {
        // A game object cannot do without its transform, so the request is refused and the pending
        // flag taken back.
        if (c == &c->gameObject().transform()) {
            log_.Error("Destroying the transform of \"" + c->name() +
                       "\" is not allowed; destroy the game object instead");
            object.destroyPending_ = false;
            return;
        }
        DestroyComponentCallbacks(*c);
        Forget(*c);
        return;
    }
    auto* go = dynamic_cast<GameObject*>(&object);
    if (go == nullptr)
        return;
    std::vector<GameObject*> tree;
    std::vector<Transform*> stack{&go->transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        tree.push_back(&t->gameObject());
        // Pushed in reverse so that children come off the stack in order: for A with children B
        // and C, and D under B, the tree reads A, B, D, C.
        for (auto it = t->children().rbegin(); it != t->children().rend(); ++it)
            stack.push_back(*it);
    }
    for (GameObject* o : tree)
        o->destroyPending_ = true;
    // Every OnDisable in the tree runs before the first OnDestroy.
    for (GameObject* o : tree) {
        if (o->activeInHierarchy_)
            DeactivateTree(*o);
    }
    for (GameObject* o : tree) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.destroyed())
                continue;
            if (auto* s = dynamic_cast<MonoBehaviour*>(&c))
                routines_->Forget(*s);
            if (c.awake_)
                Guarded(*this, c, "OnDestroy", [&] { c.OnDestroy(); });
        }
    }
    // Only the top of the tree is unlinked from a living parent; links inside the dead tree stay,
    // as it is freed as a whole.
    if (Transform* parent = go->transform().parent()) {
        auto& siblings = parent->children_;
        std::erase(siblings, &go->transform());
        go->transform().parent_ = nullptr;
    }
    // Marking comes after all the OnDestroy calls, so scripts can still reach the other objects of
    // the tree from there.
    for (GameObject* o : tree) {
        for (auto& c : o->components_) {
            if (!c->destroyed())
                Forget(*c);
        }
        Forget(*o);
    }
}

void World::SweepDestroyed() {
    if (frameListHoles_) {
        std::erase(frameList_, nullptr);
        // Closing the gaps moves scripts to lower slots, so their stored indices must be renewed
        // or a later removal would null another script's slot.
        for (std::size_t i = 0; i < frameList_.size(); ++i)
            frameList_[i]->activeIndex_ = static_cast<int>(i);
        frameListHoles_ = false;
    }
    if (!hasDead_)
        return;
    hasDead_ = false;
    // The plain pointers are dropped before their owners free the components below; the other way
    // round, this check would read freed memory.
    std::erase_if(components_, [](Component* c) { return c->destroyed(); });
    for (ComponentIndex& index : indexes_)
        std::erase_if(index.list, [](Component* c) { return c->destroyed(); });
    for (auto& o : objects_) {
        if (o->destroyed())
            continue;
        std::erase_if(o->components_,
                      [](const std::unique_ptr<Component>& c) { return c->destroyed(); });
    }
    // Dead objects are detached from live ones; their trees go together.
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed(); });
    graveyard_.clear();
}

// Keeps a detached component alive until the next sweep. The flag is needed because the sweep
// returns early when nothing is marked dead.
void World::Bury(std::unique_ptr<Component> component) {
    graveyard_.push_back(std::move(component));
    hasDead_ = true;
}

// ---- copies ----

GameObject& World::CloneTree(const GameObject& original, Transform* parent, const Vector3* position,
                             const Quaternion* rotation, const Component* match,
                             Component** matched) {
    Scope scope(*this);
    // Maps each original's life slot to its copy, so handles can be redirected after copying.
    std::unordered_map<const detail::LifeSlot*, Object*> copies;
    std::vector<GameObject*> made;
    Tracker tracker;
    detail::CloneTracker* previous = detail::CloneTracker::Active();
    detail::CloneTracker::SetActive(&tracker);

    std::function<GameObject&(const GameObject&)> copyObject =
        [&](const GameObject& src) -> GameObject& {
        auto owned = std::make_unique<GameObject>(*this, src.name_);
        GameObject& go = *owned;
        objects_.push_back(std::move(owned));
        made.push_back(&go);
        // The template mark is not copied, so a copy made from a template is an ordinary object.
        go.tag_ = src.tag_;
        go.layer_ = src.layer_;
        go.activeSelf_ = src.activeSelf_;
        copies[src.lifeSlot().get()] = &go;
        for (int i = 0; i < src.componentCount(); ++i) {
            const Component& c = *src.components_[i];
            if (c.destroyed())
                continue;
            if (&c == src.transform_) {
                // A class derived from Transform has to be cloned as itself; a plain one already
                // exists on the new object and just takes the pose.
                if (typeid(c) != typeid(Transform)) {
                    if (auto copy = c.Clone()) {
                        std::unique_ptr<Transform> t(static_cast<Transform*>(copy.release()));
                        go.ReplaceTransform(std::move(t), c.copier_);
                    }
                }
                go.transform_->CopyPoseFrom(*src.transform_);
                copies[c.lifeSlot().get()] = go.transform_;
                if (&c == match && matched)
                    *matched = go.transform_;
                continue;
            }
            std::unique_ptr<Component> copy = c.Clone();
            if (!copy) {
                log_.Error("Instantiate: a component of \"" + src.name_ + "\" cannot be copied");
                continue;
            }
            Component& attached = go.Attach(std::move(copy), c.copier_);
            copies[c.lifeSlot().get()] = &attached;
            // Tells the caller which copy corresponds to the component it asked about.
            if (&c == match && matched)
                *matched = &attached;
        }
        for (Transform* child : src.transform_->children()) {
            if (child->gameObject().destroyed())
                continue;
            GameObject& cgo = copyObject(child->gameObject());
            cgo.transform_->parent_ = go.transform_;
            go.transform_->children_.push_back(cgo.transform_);
        }
        return go;
    };
    GameObject& root = copyObject(original);

    detail::CloneTracker::SetActive(previous);
    // Redirected after the whole tree exists, because a handle may refer to an object copied
    // later. A handle to a child of the original now refers to the copied child, while one to an
    // outside object is left as it is.
    for (const auto& [handle, retarget] : tracker.handles()) {
        auto it = copies.find(handle->slot());
        if (it != copies.end())
            retarget(*handle, it->second);
    }

    root.name_ += "(Clone)";
    if (parent != nullptr) {
        // Linked directly instead of through SetParent, which would recompute the local pose to
        // keep the world one.
        root.transform_->parent_ = parent;
        parent->children_.push_back(root.transform_);
    }
    // The given pose is in world space, so it is set after the parent is linked and before
    // activation, letting Awake see the final place.
    if (position != nullptr)
        root.transform_->SetPosition(*position);
    if (rotation != nullptr)
        root.transform_->SetRotation(*rotation);
    for (GameObject* o : made)
        Place(*o);
    ActivateTree(root);
    return root;
}

// ---- statics, scenes, application ----

World::StaticBox* World::FindStatic(const void* key) const {
    auto it = statics_.find(key);
    return it == statics_.end() ? nullptr : it->second.get();
}

// Replaces, and thereby destroys, a box already stored under the key.
World::StaticBox& World::AddStatic(const void* key, std::unique_ptr<StaticBox> box) {
    auto& slot = statics_[key];
    slot = std::move(box);
    return *slot;
}

void World::LoadSceneNow(const std::string& name) {
    scenes_->LoadSceneNow(name);
}

// Reaches scripts on active objects even when the script itself is disabled. The scope is needed
// because this can be called outside Step.
void World::SendToScripts(const std::function<void(MonoBehaviour&)>& fn) {
    Scope scope(*this);
    ForEachComponent(false, [&](Component& c) {
        if (auto* s = dynamic_cast<MonoBehaviour*>(&c))
            fn(*s);
        return true;
    });
}

void World::SendApplicationPause(bool paused) {
    SendToScripts([&](MonoBehaviour& s) {
        Guarded(*this, s, "OnApplicationPause", [&] { s.OnApplicationPause(paused); });
    });
}

void World::SendApplicationFocus(bool focused) {
    SendToScripts([&](MonoBehaviour& s) {
        Guarded(*this, s, "OnApplicationFocus", [&] { s.OnApplicationFocus(focused); });
    });
}

void World::SendApplicationQuit() {
    // Set before the scripts are told, so the world already counts as quitting during their
    // callbacks.
    quitting_ = true;
    SendToScripts([&](MonoBehaviour& s) {
        Guarded(*this, s, "OnApplicationQuit", [&] { s.OnApplicationQuit(); });
    });
}

}  // namespace sk
