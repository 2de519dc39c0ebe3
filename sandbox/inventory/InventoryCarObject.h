#pragma once

#include "platform/engine/Handle.h"
#include "sandbox/inventory/ISandboxVehicle.h"
#include "sandbox/inventory/InventoryObject.h"

namespace sk {

// A placed car: selected while a player drives it or holds it; holding it
// switches the car's own physics off, letting go switches them on again on
// the holder's client.
class InventoryCarObject : public InventoryObject {
public:
    Handle<ISandboxVehicle> myCar;

    // `myCar`, else the object's vehicle component (cached).
    ISandboxVehicle* GetVehicle();

    bool IsSelected() const override;
    void SetSelected(bool selected) override;
    // A car's icon is its shop entry's.
    Sprite GetIcon() const override;
    void OnPickedUp() override;
    void OnSelectedBy(int selectorViewId) override;
    void OnReleased() override;
    void OnDeselectedBy(int selectorViewId) override;

protected:
    void OnFirstEnable() override;
};

}  // namespace sk
