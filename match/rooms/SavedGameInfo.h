#pragma once

#include <string>
#include <vector>

#include "platform/base/Vector3.h"
#include "sandbox/inventory/InventoryCategoryType.h"

namespace sk {

// One placed prop of a saved sandbox map.
struct InventoryItem {
    InventoryCategoryType categoryType = InventoryCategoryType::Props;
    std::string id;
    // The stored template name, else the object's name without "(Clone)" and blanks.
    std::string templateName;
    Vector3 position;
    Vector3 eulerAngles;  // degrees
};

// A saved sandbox map waiting to be spawned when the next map scene starts.
struct SavedGameInfo {
    std::string gameTitle;
    std::string sceneName;
    std::vector<InventoryItem> items;

    bool empty() const { return gameTitle.empty() && sceneName.empty() && items.empty(); }
};

}  // namespace sk
