#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Text.h"

namespace sk {

// The battle royale's end: it hears the round's end from the match
// controller, names the winner and returns to the main menu a moment later.
// Its object stays active (it listens from its creation); what it shows is
// `panel`, hidden until a winner is written.
class BattleRoyalePvPFinalTable : public MonoBehaviour {
public:
    static constexpr const char* kNobodyText = "Nobody O_o";
    static constexpr float kBackToMenuDelay = 2.5f;

    Handle<Text> winnerNameText;
    Handle<GameObject> panel;

    static void DeclareMessages(MessageTable& t);
    void Awake() override;

    void OnBattleRoyaleFinished(const std::string& winner);
    void Show();
    void GoToMainMenu();
};

}  // namespace sk
