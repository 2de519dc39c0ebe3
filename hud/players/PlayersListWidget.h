#pragma once

#include <string>
#include <vector>

#include "match/rooms/TeamID.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WorldStatic.h"

namespace sk {

class CharacterMotor;

// The players list of the match screen: everyone's badge, name and score,
// ours highlighted, a report button on the others; in TeamFight two columns
// and a move to the other team while that keeps the teams balanced. Rebuilt
// on each opening and after a team change.
class PlayersListWidget : public MonoBehaviour {
public:
    static constexpr const char* kUnbalancedLine =
        "<color=red>Нельзя сменить команду — нарушится баланс</color>";
    static constexpr const char* kMovedTo = "перешёл в ";

    static WorldStatic<Handle<PlayersListWidget>> instance;
    static PlayersListWidget* Get() { return (*instance).Get(); }

    // ---- set on the scene object ----
    // Each sits two levels below the panel that is shown or hidden for it.
    Handle<Transform> totalListContainer;
    Handle<Transform> myteamListContainer;
    Handle<Transform> enemyListContainer;
    Handle<GameObject> playerListRowItem;  // carries a PlayersRowItem
    std::vector<Handle<GameObject>> rows;

    void Awake() override;
    void OnDestroy() override;

    void ShowPlayersList();
    void Close();
    bool IsOpen() const;

    void RequestTeamChange(TeamID team);
    void SwitchTeam();
    void JoinTeamA();
    void JoinTeamB();
    // Whether moving one player from `from` to `to` leaves the teams of the
    // room at most one apart.
    bool IsTeamChangeBalanced(TeamID from, TeamID to) const;
    static bool IsBalanced(int teamA, int teamB, TeamID from, TeamID to);
    // Has every copy of the character hear "RPC_ForceRespawn"; its owner's
    // respawns it at its team's point.
    static void ForceRespawn(CharacterMotor& character);

    // The id a report on the character names: its owner's user id (else
    // actor number), "view_<id>" without an owner, "unknown_…" without a view.
    static std::string RowId(const CharacterMotor& character);

private:
    void ShowPanelOf(const Handle<Transform>& container, bool shown);
    void ClearRows();
    void AddRow(CharacterMotor& character, bool ours, bool teams);
};

}  // namespace sk
