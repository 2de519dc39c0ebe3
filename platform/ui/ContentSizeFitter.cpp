/*
 * Measures the object's content along each constrained axis and resizes its rectangle to the
 * minimum or preferred size, doing nothing without a RectTransform.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

namespace sk {

RectTransform* ContentSizeFitter::rectTransform() const {
    return dynamic_cast<RectTransform*>(&transform());
}

void ContentSizeFitter::SetLayout() {
    RectTransform* rt = rectTransform();
    if (rt == nullptr) {
        return;
    }
    // The width is settled before the height is measured, so a height that depends on the width
    // can follow the new one.
    const FitMode modes[2] = {horizontalFit, verticalFit};
    for (int axis = 0; axis < 2; ++axis) {
        if (modes[axis] == FitMode::Unconstrained) {
            continue;
        }
        const LayoutSizes s = LayoutRebuilder::ElementSizes(*rt, axis);
        const float size = modes[axis] == FitMode::MinSize ? s.min : s.preferred;
        if (rt->rect().size()[axis] != size) {
            rt->SetSizeWithCurrentAnchors(axis == 0 ? RectAxis::Horizontal : RectAxis::Vertical,
                                          size);
        }
    }
}

}  // namespace sk
