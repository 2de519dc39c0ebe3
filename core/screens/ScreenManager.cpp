#include "core/screens/ScreenManager.h"

#include "platform/engine/Debug.h"
#include "platform/engine/SceneManager.h"

namespace sk {

WorldStatic<Handle<ScreenManager>> ScreenManager::instance;

void ScreenManager::Awake() {
    // A second manager stays unregistered (it is not destroyed).
    if (!instance.Get())
        *instance = this;
}

void ScreenManager::OnDestroy() {
    if (instance.Get().Get() == this)
        *instance = nullptr;
}

void ScreenManager::OpenScreen(BaseScreen* target) {
    if (target == nullptr) {
        Debug::LogWarning("[ScreenManager] OpenScreen without a screen");
        return;
    }
    BaseScreen* current = currentScreen.Get();
    // Opening the current screen again would make it its own previous screen
    // and trap the back button on it.
    if (current == target)
        return;
    target->previousScreen = current;
    if (current != nullptr)
        current->Hide();
    target->Show();
    currentScreen = target;
}

void ScreenManager::ReturnFromScreen(BaseScreen* screen) {
    if (screen == nullptr)
        return;
    BaseScreen* previous = screen->previousScreen.Get();
    if (previous == nullptr)
        return;  // nowhere to go back to: the screen stays
    screen->Hide();
    previous->Show();
    currentScreen = previous;
}

void ScreenManager::SetLoadingIndicator(bool visible) {
    if (GameObject* indicator = loadingIndicator.Get())
        indicator->SetActive(visible);
}

void ScreenManager::SetNotEnoughMoneyPanel(bool visible) {
    if (GameObject* panel = notEnoughMoneyPanel.Get())
        panel->SetActive(visible);
}

bool ScreenManager::IsMainMenuCurrent() const {
    return currentScreen && currentScreen == mainMenuScreen;
}

bool ScreenManager::IsMainMenuSceneActive() {
    return SceneManager::GetActiveScene().name == kMainMenuScene;
}

}  // namespace sk
