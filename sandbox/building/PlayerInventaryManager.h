#pragma once

#include <cstdint>

#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Transform.h"
#include "platform/roomclient/NetworkBehaviour.h"
#include "sandbox/inventory/ISandboxVehicle.h"
#include "sandbox/inventory/InventoryObject.h"

namespace sk {

class CharacterMotor;
class InventoryConnectionLine;
class InventoryInputController;

// The sandbox "hand" of a player, on every copy of every character (it
// shares the character's view). The owner's copy places props, creatures and
// vehicles from the inventory within the room's limits, picks up the prop
// under the aim marker, holds it on a hold point that follows the gun, moves,
// turns, scales, re-textures, throws and removes it; the other copies mirror
// the hold (the line, which prop is in use). The held prop's movement reaches
// the others through its own state stream (PropStateSync), once its
// ownership has come over.
//
// Implementation: PlayerInventaryManager.cpp (holding, remote calls, late
// joiners), PlayerInventaryManagerSpawn.cpp (placing from the inventory).
class PlayerInventaryManager : public Networked<PlayerInventaryManager> {
public:
    static constexpr const char* kHoldPointName = "SelectionPoint";
    static constexpr const char* kTooManyZombies = "too many zombies";
    static constexpr const char* kTooManyVehiclesKey = "too_many_vehicles";
    static constexpr int kMaxZombies = 5;
    static constexpr float kMinHoldDistance = 1.0f;
    static constexpr float kMaxHoldDistance = 10.0f;
    static constexpr float kSpawnHoldDistance = 3.0f;
    // A placed prop deeper than this is pushed forward by half its depth.
    static constexpr float kDeepProp = 3.0f;
    static constexpr float kHoldFollowRate = 7.9f;
    static constexpr float kAimReach = 20.0f;
    static constexpr float kGroundProbe = 250.0f;
    static constexpr float kMinThrowCharge = 0.12f;
    static constexpr float kThrowSpeed = 80.0f;
    // Hold points farther than this from the origin are not on any map.
    static constexpr float kMaxCoordinate = 10000.0f;

    static const RpcTable& Rpcs();

    PlayerInventaryManager() = default;
    // Out of line: the handles' classes are only declared here.
    PlayerInventaryManager(const PlayerInventaryManager& other);

    // ---- fields ----
    Handle<InventoryObject> currentItemObject;
    // The window's build controls; taken on the owner's client only.
    Handle<InventoryInputController> inventoryInputController;
    // A point in front of the player's view: where props are placed, and the
    // frame whose axes the turns use.
    Handle<Transform> itemPivotContainer;
    Handle<InventoryConnectionLine> connectionLine;
    float holdDistance = kSpawnHoldDistance;
    // The local character's muzzle, refreshed at each select and each frame.
    Handle<Transform> bulletPivot;
    // Unit direction from the muzzle to the held point, in the muzzle's frame.
    Vector3 dirToItem;
    // Degrees turned per pixel dragged per second.
    float rotationSpeed = 50.0f;

    // ---- on the owner's client ----
    InventoryObject* GetHeldItem() const;
    // Places a copy of the template for everyone and takes it in hand.
    void SpawnFromInventory(InventoryObject* templateObject);
    // Picks up the prop under the aim marker.
    bool TrySelectAimedItem();
    void RequestSelect(int propViewId, Vector3 point);
    void RequestDeselect();
    void ChangeHoldDistance(int sign, float step);
    void RotateHeldItemYaw(Vector2 dragDelta);
    void RotateHeldItemPitch(Vector2 dragDelta);
    void RotateHeldItemRoll(Vector2 dragDelta);
    void SetHeldItemScale(float scale);
    void CycleHeldItemTexture();
    // Charge 0 to 1: leaves the hand at 9.6 to 80 units a second.
    void ThrowHeldItem(float charge);
    void DestroyHeldItem();

    // What may be removed to make room.
    static bool IsVehicleEvictable(const ISandboxVehicle& vehicle);
    static bool IsObjectEvictable(const InventoryObject& prop);

    // ---- remote calls (all on the character's view) ----
    void ItemSelectedRPC(int propViewId, int selectorViewId, Vector3 point);
    void DecelectItemRPC(int selectorViewId);
    void UpdStateOnNew(int propViewId, Vector3 point);
    void RemoveObject(int viewId);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // The hold point of the held prop (tests, the replay).
    Transform* holdPoint() const { return holdPoint_ ? &holdPoint_->transform() : nullptr; }

private:
    int OwnViewId() const;
    CharacterMotor* Character() const;
    // The first muzzle of the local character's current weapon.
    static Transform* LocalMuzzle();
    bool AcceptPoint(const Vector3& point, const char* call) const;
    // The select call ("ItemSelectedRPC" and "UpdStateOnNew" share it).
    void Select(int propViewId, int selectorViewId, Vector3 point);
    // The release call.
    void Release(int selectorViewId);
    // Lets go of the held prop here, with no call sent.
    void DropHere(int selectorViewId);
    void ApplyEmptyHandControls();
    void ApplyHoldingControls();
    void SendHeldItemToNewPlayer(CharacterMotor* joined);
    void ReleaseOnCrash(CharacterMotor* character);
    // A prop we hold went to another player (both picked it up at once).
    void OnPropOwnerChanged(InventoryObject* prop, std::int32_t owner);
    void Rotate(Vector3 axis, float degrees);
    void DestroyHoldPoint();

    // Placing (PlayerInventaryManagerSpawn.cpp).
    bool MakeRoomForVehicle();
    void MakeRoomForObject();
    Vector3 SpawnPosition(const InventoryObject& templateObject, bool zombie) const;

    Handle<GameObject> holdPoint_;
    int crashToken_ = 0;
    Handle<CharacterMotor> crashSource_;
};

}  // namespace sk
