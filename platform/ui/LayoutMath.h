#pragma once

#include <vector>

#include "platform/base/Vector2.h"

namespace sk {

// Space kept free inside a layout group's rectangle.
struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

// Sizes of one child along one axis, as a layout sees them.
struct LayoutSizes {
    float min = 0.0f;
    float preferred = 0.0f;
    float flexible = 0.0f;
};

// Where a layout puts one child along one axis: the inset from the parent's
// left (x) or top (y) edge, and the size.
struct AxisPlacement {
    float inset = 0.0f;
    float size = 0.0f;
};

struct LinearLayoutInput {
    // Size of the group's rectangle along the axis.
    float size = 0.0f;
    // Padding before and after along this axis (left/right or top/bottom).
    float paddingStart = 0.0f;
    float paddingEnd = 0.0f;
    float spacing = 0.0f;
    // 0 start, 0.5 centre, 1 end.
    float alignment = 0.0f;
    // Whether the children are stacked along this axis (else they share it).
    bool stacked = true;
    // With controlSize the layout sets the sizes; otherwise `preferred` is the
    // child's own size and is kept.
    bool controlSize = false;
    bool forceExpand = false;
    std::vector<LayoutSizes> children;
};

// The arithmetic of layout groups and content fitting, apart from any widget.
class LayoutMath {
public:
    // Total sizes of a linear group along an axis, padding included.
    static LayoutSizes LinearTotals(const LinearLayoutInput& in);
    static std::vector<AxisPlacement> Linear(const LinearLayoutInput& in);

    enum class GridCorner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class GridAxis { Horizontal, Vertical };
    enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

    struct GridInput {
        Vector2 size;  // the group's rectangle
        RectOffset padding;
        Vector2 cellSize{100.0f, 100.0f};
        Vector2 spacing;
        GridCorner startCorner = GridCorner::UpperLeft;
        GridAxis startAxis = GridAxis::Horizontal;
        GridConstraint constraint = GridConstraint::Flexible;
        int constraintCount = 2;
        Vector2 alignment;  // 0, 0.5 or 1 along x and y
        int childCount = 0;
    };
    // Insets from the left and top edges of each cell (size = cellSize).
    static std::vector<Vector2> Grid(const GridInput& in);
    // Preferred size of a grid with its children (the width decides the rows
    // of a flexible grid).
    static Vector2 GridPreferredSize(const GridInput& in);
};

}  // namespace sk
