/*
 * Resolves anchored widgets to sizes, local rectangles and reference points, and tests points
 * against quads. The local rectangle builds on the size; the quad test works on corners in the
 * order that Corners returns.
 */
#include "platform/ui/RectMath.h"

namespace sk {

// In a parent 200 wide, anchors 0.25 and 0.75 with a sizeDelta of 20 give 100 + 20 = 120. Equal
// anchors leave sizeDelta as the whole size.
Vector2 RectMath::Size(const Rect& parentRect, Vector2 anchorMin, Vector2 anchorMax,
                       Vector2 sizeDelta) {
    return Vector2::Scale(parentRect.size(), anchorMax - anchorMin) + sizeDelta;
}

Rect RectMath::LocalRect(const Rect& parentRect, Vector2 anchorMin, Vector2 anchorMax,
                         Vector2 pivot, Vector2 sizeDelta) {
    const Vector2 size = Size(parentRect, anchorMin, anchorMax, sizeDelta);
    return Rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
}

Vector2 RectMath::AnchorReference(const Rect& parentRect, Vector2 anchorMin, Vector2 anchorMax,
                                  Vector2 pivot) {
    const Vector2 lo = parentRect.min() + Vector2::Scale(parentRect.size(), anchorMin);
    const Vector2 hi = parentRect.min() + Vector2::Scale(parentRect.size(), anchorMax);
    return lo + Vector2::Scale(hi - lo, pivot);
}

// For a convex quad, a point inside lies on the same side of all four edges, so mixed signs mean
// outside. A zero cross product sets neither flag, which lets edges count as inside.
bool RectMath::QuadContains(const std::array<Vector2, 4>& c, Vector2 p) {
    bool anyPositive = false;
    bool anyNegative = false;
    for (int i = 0; i < 4; ++i) {
        const Vector2 a = c[static_cast<std::size_t>(i)];
        const Vector2 b = c[static_cast<std::size_t>((i + 1) % 4)];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (cross > 0.0f) {
            anyPositive = true;
        } else if (cross < 0.0f) {
            anyNegative = true;
        }
    }
    // A degenerate quad (zero size) contains nothing.
    const float area =
        (c[2].x - c[0].x) * (c[1].y - c[3].y) - (c[1].x - c[3].x) * (c[2].y - c[0].y);
    if (area == 0.0f) {
        return false;
    }
    return !(anyPositive && anyNegative);
}

// Walks around the outline; QuadContains needs neighbouring corners next to each other.
std::array<Vector2, 4> RectMath::Corners(const Rect& r) {
    return {Vector2(r.xMin(), r.yMin()), Vector2(r.xMin(), r.yMax()), Vector2(r.xMax(), r.yMax()),
            Vector2(r.xMax(), r.yMin())};
}

}  // namespace sk
