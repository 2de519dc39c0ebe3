#pragma once

#include "core/catalogue/WheelType.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

namespace sk {

// One row of the catalogue's wheel table: a wheel model by type.
struct WheelItem {
    WheelType type = WheelType::Wheel1;
    Handle<GameObject> wheelTemplate;
};

}  // namespace sk
