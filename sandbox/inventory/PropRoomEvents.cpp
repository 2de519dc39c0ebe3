/*
 * Answers the room service's prop callbacks for one world. Ensure makes the single listener
 * object, and Awake and OnDestroy claim and release its slot. A request from another player ends
 * in a refusal or a transfer. A completed transfer goes first to the prop and then out as
 * PropOwnerChanged. Entering players only advance a counter, which PropStateSync compares with its
 * own copy when it writes.
 */
#include "sandbox/inventory/PropRoomEvents.h"

#include "platform/base/Format.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SingleInstance.h"
#include "platform/engine/World.h"
#include "platform/roomclient/NetworkView.h"
#include "sandbox/inventory/InventoryObject.h"

namespace sk {

WorldStatic<Handle<PropRoomEvents>> PropRoomEvents::instance;
StaticEvent<InventoryObject*, std::int32_t> PropRoomEvents::PropOwnerChanged;
WorldStatic<std::uint32_t> PropRoomEvents::joinGeneration;

// The scope makes `world` current while the object is created, so the listener lands in the world
// it was asked for even when another one is current. Awake fills `instance`, which later calls
// find.
PropRoomEvents& PropRoomEvents::Ensure(World& world) {
    if (PropRoomEvents* existing = instance.Get(world).Get())
        return *existing;
    World::Scope scope(world);
    return world.CreateGameObject(kObjectName).AddComponent<PropRoomEvents>();
}

void PropRoomEvents::Awake() {
    ClaimSingleInstance(instance, *this, InstanceLifetime::Scene);
}

void PropRoomEvents::OnDestroy() {
    ReleaseSingleInstance(instance, *this);
}

void PropRoomEvents::OnOwnershipRequest(NetworkView& view, const Player& requester) {
    InventoryObject* prop = view.GetComponent<InventoryObject>();
    if (prop == nullptr || !view.IsMine())
        return;
    // The requester's own hold does not count against them: with actor 3 holding the prop, a
    // request from actor 5 is refused and one from actor 3 is granted.
    if (prop->HeldByOtherThan(requester.actorNumber)) {
        world().log().Warning("Ownership request of view " + std::to_string(view.viewId()) +
                              " from actor " + std::to_string(requester.actorNumber) +
                              " refused: actor " + std::to_string(prop->HolderActor()) +
                              " holds it");
        return;
    }
    world().log().Info(Format::String(kRequestLine, requester.actorNumber, view.viewId()));
    view.TransferOwnership(requester);
}

void PropRoomEvents::OnOwnershipTransfered(NetworkView& view, std::int32_t previousOwner) {
    (void)previousOwner;
    InventoryObject* prop = view.GetComponent<InventoryObject>();
    if (prop == nullptr)
        return;
    // The prop adapts to its new owner before the event goes out, so listeners find it already
    // switched over.
    prop->OnOwnerChanged();
    PropOwnerChanged.Invoke(prop, view.ownerActor());
}

void PropRoomEvents::OnPlayerEnteredRoom(const Player& player) {
    (void)player;
    ++*joinGeneration;
}

}  // namespace sk
