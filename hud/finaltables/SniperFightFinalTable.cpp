#include "hud/finaltables/SniperFightFinalTable.h"

namespace sk {

TeamFinalTable::Reward SniperFightFinalTable::RewardFor(int share, int ourFrags, bool won) const {
    (void)share;
    const std::vector<int>& list = won ? winRewards : defeatRewards;
    // A list of fewer than two entries is not used.
    Reward base = won ? Reward{kWinCoins, kWinExperience} : Reward{kDefeatCoins, kDefeatExperience};
    if (list.size() >= 2)
        base = {list[0], list[1]};
    return {base.coins + kCoinsPerFrag * ourFrags, base.experience + kExperiencePerFrag * ourFrags};
}

}  // namespace sk
