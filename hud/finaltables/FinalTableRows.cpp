/*
 * Holds the steps the final tables have in common: ordering the players, turning frags into a
 * reward, building a row and paying. A table usually sorts first, passes the sorted list to
 * FragsSum, and gives that sum with the player count to ShareOfFrags. The functions keep no state
 * of their own; payments go to the coin store and the experience events.
 */
#include "hud/finaltables/FinalTableRows.h"

#include <algorithm>
#include <cmath>

#include "character/motor/CharacterMotor.h"
#include "core/catalogue/ExperienceEvents.h"
#include "core/catalogue/LocalStore.h"
#include "hud/finaltables/TeamPlayerRowFinal.h"
#include "match/controller/GameController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace sk::final_table {

// The list is taken by value, so sorting leaves a caller's own vector as it was. Actors 3 and 1
// with 7 frags each come out as 1, then 3.
std::vector<CharacterMotor*> SortedByFrags(std::vector<CharacterMotor*> players) {
    // Equal frags go by the owner's actor number, so every client lists the
    // players alike.
    std::stable_sort(players.begin(), players.end(),
                     [](const CharacterMotor* a, const CharacterMotor* b) {
                         if (a->fragsCount != b->fragsCount)
                             return a->fragsCount > b->fragsCount;
                         return a->OwnerActor() < b->OwnerActor();
                     });
    return players;
}

float FragsSum(const std::vector<CharacterMotor*>& players) {
    float sum = 0.0f;
    for (const CharacterMotor* player : players)
        sum += static_cast<float>(player->fragsCount);
    // The sum is used as a divisor, so zero is replaced by 1.
    return sum == 0.0f ? 1.0f : sum;
}

// With 1 of 8 frags among 3 players, 0.125 x 15 is 1.875, which rounds up to 2. No frags give 0,
// which is raised to 1.
int ShareOfFrags(int ourFrags, float fragsSum, std::size_t players) {
    const float share = static_cast<float>(ourFrags) / fragsSum * static_cast<float>(players * 5);
    const int reward = static_cast<int>(std::ceil(share));
    return reward == 0 ? 1 : reward;
}

bool IsOurs(const CharacterMotor& character) {
    const GameController* controller = GameController::Get();
    return controller != nullptr && controller->OurPlayer.Get() == &character;
}

TeamPlayerRowFinal* SpawnRow(const GameObject& rowTemplate, Transform& parent,
                             const CharacterMotor& character, bool withIcon) {
    GameObject& copy = Object::Instantiate(rowTemplate, &parent);
    // Makes the copy active even if the template is kept inactive in the scene.
    copy.SetActive(true);
    copy.transform().SetLocalScale(Vector3(1, 1, 1));
    TeamPlayerRowFinal* row = copy.GetComponent<TeamPlayerRowFinal>();
    if (row == nullptr)
        return nullptr;
    row->SetName(character.playerInfo.name);
    row->SetKills(character.fragsCount);
    row->SetAssists(character.playerInfo.killAssistsCount);
    row->SetDeaths(character.playerInfo.deathCount);
    row->SetScore(character.playerInfo.score);
    if (withIcon)
        row->SetIcon(character.playerInfo.playerIcon);
    return row;
}

void PayCoinsThenExperience(int coins, int experience) {
    LocalStore::AddCoins(coins);
    ExperienceEvents::AddExperience(experience);
}

// Takes coins first, like its counterpart, although it pays experience first; swapped arguments
// would still compile.
void PayExperienceThenCoins(int coins, int experience) {
    ExperienceEvents::AddExperience(experience);
    LocalStore::AddCoins(coins);
}

}  // namespace sk::final_table
