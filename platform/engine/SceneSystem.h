#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Event.h"

namespace sk {

class World;

// A world's scenes. A scene is made by a builder registered under its name;
// loading replaces every scene object not marked to survive. Loads asked for
// during a frame happen at its end (after the destroys); the new scene's
// scripts wake while it is built and start in the next frame.
class SceneSystem {
public:
    using Builder = std::function<void(World&)>;

    // Process-wide builders, registered once at start-up before worlds run.
    static void RegisterBuilder(std::string name, Builder builder);
    static bool HasRegisteredBuilder(std::string_view name);

    explicit SceneSystem(World& world);

    // A builder for this world only; wins over a registered one of that name.
    void AddBuilder(std::string name, Builder builder);
    bool HasBuilder(std::string_view name) const;

    // False (and an error line) when no builder has that name.
    bool LoadScene(std::string_view name);
    // Loads now, outside a frame (start-up, tests).
    bool LoadSceneNow(std::string_view name);

    const std::string& activeSceneName() const { return active_; }
    int loadCount() const { return loads_; }
    bool loadPending() const { return pending_.has_value(); }
    // Room messages are held while this is set: from a load request until the
    // scene is loaded, or while game code holds them.
    bool holdMessages() const { return pending_.has_value() || loading_ || manualHold_; }
    void SetMessageHold(bool hold) { manualHold_ = hold; }

    // Raised after a scene is built, with its name.
    Event<const std::string&> sceneLoaded;

    // ---- driven by World at the end of a frame ----
    void RunPendingLoad();

private:
    const Builder* FindBuilder(std::string_view name) const;
    void Load(const std::string& name);

    World& world_;
    std::map<std::string, Builder, std::less<>> own_;
    std::string active_;
    std::optional<std::string> pending_;
    bool loading_ = false;
    bool manualHold_ = false;
    int loads_ = 0;
};

}  // namespace sk
