/*
 * Turns a pointer drag into the same on-screen shift for the listed buttons. Start makes them
 * interactable, or switches the component off when the list is empty, and OnDrag then does
 * nothing. Handles are resolved again at each drag, so a button that has gone is skipped.
 */
#include "hud/smallcontrols/DraggableButtonOnPanel.h"

#include "platform/engine/Debug.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace sk {

void DraggableButtonOnPanel::Start() {
    if (draggableButtons.empty()) {
        Debug::LogError(kNoButtons);
        SetEnabled(false);
        return;
    }
    for (const Handle<Button>& handle : draggableButtons) {
        if (Button* button = handle.Get(); button != nullptr && !button->interactable())
            button->SetInteractable(true);
    }
}

void DraggableButtonOnPanel::OnDrag(PointerEventData& event) {
    // A direct call can still arrive after Start has disabled the component.
    if (!enabled())
        return;
    for (const Handle<Button>& handle : draggableButtons) {
        Button* button = handle.Get();
        RectTransform* rect = button != nullptr ? button->rectTransform() : nullptr;
        RectTransform* parent = rect != nullptr ? rect->parentRectTransform() : nullptr;
        if (parent == nullptr)
            continue;
        const Canvas* canvas = parent->gameObject().GetComponentInParent<Canvas>();
        // The delta is divided by the canvas scale: (40, -20) at scale 2 moves a button by (20,
        // -10). Without a canvas or a positive scale the delta is used as it is.
        const float scale =
            canvas != nullptr && canvas->scaleFactor() > 0.0f ? canvas->scaleFactor() : 1.0f;
        rect->SetAnchoredPosition(rect->anchoredPosition() + event.delta / scale);
    }
}

}  // namespace sk
