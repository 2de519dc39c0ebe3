/*
 * Computes where the children of linear and grid layouts go, from plain numbers and without
 * keeping state. A linear layout first sums its children, then shares the group's size among them;
 * both steps adjust the children through the same helper, so totals and placements agree. A grid
 * first settles how many cells it has each way, then turns each child index into a cell and an
 * inset. The preferred grid size is worked out separately, with its own counts.
 */
#include "platform/ui/LayoutMath.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace sk {
namespace {

// Without controlSize the minimum rises to the preferred size, so the slot can't shrink below the
// child. Forced expansion comes last because it must still widen the slot of a child whose own
// size is kept.
LayoutSizes ChildSizes(const LinearLayoutInput& in, const LayoutSizes& c) {
    LayoutSizes s = c;
    if (!in.controlSize) {
        s.min = c.preferred;
        s.flexible = 0.0f;
    }
    if (in.forceExpand) {
        s.flexible = std::max(s.flexible, 1.0f);
    }
    return s;
}

// Shifts the content by the aligned share of the free space: size 100, paddings of 10, content 40
// and alignment 0.5 leave 40 free and start at 30. Content that is too large makes the surplus
// negative and, unless aligned to the start, begins before the padding.
float StartOffset(const LinearLayoutInput& in, float requiredWithoutPadding) {
    const float required = requiredWithoutPadding + in.paddingStart + in.paddingEnd;
    const float surplus = in.size - required;
    return in.paddingStart + surplus * in.alignment;
}

}  // namespace

LayoutSizes LayoutMath::LinearTotals(const LinearLayoutInput& in) {
    const float padding = in.paddingStart + in.paddingEnd;
    LayoutSizes t{padding, padding, 0.0f};
    for (const auto& raw : in.children) {
        const LayoutSizes c = ChildSizes(in, raw);
        // On a shared axis the largest child decides; on the stacked axis the children add up.
        if (!in.stacked) {
            t.min = std::max(c.min + padding, t.min);
            t.preferred = std::max(c.preferred + padding, t.preferred);
            t.flexible = std::max(c.flexible, t.flexible);
        } else {
            t.min += c.min + in.spacing;
            t.preferred += c.preferred + in.spacing;
            t.flexible += c.flexible;
        }
    }
    // The loop adds a spacing after each child, but three children have only two gaps. An empty
    // group has none to take back.
    if (in.stacked && !in.children.empty()) {
        t.min -= in.spacing;
        t.preferred -= in.spacing;
    }
    // A child's minimum may exceed its preferred size; this keeps the range that Linear
    // interpolates over from turning negative.
    t.preferred = std::max(t.min, t.preferred);
    return t;
}

std::vector<AxisPlacement> LayoutMath::Linear(const LinearLayoutInput& in) {
    std::vector<AxisPlacement> out;
    out.reserve(in.children.size());
    if (!in.stacked) {
        const float inner = in.size - in.paddingStart - in.paddingEnd;
        for (const auto& raw : in.children) {
            const LayoutSizes c = ChildSizes(in, raw);
            // A flexible child may fill the inner size, others stop at their preferred size: with
            // 80 inside, a preferred 30 stays 30 or, if flexible, becomes 80. Including c.min
            // keeps the upper bound from falling below the lower one, which std::clamp requires.
            const float hi = std::max(c.min, c.flexible > 0.0f ? in.size : c.preferred);
            const float required = std::clamp(inner, c.min, hi);
            const float start = StartOffset(in, required);
            if (in.controlSize) {
                out.push_back({start, required});
            } else {
                const float inCell = (required - raw.preferred) * in.alignment;
                out.push_back({start + inCell, raw.preferred});
            }
        }
        return out;
    }
    const LayoutSizes totals = LinearTotals(in);
    float pos = in.paddingStart;
    float flexibleMultiplier = 0.0f;
    const float surplus = in.size - totals.preferred;
    // Space beyond the preferred total either moves the whole block, when no child is flexible, or
    // is divided by weight: 60 spare over weights 1 and 2 gives 20 and 40. The padding is
    // subtracted because StartOffset adds it again.
    if (surplus > 0.0f) {
        if (totals.flexible == 0.0f) {
            pos = StartOffset(in, totals.preferred - in.paddingStart - in.paddingEnd);
        } else {
            flexibleMultiplier = surplus / totals.flexible;
        }
    }
    float minMaxLerp = 0.0f;
    // Below the preferred total, children shrink towards their minimum in the same proportion:
    // totals of 40 and 80 in a size of 60 give 0.5, so a child of 10 to 30 gets 20. Equal totals
    // would divide by zero.
    if (totals.min != totals.preferred) {
        minMaxLerp =
            std::clamp((in.size - totals.min) / (totals.preferred - totals.min), 0.0f, 1.0f);
    }
    for (const auto& raw : in.children) {
        const LayoutSizes c = ChildSizes(in, raw);
        float size = c.min + (c.preferred - c.min) * minMaxLerp;
        size += c.flexible * flexibleMultiplier;
        if (in.controlSize) {
            out.push_back({pos, size});
        } else {
            const float inCell = (size - raw.preferred) * in.alignment;
            out.push_back({pos + inCell, raw.preferred});
        }
        // Advances by the slot, not by the child's kept size, so alignment inside one slot doesn't
        // move the next.
        pos += size + in.spacing;
    }
    return out;
}

namespace {

struct GridCounts {
    int perMainAxis = 1;
    int actualX = 1;
    int actualY = 1;
};

// Finds the cells allowed each way, then how many are really occupied. Fixed counts round the
// other direction up: 7 children in 3 columns need 3 rows.
GridCounts Counts(const LayoutMath::GridInput& in) {
    using C = LayoutMath::GridConstraint;
    const int n = std::max(in.childCount, 0);
    int cellsX = 1;
    int cellsY = 1;
    const int count = std::max(in.constraintCount, 1);
    if (in.constraint == C::FixedColumnCount) {
        cellsX = count;
        if (n > cellsX) {
            cellsY = n / cellsX + (n % cellsX > 0 ? 1 : 0);
        }
    } else if (in.constraint == C::FixedRowCount) {
        cellsY = count;
        if (n > cellsY) {
            cellsX = n / cellsY + (n % cellsY > 0 ? 1 : 0);
        }
    } else {
        const float stepX = in.cellSize.x + in.spacing.x;
        const float stepY = in.cellSize.y + in.spacing.y;
        // One spacing is added because n cells have only n - 1 gaps: 320 free with cells of 100
        // and spacing 10 gives 330 / 110 = 3. The small extra absorbs float rounding, and a step
        // of zero or less can't be divided by, so it sets no limit.
        cellsX =
            stepX <= 0.0f
                ? INT_MAX
                : std::max(1, static_cast<int>(std::floor(
                                  (in.size.x - in.padding.horizontal() + in.spacing.x + 0.001f) /
                                  stepX)));
        cellsY =
            stepY <= 0.0f
                ? INT_MAX
                : std::max(
                      1, static_cast<int>(std::floor(
                             (in.size.y - in.padding.vertical() + in.spacing.y + 0.001f) / stepY)));
    }
    GridCounts g;
    // The wrap length stays unclamped while the occupied counts are cut to the children present: 2
    // children with room for 5 columns align as a block of 2. The floor of 1 keeps the clamp range
    // valid for an empty grid.
    const int cap = std::max(n, 1);
    if (in.startAxis == LayoutMath::GridAxis::Horizontal) {
        g.perMainAxis = cellsX;
        g.actualX = std::clamp(cellsX, 1, cap);
        g.actualY = std::clamp(
            cellsY, 1, std::max(1, static_cast<int>(std::ceil(n / static_cast<float>(cellsX)))));
    } else {
        g.perMainAxis = cellsY;
        g.actualY = std::clamp(cellsY, 1, cap);
        g.actualX = std::clamp(
            cellsX, 1, std::max(1, static_cast<int>(std::ceil(n / static_cast<float>(cellsY)))));
    }
    return g;
}

}  // namespace

std::vector<Vector2> LayoutMath::Grid(const GridInput& in) {
    const GridCounts g = Counts(in);
    const Vector2 required(static_cast<float>(g.actualX) * in.cellSize.x +
                               static_cast<float>(g.actualX - 1) * in.spacing.x,
                           static_cast<float>(g.actualY) * in.cellSize.y +
                               static_cast<float>(g.actualY - 1) * in.spacing.y);
    const Vector2 start(
        in.padding.left + (in.size.x - required.x - in.padding.horizontal()) * in.alignment.x,
        in.padding.top + (in.size.y - required.y - in.padding.vertical()) * in.alignment.y);
    // The corner's value holds the right side in its remainder and the lower side in its quotient,
    // matching the order of GridCorner.
    const int cornerX = static_cast<int>(in.startCorner) % 2;
    const int cornerY = static_cast<int>(in.startCorner) / 2;
    std::vector<Vector2> out;
    for (int i = 0; i < in.childCount; ++i) {
        int x = 0;
        int y = 0;
        if (in.startAxis == GridAxis::Horizontal) {
            x = i % g.perMainAxis;
            y = i / g.perMainAxis;
        } else {
            x = i / g.perMainAxis;
            y = i % g.perMainAxis;
        }
        // Mirrors within the occupied cells, so with 3 columns the first child lands in column 2
        // and the block keeps its place.
        if (cornerX == 1) {
            x = g.actualX - 1 - x;
        }
        if (cornerY == 1) {
            y = g.actualY - 1 - y;
        }
        out.emplace_back(start.x + (in.cellSize.x + in.spacing.x) * static_cast<float>(x),
                         start.y + (in.cellSize.y + in.spacing.y) * static_cast<float>(y));
    }
    return out;
}

Vector2 LayoutMath::GridPreferredSize(const GridInput& in) {
    const int n = in.childCount;
    const int count = std::max(in.constraintCount, 1);
    int columns = 0;
    int rows = 0;
    if (in.constraint == GridConstraint::FixedColumnCount) {
        columns = count;
        // The small deduction stops a quotient just above a whole number from adding an empty row.
        rows = static_cast<int>(std::ceil(n / static_cast<float>(count) - 0.001f));
    } else if (in.constraint == GridConstraint::FixedRowCount) {
        rows = count;
        columns = static_cast<int>(std::ceil(n / static_cast<float>(count) - 0.001f));
    } else {
        // The preferred width aims at a near square, 4 columns for 10 children, whatever the
        // current width; the rows below come from the columns that fit the current width.
        columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        const float stepX = in.cellSize.x + in.spacing.x;
        const int fit =
            stepX <= 0.0f
                ? std::max(n, 1)
                : std::max(1, static_cast<int>(std::floor(
                                  (in.size.x - in.padding.horizontal() + in.spacing.x + 0.001f) /
                                  stepX)));
        rows = static_cast<int>(std::ceil(n / static_cast<float>(fit) - 0.001f));
    }
    return Vector2(in.padding.horizontal() +
                       (in.cellSize.x + in.spacing.x) * static_cast<float>(columns) - in.spacing.x,
                   in.padding.vertical() +
                       (in.cellSize.y + in.spacing.y) * static_cast<float>(rows) - in.spacing.y);
}

}  // namespace sk
