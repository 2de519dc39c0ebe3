/*
 * Runs a two-team match as a chain of remote calls and coroutines. Join, leave and hit-point
 * events lead to a count of the players; when both teams are full the master sends the warmup
 * call, whose countdown leads to the match start and the first round. A decided round goes out
 * through SyncRoundsRPC, which the master receives as well, and that call starts the next round or
 * ends the match. The flags warmupActive, matchStarted, roundDecided and matchOver tell the event
 * handlers which phase they are in, so they are set before the matching coroutine starts.
 */
#include "match/modes/WingmanModeController.h"

#include <optional>

#include "character/motor/CharacterMotor.h"
#include "hud/finaltables/WingmanFinalTable.h"
#include "hud/killer/MyKillerWindow.h"
#include "hud/scores/FragsWidget.h"
#include "hud/window/GameWindow.h"
#include "match/controller/GameController.h"
#include "match/rooms/ArenaScript.h"
#include "match/rooms/MultiplayerController.h"
#include "platform/base/Format.h"
#include "platform/engine/Object.h"
#include "platform/engine/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/roomclient/RoomClient.h"

namespace sk {

WorldStatic<Handle<WingmanModeController>> WingmanModeController::instance;

namespace {

// Any value but TeamA comes out as "TeamB", so callers pass one of the two teams. The spellings
// must stay those ParseTeam accepts, or receivers drop the round and match results.
const char* TeamName(TeamID team) {
    return team == TeamID::TeamA ? "TeamA" : "TeamB";
}

// "TeamA" or "TeamB"; nullopt for anything else a peer might send.
std::optional<TeamID> ParseTeam(const std::string& name) {
    if (name == "TeamA")
        return TeamID::TeamA;
    if (name == "TeamB")
        return TeamID::TeamB;
    return std::nullopt;
}

void ShowMessage(const std::string& text) {
    if (GameWindow* window = GameWindow::Get())
        window->ShowRoundMessage(text);
}

void HideMessage() {
    if (GameWindow* window = GameWindow::Get())
        window->HideRoundMessage();
}

}  // namespace

// The names must match the strings given to Send and RPC in this file. The table is built once, on
// the first call.
const RpcTable& WingmanModeController::Rpcs() {
    // The master decides the phases and the rounds; nobody else may say so.
    static const RpcTable table{
        OwnershipMode::Fixed,
        {
            Rpc("StartWarmupRPC", &WingmanModeController::StartWarmupRPC, RpcSender::Master),
            Rpc("StartMatchRPC", &WingmanModeController::StartMatchRPC, RpcSender::Master),
            Rpc("SyncRoundsRPC", &WingmanModeController::SyncRoundsRPC, RpcSender::Master),
            Rpc("EndMatchRPC", &WingmanModeController::EndMatchRPC, RpcSender::Master),
        }};
    return table;
}

// ------------------------------------------------------------------ lifecycle

void WingmanModeController::Awake() {
    *instance = this;
    // Every copy's hit-point update; acted on only on the master.
    CharacterMotor::HitPointsUpdated.Subscribe(*this,
                                               [this](CharacterMotor* c) { OnPlayerKilled(c); });
}

void WingmanModeController::OnDestroy() {
    // Cleared only while it still points here, so that destroying an old controller does not wipe
    // the entry of a newer one that has since run Awake.
    if (Get() == this)
        *instance = nullptr;
}

void WingmanModeController::OnEnable() {
    // The flag pairs each subscription with one removal: a repeated enable would otherwise
    // overwrite the tokens and leave the first handlers subscribed. The hit-point subscription
    // from Awake is not part of this and stays through a disable.
    if (subscribed_)
        return;
    subscribed_ = true;
    joinedToken_ = GameController::PlayerJoined.Subscribe(
        *this, [this](CharacterMotor* c) { OnPlayerJoinedDuels(c); });
    leftToken_ = GameController::PlayerDisconnected.Subscribe(
        *this, [this](CharacterMotor* c) { OnPlayerDisconnected(c); });
}

void WingmanModeController::OnDisable() {
    if (!subscribed_)
        return;
    subscribed_ = false;
    GameController::PlayerJoined.Unsubscribe(joinedToken_);
    GameController::PlayerDisconnected.Unsubscribe(leftToken_);
}

void WingmanModeController::Start() {
    if (!InDuels())
        return;
    if (FragsWidget* widget = FragsWidget::Get())
        widget->ShowDuelWaiting();
    // Counts the players who are already listed, whose join events may have come before this
    // component subscribed.
    CheckReadyToWarmup();
}

bool WingmanModeController::InDuels() {
    return *MultiplayerController::gameType == GameMode::Duels;
}

bool WingmanModeController::IsMaster() const {
    const RoomClient& client = world().Service<RoomClient>();
    return client.OfflineMode() || (client.InRoom() && client.IsMasterClient());
}

// Does nothing on a client that is not the master, so the counting and countdown code can run on
// every client while one call goes out. Offline play counts as master. It suits only calls without
// arguments.
void WingmanModeController::Send(const char* method) {
    if (!IsMaster())
        return;
    if (NetworkView* view = networkView())
        view->RPC(method, RpcTarget::All);
}

// ------------------------------------------------------------------ players

void WingmanModeController::OnPlayerJoinedDuels(CharacterMotor* character) {
    (void)character;
    if (!InDuels())
        return;
    // The joining character is listed right after this event: count it then.
    StartCoroutine(CheckAfterJoinRoutine());
}

Routine WingmanModeController::CheckAfterJoinRoutine() {
    co_await NextFrame{};
    CheckReadyToWarmup();
}

void WingmanModeController::OnPlayerDisconnected(CharacterMotor* character) {
    (void)character;
    if (!InDuels() || matchOver)
        return;
    // Before the match a departure only changes the waiting count; once it runs, the master checks
    // whether the departure has decided the round.
    if (!matchStarted)
        CheckReadyToWarmup();
    else if (IsMaster())
        CheckRoundEnd(true);
}

void WingmanModeController::OnPlayerKilled(CharacterMotor* character) {
    if (!InDuels() || character == nullptr)
        return;
    if (warmupActive) {
        // A damaged character fights on from its team's point 2 s later (a
        // respawn's own heal to full starts nothing, or it would loop).
        if (IsMaster() &&
            character->GetHitPoints() < static_cast<float>(character->playerInfo.max_hp))
            StartCoroutine(RespawnAfterDelay(character->GetViewId()));
        return;
    }
    // This event also comes for hits that kill nobody; CheckRoundEnd then finds both teams alive
    // and returns. roundDecided keeps later updates in the same round from awarding it again.
    if (IsMaster() && matchStarted && !roundDecided && !matchOver)
        CheckRoundEnd(false);
}

void WingmanModeController::CheckReadyToWarmup() {
    // A warmup or match under way, or a finished match, is not restarted by a late join or leave.
    if (matchStarted || matchOver || warmupActive)
        return;
    const GameController* controller = GameController::Get();
    if (controller == nullptr)
        return;
    int a = 0;
    int b = 0;
    for (const CharacterMotor* c : controller->GetAllPlayers()) {
        a += c->myTeam == TeamID::TeamA ? 1 : 0;
        b += c->myTeam == TeamID::TeamB ? 1 : 0;
    }
    // Both teams must be full on their own. With playersPerTeam at 2, two in A and one in B show
    // "3 / 4" and wait; the second B player makes the test fail and the warmup is sent.
    if (a < playersPerTeam || b < playersPerTeam) {
        if (FragsWidget* widget = FragsWidget::Get())
            widget->ShowDuelWaiting();
        ShowMessage(Format::Compose(kWaitingMessage, {a + b, 2 * playersPerTeam}));
        return;
    }
    Send("StartWarmupRPC");
}

// ------------------------------------------------------------------ phases

void WingmanModeController::StartWarmupRPC() {
    world().log().Info("Duels: warmup");
    warmupActive = true;
    matchStarted = false;
    matchOver = false;
    StartCoroutine(WarmupRoutine());
}

Routine WingmanModeController::WarmupRoutine() {
    // Shows 30 down to 1, one second each. Each client that got the warmup call counts for itself,
    // and the master's own countdown decides when the match starts.
    for (int n = kWarmupSeconds; n > 0; --n) {
        if (FragsWidget* widget = FragsWidget::Get())
            widget->ShowDuelWarmup(n);
        co_await WaitForSeconds{1.0f};
    }
    HideMessage();
    Send("StartMatchRPC");
}

// Takes the view id, not a pointer, because the character may be destroyed during the wait; the
// lookup afterwards then finds nothing and the routine ends.
Routine WingmanModeController::RespawnAfterDelay(int viewId) {
    co_await WaitForSeconds{kWarmupRespawnDelay};
    NetworkView* view = NetworkView::Find(viewId);
    CharacterMotor* character = view != nullptr ? view->GetComponent<CharacterMotor>() : nullptr;
    if (character == nullptr || (*ArenaScript::instance).Get() == nullptr)
        co_return;
    character->Respawn();
    MoveToTeamSpawn(*character);
}

void WingmanModeController::MoveToTeamSpawn(CharacterMotor& character) {
    ArenaScript* arena = (*ArenaScript::instance).Get();
    if (arena == nullptr)
        return;
    const Transform& point = arena->GetTeamSpawnPoint(character.myTeam);
    CharacterController* collider = character.characterController.Get();
    // The character controller is off while position and rotation are written, so the jump to the
    // spawn point is not made with it active. It is on again at the end whatever its state before,
    // which matters to the freeze.
    if (collider != nullptr)
        collider->SetEnabled(false);
    character.transform().SetPosition(point.position());
    character.transform().SetRotation(point.rotation());
    if (collider != nullptr)
        collider->SetEnabled(true);
}

void WingmanModeController::StartMatchRPC() {
    matchStarted = true;
    matchOver = false;
    roundDecided = false;
    // From here a hit-point update is judged as part of a round and no longer starts a warmup
    // respawn.
    warmupActive = false;
    teamAScore = 0;
    teamBScore = 0;
    if (FragsWidget* widget = FragsWidget::Get())
        widget->ShowDuelScores();
    HideMessage();
    StartCoroutine(NextRoundRoutine());
}

Routine WingmanModeController::NextRoundRoutine() {
    co_await WaitForSeconds{kRoundPause};
    // A player who fell in the pause would otherwise start the round behind
    // the death screen.
    if (MyKillerWindow* screen = Object::FindObjectOfType<MyKillerWindow>();
        screen != nullptr && screen->IsOpen())
        screen->OnContinueClick();
    if (GameWindow* window = GameWindow::Get())
        window->SetMainUIVisible(true);
    HideMessage();
    if (const GameController* controller = GameController::Get()) {
        for (CharacterMotor* c : controller->GetAllPlayers()) {
            if ((*ArenaScript::instance).Get() == nullptr)
                break;
            // The respawn puts its owner at a general point: the team's
            // point is taken after it.
            c->Respawn();
            MoveToTeamSpawn(*c);
            c->isImmortal = false;
        }
    }
    // Cleared after the respawns, so that following a decided round the hit-point updates they
    // cause are not judged while some players are still down.
    roundDecided = false;
    // The freeze must follow the respawn loop: MoveToTeamSpawn switches the character controller
    // on, which would undo a freeze begun earlier.
    co_await FreezeTimeRoutine(kFreezeSeconds);
}

Routine WingmanModeController::FreezeTimeRoutine(int seconds) {
    freezeActive = true;
    const GameController* controller = GameController::Get();
    // Only the local player's character is frozen here. It is held by handle and looked up again
    // after the countdown, since it may have gone in those seconds.
    Handle<CharacterMotor> ours = controller != nullptr ? controller->OurPlayer : nullptr;
    if (CharacterMotor* c = ours.Get(); c != nullptr && c->characterController)
        c->characterController->SetEnabled(false);
    for (; seconds > 0; --seconds) {
        ShowMessage(Format::Compose(kFreezeMessage, {seconds}));
        co_await WaitForSeconds{1.0f};
    }
    HideMessage();
    if (CharacterMotor* c = ours.Get(); c != nullptr && c->characterController)
        c->characterController->SetEnabled(true);
    freezeActive = false;
}

// ------------------------------------------------------------------ rounds

void WingmanModeController::CheckRoundEnd(bool afterDisconnect) {
    const GameController* controller = GameController::Get();
    if (controller == nullptr)
        return;
    int aliveA = 0, aliveB = 0, totalA = 0, totalB = 0;
    for (const CharacterMotor* c : controller->GetAllPlayers()) {
        if (c->myTeam == TeamID::TeamA) {
            ++totalA;
            aliveA += c->IsAlive() ? 1 : 0;
        } else if (c->myTeam == TeamID::TeamB) {
            ++totalB;
            aliveB += c->IsAlive() ? 1 : 0;
        }
    }
    // After a departure a team with no players left loses the round outright, before the living
    // are compared.
    if (afterDisconnect && totalA == 0)
        AwardRound(TeamID::TeamB);
    else if (afterDisconnect && totalB == 0)
        AwardRound(TeamID::TeamA);
    else if (aliveA > 0 && aliveB > 0)
        return;
    else
        AwardRound(aliveA > 0 ? TeamID::TeamA : TeamID::TeamB);
}

void WingmanModeController::AwardRound(TeamID team) {
    // Set before the call goes out, so another hit-point update on the master cannot award the
    // same round twice.
    roundDecided = true;
    if (team == TeamID::TeamA)
        ++teamAScore;
    else
        ++teamBScore;
    if (NetworkView* view = networkView())
        view->RPC("SyncRoundsRPC", RpcTarget::All, teamAScore, teamBScore,
                  std::string(TeamName(team)));
}

void WingmanModeController::SyncRoundsRPC(int a, int b, std::string winnerTeam) {
    // A bad message is dropped before any state changes. The team name serves only the log and the
    // round message; the scores decide who wins the match.
    if (a < 0 || b < 0 || !ParseTeam(winnerTeam)) {
        world().log().Warning("SyncRoundsRPC dropped: scores or team out of range");
        return;
    }
    teamAScore = a;
    teamBScore = b;
    roundDecided = true;
    world().log().Info("Duels: round to " + winnerTeam + ", " + std::to_string(a) + ":" +
                       std::to_string(b));
    RefreshStrip();
    ShowMessage(kRoundWonMessage + winnerTeam);
    // A tie one round short moves the target. At 8:8 with a target of 9 it becomes 11, and a tie
    // at 10:10 makes it 13, so an overtime match ends with a lead of at least two rounds.
    if (roundsToWin == teamAScore + 1 && teamAScore == teamBScore) {
        roundsToWin += kOvertimeRounds;
        ShowMessage(kOvertimeMessage);
        StartCoroutine(NextRoundRoutine());
    } else if (teamAScore >= roundsToWin) {
        EndMatch(TeamID::TeamA);
    } else if (teamBScore >= roundsToWin) {
        EndMatch(TeamID::TeamB);
    } else {
        StartCoroutine(NextRoundRoutine());
    }
}

void WingmanModeController::EndMatch(TeamID team) {
    // Set locally on each client that reaches the target, without waiting for the master's
    // EndMatchRPC; from then on departures and hit-point updates decide no more rounds.
    matchOver = true;
    if (FragsWidget* widget = FragsWidget::Get())
        widget->SetDuelPanelVisible(false);
    if (IsMaster()) {
        if (NetworkView* view = networkView())
            view->RPC("EndMatchRPC", RpcTarget::All, std::string(TeamName(team)));
    }
}

void WingmanModeController::EndMatchRPC(std::string winner) {
    if (!ParseTeam(winner)) {
        world().log().Warning("EndMatchRPC dropped: no such team");
        return;
    }
    // matchOver stays true after matchStarted is cleared, and that keeps CheckReadyToWarmup from
    // opening a new warmup behind the final table.
    matchStarted = false;
    matchOver = true;
    if (FragsWidget* widget = FragsWidget::Get())
        widget->SetDuelPanelVisible(false);
    if (WingmanFinalTable* table = Object::FindObjectOfType<WingmanFinalTable>(true))
        table->ShowResult(winner);
}

void WingmanModeController::RefreshStrip() {
    if (FragsWidget* widget = FragsWidget::Get())
        widget->RefreshScores();
}

}  // namespace sk
