/*
 * Finds a widget's rect, nearest canvas and group alpha anew on each call, so nothing here goes
 * stale when the object moves to another parent.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace sk {

// Only warns: rectTransform() then returns null and callers must check for it.
void Graphic::Awake() {
    if (rectTransform() == nullptr) {
        world().log().Warning("Widget '" + name() + "' has no RectTransform");
    }
}

float Graphic::inheritedAlpha() const {
    return color_.a * CanvasGroup::InheritedAlpha(gameObject());
}

RectTransform* Graphic::rectTransform() const {
    return dynamic_cast<RectTransform*>(&transform());
}

Canvas* Graphic::canvas() const {
    return gameObject().GetComponentInParent<Canvas>(true);
}

}  // namespace sk
