#pragma once

#include <string>
#include <vector>

#include "sandbox/inventory/InventoryItemRecord.h"

namespace sk {

// A saved sandbox map waiting to be spawned when the next map scene starts.
struct SavedGameInfo {
    std::string gameTitle;
    std::string sceneName;
    std::vector<InventoryItemRecord> items;

    bool empty() const { return gameTitle.empty() && sceneName.empty() && items.empty(); }
};

}  // namespace sk
