#pragma once

#include <array>

#include "platform/base/Rect.h"
#include "platform/base/Vector2.h"

namespace sk {

// Rectangle maths of anchored widgets, apart from any scene object. A widget's
// rectangle is given by its parent's rectangle, two anchors (fractions of the
// parent), a pivot (fraction of its own rectangle), the size beyond the anchors'
// span (sizeDelta) and the pivot's offset from the anchors (anchoredPosition).
class RectMath {
public:
    // The widget's size inside `parentRect`.
    static Vector2 Size(const Rect& parentRect, Vector2 anchorMin, Vector2 anchorMax,
                        Vector2 sizeDelta);
    // The widget's rectangle in its own space: the pivot is the origin.
    static Rect LocalRect(const Rect& parentRect, Vector2 anchorMin, Vector2 anchorMax,
                          Vector2 pivot, Vector2 sizeDelta);
    // The point of the parent's space that anchoredPosition is measured from.
    static Vector2 AnchorReference(const Rect& parentRect, Vector2 anchorMin, Vector2 anchorMax,
                                   Vector2 pivot);
    // Whether `point` lies inside the quad of corners in order (bottom left, top
    // left, top right, bottom right), edges included, for any winding.
    static bool QuadContains(const std::array<Vector2, 4>& corners, Vector2 point);
    // Bottom left, top left, top right, bottom right of a rectangle.
    static std::array<Vector2, 4> Corners(const Rect& rect);
};

}  // namespace sk
