/*
 * Runs the rounds as a state machine whose changes all pass through one remote call. RequestState
 * sends from the master, SyncStateRPC stores the state on each receiver and starts its routine,
 * and a timed routine ends by requesting the next state. Clients run the same routines for their
 * texts, but RequestState and SendScore do nothing off the master. Joins and leaves enter through
 * CheckPlayerCount, deaths through CheckAliveRoutine. Scores are sent ahead of the state because
 * the end routines choose their text from them.
 */
#include "match/modes/ClassicModeController.h"

#include <cmath>

#include "hud/scores/FragsWidget.h"
#include "match/controller/GameController.h"
#include "match/rooms/TeamID.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/roomclient/RoomClient.h"

namespace sk {

WorldStatic<Handle<ClassicModeController>> ClassicModeController::instance;

const RpcTable& ClassicModeController::Rpcs() {
    // The state and the scores are the master's alone: only it sends them,
    // so N clients do not send N copies after each round.
    static const RpcTable table{
        OwnershipMode::Fixed,
        {
            Rpc("SyncStateRPC", &ClassicModeController::SyncStateRPC, RpcSender::Master),
            Rpc("SyncScoreRPC", &ClassicModeController::SyncScoreRPC, RpcSender::Master),
        }};
    return table;
}

// ------------------------------------------------------------------ lifecycle

void ClassicModeController::Awake() {
    *instance = this;
    // Every client registers every character of the room, its own included,
    // and forgets it when it leaves; deaths count on the master only.
    GameController::PlayerJoined.Subscribe(*this, [this](CharacterMotor* c) { RegisterPlayer(c); });
    GameController::PlayerDisconnected.Subscribe(
        *this, [this](CharacterMotor* c) { UnregisterPlayer(c); });
    GameController::PlayerKilled.Subscribe(
        *this, [this](CharacterMotor* c) { OnCharacterDied(c, nullptr); });
}

void ClassicModeController::OnDestroy() {
    if (Get() == this)
        *instance = nullptr;
}

Routine ClassicModeController::StartRoutine() {
    // Characters that registered before this controller existed.
    if (const GameController* controller = GameController::Get()) {
        for (CharacterMotor* character : controller->GetAllPlayers())
            RegisterPlayer(character);
    }
    co_await WaitForSeconds{kIntroDelay};
    RefreshHud();
    if (!IsMaster())
        co_return;
    // Registrations may already have started a countdown during the first wait. This state stops
    // it, and the check after the next wait starts it again if enough players are registered.
    RequestState(ClassicGameState::Waiting);
    co_await WaitForSeconds{kIntroCheckDelay};
    CheckPlayerCount();
}

bool ClassicModeController::IsMaster() const {
    const RoomClient& client = world().Service<RoomClient>();
    // Offline play counts as master without a room, so the same state requests work there.
    return client.OfflineMode() || (client.InRoom() && client.IsMasterClient());
}

// ------------------------------------------------------------------ registry

void ClassicModeController::RegisterPlayer(CharacterMotor* character) {
    if (character == nullptr)
        return;
    // try_emplace keeps an existing entry, so a character that comes both from the event and from
    // StartRoutine's list counts once.
    registeredPlayers.try_emplace(character->GetViewId(), character);
    CheckPlayerCount();
}

void ClassicModeController::UnregisterPlayer(CharacterMotor* character) {
    if (character == nullptr)
        return;
    registeredPlayers.erase(character->GetViewId());
    CheckPlayerCount();
}

int ClassicModeController::CountRegisteredPlayers() const {
    int n = 0;
    // The map's size would be too high: three entries with one destroyed character count as 2.
    for (const auto& [id, character] : registeredPlayers)
        n += character ? 1 : 0;
    return n;
}

void ClassicModeController::CheckPlayerCount() {
    if (!IsMaster())
        return;
    // With minPlayers at 2, one player forces Waiting from any state, and a second starts the
    // countdown only from Waiting. A third who joins while Playing changes nothing. Going back to
    // Waiting keeps the scores and the round.
    if (CountRegisteredPlayers() < minPlayers)
        RequestState(ClassicGameState::Waiting);
    else if (currentState == ClassicGameState::Waiting)
        RequestState(ClassicGameState::Countdown);
}

// Leaves currentState alone; it changes when SyncStateRPC runs.
void ClassicModeController::RequestState(ClassicGameState state) {
    if (!IsMaster())
        return;
    if (NetworkView* view = networkView())
        view->RPC("SyncStateRPC", RpcTarget::All, static_cast<int>(state));
}

// ------------------------------------------------------------------ states

void ClassicModeController::SyncStateRPC(int state) {
    currentState = static_cast<ClassicGameState>(state);
    world().log().Info("Classic rounds: state " + std::to_string(state) + ", round " +
                       std::to_string(currentRound) + ", " + std::to_string(teamAScore) + ":" +
                       std::to_string(teamBScore));
    // Only one state routine may run. A countdown left alive after a change to Waiting would still
    // request Playing at its end.
    StopCoroutine(stateRoutine_);
    stateRoutine_ = {};
    switch (state) {
        case static_cast<int>(ClassicGameState::Waiting):
            SetStateText(kWaitingText);
            break;
        case static_cast<int>(ClassicGameState::Countdown):
            stateRoutine_ = StartCoroutine(CountdownRoutine());
            break;
        case static_cast<int>(ClassicGameState::Playing):
            BeginRound();
            break;
        case static_cast<int>(ClassicGameState::RoundEnd):
            stateRoutine_ = StartCoroutine(RoundEndRoutine());
            break;
        case static_cast<int>(ClassicGameState::MatchEnd):
            stateRoutine_ = StartCoroutine(MatchEndRoutine());
            break;
        default:
            break;
    }
    RefreshHud();
}

void ClassicModeController::SyncScoreRPC(int a, int b, int round) {
    // One bad value drops the whole call, so (2, 1, 0) changes neither score. Rounds count from 1.
    if (a < 0 || b < 0 || round < 1) {
        world().log().Warning("SyncScoreRPC dropped: scores and round out of range");
        return;
    }
    teamAScore = a;
    teamBScore = b;
    currentRound = round;
    RefreshHud();
}

Routine ClassicModeController::CountdownRoutine() {
    float t = countdownTime;
    while (t > 0.0f) {
        // Rounding up shows 3 for 2.4 and 1 for 0.2, so 0 never appears. A countdownTime of 0
        // skips straight to the fight text.
        SetStateText(std::to_string(static_cast<int>(std::ceil(t))));
        if (FragsWidget* widget = FragsWidget::Get())
            widget->SetClassicTimer(t);
        t -= Time::deltaTime();
        co_await NextFrame{};
    }
    SetStateText(kFightText);
    co_await WaitForSeconds{kFightTextSeconds};
    RequestState(ClassicGameState::Playing);
}

void ClassicModeController::BeginRound() {
    roundDecided = false;
    for (auto& [id, character] : registeredPlayers) {
        CharacterMotor* c = character.Get();
        if (c == nullptr)
            continue;
        c->Respawn();
        // Cleared after Respawn, so the false stands whatever Respawn leaves there.
        c->isImmortal = false;
    }
    SetStateText(kRoundStartText);
}

void ClassicModeController::OnCharacterDied(CharacterMotor* victim, CharacterMotor* killer) {
    (void)killer;
    // roundDecided also blocks deaths that come after the award but before the new state is
    // stored.
    if (!IsMaster() || currentState != ClassicGameState::Playing || victim == nullptr ||
        roundDecided)
        return;
    StartCoroutine(CheckAliveRoutine());
}

// Each death starts its own check, outside stateRoutine_. Deaths within the delay are therefore
// seen together, and the first check that awards the round makes later awards return early.
Routine ClassicModeController::CheckAliveRoutine() {
    co_await WaitForSeconds{kAliveCheckDelay};
    int aliveA = 0;
    int aliveOthers = 0;
    for (const auto& [id, character] : registeredPlayers) {
        const CharacterMotor* c = character.Get();
        if (c == nullptr || !c->IsAlive())
            continue;
        // Everyone outside team A falls into one group. Counts of 2 and 0 give team A the round, 0
        // and 3 give it to team B, and 1 and 3 leave it open.
        ++(c->myTeam == TeamID::TeamA ? aliveA : aliveOthers);
    }
    if (aliveA == 0)
        AwardRoundTo(false);
    else if (aliveOthers == 0)
        AwardRoundTo(true);
}

void ClassicModeController::AwardRoundTo(bool teamA) {
    if (roundDecided)
        return;
    roundDecided = true;
    // A reference, so the increment reaches the field that SendScore sends. With maxRounds at 10,
    // a ninth win leads to RoundEnd and a tenth to MatchEnd.
    int& wins = teamA ? teamAScore : teamBScore;
    ++wins;
    SendScore();
    RequestState(wins < maxRounds ? ClassicGameState::RoundEnd : ClassicGameState::MatchEnd);
}

void ClassicModeController::SendScore() {
    if (!IsMaster())
        return;
    if (NetworkView* view = networkView())
        view->RPC("SyncScoreRPC", RpcTarget::All, teamAScore, teamBScore, currentRound);
}

Routine ClassicModeController::RoundEndRoutine() {
    // Names the team that leads in round wins; a tie shows team B.
    SetStateText(teamAScore > teamBScore ? kTeamAWinText : kTeamBWinText);
    co_await WaitForSeconds{roundRestartDelay};
    // Every client adds one to its own copy; the master's SendScore then sets the absolute number,
    // so the round is not counted twice.
    ++currentRound;
    SendScore();
    RequestState(ClassicGameState::Countdown);
}

Routine ClassicModeController::MatchEndRoutine() {
    SetStateText(teamAScore > teamBScore ? kTeamAMatchText : kTeamBMatchText);
    co_await WaitForSeconds{matchRestartDelay};
    teamAScore = 0;
    teamBScore = 0;
    currentRound = 1;
    SendScore();
    RequestState(ClassicGameState::Waiting);
    // Waiting starts no routine, so without this check the next match would depend on someone
    // joining or leaving.
    CheckPlayerCount();
}

// ------------------------------------------------------------------ HUD

void ClassicModeController::SetStateText(const std::string& text) {
    if (FragsWidget* widget = FragsWidget::Get())
        widget->SetClassicStateText(text);
}

// Call it after the fields are stored, as SyncScoreRPC does, since the round shown is whatever
// currentRound holds now.
void ClassicModeController::RefreshHud() {
    FragsWidget* widget = FragsWidget::Get();
    if (widget == nullptr)
        return;
    widget->RefreshClassicScores();
    widget->SetClassicRound(currentRound);
}

}  // namespace sk
