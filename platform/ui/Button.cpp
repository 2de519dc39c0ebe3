#include "platform/ui/Button.h"

namespace sk {

void Button::OnPointerDown(PointerEventData& event) {
    Selectable::OnPointerDown(event);
    pressSent_ = IsInteractable();
    if (pressSent_) {
        onPress.Invoke();
    }
}

void Button::OnPointerUp(PointerEventData& event) {
    Selectable::OnPointerUp(event);
    // A release always follows a press the button reported, even if it was
    // made non-interactable in between, so holding controls never stick.
    if (pressSent_) {
        pressSent_ = false;
        onRelease.Invoke();
    }
}

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) {
        onClick.Invoke();
    }
}

}  // namespace sk
