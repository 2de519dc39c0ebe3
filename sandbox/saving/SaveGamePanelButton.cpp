/*
 * Flips or clears the active flag of the panel object in answer to two messages; with an unset or
 * destroyed panel both do nothing.
 */
#include "sandbox/saving/SaveGamePanelButton.h"

namespace sk {

void SaveGamePanelButton::DeclareMessages(MessageTable& t) {
    t.Add("TogglePanel", &SaveGamePanelButton::TogglePanel);
    t.Add("ClosePanel", &SaveGamePanelButton::ClosePanel);
}

void SaveGamePanelButton::TogglePanel() {
    if (GameObject* object = panel.Get())
        object->SetActive(!object->activeSelf());
}

void SaveGamePanelButton::ClosePanel() {
    if (GameObject* object = panel.Get())
        object->SetActive(false);
}

}  // namespace sk
