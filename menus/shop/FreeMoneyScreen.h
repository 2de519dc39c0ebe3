#pragma once

#include <string>

#include "core/screens/BaseScreen.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Text.h"

namespace sk {

// The free-coins screen: each press of its button grants a fixed reward at
// once, shows the reward window with a closing countdown and plays the coin
// burst to the balance label.
class FreeMoneyScreen : public BaseScreen {
public:
    static constexpr const char* kTimerPrefix = "Закрытие через: ";
    static constexpr const char* kTimerSuffix = " сек";
    static constexpr float kPunchScale = 1.2f;
    static constexpr float kPunchDuration = 0.1f;

    int rewardCoins = 10;
    Handle<GameObject> mainWindow;
    Handle<GameObject> RewardWindow;
    Handle<GameObject> FailedLoadWindow;
    Handle<Text> balanceLabel;
    Handle<Text> rewardLabel;
    Handle<Text> rewardLabelSuccess;
    Handle<GameObject> timerPanel;
    Handle<Text> timerText;
    float rewardDisplayTime = 3.0f;
    bool timerRunning = false;
    float timerStartTime = 0.0f;

    static void DeclareMessages(MessageTable& t);

    Routine StartRoutine() override;
    void Update() override;
    void OnDestroy() override;

    void OnWatchVideoBtnClick();
    void OnBalanceChanged(int balance);
    Routine ClaimReward();
    void StartTimer();
    void StopTimer();
    void OnCoinsArrived();
    void PunchScale(Transform* target);
    Routine PunchRoutine(Handle<Transform> target);

    // "Закрытие через: 3 сек" for 2.4 seconds left.
    static std::string TimerText(float remaining);

private:
    bool subscribed_ = false;
    Coroutine punch_;
};

}  // namespace sk
