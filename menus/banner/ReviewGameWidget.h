#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/MonoBehaviour.h"

namespace sk {

// Counts the starts of the main menu and every `askingLaunchPeriod`-th time
// asks the player to rate the game, until the player rates it or says never.
class ReviewGameWidget : public MonoBehaviour {
public:
    static constexpr const char* kMenuLaunchesCount = "MenuLaunchesCount";
    static constexpr const char* kNeverAskRate = "NeverAskRate";

    Handle<GameObject> window;
    int askingLaunchPeriod = 5;
    std::string fallbackUrl;

    static void DeclareMessages(MessageTable& t);

    void Start() override;

    static int GetMenuLaunches();
    static void SetMenuLaunches(int count);
    static bool IsNeverAsk();
    static void SetNeverAsk(bool never);

    void OnBtnYes();
    void OnBtnLater();
    void OnBtnNever();

private:
    void HideWindow();
};

}  // namespace sk
