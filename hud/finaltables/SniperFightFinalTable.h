#pragma once

#include "hud/finaltables/TeamFinalTable.h"

namespace sk {

// The team table of the restricted-weapon modes: a base reward for a win or a
// defeat (`winRewards`, `defeatRewards`, [coins, experience]) and more for each
// of the local player's frags.
class SniperFightFinalTable : public TeamFinalTable {
public:
    static constexpr int kCoinsPerFrag = 3;
    static constexpr int kExperiencePerFrag = 10;
    static constexpr int kWinCoins = 30;
    static constexpr int kWinExperience = 50;
    static constexpr int kDefeatCoins = 10;
    static constexpr int kDefeatExperience = 15;

protected:
    Reward RewardFor(int share, int ourFrags, bool won) const override;
};

}  // namespace sk
