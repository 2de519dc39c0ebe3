#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/catalogue/GameMode.h"
#include "core/catalogue/MapID.h"

namespace sk {

class World;

// Stands in for the menu's multiplayer button in headless runs: once the
// signed-in player reaches the main menu it asks the room controller to
// connect and, when a mode is given, runs quick play from the lobby (the map
// of a created room: the given one, else the catalogue's default for the
// mode). Once per run.
class QuickPlayDriver {
public:
    using Output = std::function<void(const std::string&)>;

    QuickPlayDriver(World& world, bool connect, std::optional<GameMode> mode,
                    std::optional<MapID> map, Output output);

    // Runs after each frame; never ends the run.
    std::optional<int> AfterFrame();
    bool connectAsked() const { return connectAsked_; }
    bool quickPlayAsked() const { return quickPlayAsked_; }

private:
    void Say(const std::string& line);

    World& world_;
    bool connect_;
    std::optional<GameMode> mode_;
    std::optional<MapID> map_;
    Output output_;
    bool connectAsked_ = false;
    bool lobbyNoted_ = false;
    bool quickPlayAsked_ = false;
};

}  // namespace sk
