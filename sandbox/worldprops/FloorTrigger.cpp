/*
 * Sorts what enters the volume into players, vehicles and placed props, and acts on the last two
 * only where this client controls them. The vehicle test comes first and ends the call, so a
 * vehicle that is also an InventoryObject is damaged, not removed.
 */
#include "sandbox/worldprops/FloorTrigger.h"

#include "character/damage/IDamageable.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/roomclient/RoomClient.h"
#include "sandbox/inventory/ISandboxVehicle.h"
#include "sandbox/inventory/InventoryObject.h"

namespace sk {

namespace {

// The view may sit on a parent; an object without one counts as not controlled.
bool ControlledHere(const GameObject& object) {
    const NetworkView* view = object.GetComponentInParent<NetworkView>();
    return view != nullptr && view->IsMine();
}

}  // namespace

void FloorTrigger::OnTriggerEnter(Collider& other) {
    if (other.CompareTag("Player"))
        return;
    GameObject& object = other.gameObject();
    if (object.GetComponent<ISandboxVehicle>() != nullptr) {
        if (!ControlledHere(object))
            return;
        if (IDamageable* receiver = object.GetComponent<IDamageable>())
            receiver->Damage(kVehicleDamage, 0);
        return;
    }
    if (InventoryObject* prop = object.GetComponent<InventoryObject>()) {
        NetworkView* view = prop->networkView();
        // A prop already on its way out is skipped, so another of its colliders entering does not
        // ask for a second removal.
        if (view == nullptr || !view->IsMine() || object.destroyPending())
            return;
        // Removal goes through the room, so outside one the prop stays.
        if (RoomClient* rooms = RoomClient::Current(); rooms != nullptr && rooms->InRoom())
            rooms->Destroy(*view);
    }
}

}  // namespace sk
