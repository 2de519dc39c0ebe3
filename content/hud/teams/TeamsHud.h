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
    static constexpr const char* kLobby = "BattleRoyaleLobby";
    static constexpr const char* kDeathMatchBoard = "DeathMatchBoard";

    // Adds them to the map scene being built in `world`.
    static void AddObjects(World& world);
    static void AddTeamSelection(World& world);
    static void AddPlayersList(World& world);

    static GameObject& BuildTeamSelection(Canvas& canvas);
    // The players list with its button and row template.
    static GameObject& BuildPlayersList(Canvas& canvas);
    // The battle-royale lobby count (it hides itself in the other modes).
    static GameObject& BuildLobbyPanel(Canvas& canvas);
    // The live deathmatch scoreboard; it joins the scores widget's deathmatch
    // figure when the scene starts.
    static GameObject& BuildDeathMatchBoard(Canvas& canvas);
};

}  // namespace sk
