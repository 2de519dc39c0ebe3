/*
 * Presents the outcome of a decided duel match and pays the local player a fixed amount for
 * winning or losing. The caller passes the winning team's name, which is both displayed and
 * compared with the local player's team. Rows are rebuilt from the controller's distinct players
 * and kept in `rows` for removal at the next opening. Once the cover is lifted by UnlockPanel,
 * both buttons act through the match controller.
 */
#include "hud/finaltables/WingmanFinalTable.h"

#include "character/motor/CharacterMotor.h"
#include "hud/finaltables/FinalTableRows.h"
#include "hud/finaltables/TeamPlayerRowFinal.h"
#include "match/controller/GameController.h"
#include "match/rooms/MultiplayerController.h"
#include "menus/common/MenuUi.h"
#include "platform/engine/Object.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

namespace sk {

void WingmanFinalTable::DeclareMessages(MessageTable& t) {
    t.Add("UnlockPanel", &WingmanFinalTable::UnlockPanel);
    t.Add("OnPlayAgain", &WingmanFinalTable::OnPlayAgain);
    t.Add("OnLoadMenu", &WingmanFinalTable::OnLoadMenu);
}

// Each completed call pays, so it should run once per match.
void WingmanFinalTable::ShowResult(const std::string& winner) {
    gameObject().SetActive(true);
    menu_ui::SetActive(lockPanel, true);
    for (const Handle<GameObject>& row : rows) {
        if (GameObject* object = row.Get())
            Object::Destroy(object);
    }
    rows.clear();
    const GameController* controller = GameController::Get();
    if (controller == nullptr)
        return;
    const std::vector<CharacterMotor*> players =
        final_table::SortedByFrags(controller->GetDistinctPlayers());
    if (players.empty())
        return;
    // Neutralising applies to the displayed text; the comparison below uses the name as it was
    // passed.
    menu_ui::SetText(winnerTeamText, "WINNER: " + RichText::Neutralise(winner));
    Transform* content = playersContent.Get();
    const GameObject* row = rowTemplate.Get();
    if (content != nullptr && row != nullptr) {
        for (CharacterMotor* player : players) {
            TeamPlayerRowFinal* spawned = final_table::SpawnRow(*row, *content, *player, true);
            if (spawned == nullptr)
                continue;
            rows.emplace_back(&spawned->gameObject());
            if (final_table::IsOurs(*player))
                spawned->HighlightOwnRow();
        }
    }
    const CharacterMotor* ours = controller->OurPlayer.Get();
    // Compares names, so `winner` must be spelled exactly as GetTeamName returns it. Without a
    // local character the result is a defeat, paid at the loser's rate.
    const bool victory = ours != nullptr && winner == MultiplayerController::GetTeamName(ours->myTeam);
    menu_ui::SetActive(victoryLabel, victory);
    menu_ui::SetActive(defeatLabel, !victory);
    // The amounts are fields, not constants, so an instance can carry its own; the defaults give
    // 50 coins and 25 experience for a win.
    const int coins = victory ? winnerCoins : loserCoins;
    const int experience = victory ? winnerExp : loserExp;
    menu_ui::SetText(totalCoinsLabel, std::to_string(coins));
    menu_ui::SetText(totalExpLabel, std::to_string(experience));
    final_table::PayCoinsThenExperience(coins, experience);
    // Drops an unlock still pending from an earlier opening, which would otherwise lift the new
    // cover too soon.
    CancelInvoke("UnlockPanel");
    Invoke("UnlockPanel", kUnlockDelay);
}

void WingmanFinalTable::UnlockPanel() {
    menu_ui::SetActive(lockPanel, false);
}

void WingmanFinalTable::OnPlayAgain() {
    if (GameController* controller = GameController::Get())
        controller->ContinueAfterPeriodEnd();
}

void WingmanFinalTable::OnLoadMenu() {
    if (GameController* controller = GameController::Get())
        controller->GoToMainMenu();
}

}  // namespace sk
