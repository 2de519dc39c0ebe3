/*
 * Picks the children that a layout group may place and turns its anchor setting into fractions,
 * for the derived groups to use in their arithmetic.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"

namespace sk {

std::vector<RectTransform*> LayoutGroup::layoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* child : transform().children()) {
        auto* rt = dynamic_cast<RectTransform*>(child);
        if (rt == nullptr || !rt->gameObject().activeInHierarchy()) {
            continue;
        }
        // A disabled LayoutElement counts as absent, so its ignoreLayout has no effect.
        const LayoutElement* le = rt->gameObject().GetComponent<LayoutElement>();
        if (le != nullptr && le->enabled() && le->ignoreLayout) {
            continue;
        }
        out.push_back(rt);
    }
    return out;
}

RectTransform* LayoutGroup::rectTransform() const {
    return dynamic_cast<RectTransform*>(&transform());
}

// Reads the anchor as a cell of a 3 by 3 table: value 5 gives 1 on x and 0.5 on y.
float LayoutGroup::alignmentOnAxis(int axis) const {
    const int a = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

}  // namespace sk
