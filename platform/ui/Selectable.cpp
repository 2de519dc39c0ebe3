/*
 * Tracks whether a control is held down and picks its tint from that and from whether it can be
 * used at present.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace sk {

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() &&
           CanvasGroup::InheritedInteractable(gameObject());
}

Color Selectable::currentTint() const {
    // The disabled colour wins over the pressed one, for a control switched off while held.
    const Color& c = !IsInteractable() ? colors_.disabledColor
                     : pressed_        ? colors_.pressedColor
                                       : colors_.normalColor;
    return c * colors_.colorMultiplier;
}

RectTransform* Selectable::rectTransform() const {
    return dynamic_cast<RectTransform*>(&transform());
}

void Selectable::OnPointerDown(PointerEventData&) {
    pressed_ = IsInteractable();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
}

// Keeps a control disabled in mid-press from coming back looking pressed.
void Selectable::OnDisable() {
    pressed_ = false;
}

}  // namespace sk
