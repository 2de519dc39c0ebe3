#pragma once

#include <cstdint>
#include <string>

#include "character/damage/IHealthOwner.h"
#include "platform/base/Vector3.h"
#include "platform/roomclient/NetworkBehaviour.h"
#include "sandbox/inventory/InventoryCategoryType.h"

namespace sk {

// A placed sandbox prop or vehicle: its catalogue identity, a small health
// pool and the template name it is created (and saved) under. Damage is
// counted on each client's own copy; whichever copy first reaches zero asks
// the object's controller to destroy it ("DestroySelfR").
class InventoryItem : public Networked<InventoryItem>, public IHealthOwner {
public:
    static const RpcTable& Rpcs();

    // ---- set on the template ----
    std::uint8_t id = 0;          // the item's number within its category
    std::uint8_t categoryId = 0;  // the `id` of its InventoryCategory
    InventoryCategoryType categoryType = InventoryCategoryType::Props;
    float hp = 50.0f;
    // Only in saved-map records: world position and Euler angles (degrees).
    Vector3 pos;
    Vector3 rot;
    // Overrides the name derived from the object's name when not empty.
    std::string templateName;

    // The name for networked creation and saved maps: `templateName`, else
    // the object's name without "(Clone)" and without blanks.
    std::string GetTemplateName() const;
    void SetTemplateName(std::string name);
    // The name of the first catalogue category whose id is `categoryId`;
    // empty without a catalogue or such a category.
    std::string GetCategoryName() const;

    // Local hits: at zero or less every further hit asks again.
    void ApplyDamage(float amount, int fromViewId) override;
    // Props cannot be healed.
    void AddHealth(float amount) final;

protected:
    InventoryItem() = default;
    InventoryItem(const InventoryItem&) = default;

    // "DestroySelfR": the controller of the view destroys the object for everyone.
    virtual void DestroySelfR(const RpcInfo& info);
};

}  // namespace sk
