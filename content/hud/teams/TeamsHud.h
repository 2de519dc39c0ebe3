#pragma once

namespace sk {

class Canvas;
class GameObject;
class World;

// The team panels of the in-match screen, built into every map scene after
// the in-match window: the team chooser (wired as the window's team selection
// panel) with its row template, and the players list with its button.
class TeamsHud {
public:
    static constexpr const char* kCanvas = "TeamsHud";
    static constexpr const char* kTeamSelection = "TeamSelection";
    static constexpr const char* kChooser = "TeamChooser";
    static constexpr const char* kPlayersCanvas = "PlayersHud";
    static constexpr const char* kPlayersList = "PlayersList";

    // Adds them to the map scene being built in `world`.
    static void AddObjects(World& world);
    static void AddTeamSelection(World& world);
    static void AddPlayersList(World& world);

    static GameObject& BuildTeamSelection(Canvas& canvas);
    // The players list with its button and row template.
    static GameObject& BuildPlayersList(Canvas& canvas);
};

}  // namespace sk
