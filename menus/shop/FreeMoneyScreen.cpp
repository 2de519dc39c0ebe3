/*
 * Grants coins on a button press and shows the reward. ClaimReward swaps the windows, starts the
 * countdown, launches the coin burst, adds the coins and, after rewardDisplayTime, swaps the
 * windows back. Update draws the countdown separately from the same duration, and landing coins
 * make the balance label pulse.
 */
#include "menus/shop/FreeMoneyScreen.h"

#include <algorithm>
#include <cmath>

#include "core/catalogue/LocalStore.h"
#include "menus/common/MenuUi.h"
#include "menus/shop/CoinAnimationFX.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"

namespace sk {

void FreeMoneyScreen::DeclareMessages(MessageTable& t) {
    t.Add("OnWatchVideoBtnClick", &FreeMoneyScreen::OnWatchVideoBtnClick);
    t.Add("OnBackButtonClick", &FreeMoneyScreen::OnBackButtonClick);
}

// Rounding up keeps 1 on display until the time has fully run out.
std::string FreeMoneyScreen::TimerText(float remaining) {
    const int seconds = static_cast<int>(std::ceil(remaining));
    return std::string(kTimerPrefix) + std::to_string(seconds) + kTimerSuffix;
}

Routine FreeMoneyScreen::StartRoutine() {
    co_await NextFrame{};
    LocalStore::CurrencyBalanceChanged.Subscribe(*this, [this](int b) { OnBalanceChanged(b); });
    // StartRoutine waits a frame before subscribing, so OnDestroy may come first; this flag tells
    // it whether there is anything to undo.
    subscribed_ = true;
    // Set by hand, since the subscription reports later changes and not the present balance.
    menu_ui::SetText(balanceLabel, std::to_string(LocalStore::GetBalance()));
    menu_ui::SetText(rewardLabel, std::to_string(rewardCoins));
    menu_ui::SetText(rewardLabelSuccess, std::to_string(rewardCoins));
    if (GameObject* panel = timerPanel.Get())
        panel->SetActive(false);
    else
        Debug::LogError("Timer");
}

void FreeMoneyScreen::OnDestroy() {
    if (subscribed_)
        LocalStore::CurrencyBalanceChanged.UnsubscribeAll(*this);
}

void FreeMoneyScreen::OnBalanceChanged(int balance) {
    menu_ui::SetText(balanceLabel, std::to_string(balance));
}

void FreeMoneyScreen::OnWatchVideoBtnClick() {
    StartCoroutine(ClaimReward());
}

Routine FreeMoneyScreen::ClaimReward() {
    Debug::Log("Give coins without video");
    menu_ui::SetActive(RewardWindow, true);
    menu_ui::SetActive(mainWindow, false);
    StartTimer();
    CoinAnimationFX* fx = CoinAnimationFX::Current();
    if (fx != nullptr && balanceLabel) {
        const GameObject* window = RewardWindow.Get();
        const Vector3 from =
            window != nullptr ? window->transform().position() : transform().position();
        // The coins land well after this call, so the callback holds a handle and does nothing if
        // the screen is gone by then.
        Handle<FreeMoneyScreen> self(this);
        fx->PlayCoinFlight(from, &balanceLabel->transform(), [self] {
            if (FreeMoneyScreen* screen = self.Get())
                screen->OnCoinsArrived();
        });
    }
    // Outside the animation branch, so the reward is granted even without an effect or a balance
    // label.
    LocalStore::AddCoins(rewardCoins);
    co_await WaitForSeconds{rewardDisplayTime};
    menu_ui::SetActive(RewardWindow, false);
    menu_ui::SetActive(mainWindow, true);
}

// Without a panel or text there is no countdown, but ClaimReward still closes the window on its
// own wait.
void FreeMoneyScreen::StartTimer() {
    if (!timerPanel || !timerText)
        return;
    timerRunning = true;
    timerStartTime = Time::time();
    timerPanel->SetActive(true);
}

void FreeMoneyScreen::StopTimer() {
    timerRunning = false;
    menu_ui::SetActive(timerPanel, false);
}

void FreeMoneyScreen::Update() {
    BaseScreen::Update();
    if (!timerRunning)
        return;
    // After 0.6 s of 3 s this leaves 2.4; the clamp stops a late frame from showing a negative
    // time.
    const float remaining =
        std::clamp(rewardDisplayTime - (Time::time() - timerStartTime), 0.0f, rewardDisplayTime);
    menu_ui::SetText(timerText, TimerText(remaining));
    if (remaining <= 0.0f)
        StopTimer();
}

void FreeMoneyScreen::OnCoinsArrived() {
    if (balanceLabel)
        PunchScale(&balanceLabel->transform());
}

void FreeMoneyScreen::PunchScale(Transform* target) {
    if (target == nullptr)
        return;
    // Coins land about 0.04 s apart while a pulse lasts 0.1 s, so the running pulse is stopped
    // before it can fight the new one over the scale.
    StopCoroutine(punch_);
    punch_ = StartCoroutine(PunchRoutine(Handle<Transform>(target)));
}

// Jumps to 1.2 and shrinks linearly, passing 1.1 at half time, then sets exactly 1 at the end.
Routine FreeMoneyScreen::PunchRoutine(Handle<Transform> target) {
    if (!target)
        co_return;
    target->SetLocalScale(Vector3(kPunchScale, kPunchScale, kPunchScale));
    float elapsed = 0.0f;
    while (elapsed < kPunchDuration) {
        elapsed += Time::deltaTime();
        const float t = std::clamp(elapsed / kPunchDuration, 0.0f, 1.0f);
        const float s = kPunchScale + (1.0f - kPunchScale) * t;
        if (!target)
            co_return;
        target->SetLocalScale(Vector3(s, s, s));
        co_await NextFrame{};
    }
    if (target)
        target->SetLocalScale(Vector3(1, 1, 1));
}

}  // namespace sk
