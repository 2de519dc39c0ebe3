#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Text.h"

namespace sk {

class Transform;

// The deathmatch (and training) table: every player in one column by frags,
// and the local player's reward for its share of the frags. A local player at
// the top counts one more match won ("mult_score").
class FinalTable : public MonoBehaviour {
public:
    static constexpr float kUnlockDelay = 0.1f;

    // ---- set on the scene object ----
    Handle<Transform> scrollContent;
    Handle<GameObject> rowTemplate;
    Handle<Text> totalExpLabel;
    Handle<Text> totalCoinsLabel;
    Handle<GameObject> lockPanel;

    static void DeclareMessages(MessageTable& t);

    void Show();
    void Hide();
    void FillAndReward();
    void OnPlayAgain();
    // Loads the main menu at once (the menu leaves the room when shown).
    void OnLoadMenu();
    void ShowAds();
};

}  // namespace sk
