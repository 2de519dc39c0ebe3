// The match clock: periods on the shared clock, the period end with its final
// table, continuing and leaving for the main menu.
#include <cmath>
#include <limits>

#include "core/session/PlayerDataManager.h"
#include "hud/window/GameWindow.h"
#include "match/controller/GameController.h"
#include "match/rooms/MultiplayerController.h"
#include "platform/engine/SceneSystem.h"
#include "platform/engine/World.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/roomclient/RoomClient.h"

namespace sk {

bool GameController::HasClock(GameMode mode) {
    return mode != GameMode::ZombieKill && mode != GameMode::BattleRoyalePvP &&
           mode != GameMode::ChickJump;
}

bool GameController::AnnouncesPeriodEnds(GameMode mode) {
    switch (mode) {
        case GameMode::Sandbox:
        case GameMode::Training:
        case GameMode::FreeMode:
        case GameMode::PresentFight:
        case GameMode::ZombieGrinder:
            return false;
        default:
            return true;
    }
}

double GameController::PeriodLengthFor(GameMode mode) {
    return mode == GameMode::SniperFight || mode == GameMode::OnlyKnifes ? kLongPeriodSeconds
                                                                         : kPeriodSeconds;
}

void GameController::Update() {
    if (primary_)
        UpdateMatchTimer();
}

void GameController::UpdateMatchTimer() {
    const GameConfigData* config = GameConfigData::Current();
    if (config == nullptr || !HasClock(config->GetGameMode()) || !startTimeKnown)
        return;
    const double length = config->matchDurationSeconds;
    // A period of no length (or none that is a number) ends nothing.
    if (!(length > 0.0) || !std::isfinite(length))
        return;
    const double elapsed = rooms().ServerTime() - matchStartTime;
    const double quotient = std::trunc(elapsed / length);
    currentPeriod =
        quotient >= std::numeric_limits<int>::min() && quotient <= std::numeric_limits<int>::max()
            ? static_cast<int>(quotient)
            : std::numeric_limits<int>::min();
    if (lastPeriod < 0)
        lastPeriod = currentPeriod;
    TimeUntilTheEndOfLevel =
        length - (static_cast<double>(static_cast<float>(elapsed)) - length * currentPeriod);
    if (TimeUntilTheEndOfLevel < 0)
        TimeUntilTheEndOfLevel = 0;
    // Each new period ends the last one exactly once. A frame that skips a
    // whole period (a device that slept) still ends one, and the count goes on.
    if (currentPeriod > lastPeriod) {
        lastPeriod = currentPeriod;
        if (AnnouncesPeriodEnds(config->GetGameMode()))
            EndPeriod();
    } else if (currentPeriod < lastPeriod) {
        lastPeriod = currentPeriod;
    }
}

void GameController::EndPeriod() {
    IsLevelFinished = true;
    MatchTimeEnded.Invoke();
    PeriodEndRoutine();
    DisableInputAtPeriodEnd();
    if (CharacterMotor* ours = OurPlayer.Get())
        ours->EnterPauseMode();
}

void GameController::PeriodEndRoutine() {
    StartCoroutine(PeriodEndSteps());
}

Routine GameController::PeriodEndSteps() {
    co_await WaitForSeconds{kPeriodEndDelay};
    const GameMode mode = GameConfigData::Ensure().GetGameMode();
    // The table was filled when it opened; this only keeps it up, unless the
    // player has already gone on playing.
    if (GameWindow* window = GameWindow::Get(); window != nullptr && IsLevelFinished)
        window->ShowFinalTableObject();
    switch (mode) {
        case GameMode::TeamFight:
        case GameMode::Classic:
        case GameMode::SniperFight:
        case GameMode::OnlyKnifes:
        case GameMode::PvP:
            ResetTeamScores();
            break;
        default:
            break;
    }
    if (CharacterMotor* ours = OurPlayer.Get()) {
        if (PlayerDataManager* stats = PlayerDataManager::GetInstance())
            stats->AddMatchStats(ours->fragsCount, ours->playerInfo.deathCount,
                                 ours->playerInfo.killAssistsCount);
        ours->ResetStatsAndHealth();
    }
}

void GameController::DisableInputAtPeriodEnd() {
    // Touch input is released by the character's pause.
    if (GameWindow* window = GameWindow::Get())
        window->ShowFinalTable();
}

void GameController::ContinueAfterPeriodEnd() {
    IsLevelFinished = false;
    if (GameWindow* window = GameWindow::Get())
        window->HideFinalTable();
    if (CharacterMotor* ours = OurPlayer.Get()) {
        ours->LeavePauseMode();
        ours->ResetStatsAndHealth();
    }
    ContinueMatch.Invoke();
}

void GameController::GoToMainMenu() {
    StartCoroutine(LeaveRoutine());
}

Routine GameController::LeaveRoutine() {
    if (CharacterMotor* ours = OurPlayer.Get()) {
        if (NetworkView* view = ours->networkView(); view != nullptr && rooms().InRoom())
            rooms().Destroy(*view);
    }
    co_await NextFrame{};
    if (MultiplayerController* controller = (*MultiplayerController::instance).Get())
        controller->LeaveAndDisconnect();
    else
        rooms().Disconnect();
    co_await NextFrame{};
    world().scenes().LoadScene(MultiplayerController::kMainMenuScene);
}

}  // namespace sk
