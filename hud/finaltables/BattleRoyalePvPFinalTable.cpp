/*
 * Announces the winner of a finished round and then leaves for the main menu. The subscription
 * made in Awake leads to OnBattleRoyaleFinished, which fills the text, shows the panel and
 * schedules GoToMainMenu by its registered name.
 */
#include "hud/finaltables/BattleRoyalePvPFinalTable.h"

#include "match/controller/GameController.h"
#include "menus/common/MenuUi.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

namespace sk {

void BattleRoyalePvPFinalTable::DeclareMessages(MessageTable& t) {
    t.Add("GoToMainMenu", &BattleRoyalePvPFinalTable::GoToMainMenu);
}

void BattleRoyalePvPFinalTable::Awake() {
    // Dropped with this table.
    GameController::BattleRoyaleFinished.Subscribe(
        *this, [this](const std::string& winner) { OnBattleRoyaleFinished(winner); });
}

void BattleRoyalePvPFinalTable::OnBattleRoyaleFinished(const std::string& winner) {
    // An empty winner shows the fixed text; a real name has its rich text neutralised first.
    menu_ui::SetText(winnerNameText, winner.empty() ? kNobodyText : RichText::Neutralise(winner));
    menu_ui::SetActive(panel, true);
    Invoke("GoToMainMenu", kBackToMenuDelay);
}

void BattleRoyalePvPFinalTable::Show() {
    gameObject().SetActive(true);
}

void BattleRoyalePvPFinalTable::GoToMainMenu() {
    if (GameController* controller = GameController::Get())
        controller->GoToMainMenu();
}

}  // namespace sk
