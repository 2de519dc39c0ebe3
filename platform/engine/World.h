#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/base/Log.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MainThreadQueue.h"

namespace sk {

class GameObject;
class Component;
class MonoBehaviour;
class Preferences;
class DeviceInfo;
class Files;
class InputState;
class WorldClock;
class SceneSystem;
class TemplateLibrary;
class Rng;
class RoutineScheduler;
class MainThreadQueue;

struct WorldOptions {
    std::string name = "world";
    // The device's data folder (preferences, files, device id). Empty: a fresh
    // folder under the system temp folder, removed with the world.
    std::filesystem::path dataFolder;
    std::uint64_t seed = 1;
    float fixedDeltaTime = 0.02f;
    // A frame's scaled time (and so its fixed steps) is capped at this.
    float maximumDeltaTime = 1.0f / 3.0f;
    // Echo the world's log to stderr.
    bool logEcho = false;
};

// Points of a frame where other libraries run their own work.
enum class FramePhase {
    FrameStart,   // after posted functions, before the fixed steps
    FixedStep,    // in each fixed step, after FixedUpdate (physics runs here)
    AfterUpdate,  // after every Update, before the routines
    AfterLateUpdate,
    EndOfFrame,  // after end-of-frame routines, before the destroys
};

// One running copy of the game (one device): its objects, scenes, time, log,
// random source, device objects and per-world services. Several worlds live
// side by side; only World::Current() is thread-local.
class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world whose frame, routine or message runs on this thread now.
    static World* Current();
    // Makes `world` current for the scope's life (nests).
    class Scope {
    public:
        explicit Scope(World& world);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        World* previous_;
    };

    const std::string& name() const { return options_.name; }
    const WorldOptions& options() const { return options_; }
    Log& log() { return log_; }
    const std::filesystem::path& dataFolder() const { return dataFolder_; }

    // Thread-safe; `fn` runs on the main thread at the start of the next frame.
    void Post(std::function<void()> fn);
    // The queue behind Post, for results that may outlive the world.
    const std::shared_ptr<MainThreadQueue>& queue() const { return queue_; }

    // The world's single T, made on first use with T(World&). Services are
    // destroyed with the world, after its objects, newest first.
    template <class T>
    T& Service();
    template <class T>
    T* FindService() const;

    // Runs one frame of `dt` unscaled seconds: posted functions, fixed steps
    // (FixedUpdate, physics), Start of new scripts, Update, routines and
    // invokes, LateUpdate, end of frame, destroys, a requested scene load.
    void Step(float dt);
    bool inFrame() const { return inFrame_; }

    using HookId = int;
    HookId AddHook(FramePhase phase, std::function<void()> fn);
    // FramePhase::FixedStep with the step length.
    HookId OnPhysicsStep(std::function<void(float dt)> fn);
    void RemoveHook(HookId id);

    // Sent to every script of the scene.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();
    bool quitting() const { return quitting_; }
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    WorldClock& clock() { return *clock_; }
    SceneSystem& scenes() { return *scenes_; }
    TemplateLibrary& templates() { return *templates_; }
    Rng& random() { return *random_; }
    RoutineScheduler& routines() { return *routines_; }
    Preferences& preferences() { return *preferences_; }
    DeviceInfo& device() { return *device_; }
    Files& files() { return *files_; }
    InputState& input() { return *input_; }

    // A new root game object of the scene (awake at once: it is active,
    // unless a BuildScope is open).
    GameObject& CreateGameObject(std::string name = "GameObject");

    // Objects made (or copied) while a build scope is open wake together when
    // the outermost scope ends, so their fields can be set before Awake, as in
    // a loaded scene. Scene and template builders run inside one.
    class BuildScope {
    public:
        explicit BuildScope(World& world);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        World& world_;
    };
    void BeginBuild();
    void EndBuild();
    bool building() const { return buildDepth_ > 0; }
    // Takes a constructed object into the world's list (templates).
    void AdoptObject(std::unique_ptr<GameObject> object);

    // Scene objects (not templates) in creation order, destroyed ones excluded.
    std::vector<GameObject*> SceneObjects() const;
    std::vector<GameObject*> RootObjects() const;
    GameObject* Find(std::string_view nameOrPath) const;
    // Components on objects active in the hierarchy (or any with includeInactive),
    // in creation order.
    // (Defined in GameObject.h.)
    template <class T>
    std::vector<T*> FindComponents(bool includeInactive = false);
    template <class T>
    int CountActive();
    std::size_t objectCount() const { return objects_.size(); }
    // Keeps the components of type T in a list of their own, in creation order, so the lookups
    // above and Object::FindObjectsOfType<T> visit those alone instead of every component of the
    // world. For types looked up every frame (canvases, layouts). (Defined in GameObject.h.)
    template <class T>
    void IndexComponents();

    // Storage of WorldStatic values, keyed by the static's address.
    struct StaticBox {
        virtual ~StaticBox() = default;
    };
    StaticBox* FindStatic(const void* key) const;
    StaticBox& AddStatic(const void* key, std::unique_ptr<StaticBox> box);

    // ---- engine internals (used by GameObject, MonoBehaviour, Object) ----
    int NextInstanceId() { return ++lastInstanceId_; }
    void RegisterComponent(Component& component);
    void ActivateTree(GameObject& root);
    void DeactivateTree(GameObject& root);
    void WakeComponent(Component& component);
    void ComponentEnabledChanged(Component& component);
    void RequestDestroy(Object& object, float delay);
    void DestroyNow(Object& object);
    // Copies a tree (see Object::Instantiate); `position`/`rotation` set the
    // copy's world pose. `matched` receives the copy of `match`.
    GameObject& CloneTree(const GameObject& original, Transform* parent,
                          const Vector3* position = nullptr, const Quaternion* rotation = nullptr,
                          const Component* match = nullptr, Component** matched = nullptr);
    void ForEachComponent(bool includeInactive, const std::function<bool(Component&)>& visit);
    // The same, over the components that may be a `type`: its index when it has one, else all.
    void ForEachComponentOf(const std::type_info& type, bool includeInactive,
                            const std::function<bool(Component&)>& visit);
    void AddComponentIndex(const std::type_info& type, bool (*matches)(Component&));
    void LoadSceneNow(const std::string& name);
    void DestroyComponentCallbacks(Component& component);
    // Keeps a detached dead component until the end of the frame.
    void Bury(std::unique_ptr<Component> component);

private:
    struct Hook {
        HookId id = 0;
        FramePhase phase = FramePhase::FrameStart;
        std::function<void()> fn;
        std::function<void(float)> stepFn;
    };
    struct PendingDestroy {
        Handle<Object> target;
        double time = 0;  // scaled time when due
    };

    void Place(GameObject& object);
    bool DestroyPendingUpTree(const Component& component) const;
    void WakeActivated(const std::vector<GameObject*>& list);
    void RunPosted();
    void RunHooks(FramePhase phase);
    void FlushStarts();
    void FixedSteps();
    template <class Fn>
    void ForEachActiveScript(Fn&& fn);
    void EndOfFrame();
    void ProcessDestroys();
    void SweepDestroyed();
    void AddToFrameList(MonoBehaviour& script);
    void RemoveFromFrameList(MonoBehaviour& script);
    void AddToStartList(MonoBehaviour& script);
    void RemoveFromStartList(MonoBehaviour& script);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void Forget(Object& object);
    void SendToScripts(const std::function<void(MonoBehaviour&)>& fn);

    WorldOptions options_;
    std::filesystem::path dataFolder_;
    bool ownsDataFolder_ = false;
    Log log_;
    int lastInstanceId_ = 0;
    bool inFrame_ = false;

    std::shared_ptr<MainThreadQueue> queue_;
    std::vector<std::function<void()>> running_;

    std::vector<Hook> hooks_;
    HookId lastHookId_ = 0;
    int hookDepth_ = 0;

    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
    std::vector<Component*> components_;                // creation order, null once gone
    struct ComponentIndex {
        const std::type_info* type = nullptr;
        bool (*matches)(Component&) = nullptr;
        std::vector<Component*> list;  // creation order, like components_
    };
    std::vector<ComponentIndex> indexes_;
    std::vector<MonoBehaviour*> frameList_;  // enabled, active, started scripts
    std::vector<MonoBehaviour*> startList_;  // waiting for Start
    bool frameListHoles_ = false;
    bool startListHoles_ = false;
    bool hasDead_ = false;
    int buildDepth_ = 0;
    std::vector<Handle<GameObject>> built_;  // waiting for the build scope to end
    bool quitting_ = false;
    int targetFrameRate_ = -1;
    std::vector<PendingDestroy> pendingDestroys_;
    std::vector<std::unique_ptr<Component>> graveyard_;  // released at the end of the frame

    std::unordered_map<const void*, std::unique_ptr<StaticBox>> statics_;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> services_;

    std::unique_ptr<WorldClock> clock_;
    std::unique_ptr<Rng> random_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<SceneSystem> scenes_;
    std::unique_ptr<TemplateLibrary> templates_;
    std::unique_ptr<Preferences> preferences_;
    std::unique_ptr<DeviceInfo> device_;
    std::unique_ptr<Files> files_;
    std::unique_ptr<InputState> input_;

    friend class RoutineScheduler;
};

template <class T>
T& World::Service() {
    if (T* found = FindService<T>())
        return *found;
    auto service = std::make_shared<T>(*this);
    T& ref = *service;
    services_.emplace_back(std::type_index(typeid(T)), std::move(service));
    return ref;
}

template <class T>
T* World::FindService() const {
    for (const auto& [type, service] : services_) {
        if (type == std::type_index(typeid(T)))
            return static_cast<T*>(service.get());
    }
    return nullptr;
}

}  // namespace sk
