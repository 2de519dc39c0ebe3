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

// The chick-jump race's table: the run time, the coins it earned and the
// players by frags. The race's controller opens it at the finish.
class ChickJumpFinalTable : public MonoBehaviour {
public:
    static constexpr float kUnlockDelay = 0.1f;
    // What the window shows at a period end, when no run was timed.
    static constexpr const char* kNoTimeText = "--:--.--";
    static constexpr int kPeriodEndCoins = 10;

    // ---- set on the scene object ----
    Handle<Text> finalTimeLabel;
    Handle<Text> totalCoinsLabel;
    Handle<GameObject> lockPanel;
    Handle<Transform> scrollContent;
    Handle<GameObject> rowTemplate;
    std::vector<Handle<GameObject>> rows;

    static void DeclareMessages(MessageTable& t);

    void ShowResult(const std::string& timeText, int coins);
    void Hide();
    // Back to the course: the table goes, our character comes back with full
    // health and zero figures (no continue event).
    void OnPlayAgain();
    void OnLoadMenu();
    void UnlockUI();
};

}  // namespace sk
