#pragma once

#include "platform/engine/Behaviour.h"

namespace sk {

// Overrides the sizes a layout group sees for this widget; a negative value
// leaves the widget's own size in place. ignoreLayout takes it out of its
// parent's layout.
class LayoutElement : public Behaviour {
public:
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
    bool ignoreLayout = false;
};

}  // namespace sk
