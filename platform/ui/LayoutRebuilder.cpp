/*
 * Runs the layout passes over the scene's fitters and groups, and measures single widgets for
 * them. A rebuild gathers both kinds of component, drops those outside the requested tree, sorts
 * them by depth and runs all fitters before any group. Measuring takes the widget's content first
 * and lets a LayoutElement override it.
 */
#include "platform/ui/LayoutRebuilder.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace sk {
namespace {

// Counts ancestors, so a transform without a parent has depth 0.
int Depth(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.parent(); p != nullptr; p = p->parent()) {
        ++d;
    }
    return d;
}

void Rebuild(const RectTransform* root) {
    // A null root puts everything in scope.
    auto inScope = [root](const Component& c) {
        return root == nullptr || c.transform().IsChildOf(*root);
    };
    std::vector<ContentSizeFitter*> fitters = Object::FindObjectsOfType<ContentSizeFitter>();
    std::erase_if(fitters, [&](const ContentSizeFitter* f) { return !inScope(*f); });
    std::vector<LayoutGroup*> groups = Object::FindObjectsOfType<LayoutGroup>();
    std::erase_if(groups, [&](const LayoutGroup* g) { return !inScope(*g); });
    // Deepest first, so a nested widget is fitted before an ancestor whose size may depend on it.
    // The stable sort keeps the found order among equals.
    std::stable_sort(fitters.begin(), fitters.end(), [](auto* a, auto* b) {
        return Depth(a->transform()) > Depth(b->transform());
    });
    // The opposite order: a group places its children in its current rectangle, so an outer group
    // must set that rectangle before the inner one uses it.
    std::stable_sort(groups.begin(), groups.end(), [](auto* a, auto* b) {
        return Depth(a->transform()) < Depth(b->transform());
    });
    for (ContentSizeFitter* f : fitters) {
        f->SetLayout();
    }
    for (LayoutGroup* g : groups) {
        g->SetLayout();
    }
}

}  // namespace

void LayoutRebuilder::RebuildAll() {
    Rebuild(nullptr);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    Rebuild(&root);
}

LayoutSizes LayoutRebuilder::ElementSizes(RectTransform& widget, int axis) {
    GameObject& go = widget.gameObject();
    LayoutSizes s;
    // The first active source wins, so a group that also has an Image is measured by its children,
    // not by its sprite. Text and images give only a preferred size; their minimum and flexible
    // sizes stay 0.
    if (LayoutGroup* g = go.GetComponent<LayoutGroup>(); g != nullptr && g->isActiveAndEnabled()) {
        s = g->CalculateSizes(axis);
    } else if (Text* t = go.GetComponent<Text>(); t != nullptr && t->isActiveAndEnabled()) {
        s.preferred = axis == 0 ? t->preferredWidth() : t->preferredHeight();
    } else if (Image* i = go.GetComponent<Image>(); i != nullptr && i->isActiveAndEnabled()) {
        s.preferred = i->preferredSize()[axis];
    }
    if (LayoutElement* le = go.GetComponent<LayoutElement>(); le != nullptr && le->enabled()) {
        const float min = axis == 0 ? le->minWidth : le->minHeight;
        const float preferred = axis == 0 ? le->preferredWidth : le->preferredHeight;
        const float flexible = axis == 0 ? le->flexibleWidth : le->flexibleHeight;
        // Each size is overridden on its own, and zero counts as a real override.
        if (min >= 0.0f) {
            s.min = min;
        }
        if (preferred >= 0.0f) {
            s.preferred = preferred;
        }
        if (flexible >= 0.0f) {
            s.flexible = flexible;
        }
    }
    // Runs after the overrides, so a minimum of 50 lifts a preferred 30 to 50.
    s.preferred = std::max(s.preferred, s.min);
    return s;
}

}  // namespace sk
