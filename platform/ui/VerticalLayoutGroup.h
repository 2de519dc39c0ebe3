#pragma once

#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace sk {

// Children one below the other, top to bottom.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace sk
