#pragma once

#include <optional>

#include "match/rooms/GameMode.h"
#include "match/rooms/TeamID.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WorldStatic.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace sk {

// The team choice as the local player enters a map: by mode it joins a fixed
// team at once or shows the chooser (who is in each team, a join button per
// team that is not full, a countdown after which a team is picked for the
// player). Joining hands the team to the multiplayer controller, which has
// our character spawned. The script sits on an object that is always active;
// the window's `teamSelectionPanel` is its `chooser`.
class TeamSelectionPanel : public MonoBehaviour {
public:
    static constexpr float kRefreshDelay = 0.9f;
    static constexpr float kLoadingAfter = -0.7f;
    static constexpr float kJoinAfter = -1.3f;
    static constexpr const char* kJoiningRandom = "Joining random...";

    static WorldStatic<Handle<TeamSelectionPanel>> instance;
    static TeamSelectionPanel* Get() { return (*instance).Get(); }

    // ---- set on the scene object ----
    Handle<GameObject> playerRowTemplate;  // carries a TeamJoiningPlayerRow
    Handle<Transform> TeamAPlayersScrollContent;
    Handle<Transform> TeamBPlayersScrollContent;
    Handle<Button> SelectTeamA_Btn;
    Handle<Button> SelectTeamB_Btn;
    Handle<GameObject> FullTeamA_Btn;
    Handle<GameObject> FullTeamB_Btn;
    Handle<Text> timer;
    float timeCounter = 12.0f;
    Handle<GameObject> loading;
    Handle<GameObject> lobbyWaitingPanel;
    Handle<GameObject> chooser;  // the panel that is shown

    int teamACount = 0;
    int teamBCount = 0;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // The window opens the team choice (once per map).
    void Open();
    void ShowChooser();
    // Ends the selection with `team`; a second call, or one after a team was
    // chosen elsewhere, does nothing.
    void JoinTeam(TeamID team);
    void JoinToTeam_A();
    void JoinToTeam_B();

    bool joined() const { return joined_; }
    bool chooserShown() const;
    // Half the room, the size of a full team.
    int TeamCapacity() const;
    // What the countdown picks: the smaller team, a random one on a draw
    // (A when `random` is above 0.5).
    static TeamID AutoTeam(int teamA, int teamB, float random);
    // What Open does for each mode.
    enum class Entry { Chooser, LobbyAndChooser, Join, LobbyAndJoin, Nothing };
    static Entry EntryFor(GameMode mode, TeamID& team);

private:
    Routine RefreshRoutine();
    void ClearRows();
    void RequestTeam(TeamID team);
    void ShowLobby();
    // Closes the chooser and shows the HUD; with a team, hands it on.
    void EndSelection(std::optional<TeamID> team);
    void Shown(const Handle<GameObject>& object, bool shown);

    bool opened_ = false;
    bool joined_ = false;
    bool counting_ = false;
};

}  // namespace sk
