/*
 * Gives menu screens their default showing, hiding and going back. A back click goes through the
 * virtual MoveToPreviousScreen to the world's registered manager, which in turn calls Hide on this
 * screen and Show on the previous one. The manager keeps the current screen, so calling Show or
 * Hide directly leaves that record unchanged.
 */
#include "core/screens/BaseScreen.h"

#include "core/screens/ScreenManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"

namespace sk {

void BaseScreen::Update() {
    PollEscapeKey();
}

bool BaseScreen::PollEscapeKey() const {
    return Input::GetKeyDown(KeyCode::Escape);
}

void BaseScreen::MoveToPreviousScreen() {
    ScreenManager* manager = ScreenManager::instance.Get().Get();
    if (manager == nullptr) {
        // Without a manager the screen stays as it is, and the warning names it.
        Debug::LogWarning("[BaseScreen] No screen manager: cannot go back from \"" +
                          detail::LogSafe(gameObject().name()) + "\"");
        return;
    }
    manager->ReturnFromScreen(this);
}

void BaseScreen::OnBackButtonClick() {
    MoveToPreviousScreen();
}

void BaseScreen::OnShow() {
    isActive = true;
}

void BaseScreen::OnHide() {
    isActive = false;
}

void BaseScreen::Show() {
    gameObject().SetActive(true);
    transform().SetLocalPosition(Vector3::zero);
    OnShow();
}

void BaseScreen::Hide() {
    gameObject().SetActive(false);
    OnHide();
}

}  // namespace sk
