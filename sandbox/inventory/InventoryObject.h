#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/MonoBehaviour.h"
#include "sandbox/inventory/InventoryCategoryType.h"

namespace sk {

// A prop or vehicle the sandbox can place. The catalogue build stamps its
// category and template name; the sandbox adds holding and placing later.
class InventoryObject : public MonoBehaviour {
public:
    std::uint8_t categoryId = 0;
    InventoryCategoryType categoryType = InventoryCategoryType::Props;
    // The template this object is copied from; saved maps store it.
    std::string templateName;

    // Whether a player holds the prop now.
    virtual bool IsSelected() const { return false; }
};

}  // namespace sk
