/*
 * Builds the list of players in the match and handles moves between teams. Opening it picks the
 * panels for the mode, destroys the old rows, then takes the players from the match controller,
 * sorts them by frags and copies the row template for them. A team change is checked against the
 * mode, our character and the balance; then the change and a respawn go out, the chat is told and
 * the list is rebuilt. The row handles are kept between openings so that the next rebuild can
 * destroy what the last one made.
 */
#include "hud/players/PlayersListWidget.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "character/motor/CharacterMotor.h"
#include "core/session/GameSession.h"
#include "hud/players/PlayersRowItem.h"
#include "match/chat/ChatController.h"
#include "match/controller/GameController.h"
#include "match/rooms/MultiplayerController.h"
#include "platform/base/Crypto.h"
#include "platform/base/Format.h"
#include "platform/engine/Debug.h"
#include "platform/engine/SingleInstance.h"
#include "platform/engine/World.h"
#include "platform/roomclient/NetworkView.h"

namespace sk {

WorldStatic<Handle<PlayersListWidget>> PlayersListWidget::instance;

namespace {

constexpr std::size_t kUnknownIdLength = 5;

bool IsTeamFight() {
    return *MultiplayerController::gameType == GameMode::TeamFight;
}

std::string TeamLabel(TeamID team) {
    return team == TeamID::TeamA ? "Team A" : "Team B";
}

}  // namespace

void PlayersListWidget::Awake() {
    ClaimSingleInstance(instance, *this, InstanceLifetime::Scene);
}

void PlayersListWidget::OnDestroy() {
    ReleaseSingleInstance(instance, *this);
}

void PlayersListWidget::ShowPanelOf(const Handle<Transform>& container, bool shown) {
    const Transform* list = container.Get();
    // The panel is the container's grandparent. A gap anywhere on the way up makes the call do
    // nothing.
    Transform* parent = list != nullptr ? list->parent() : nullptr;
    if (Transform* panel = parent != nullptr ? parent->parent() : nullptr)
        panel->gameObject().SetActive(shown);
}

bool PlayersListWidget::IsOpen() const {
    return gameObject().activeSelf();
}

void PlayersListWidget::Close() {
    gameObject().SetActive(false);
}

void PlayersListWidget::ClearRows() {
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        // A handle that no longer resolves is skipped, but its entry still goes with the clear
        // below.
        if (GameObject* row = it->Get())
            Object::Destroy(row);
    }
    rows.clear();
}

std::string PlayersListWidget::RowId(const CharacterMotor& character) {
    const NetworkView* view = character.networkView();
    if (view == nullptr) {
        if (World* world = World::Current())
            world->log().Warning("Player " + detail::LogSafe(character.playerInfo.name, 64) +
                                 ": its networked object is missing");
        // The suffix is new on each call, so a character without a view gets a different id at
        // every rebuild, for example "unknown_" and five characters of the new GUID.
        return "unknown_" + Crypto::NewGuid().substr(0, kUnknownIdLength);
    }
    const std::optional<Player> owner = view->Owner();
    if (!owner)
        return "view_" + std::to_string(view->viewId());
    // An owner without a user id is named by the actor number instead, so actor 7 gives "7".
    return owner->userId.empty() ? std::to_string(owner->actorNumber) : owner->userId;
}

void PlayersListWidget::AddRow(CharacterMotor& character, bool ours, bool teams) {
    const GameObject* original = playerListRowItem.Get();
    // The column follows the team itself, not our side: in TeamFight team A goes to
    // myteamListContainer even when we play for B, and any other team value goes to
    // enemyListContainer. Outside TeamFight everyone shares one list.
    Transform* container = !teams                              ? totalListContainer.Get()
                           : character.myTeam == TeamID::TeamA ? myteamListContainer.Get()
                                                               : enemyListContainer.Get();
    if (original == nullptr || container == nullptr)
        return;
    GameObject& copy = Object::Instantiate(*original, container, false);
    copy.SetActive(true);
    copy.transform().SetLocalScale(Vector3(1, 1, 1));
    // Recorded before the component check below, so a copy that carries no PlayersRowItem is still
    // destroyed by the next ClearRows.
    rows.emplace_back(&copy);
    PlayersRowItem* row = copy.GetComponent<PlayersRowItem>();
    if (row == nullptr)
        return;
    row->SetPlayer(RowId(character), ours);
    // Name and badge as the service knows the owner, whatever the character claims.
    std::string name = character.playerInfo.name;
    std::string badge;
    const NetworkView* view = character.networkView();
    // Without an owner the character's own name stays and the badge is empty. A "badge" property
    // that is not a string is ignored.
    if (const std::optional<Player> owner = view != nullptr ? view->Owner() : std::nullopt) {
        name = owner->nickName;
        if (const Value* value = owner->Property("badge"))
            if (const std::string* text = value->AsString())
                badge = *text;
    }
    // Only our own row may fall back on the session's badge, since the session describes us;
    // another player without a badge property shows none.
    if (ours && badge.empty()) {
        if (const GameSession* session = GameSession::GetInstance())
            badge = session->badge;
    }
    row->SetName(name, badge);
    row->SetScore(character.playerInfo.score);
    if (ours)
        row->Highlight();
}

void PlayersListWidget::ShowPlayersList() {
    const bool teams = IsTeamFight();
    ShowPanelOf(totalListContainer, !teams);
    ShowPanelOf(myteamListContainer, teams);
    ShowPanelOf(enemyListContainer, teams);
    gameObject().SetActive(true);
    // Old rows must go before any are added, or each opening would repeat the players. This also
    // runs before the controller check, so without a controller the list opens empty rather than
    // showing stale rows.
    ClearRows();
    const GameController* controller = GameController::Get();
    if (controller == nullptr)
        return;
    std::vector<CharacterMotor*> players = controller->GetDistinctPlayers();
    // Rows follow frags; the number shown is the score.
    std::stable_sort(players.begin(), players.end(), [](CharacterMotor* a, CharacterMotor* b) {
        return a->fragsCount > b->fragsCount;
    });
    const CharacterMotor* ours = controller->OurPlayer.Get();
    for (CharacterMotor* character : players)
        AddRow(*character, character == ours, teams);
}

// Works on the difference A minus B: the player leaves `from`, then joins `to`, so a real move
// shifts it by two. With 3 against 2, A to B gives 1, 0, -1 and is allowed; with 3 against 3 it
// gives 0, -1, -2 and is refused.
bool PlayersListWidget::IsBalanced(int teamA, int teamB, TeamID from, TeamID to) {
    int d = teamA - teamB;
    d += from == TeamID::TeamA ? -1 : 1;
    d += to == TeamID::TeamA ? 1 : -1;
    return std::abs(d) < 2;
}

// Counts the distinct players of each team, the one who wants to move included, as IsBalanced
// expects. Characters in neither team are not counted. Without a controller both counts are zero,
// and a move between teams is then refused.
bool PlayersListWidget::IsTeamChangeBalanced(TeamID from, TeamID to) const {
    int a = 0;
    int b = 0;
    if (const GameController* controller = GameController::Get()) {
        for (const CharacterMotor* character : controller->GetDistinctPlayers()) {
            a += character->myTeam == TeamID::TeamA ? 1 : 0;
            b += character->myTeam == TeamID::TeamB ? 1 : 0;
        }
    }
    return IsBalanced(a, b, from, to);
}

void PlayersListWidget::RequestTeamChange(TeamID team) {
    const GameController* controller = GameController::Get();
    CharacterMotor* ours = controller != nullptr ? controller->OurPlayer.Get() : nullptr;
    if (!IsTeamFight() || ours == nullptr || team == ours->myTeam)
        return;
    if (!IsTeamChangeBalanced(ours->myTeam, team)) {
        ChatController::PostSystemMessage(kUnbalancedLine, true);
        return;
    }
    // With a view the change travels as a call to all copies, the team passed as an int; without
    // one there is nobody to tell, so the field is set directly.
    if (NetworkView* view = ours->networkView())
        view->RPC("RPC_ChangeTeam", RpcTarget::AllBuffered, static_cast<int>(team));
    else
        ours->myTeam = team;
    // Must follow the team change, because the respawn places the character at its team's point.
    ForceRespawn(*ours);
    if (ChatController* chat = ChatController::Get())
        chat->SendChatMessage(kMovedTo + TeamLabel(team));
    // Rebuilds the columns, and also opens the list if the change was asked for while it was
    // closed.
    ShowPlayersList();
}

void PlayersListWidget::ForceRespawn(CharacterMotor& character) {
    if (NetworkView* view = character.networkView())
        view->RPC("RPC_ForceRespawn", RpcTarget::AllBuffered);
    else
        character.RPC_ForceRespawn();
}

void PlayersListWidget::SwitchTeam() {
    const GameController* controller = GameController::Get();
    const CharacterMotor* ours = controller != nullptr ? controller->OurPlayer.Get() : nullptr;
    // A character whose team is anything but A is sent to A. RequestTeamChange makes all the
    // checks.
    if (ours != nullptr)
        RequestTeamChange(ours->myTeam == TeamID::TeamA ? TeamID::TeamB : TeamID::TeamA);
}

void PlayersListWidget::JoinTeamA() {
    RequestTeamChange(TeamID::TeamA);
}

void PlayersListWidget::JoinTeamB() {
    RequestTeamChange(TeamID::TeamB);
}

}  // namespace sk
