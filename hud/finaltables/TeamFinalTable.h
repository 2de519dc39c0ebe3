#pragma once

#include <vector>

#include "match/rooms/TeamID.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Text.h"

namespace sk {

class Transform;

// The team tables' common form: the players of both teams in two columns,
// the team scores, a victory or defeat mark, and the coins and experience of
// the local player, paid as the table opens. The classic, team-fight and
// zombie-kill tables are this table as it stands; the sniper table pays
// otherwise.
class TeamFinalTable : public MonoBehaviour {
public:
    // The cover over the buttons lifts this long after the table opens.
    static constexpr float kUnlockDelay = 0.1f;

    // ---- set on the scene object, in this order ----
    Handle<GameObject> teamPlayerRowFinal;  // the row template
    Handle<Transform> teamAPlayersScrollContent;
    Handle<Transform> teamBPlayersScrollContent;  // every team but A
    Handle<Text> totalExpLabel;
    Handle<Text> totalCoinsLabel;
    Handle<Text> teamAScoreText;
    Handle<Text> teamBScoreText;
    Handle<GameObject> lockPanel;
    std::vector<Handle<GameObject>> rows;  // of the last fill
    TeamID winnerTeam = TeamID::None;      // kept when a result has no points
    Handle<GameObject> winLabel;
    Handle<GameObject> defeatLabel;
    std::vector<int> winRewards;  // [coins, experience]; read by the sniper table
    std::vector<int> defeatRewards;

    static void DeclareMessages(MessageTable& t);

    // Fills the table for the period that ended and pays the local player.
    void ShowResult();
    void Hide();
    // The buttons: play the next period, or leave for the main menu.
    void OnPlayAgain();
    void OnLoadMenu();
    // The delayed call that lifts the cover.
    void ShowAds();

protected:
    struct Reward {
        int coins = 0;
        int experience = 0;
    };
    // What the local player earns: `share` is the reward for its share of the
    // frags, `won` whether its team won.
    virtual Reward RewardFor(int share, int ourFrags, bool won) const;
};

class ClassicFinalTable : public TeamFinalTable {};
class TeamFightFinalTable : public TeamFinalTable {};
class ZombieKillFinalTable : public TeamFinalTable {};

}  // namespace sk
