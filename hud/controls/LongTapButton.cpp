/*
 * Times a press with a coroutine and reports it through events and an optional progress display.
 * OnTouchDown starts the hold, HoldRoutine advances it each frame, and OnTouchUp stops it and
 * resets the progress.
 */
#include "hud/controls/LongTapButton.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace sk {

// The progress and the running hold are left at their defaults, so a copy is never in the middle
// of a press.
LongTapButton::LongTapButton(const LongTapButton& other)
    : MonoBehaviour(other),
      progressListener(other.progressListener),
      touchDownTime(other.touchDownTime),
      PeriodTime(other.PeriodTime) {}

void LongTapButton::Start() {
    if (!progressListener)
        progressListener = GetComponentInChildren<ILongTapProgressListener>(true);
    ShowProgress(0.0f);
}

void LongTapButton::OnDestroy() {
    OnLongTapUpIncomplete.Clear();
}

void LongTapButton::OnTouchDown() {
    touchDownTime = Time::time();
    TouchDown.Invoke();
    // A second press (another finger) ends the running hold first, so one
    // release never leaves a hold running that completes by itself.
    if (holdRoutine)
        StopCoroutine(holdRoutine);
    holdRoutine = StartCoroutine(HoldRoutine());
}

void LongTapButton::OnTouchUp() {
    // Raised before the reset below, or listeners would get 0.
    OnLongTapUpIncomplete.Invoke(progress);
    if (holdRoutine)
        StopCoroutine(holdRoutine);
    // Taken from the clock, so it keeps growing after completion: 3.6 s held over a 1.8 s period
    // gives 2.
    TouchUp.Invoke(PeriodTime > 0.0f ? (Time::time() - touchDownTime) / PeriodTime : 1.0f);
    ShowProgress(0.0f);
    progress = 0.0f;
}

Routine LongTapButton::HoldRoutine() {
    float t = 0.0f;
    while (t < PeriodTime) {
        t += Time::deltaTime();
        // Can pass 1 on the last step: with 0.5 s frames and a 1.8 s period, t ends at 2.0 and
        // progress at 1.11. Completion follows a frame later.
        progress = PeriodTime > 0.0f ? t / PeriodTime : 1.0f;
        ShowProgress(progress);
        co_await NextFrame{};
    }
    OnLongTapComplete.Invoke();
}

void LongTapButton::ShowProgress(float value) {
    if (ILongTapProgressListener* listener = progressListener.Get())
        listener->SetProgress(value);
}

}  // namespace sk
