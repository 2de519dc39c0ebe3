/*
 * Lays children out along one axis and aligns them on the other, with the same code for rows and
 * columns. Input() turns the settings and children into numbers for one axis, and LayoutMath gives
 * back the totals or the placements.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

namespace sk {

LinearLayoutInput HorizontalOrVerticalLayoutGroup::Input(int axis) {
    LinearLayoutInput in;
    RectTransform* rt = rectTransform();
    in.size = rt != nullptr ? rt->rect().size()[axis] : 0.0f;
    in.paddingStart = axis == 0 ? padding.left : padding.top;
    in.paddingEnd = axis == 0 ? padding.right : padding.bottom;
    in.spacing = spacing;
    in.alignment = alignmentOnAxis(axis);
    // True on the axis the children follow each other on: a row (vertical_ false) stacks on axis
    // 0, a column on axis 1.
    in.stacked = (axis == 1) == vertical_;
    in.controlSize = axis == 0 ? childControlWidth : childControlHeight;
    in.forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    auto children = layoutChildren();
    // SetLayout reverses its own list in the same way, since placements are matched to children by
    // index.
    if (reverseArrangement) {
        std::reverse(children.begin(), children.end());
    }
    for (RectTransform* child : children) {
        if (in.controlSize) {
            in.children.push_back(LayoutRebuilder::ElementSizes(*child, axis));
        } else {
            const float own = child->sizeDelta()[axis];
            in.children.push_back({own, own, 0.0f});
        }
    }
    return in;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::CalculateSizes(int axis) {
    return LayoutMath::LinearTotals(Input(axis));
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    auto children = layoutChildren();
    if (reverseArrangement) {
        std::reverse(children.begin(), children.end());
    }
    // Widths are set before Input(1) is built, so a child whose height depends on its width is
    // measured at its new width.
    for (int axis = 0; axis < 2; ++axis) {
        const auto placements = LayoutMath::Linear(Input(axis));
        for (std::size_t i = 0; i < children.size() && i < placements.size(); ++i) {
            children[i]->SetInsetAndSizeFromParentEdge(axis == 0 ? RectEdge::Left : RectEdge::Top,
                                                       placements[i].inset, placements[i].size);
        }
    }
}

}  // namespace sk
