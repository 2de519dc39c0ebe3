#pragma once

#include "platform/ui/LayoutMath.h"

namespace sk {

class RectTransform;

// Runs the layout groups and content size fitters of the current world:
// fitters from the deepest up, then groups from the top down.
class LayoutRebuilder {
public:
    static void RebuildAll();
    // Only the tree under (and at) `root`.
    static void ForceRebuildLayoutImmediate(RectTransform& root);
    // The sizes a layout sees for a widget along an axis (0 x, 1 y): its
    // LayoutElement, else its own layout group, else its text or sprite.
    static LayoutSizes ElementSizes(RectTransform& widget, int axis);
};

}  // namespace sk
