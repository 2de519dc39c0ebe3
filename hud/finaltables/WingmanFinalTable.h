#pragma once

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Text.h"

namespace sk {

class Transform;

// The duel match's table, opened by the duel controller when the match is
// decided: the winning team, the players by frags and a fixed reward for the
// winners and for the others.
class WingmanFinalTable : public MonoBehaviour {
public:
    static constexpr float kUnlockDelay = 0.1f;

    // ---- set on the scene object ----
    Handle<GameObject> rowTemplate;
    Handle<Transform> playersContent;
    Handle<Text> winnerTeamText;
    Handle<Text> totalCoinsLabel;
    Handle<Text> totalExpLabel;
    Handle<GameObject> victoryLabel;
    Handle<GameObject> defeatLabel;
    Handle<GameObject> lockPanel;
    int winnerCoins = 50;
    int loserCoins = 15;
    int winnerExp = 25;
    int loserExp = 10;
    std::vector<Handle<GameObject>> rows;

    static void DeclareMessages(MessageTable& t);

    // `winner` is the winning team's member name ("TeamA" or "TeamB").
    void ShowResult(const std::string& winner);
    void OnPlayAgain();
    void OnLoadMenu();
    void UnlockPanel();
};

}  // namespace sk
