#pragma once

#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"

namespace sk {

// Base of every menu screen: a full-screen panel shown and hidden by the
// ScreenManager. Each screen remembers the screen that was current when it was
// opened, so "back" walks a chain of single links.
class BaseScreen : public MonoBehaviour {
public:
    bool isActive = false;  // between OnShow and OnHide
    Handle<BaseScreen> previousScreen;

    // Creation hook: nothing in the base.
    void Awake() override {}
    // Reads the Escape key and leaves it to derived screens to act on it.
    void Update() override;

    virtual void MoveToPreviousScreen();
    // The back button's handler.
    virtual void OnBackButtonClick();
    virtual void OnShow();
    virtual void OnHide();
    // Activates the screen's object, puts it at local position zero, then OnShow.
    virtual void Show();
    // Deactivates the screen's object, then OnHide.
    virtual void Hide();

    // Whether Escape went down this frame; screens with their own per-frame step call it.
    bool PollEscapeKey() const;
};

}  // namespace sk
