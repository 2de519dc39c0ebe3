/*
 * Closes a race by showing its time, paying the coins it earned and listing the players by frags.
 * The caller supplies the time text and the coins; the players come from the match controller.
 * Spawned rows are remembered in `rows` so that the next opening can remove them. A cover stays
 * over the table until the delayed UnlockUI, after which the player can go back to the course or
 * leave for the menu.
 */
#include "hud/finaltables/ChickJumpFinalTable.h"

#include "character/motor/CharacterMotor.h"
#include "core/catalogue/LocalStore.h"
#include "hud/finaltables/FinalTableRows.h"
#include "hud/finaltables/TeamPlayerRowFinal.h"
#include "match/controller/GameController.h"
#include "menus/common/MenuUi.h"
#include "platform/engine/Object.h"
#include "platform/ui/Text.h"

namespace sk {

void ChickJumpFinalTable::DeclareMessages(MessageTable& t) {
    t.Add("UnlockUI", &ChickJumpFinalTable::UnlockUI);
    t.Add("OnPlayAgain", &ChickJumpFinalTable::OnPlayAgain);
    t.Add("OnLoadMenu", &ChickJumpFinalTable::OnLoadMenu);
}

// Adds the coins to the store on each call, whether or not the rows can be built; 10 coins read
// "+10 COINS". No experience is paid here.
void ChickJumpFinalTable::ShowResult(const std::string& timeText, int coins) {
    gameObject().SetActive(true);
    menu_ui::SetActive(lockPanel, true);
    menu_ui::SetText(finalTimeLabel, timeText);
    menu_ui::SetText(totalCoinsLabel, "+" + std::to_string(coins) + " COINS");
    LocalStore::AddCoins(coins);

    // A row may already be gone, so each handle is resolved before its object is destroyed.
    for (const Handle<GameObject>& row : rows) {
        if (GameObject* object = row.Get())
            Object::Destroy(object);
    }
    rows.clear();
    const GameController* controller = GameController::Get();
    Transform* content = scrollContent.Get();
    const GameObject* row = rowTemplate.Get();
    if (controller != nullptr && content != nullptr && row != nullptr) {
        for (CharacterMotor* player : final_table::SortedByFrags(controller->GetAllPlayers())) {
            TeamPlayerRowFinal* spawned = final_table::SpawnRow(*row, *content, *player, false);
            if (spawned == nullptr)
                continue;
            rows.emplace_back(&spawned->gameObject());
            if (final_table::IsOurs(*player))
                spawned->HighlightOwnRow();
        }
    }
    // The string must match the name registered in DeclareMessages.
    Invoke("UnlockUI", kUnlockDelay);
}

void ChickJumpFinalTable::Hide() {
    menu_ui::SetActive(lockPanel, false);
    gameObject().SetActive(false);
}

void ChickJumpFinalTable::UnlockUI() {
    menu_ui::SetActive(lockPanel, false);
}

// The table closes first, so it goes away even when there is no controller or local character to
// restore.
void ChickJumpFinalTable::OnPlayAgain() {
    Hide();
    GameController* controller = GameController::Get();
    if (CharacterMotor* ours = controller != nullptr ? controller->OurPlayer.Get() : nullptr) {
        ours->LeavePauseMode();
        ours->ResetStatsAndHealth();
    }
}

void ChickJumpFinalTable::OnLoadMenu() {
    if (GameController* controller = GameController::Get())
        controller->GoToMainMenu();
}

}  // namespace sk
