#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/ui/Sprite.h"
#include "sandbox/inventory/InventoryCategoryType.h"
#include "sandbox/inventory/InventoryObject.h"

namespace sk {

// One tab of the sandbox inventory: its objects in tab order.
struct InventoryCategory {
    std::uint8_t id = 0;
    InventoryCategoryType categoryType = InventoryCategoryType::Props;
    Sprite icon;
    std::string name;
    std::vector<Handle<InventoryObject>> items;
};

}  // namespace sk
