/*
 * Lists the players of a match in one column and rewards the local player by its share of the
 * frags. Show activates the object and FillAndReward does the rest: it sorts the players, rebuilds
 * the rows, and pays when it meets the local character in the list. The cover raised at the start
 * is lifted by the delayed ShowAds, or at once by OnPlayAgain.
 */
#include "hud/finaltables/FinalTable.h"

#include "character/motor/CharacterMotor.h"
#include "core/session/StorageController.h"
#include "core/utils/GeneralUtils.h"
#include "hud/finaltables/FinalTableRows.h"
#include "hud/finaltables/TeamPlayerRowFinal.h"
#include "match/controller/GameController.h"
#include "match/rooms/MultiplayerController.h"
#include "menus/common/MenuUi.h"
#include "platform/engine/SceneSystem.h"
#include "platform/engine/World.h"
#include "platform/ui/Text.h"

namespace sk {

void FinalTable::DeclareMessages(MessageTable& t) {
    t.Add("ShowAds", &FinalTable::ShowAds);
    t.Add("OnPlayAgain", &FinalTable::OnPlayAgain);
    t.Add("OnLoadMenu", &FinalTable::OnLoadMenu);
}

void FinalTable::Show() {
    gameObject().SetActive(true);
    FillAndReward();
}

void FinalTable::Hide() {
    gameObject().SetActive(false);
}

// Pays on each call, so refilling an open table would reward the player again. Without a
// controller it stops before any row or payment.
void FinalTable::FillAndReward() {
    menu_ui::SetActive(lockPanel, true);
    const GameController* controller = GameController::Get();
    if (controller == nullptr)
        return;
    // Every character of the match, ours included.
    const std::vector<CharacterMotor*> players =
        final_table::SortedByFrags(controller->GetAllPlayers());
    const float fragsSum = final_table::FragsSum(players);
    Transform* content = scrollContent.Get();
    const GameObject* row = rowTemplate.Get();
    // Clears whatever hangs under the content, not just rows spawned here, so nothing permanent
    // may be placed there.
    if (content != nullptr)
        GeneralUtils::DestroyChildren(*content);
    std::size_t index = 0;
    for (CharacterMotor* player : players) {
        // A missing template or content gives no row, but the loop goes on because the reward
        // below doesn't depend on one.
        TeamPlayerRowFinal* spawned = content != nullptr && row != nullptr
                                          ? final_table::SpawnRow(*row, *content, *player, false)
                                          : nullptr;
        if (final_table::IsOurs(*player)) {
            if (spawned != nullptr)
                spawned->HighlightOwnRow();
            // With 5 of 20 frags among 4 players the share is 0.25 x 20, so 5 experience and 5
            // coins.
            const int reward =
                final_table::ShareOfFrags(player->fragsCount, fragsSum, players.size());
            // Index 0 is the head of the sorted list; on equal frags the lower actor number takes
            // it.
            if (index == 0) {
                if (StorageController* storage = (*StorageController::instance).Get())
                    storage->IncrementMatchesPlayed();
            }
            menu_ui::SetText(totalExpLabel, std::to_string(reward));
            menu_ui::SetText(totalCoinsLabel, std::to_string(reward));
            final_table::PayExperienceThenCoins(reward, reward);
        }
        ++index;
    }
    Invoke("ShowAds", kUnlockDelay);
}

void FinalTable::ShowAds() {
    menu_ui::SetActive(lockPanel, false);
}

void FinalTable::OnPlayAgain() {
    menu_ui::SetActive(lockPanel, false);
    if (GameController* controller = GameController::Get())
        controller->ContinueAfterPeriodEnd();
}

void FinalTable::OnLoadMenu() {
    world().scenes().LoadScene(MultiplayerController::kMainMenuScene);
}

}  // namespace sk
