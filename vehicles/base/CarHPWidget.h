#pragma once

#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/RawImage.h"

namespace sk {

// Holds a vehicle's health image for the widgets that show it.
class CarHPWidget : public MonoBehaviour {
public:
    Handle<RawImage> armorCountImage;
};

}  // namespace sk
