/*
 * Fills a two-column table for the period that ended, decides whether the local player's team won,
 * and pays that player. ShowResult does this in one pass: winner, marks, rows, scores, reward,
 * then the delayed lifting of the cover. The amount comes from the virtual RewardFor, so a derived
 * table can change the payment and leave the rest alone. Scores and players are read from the
 * match controller, without which the table doesn't open.
 */
#include "hud/finaltables/TeamFinalTable.h"

#include "character/motor/CharacterMotor.h"
#include "hud/finaltables/FinalTableRows.h"
#include "hud/finaltables/TeamPlayerRowFinal.h"
#include "match/controller/GameController.h"
#include "menus/common/MenuUi.h"
#include "platform/engine/Object.h"
#include "platform/ui/Text.h"

namespace sk {

void TeamFinalTable::DeclareMessages(MessageTable& t) {
    t.Add("ShowAds", &TeamFinalTable::ShowAds);
    t.Add("OnPlayAgain", &TeamFinalTable::OnPlayAgain);
    t.Add("OnLoadMenu", &TeamFinalTable::OnLoadMenu);
}

// The default pays coins and experience alike: a share of 5 gives 5 of each after a defeat and 6
// after a win.
TeamFinalTable::Reward TeamFinalTable::RewardFor(int share, int ourFrags, bool won) const {
    (void)ourFrags;
    const int r = share + (won ? 1 : 0);
    return {r, r};
}

// Pays on each call, so it must run once per period.
void TeamFinalTable::ShowResult() {
    GameController* controller = GameController::Get();
    if (controller == nullptr)
        return;
    gameObject().SetActive(true);
    menu_ui::SetActive(lockPanel, true);

    const int a = controller->teamScores.TeamAScore;
    const int b = controller->teamScores.TeamBScore;
    // When neither team has a point, winnerTeam is left as it was.
    if (a > 0 || b > 0)
        winnerTeam = a > b ? TeamID::TeamA : TeamID::TeamB;  // equal scores: B
    const CharacterMotor* ours = controller->OurPlayer.Get();
    const TeamID ourTeam = ours != nullptr ? ours->myTeam : TeamID::None;
    // No winner yet counts as a defeat for every team.
    const bool won = winnerTeam != TeamID::None && winnerTeam == ourTeam;
    menu_ui::SetActive(winLabel, won);
    menu_ui::SetActive(defeatLabel, !won);

    // Removes the rows of the last fill, newest first; handles whose object is already gone are
    // skipped.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        if (GameObject* object = row->Get())
            Object::Destroy(object);
    }
    rows.clear();
    const std::vector<CharacterMotor*> players =
        final_table::SortedByFrags(controller->GetDistinctPlayers());
    const float fragsSum = final_table::FragsSum(players);
    const GameObject* rowTemplate = teamPlayerRowFinal.Get();
    // A player without a row is skipped, yet still counts in the frag sum and the player count
    // that set the reward.
    for (CharacterMotor* player : players) {
        Transform* column = player->myTeam == TeamID::TeamA ? teamAPlayersScrollContent.Get()
                                                            : teamBPlayersScrollContent.Get();
        if (rowTemplate == nullptr || column == nullptr)
            continue;
        TeamPlayerRowFinal* row = final_table::SpawnRow(*rowTemplate, *column, *player, true);
        if (row == nullptr)
            continue;
        rows.emplace_back(&row->gameObject());
        if (player == ours)
            row->HighlightOwnRow();
    }
    menu_ui::SetText(teamAScoreText, std::to_string(controller->teamScores.TeamAScore));
    menu_ui::SetText(teamBScoreText, std::to_string(controller->teamScores.TeamBScore));

    // Without a local character the frags count as 0 and the result as a defeat, so the share is
    // 1.
    const int ourFrags = ours != nullptr ? ours->fragsCount : 0;
    const Reward reward =
        RewardFor(final_table::ShareOfFrags(ourFrags, fragsSum, players.size()), ourFrags, won);
    menu_ui::SetText(totalExpLabel, std::to_string(reward.experience));
    menu_ui::SetText(totalCoinsLabel, std::to_string(reward.coins));
    final_table::PayCoinsThenExperience(reward.coins, reward.experience);
    // The delayed call finds ShowAds by the name registered in DeclareMessages.
    Invoke("ShowAds", kUnlockDelay);
    // The team scores are reset by the match controller's period-end step a
    // moment later: a reset from the master's table as it opens could reach
    // another client before that client has filled its own.
}

void TeamFinalTable::Hide() {
    menu_ui::SetActive(lockPanel, false);
    gameObject().SetActive(false);
}

void TeamFinalTable::ShowAds() {
    menu_ui::SetActive(lockPanel, false);
}

void TeamFinalTable::OnPlayAgain() {
    if (GameController* controller = GameController::Get())
        controller->ContinueAfterPeriodEnd();
}

void TeamFinalTable::OnLoadMenu() {
    if (GameController* controller = GameController::Get())
        controller->GoToMainMenu();
}

}  // namespace sk
