#pragma once

#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/LayoutMath.h"
#include "platform/ui/Text.h"

namespace sk {

class RectTransform;

// Base of the layout groups: places the active children of its rectangle
// (those not ignoring layout). Layouts run every frame, after LateUpdate and
// before pointer routing; Canvas::ForceUpdateCanvases runs them at once.
class LayoutGroup : public MonoBehaviour {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Sizes of the whole group along an axis (0 x, 1 y), padding included.
    virtual LayoutSizes CalculateSizes(int axis) = 0;
    // Places the children in the group's current rectangle.
    virtual void SetLayout() = 0;

    std::vector<RectTransform*> layoutChildren() const;
    RectTransform* rectTransform() const;
    float alignmentOnAxis(int axis) const;

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup&) = default;
};

}  // namespace sk
