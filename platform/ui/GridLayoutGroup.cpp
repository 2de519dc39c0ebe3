/*
 * Arranges children in cells of one size, leaving the arithmetic to LayoutMath. Input() gathers
 * the settings, the group's own size and the child count, and both the size calculation and the
 * placement start from it.
 */
#include "platform/ui/GridLayoutGroup.h"

#include "platform/ui/RectTransform.h"

namespace sk {

LayoutMath::GridInput GridLayoutGroup::Input() {
    LayoutMath::GridInput in;
    // Without a RectTransform the size keeps its default and the rest is still filled in.
    if (RectTransform* rt = rectTransform()) {
        in.size = rt->rect().size();
    }
    in.padding = padding;
    in.cellSize = cellSize;
    in.spacing = spacing;
    in.startCorner = startCorner;
    in.startAxis = startAxis;
    in.constraint = constraint;
    in.constraintCount = constraintCount;
    in.alignment = Vector2(alignmentOnAxis(0), alignmentOnAxis(1));
    in.childCount = static_cast<int>(layoutChildren().size());
    return in;
}

LayoutSizes GridLayoutGroup::CalculateSizes(int axis) {
    const float preferred = LayoutMath::GridPreferredSize(Input())[axis];
    return {preferred, preferred, 0.0f};
}

void GridLayoutGroup::SetLayout() {
    const auto children = layoutChildren();
    const auto cells = LayoutMath::Grid(Input());
    // Cell i belongs to child i, so both lists must come from the same layoutChildren() order.
    for (std::size_t i = 0; i < children.size() && i < cells.size(); ++i) {
        children[i]->SetInsetAndSizeFromParentEdge(RectEdge::Left, cells[i].x, cellSize.x);
        children[i]->SetInsetAndSizeFromParentEdge(RectEdge::Top, cells[i].y, cellSize.y);
    }
}

}  // namespace sk
