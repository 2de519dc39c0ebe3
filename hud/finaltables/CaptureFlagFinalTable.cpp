/*
 * Shows the captures of both teams at the end of a period and pays the local player a fixed
 * reward. The scores come from the mode manager, or from the caller through the overload that
 * takes them. Opening the table raises a cover, pays, schedules the cover's removal and finally
 * resets the manager's scores. The buttons then continue through the match controller or load the
 * menu scene.
 */
#include "hud/finaltables/CaptureFlagFinalTable.h"

#include "character/motor/CharacterMotor.h"
#include "hud/finaltables/FinalTableRows.h"
#include "match/controller/GameController.h"
#include "match/modes/CaptureFlagModeManager.h"
#include "match/rooms/MultiplayerController.h"
#include "menus/common/MenuUi.h"
#include "platform/engine/SceneSystem.h"
#include "platform/engine/World.h"
#include "platform/ui/Text.h"

namespace sk {

void CaptureFlagFinalTable::DeclareMessages(MessageTable& t) {
    t.Add("ShowAds", &CaptureFlagFinalTable::ShowAds);
    t.Add("OnPlayAgain", &CaptureFlagFinalTable::OnPlayAgain);
    t.Add("OnLoadMenu", &CaptureFlagFinalTable::OnLoadMenu);
}

std::optional<TeamsScores> CaptureFlagFinalTable::ModeScores() {
    const CaptureFlagModeManager* manager = CaptureFlagModeManager::Get();
    if (manager == nullptr)
        return std::nullopt;
    return TeamsScores{manager->teamAScore, manager->teamBScore};
}

void CaptureFlagFinalTable::ResetModeScores() {
    if (CaptureFlagModeManager* manager = CaptureFlagModeManager::Get())
        manager->ResetScores();
}

// Without a manager there are no scores, so the table isn't opened and nothing is paid.
void CaptureFlagFinalTable::ShowResult() {
    if (const std::optional<TeamsScores> captures = ModeScores())
        ShowResult(*captures);
}

// Each call pays the reward, so call it once per period.
void CaptureFlagFinalTable::ShowResult(TeamsScores captures) {
    gameObject().SetActive(true);
    menu_ui::SetActive(lockPanel, true);
    const int a = captures.TeamAScore;
    const int b = captures.TeamBScore;
    // With both scores at zero, winnerTeam keeps the value it already had.
    if (a > 0 || b > 0)
        winnerTeam = a > b ? TeamID::TeamA : TeamID::TeamB;
    const GameController* controller = GameController::Get();
    const CharacterMotor* ours = controller != nullptr ? controller->OurPlayer.Get() : nullptr;
    const TeamID ourTeam = ours != nullptr ? ours->myTeam : TeamID::None;
    // The first text shows our side.
    const bool teamA = ourTeam == TeamID::TeamA;
    // With A on 3 and B on 1, a player of team B sees 1 in the first text and 3 in the second.
    menu_ui::SetText(teamAScoreText, std::to_string(teamA ? a : b));
    menu_ui::SetText(teamBScoreText, std::to_string(teamA ? b : a));
    // The test against None matters: without a local character ourTeam is None too, and two None
    // values would otherwise compare equal and count as a win.
    const bool won = winnerTeam != TeamID::None && winnerTeam == ourTeam;
    const int coins = won ? kWinCoins : kDefeatCoins;
    const int experience = won ? kWinExperience : kDefeatExperience;
    menu_ui::SetText(totalCoinsLabel, std::to_string(coins));
    menu_ui::SetText(totalExpLabel, std::to_string(experience));
    final_table::PayCoinsThenExperience(coins, experience);
    Invoke("ShowAds", kUnlockDelay);
    ResetModeScores();
}

void CaptureFlagFinalTable::Hide() {
    menu_ui::SetActive(lockPanel, false);
    gameObject().SetActive(false);
}

void CaptureFlagFinalTable::ShowAds() {
    menu_ui::SetActive(lockPanel, false);
}

void CaptureFlagFinalTable::OnPlayAgain() {
    if (GameController* controller = GameController::Get())
        controller->ContinueAfterPeriodEnd();
}

void CaptureFlagFinalTable::OnLoadMenu() {
    world().scenes().LoadScene(MultiplayerController::kMainMenuScene);
}

}  // namespace sk
