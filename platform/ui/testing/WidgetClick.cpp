/*
 * Clicks the middle of a widget through the event system and reports whether the widget was on top
 * there.
 */
#include "platform/ui/testing/WidgetClick.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace sk::testing {

bool ClickWidget(GameObject& widget, std::string* blocker) {
    // Brings the layout up to date before the corners are read.
    Canvas::ForceUpdateCanvases();
    auto* rect = dynamic_cast<RectTransform*>(&widget.transform());
    if (rect == nullptr || !widget.activeInHierarchy()) {
        if (blocker != nullptr)
            *blocker = "(not shown)";
        return false;
    }
    const auto corners = rect->worldCorners();
    const Vector2 centre((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
    EventSystem& events = EventSystem::current();
    GameObject* top = events.Raycast(centre);
    bool hit = false;
    // Climbs from the topmost object, so hitting a button's label counts as hitting the button.
    for (Transform* t = top != nullptr ? &top->transform() : nullptr; t != nullptr; t = t->parent())
        hit = hit || &t->gameObject() == &widget;
    if (!hit && blocker != nullptr)
        *blocker = top != nullptr ? top->name() : "(nothing)";
    // Sent even on a miss, so whatever covers the widget gets the click.
    events.Click(centre);
    return hit;
}

}  // namespace sk::testing
