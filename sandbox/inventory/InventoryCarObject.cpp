/*
 * Specialises the held-prop behaviour for vehicles. The base class records the holder and calls
 * OnPickedUp or OnReleased, which here change only the selection flag; OnSelectedBy and
 * OnDeselectedBy then switch the vehicle's physics and the body, provided the selector's view is
 * found.
 */
#include "sandbox/inventory/InventoryCarObject.h"

#include "core/catalogue/ShopItem.h"
#include "platform/engine/GameObject.h"
#include "platform/roomclient/NetworkView.h"

namespace sk {

ISandboxVehicle* InventoryCarObject::GetVehicle() {
    if (!myCar)
        myCar = GetComponent<ISandboxVehicle>();
    return myCar.Get();
}

void InventoryCarObject::OnFirstEnable() {
    myCar = GetComponent<ISandboxVehicle>();
}

bool InventoryCarObject::IsSelected() const {
    const ISandboxVehicle* car = myCar.Get();
    // This method is const, so the lookup is repeated on each call and not cached as in
    // GetVehicle.
    if (car == nullptr)
        car = GetComponent<ISandboxVehicle>();
    return (car != nullptr && car->IsTaken()) || _isSelected;
}

void InventoryCarObject::SetSelected(bool selected) {
    _isSelected = selected;
}

Sprite InventoryCarObject::GetIcon() const {
    const ShopItem* item = GetComponent<ShopItem>();
    return item != nullptr ? item->icon : Sprite();
}

void InventoryCarObject::OnPickedUp() {
    if (isSelectable)
        SetSelected(true);
}

void InventoryCarObject::OnSelectedBy(int selectorViewId) {
    InventoryObject::OnSelectedBy(selectorViewId);
    // A car that is not selectable still has its holder recorded by the base call, but is neither
    // flagged nor frozen.
    if (!isSelectable)
        return;
    if (NetworkView::Find(selectorViewId) == nullptr)
        return;
    if (ISandboxVehicle* car = GetVehicle())
        car->SetPhysicsActive(false);
    if (Rigidbody* rb = body.Get()) {
        rb->SetIsKinematic(true);
        rb->SetUseGravity(false);
    }
}

void InventoryCarObject::OnReleased() {
    // Unlike the base version this leaves the body alone; OnDeselectedBy frees it after finding
    // the selector.
    SetSelected(false);
}

void InventoryCarObject::OnDeselectedBy(int selectorViewId) {
    InventoryObject::OnDeselectedBy(selectorViewId);
    const NetworkView* selector = NetworkView::Find(selectorViewId);
    if (selector == nullptr)
        return;
    if (selector->IsMine()) {
        if (ISandboxVehicle* car = GetVehicle())
            car->SetPhysicsActive(true);
    }
    if (Rigidbody* rb = body.Get()) {
        rb->SetIsKinematic(false);
        rb->SetUseGravity(true);
    }
}

}  // namespace sk
