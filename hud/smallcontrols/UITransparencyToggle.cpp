/*
 * Collects one CanvasGroup per drawn object at start, then switches the alpha of the whole
 * collection at each toggle. Gather walks the tree from the root and asks IsKeptVisible about each
 * node, adding a group where a drawn object has none. Elements created after Start are not in the
 * list and do not fade.
 */
#include "hud/smallcontrols/UITransparencyToggle.h"

#include <algorithm>

#include "platform/ui/Graphic.h"

namespace sk {

namespace {

void Gather(Transform& t, UITransparencyToggle& self) {
    // A kept node gets no group, but the walk still goes on to its children; each of them finds
    // the kept ancestor for itself.
    if (!self.IsKeptVisible(t)) {
        GameObject& object = t.gameObject();
        CanvasGroup* group = object.GetComponent<CanvasGroup>();
        if (group != nullptr || object.GetComponent<Graphic>() != nullptr) {
            if (group == nullptr)
                group = &object.AddComponent<CanvasGroup>();
            const bool known =
                std::any_of(self.fadedGroups.begin(), self.fadedGroups.end(),
                            [&](const Handle<CanvasGroup>& g) { return g.Get() == group; });
            if (!known)
                self.fadedGroups.emplace_back(group);
        }
    }
    for (Transform* child : t.children())
        Gather(*child, self);
}

}  // namespace

void UITransparencyToggle::Start() {
    Transform& root = uiRootContainer ? *uiRootContainer : transform();
    Gather(root, *this);
}

bool UITransparencyToggle::IsKeptVisible(const Transform& t) const {
    // The climb starts at the node itself, so a kept element and everything below it match.
    for (const Transform* at = &t; at != nullptr; at = at->parent()) {
        for (const Handle<GameObject>& kept : elementsToKeepVisible) {
            if (kept.Get() == &at->gameObject())
                return true;
        }
    }
    return false;
}

void UITransparencyToggle::ToggleTransparency() {
    isTransparent = !isTransparent;
    for (const Handle<CanvasGroup>& handle : fadedGroups) {
        if (CanvasGroup* group = handle.Get()) {
            group->SetAlpha(isTransparent ? 0.0f : 1.0f);
            // Alpha alone changes between the two states; these flags are set both ways so that
            // invisible controls still receive touches.
            group->SetInteractable(true);
            group->SetBlocksRaycasts(true);
        }
    }
}

}  // namespace sk
