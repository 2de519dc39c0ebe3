/*
 * Takes the local player from entering a map to having a team. The window's event calls Open,
 * which by mode joins at once, shows the chooser, or does nothing. The chooser starts a delayed
 * count of both teams and a countdown in Update; a button, the countdown or the count itself then
 * ends in JoinTeam. All endings pass through EndSelection, where joined_ becomes true for good,
 * and the other paths check that flag before acting. The team counts are a snapshot taken by
 * RefreshRoutine and shared by the buttons and the automatic pick.
 */
#include "hud/teams/TeamSelectionPanel.h"

#include <cmath>
#include <optional>

#include "character/motor/CharacterMotor.h"
#include "hud/teams/BattleRoyaleLobbyWaitingPanel.h"
#include "hud/teams/TeamJoiningPlayerRow.h"
#include "hud/window/GameWindow.h"
#include "match/controller/GameController.h"
#include "match/rooms/MultiplayerController.h"
#include "platform/base/Format.h"
#include "platform/engine/Random.h"
#include "platform/engine/SingleInstance.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/media/Camera.h"
#include "platform/roomclient/RoomClient.h"

namespace sk {

WorldStatic<Handle<TeamSelectionPanel>> TeamSelectionPanel::instance;

void TeamSelectionPanel::Awake() {
    if (!ClaimSingleInstance(instance, *this, InstanceLifetime::Scene))
        return;
    GameWindow::TeamSelectionOpened.Subscribe(*this, [this] { Open(); });
    // A team chosen another way (autoplay, a test) ends the selection too.
    MultiplayerController::TeamSelected.Subscribe(*this, [this](TeamID) {
        // When the choice was made here, joined_ is already true and the event needs no further
        // work.
        if (!joined_)
            EndSelection(std::nullopt);
    });
}

void TeamSelectionPanel::OnDestroy() {
    ReleaseSingleInstance(instance, *this);
}

void TeamSelectionPanel::Shown(const Handle<GameObject>& object, bool shown) {
    if (GameObject* target = object.Get())
        target->SetActive(shown);
}

bool TeamSelectionPanel::chooserShown() const {
    const GameObject* shown = chooser.Get();
    // The whole hierarchy counts: a chooser under a hidden parent is not shown, and Update pauses
    // the countdown.
    return shown != nullptr && shown->activeInHierarchy();
}

TeamSelectionPanel::Entry TeamSelectionPanel::EntryFor(GameMode mode, TeamID& team) {
    // Modes that set no team below leave None here. Open passes it to JoinTeam as a real choice,
    // unlike the empty optional in EndSelection.
    team = TeamID::None;
    switch (mode) {
        case GameMode::TeamFight:
        case GameMode::PresentFight:
        case GameMode::Duels:
        case GameMode::PlantBomb:
        case GameMode::Classic:
        // Played by two teams too: a player left in no team would carry a
        // black flag, and his deaths would score for nobody.
        case GameMode::CaptureFlag:
        case GameMode::SniperFight:
        case GameMode::OnlyKnifes:
            return Entry::Chooser;
        case GameMode::BattleRoyaleTeams:
            return Entry::LobbyAndChooser;
        case GameMode::BattleRoyalePvP:
            return Entry::LobbyAndJoin;
        case GameMode::ChickJump:
        case GameMode::ZombieGrinder:
            team = TeamID::TeamB;
            return Entry::Join;
        case GameMode::ZombieKill:
            team = TeamID::TeamA;
            return Entry::Join;
        case GameMode::ZombieSurvival:
        case GameMode::Tourney:
            return Entry::Nothing;
        default:
            // PvP, Training, FreeMode, Sandbox
            return Entry::Join;
    }
}

void TeamSelectionPanel::Open() {
    // The window shows its panel before telling us; we decide whether it stays.
    Shown(chooser, false);
    if (opened_ || joined_)
        return;
    // Set for every mode, Nothing included, so a later opening cannot start the selection again.
    opened_ = true;
    TeamID team = TeamID::None;
    switch (EntryFor(*MultiplayerController::gameType, team)) {
        case Entry::Chooser:
            ShowChooser();
            break;
        case Entry::LobbyAndChooser:
            ShowLobby();
            ShowChooser();
            break;
        case Entry::LobbyAndJoin:
            ShowLobby();
            JoinTeam(team);
            break;
        case Entry::Join:
            JoinTeam(team);
            break;
        case Entry::Nothing:
            break;
    }
}

void TeamSelectionPanel::ShowLobby() {
    // Once the room was full the lobby is done: it stays hidden.
    if (BattleRoyaleLobbyWaitingPanel::HoldsCharacters())
        Shown(lobbyWaitingPanel, true);
}

void TeamSelectionPanel::ShowChooser() {
    if (joined_)
        return;
    Shown(chooser, true);
    // In the room and with nobody to wait for while we choose: the window's
    // notices would show through the chooser's cover.
    if (GameWindow* window = GameWindow::Get()) {
        window->HideConnectionPanel();
        window->HideWaitingPlayersPanel(0);
    }
    // Neither the full marks nor the join buttons show until RefreshRoutine knows the counts.
    Shown(FullTeamA_Btn, false);
    Shown(FullTeamB_Btn, false);
    Shown(loading, false);
    // The join buttons wait for the count, so a full team is never offered.
    if (Button* button = SelectTeamA_Btn.Get())
        button->gameObject().SetActive(false);
    if (Button* button = SelectTeamB_Btn.Get())
        button->gameObject().SetActive(false);
    // The countdown runs from now, while the counts arrive kRefreshDelay later.
    counting_ = true;
    StartCoroutine(RefreshRoutine());
}

int TeamSelectionPanel::TeamCapacity() const {
    const Room* room = world().Service<RoomClient>().CurrentRoom();
    int most = room != nullptr ? room->maxPlayers : 0;
    // A room without a limit of its own has the mode's.
    if (most <= 0)
        most = MultiplayerController::GetMaxPlayersForMode(*MultiplayerController::gameType);
    // Integer division: a room for 5 gives teams of 2, and a room for 1 gives 0, a case
    // RefreshRoutine handles itself.
    return most / 2;
}

void TeamSelectionPanel::ClearRows() {
    for (const Handle<Transform>& content :
         {TeamAPlayersScrollContent, TeamBPlayersScrollContent}) {
        if (Transform* container = content.Get()) {
            // Every child goes, so the row template must not be kept inside either container.
            for (Transform* row : container->children())
                Object::Destroy(&row->gameObject());
        }
    }
}

Routine TeamSelectionPanel::RefreshRoutine() {
    if (GameWindow* window = GameWindow::Get())
        window->SetMainUIVisible(false);
    co_await WaitForSeconds{kRefreshDelay};
    // A team may have been chosen during the wait. EndSelection has then already brought the HUD
    // back, and touching the buttons would be pointless.
    if (joined_)
        co_return;
    // Rows and counts are rebuilt together from nothing, so a repeated refresh does not add
    // players twice.
    ClearRows();
    teamACount = 0;
    teamBCount = 0;
    const GameController* controller = GameController::Get();
    const GameObject* original = playerRowTemplate.Get();
    if (controller != nullptr) {
        for (CharacterMotor* character : controller->GetDistinctPlayers()) {
            Transform* container = nullptr;
            if (character->myTeam == TeamID::TeamA) {
                container = TeamAPlayersScrollContent.Get();
                // Counted before the row is built, so a missing template or container costs the
                // row but not the count.
                ++teamACount;
            } else if (character->myTeam == TeamID::TeamB) {
                container = TeamBPlayersScrollContent.Get();
                ++teamBCount;
            } else {
                // Players without one of the two teams get no row and take no place.
                continue;
            }
            if (original == nullptr || container == nullptr)
                continue;
            GameObject& row = Object::Instantiate(*original, container, false);
            // The copy takes over the template's state, which may be inactive.
            row.SetActive(true);
            row.transform().SetLocalScale(Vector3(1, 1, 1));
            if (TeamJoiningPlayerRow* script = row.GetComponent<TeamJoiningPlayerRow>()) {
                script->SetName(character->playerInfo.name);
                script->SetFrags(character->fragsCount);
            }
        }
    }
    const int capacity = TeamCapacity();
    Shown(FullTeamA_Btn, teamACount >= capacity);
    Shown(FullTeamB_Btn, teamBCount >= capacity);
    if (Button* button = SelectTeamA_Btn.Get())
        button->gameObject().SetActive(teamACount < capacity);
    if (Button* button = SelectTeamB_Btn.Get())
        button->gameObject().SetActive(teamBCount < capacity);

    // Here the smaller team is joined without asking: 3 against 5 joins A. On a draw the chooser
    // stays, and the player or the countdown decides.
    if (*MultiplayerController::gameType == GameMode::BattleRoyaleTeams) {
        if (teamACount < teamBCount)
            JoinTeam(TeamID::TeamA);
        else if (teamBCount < teamACount)
            JoinTeam(TeamID::TeamB);
    } else if (capacity * 2 <= 1) {
        // With capacity 0 both teams count as full and both buttons are hidden. JoinTeam makes no
        // capacity check, so it still works where RequestTeam would refuse.
        JoinTeam(TeamID::TeamA);  // a room for one: nobody to choose against
    }
}

TeamID TeamSelectionPanel::AutoTeam(int teamA, int teamB, float random) {
    // The smaller team: a full one is never the smaller while the other has room.
    if (teamA < teamB)
        return TeamID::TeamA;
    if (teamB < teamA)
        return TeamID::TeamB;
    // On a draw, 0.7 gives A, while exactly 0.5 gives B.
    return random > 0.5f ? TeamID::TeamA : TeamID::TeamB;
}

void TeamSelectionPanel::Update() {
    if (!counting_ || joined_ || !chooserShown())
        return;
    // The counter runs on below zero, and the later stages are measured on that negative side.
    // From 12 s, the random-join text comes at 0, the loading sign below -0.7 and the join below
    // -1.3, about 13.3 s in all.
    timeCounter -= Time::deltaTime();
    Text* label = timer.Get();
    if (timeCounter > 0.0f) {
        // Whole seconds are rounded down and padded: 11.98 shows 11 and 0.4 shows 00. The
        // remainder drops full minutes, so 75 would show 15.
        const int seconds = static_cast<int>(std::floor(timeCounter)) % 60;
        if (label != nullptr)
            label->SetText(Format::String("{0:D2}", seconds));
        return;
    }
    if (label != nullptr)
        label->SetText(kJoiningRandom);
    if (timeCounter < kLoadingAfter)
        Shown(loading, true);
    // Uses the counts of the last refresh; the join sets joined_, which stops Update at its first
    // check from the next frame.
    if (timeCounter < kJoinAfter)
        JoinTeam(AutoTeam(teamACount, teamBCount, Random::value()));
}

void TeamSelectionPanel::RequestTeam(TeamID team) {
    // Any team but A is measured by B's count, so callers pass A or B.
    const int count = team == TeamID::TeamA ? teamACount : teamBCount;
    // A refusal leaves the selection open and the countdown running, so the player can still pick
    // the other team.
    if (count >= TeamCapacity()) {
        world().log().Warning("Team " + MultiplayerController::GetTeamName(team) +
                              " is full: choose the other team");
        return;
    }
    JoinTeam(team);
}

void TeamSelectionPanel::JoinToTeam_A() {
    RequestTeam(TeamID::TeamA);
}

void TeamSelectionPanel::JoinToTeam_B() {
    RequestTeam(TeamID::TeamB);
}

void TeamSelectionPanel::JoinTeam(TeamID team) {
    // The first choice wins: a button press, the countdown and the refresh can all arrive here.
    if (!joined_)
        EndSelection(team);
}

void TeamSelectionPanel::EndSelection(std::optional<TeamID> team) {
    // Set before anything else is called, so that a TeamSelected event raised by SelectTeam below
    // does not end the selection a second time.
    joined_ = true;
    counting_ = false;
    GameWindow* window = GameWindow::Get();
    if (window != nullptr)
        window->CloseTeamSelection();
    // Hidden here as well, so the chooser closes even when there is no window.
    Shown(chooser, false);
    MultiplayerController* controller = (*MultiplayerController::instance).Get();
    // An empty team means that the choice was made elsewhere: the screen is still restored, but
    // nothing is handed to the controller again.
    if (team && controller != nullptr)
        controller->SelectTeam(*team);
    if (Camera* camera = Camera::main())
        camera->SetOrthographic(false);
    // The chooser hid the HUD while it counted.
    if (window != nullptr)
        window->SetMainUIVisible(true);
}

}  // namespace sk
