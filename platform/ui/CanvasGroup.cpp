/*
 * Works out the alpha, interactivity and blocking that apply to an object by walking from it to
 * the top of its hierarchy and combining the enabled groups met on the way.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace sk {
namespace {

template <class Fn>
void ForEachGroup(const GameObject& object, Fn&& fn) {
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        bool stop = false;
        for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!g->enabled()) {
                continue;
            }
            fn(*g);
            // The stopping group still counts, as do the other groups on its object; only higher
            // objects are cut off. Alphas of 0.5 here and 0.5 above give 0.25, or 0.5 when this
            // group ignores its parents.
            stop = stop || g->ignoreParentGroups();
        }
        if (stop) {
            return;
        }
    }
}

}  // namespace

void CanvasGroup::SetAlpha(float value) {
    alpha_ = std::clamp(value, 0.0f, 1.0f);
}

float CanvasGroup::InheritedAlpha(const GameObject& object) {
    float a = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) { a *= g.alpha(); });
    return a;
}

bool CanvasGroup::InheritedInteractable(const GameObject& object) {
    bool ok = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { ok = ok && g.interactable(); });
    return ok;
}

bool CanvasGroup::InheritedBlocksRaycasts(const GameObject& object) {
    bool ok = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts(); });
    return ok;
}

}  // namespace sk
