/*
 * Rolls a barrel out and blows it up on its own fuse, then has one authority clear away props. The
 * fuse starts in GrenadeStart, not in Throw, and Explode does its blast and prop removal before
 * recycling, while the barrel's position is still that of the blast.
 */
#include "character/explosives/BigBarrelBomb.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/roomclient/RoomClient.h"
#include "sandbox/inventory/InventoryObject.h"
#include "vehicles/base/Vehicle.h"

namespace sk {

void BigBarrelBomb::GrenadeStart() {
    transform().SetRotation(Quaternion::identity);
    Invoke("Explode", kFuseSeconds);
}

// Both arguments are ignored, and the base Throw is not called, so neither the `lifeTime` fuse nor
// the beeps start.
void BigBarrelBomb::Throw(float, float) {
    if (Rigidbody* body = Body())
        body->SetVelocity(transform().forward() * kRollSpeed);
}

void BigBarrelBomb::Explode() {
    if (!gameObject().activeInHierarchy())
        return;
    Defuse();
    ShowBlast(BulletType::Grenade);
    DealAreaDamage();
    const RoomClient& rooms = world().Service<RoomClient>();
    // Outside a room there is no master to wait for, so the local copy removes the props itself.
    if (!rooms.InRoom() || rooms.IsMasterClient())
        RemoveFreeProps();
    RecycleSelf();
}

void BigBarrelBomb::RemoveFreeProps() {
    // Handles, because destroying one view may take others with it; those then read as null and
    // are skipped.
    std::vector<Handle<NetworkView>> doomed;
    for (const Handle<Collider>& collider :
         Physics::OverlapSphere(transform().position(), damageRadius, Physics::AllLayers,
                                QueryTriggerInteraction::Collide)) {
        if (!collider)
            continue;
        const GameObject& object = collider->gameObject();
        const InventoryObject* prop = object.GetComponentInParent<InventoryObject>(true);
        if (prop == nullptr || prop->IsSelected())
            continue;
        const Vehicle* vehicle = prop->GetComponent<Vehicle>();
        if (vehicle != nullptr && vehicle->isBusyByPlayer)
            continue;
        NetworkView* view = prop->GetComponentInParent<NetworkView>(true);
        if (view != nullptr && std::find(doomed.begin(), doomed.end(), view) == doomed.end())
            doomed.emplace_back(view);
    }
    RoomClient& rooms = world().Service<RoomClient>();
    for (const Handle<NetworkView>& view : doomed) {
        if (NetworkView* live = view.Get())
            rooms.Destroy(*live);
    }
}

}  // namespace sk
