#pragma once

#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace sk {

// Children side by side, left to right.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

}  // namespace sk
