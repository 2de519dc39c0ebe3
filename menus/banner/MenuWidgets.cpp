/*
 * Small menu behaviours that open an address or switch scene objects on and off. Some attach
 * themselves to a button's click in Start; others offer their methods by name through
 * DeclareMessages.
 */
#include "menus/banner/MenuWidgets.h"

#include "menus/common/MenuUi.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"

namespace sk {

// Without a button on the same object nothing is attached, and Open has to be called from
// elsewhere.
void OpenURL::Start() {
    if (Button* own = gameObject().GetComponent<Button>())
        own->onClick.AddListener(*this, [this] { Open(); });
}

void OpenURL::Open() {
    Application::OpenURL(url);
}

void PanelScript::DeclareMessages(MessageTable& t) {
    t.Add("ShowPanel", &PanelScript::ShowPanel);
    t.Add("HidePanel", &PanelScript::HidePanel);
}

void PanelScript::ShowPanel() {
    menu_ui::SetActive(panel, true);
}

void PanelScript::HidePanel() {
    menu_ui::SetActive(panel, false);
}

void ShowHideObjectOnButtonClick::DeclareMessages(MessageTable& t) {
    // Invoke finds HideObject by this name, so the two strings must stay the same.
    t.Add("HideObject", &ShowHideObjectOnButtonClick::HideObject);
}

void ShowHideObjectOnButtonClick::Start() {
    if (!objectToShow) {
        Debug::LogError("UI");
        SetEnabled(false);
        return;
    }
    if (!button) {
        Debug::LogError("Button");
        SetEnabled(false);
        return;
    }
    // Reached only when both handles are set; the object stays hidden until the first press.
    objectToShow->SetActive(false);
    button->onClick.AddListener(*this, [this] { ShowObject(); });
}

void ShowHideObjectOnButtonClick::ShowObject() {
    menu_ui::SetActive(objectToShow, true);
    Invoke("HideObject", hideDelay);
}

void ShowHideObjectOnButtonClick::HideObject() {
    menu_ui::SetActive(objectToShow, false);
}

bool SceneObjectUtils::IsActiveInHierarchy(const GameObject* object) {
    return object != nullptr && object->activeInHierarchy();
}

}  // namespace sk
