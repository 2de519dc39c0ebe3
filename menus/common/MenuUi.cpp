/*
 * Carries out small menu steps on the current screen manager and the main camera. Both are looked
 * up again on each call and nothing is stored, so these functions can be called before either
 * exists.
 */
#include "menus/common/MenuUi.h"

#include "platform/media/Camera.h"
#include "platform/ui/RichText.h"

namespace sk::menu_ui {

std::string NeutraliseRichText(std::string_view text) {
    return RichText::Neutralise(text);
}

// The caller names a slot such as &ScreenManager::mainMenuScreen, and it is read from the live
// manager at the moment of the call.
void OpenScreen(Handle<BaseScreen> ScreenManager::*field) {
    if (ScreenManager* screens = (*ScreenManager::instance).Get())
        screens->OpenScreen(screens->*field);
}

void SetLoadingIndicator(bool visible) {
    if (ScreenManager* screens = (*ScreenManager::instance).Get())
        screens->SetLoadingIndicator(visible);
}

void MoveMainCameraTo(const Handle<Transform>& pose) {
    const Transform* target = pose.Get();
    Camera* camera = Camera::main();
    if (target == nullptr || camera == nullptr)
        return;
    camera->transform().SetPositionAndRotation(target->position(), target->rotation());
}

void DetachMainCamera() {
    if (Camera* camera = Camera::main())
        camera->transform().SetParent(nullptr, true);
}

}  // namespace sk::menu_ui
