#pragma once

#include "hud/controls/ILongTapProgressListener.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Routine.h"

namespace sk {

// A hold-to-confirm button: a press starts a hold that completes after
// `PeriodTime`; every release reports the progress reached, so a throw can
// be charged by holding.
class LongTapButton : public MonoBehaviour {
public:
    // Raised on every release with the progress reached.
    Event<float> OnLongTapUpIncomplete;
    Handle<ILongTapProgressListener> progressListener;
    Event<> OnLongTapComplete;
    Event<> TouchDown;
    // The seconds held over `PeriodTime`.
    Event<float> TouchUp;
    float touchDownTime = 0.0f;
    float PeriodTime = 1.8f;
    float progress = 0.0f;
    Coroutine holdRoutine;

    LongTapButton() = default;
    // A copy starts with no listeners: they belong to the original's users.
    LongTapButton(const LongTapButton& other);

    void Start() override;
    void OnDestroy() override;
    // Bound to the press and the release of the control.
    void OnTouchDown();
    void OnTouchUp();

private:
    Routine HoldRoutine();
    void ShowProgress(float value);
};

}  // namespace sk
