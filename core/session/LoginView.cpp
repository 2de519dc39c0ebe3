/*
 * Turns the state LoginController reports into widget changes: SetBusy covers the form and locks
 * its controls together, and ShowMessage fills the status line.
 */
#include "core/session/LoginView.h"

namespace sk {

namespace {

// Takes the shared base type and accepts null, so the result of Get() on an unset field, button or
// toggle can be passed straight in.
void SetInteractable(Selectable* widget, bool interactable) {
    if (widget != nullptr)
        widget->SetInteractable(interactable);
}

}  // namespace

void LoginView::SetBusy(bool busy, const std::string& text) {
    if (GameObject* overlay = loadingOverlay.Get())
        overlay->SetActive(busy);
    // Replaced in both directions, which is why callers pass an empty text when the work ends.
    if (Text* label = loadingOverlayText.Get())
        label->SetText(text);
    const bool idle = !busy;
    SetInteractable(loginInput.Get(), idle);
    SetInteractable(passwordInput.Get(), idle);
    SetInteractable(loginButton.Get(), idle);
    SetInteractable(registerButton.Get(), idle);
    SetInteractable(generatePasswordButton.Get(), idle);
    SetInteractable(togglePasswordVisibilityButton.Get(), idle);
    SetInteractable(rememberMeToggle.Get(), idle);
}

void LoginView::ShowMessage(const std::string& text, bool isError) {
    Text* label = statusMessageText.Get();
    if (label == nullptr)
        return;
    label->SetText(text);
    label->SetColor(isError ? errorColor : successColor);
}

void LoginView::ToggleInstructions(bool show) {
    if (GameObject* panel = instructionsPanel.Get())
        panel->SetActive(show);
}

}  // namespace sk
