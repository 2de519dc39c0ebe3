/*
 * Holds the settings shared by rows and columns; a subclass picks the direction once, through the
 * constructor.
 */
#pragma once

#include "platform/ui/LayoutGroup.h"

namespace sk {

// Children in a row (horizontal) or a column (vertical).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    // While off, the child's own sizeDelta on that axis goes into the layout instead of its
    // element sizes.
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool reverseArrangement = false;

    LayoutSizes CalculateSizes(int axis) override;
    void SetLayout() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;

private:
    LinearLayoutInput Input(int axis);
    bool vertical_;
};

}  // namespace sk
