#pragma once

#include "platform/ui/LayoutGroup.h"

namespace sk {

// Children in equal cells, row by row or column by column.
class GridLayoutGroup : public LayoutGroup {
public:
    using Corner = LayoutMath::GridCorner;
    using Axis = LayoutMath::GridAxis;
    using Constraint = LayoutMath::GridConstraint;

    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing;
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    LayoutSizes CalculateSizes(int axis) override;
    void SetLayout() override;

private:
    LayoutMath::GridInput Input();
};

}  // namespace sk
