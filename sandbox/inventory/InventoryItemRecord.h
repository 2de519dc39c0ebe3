#pragma once

#include <string>

#include "platform/base/Vector3.h"
#include "sandbox/inventory/InventoryCategoryType.h"

namespace sk {

// One placed prop of a saved sandbox map, as read back: the plain record
// beside the live InventoryItem component.
struct InventoryItemRecord {
    InventoryCategoryType categoryType = InventoryCategoryType::Props;
    std::string id;
    // The stored template name, else the object's name without "(Clone)" and blanks.
    std::string templateName;
    Vector3 position;
    Vector3 eulerAngles;  // degrees
};

}  // namespace sk
