#pragma once

#include <string>
#include <string_view>

#include "core/screens/BaseScreen.h"
#include "core/screens/ScreenManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Text.h"

namespace sk {

// Small steps every menu screen takes on widgets that the scene may leave
// unset: each one does nothing for a missing reference.
namespace menu_ui {

inline void SetActive(const Handle<GameObject>& object, bool active) {
    if (GameObject* go = object.Get())
        go->SetActive(active);
}

template <class T>
void SetActive(const Handle<T>& component, bool active) {
    if (T* c = component.Get())
        c->gameObject().SetActive(active);
}

inline void SetText(const Handle<Text>& label, std::string_view text) {
    if (Text* t = label.Get())
        t->SetText(std::string(text));
}

// Whether the object is set and active on its own.
inline bool IsShown(const Handle<GameObject>& object) {
    const GameObject* go = object.Get();
    return go != nullptr && go->activeSelf();
}

// Player text made safe inside rich text: every '<' is followed by a zero
// width space, so no tag of it is read, and it looks the same.
std::string NeutraliseRichText(std::string_view text);

// Opens the screen manager's screen `field` (nothing without a manager).
void OpenScreen(Handle<BaseScreen> ScreenManager::*field);
// The manager's loading indicator on or off (nothing without a manager).
void SetLoadingIndicator(bool visible);

// The main camera takes the position and rotation of `pose` (both when set).
void MoveMainCameraTo(const Handle<Transform>& pose);
// The main camera leaves any parent object, keeping its place in the world.
void DetachMainCamera();

}  // namespace menu_ui
}  // namespace sk
