#pragma once

#include <vector>

namespace sk {

class CharacterMotor;
class GameObject;
class TeamPlayerRowFinal;
class Transform;

// What the final tables share: the players sorted by frags, the reward for a
// share of the frags, the rows and the payment.
namespace final_table {

// Most frags first; equal frags by the owner's actor number.
std::vector<CharacterMotor*> SortedByFrags(std::vector<CharacterMotor*> players);
// The frags of all, as a single-precision float; 1 when there are none.
float FragsSum(const std::vector<CharacterMotor*>& players);
// ceil(our frags / sum x players x 5) in single precision, at least 1.
int ShareOfFrags(int ourFrags, float fragsSum, std::size_t players);
// Whether the character is the local player's.
bool IsOurs(const CharacterMotor& character);
// A row copied from `rowTemplate` under `parent`, scale 1, filled with the
// character's name and figures (and icon when `withIcon`); nullptr without a
// row component.
TeamPlayerRowFinal* SpawnRow(const GameObject& rowTemplate, Transform& parent,
                             const CharacterMotor& character, bool withIcon);
// Pays the local player: coins into the coin store, experience into the
// profile, in the order the table pays them.
void PayCoinsThenExperience(int coins, int experience);
void PayExperienceThenCoins(int coins, int experience);

}  // namespace final_table
}  // namespace sk
