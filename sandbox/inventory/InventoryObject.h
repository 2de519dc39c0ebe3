#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/Vector3.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/media/Renderer.h"
#include "platform/media/Texture2D.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Sprite.h"
#include "sandbox/inventory/ISelectableProp.h"
#include "sandbox/inventory/InventoryItem.h"

namespace sk {

// Everything a player can place from the sandbox inventory. While a player
// holds it the prop is selected (others respect that) and its body is
// kinematic; let go, the owner's copy falls with gravity again while the
// other copies follow the owner's stream (PropStateSync). It can be thrown,
// re-textured and switched between physics and none.
//
// Who holds it is remembered (the selecting manager's view id), so that the
// owner grants its ownership and accepts a removal only while nobody else
// holds it.
class InventoryObject : public InventoryItem, public ISelectableProp {
public:
    // The log line of a size change, "{0}" the new bounds size.
    static constexpr const char* kSizeChangedLine = "Object size changed: {0}";

    // ---- set on the template ----
    bool isSelectable = true;
    // A freshly placed copy is let go at once instead of held.
    bool shouldDeselectAfterCreation = false;
    // Keeps a rigid body; otherwise any rigid body is removed at creation.
    bool isPhysicsObject = false;
    Sprite itemIcon;  // inventory icon when the object has no shop entry
    // Placed on the ground below the spawn point.
    bool raycastGroundForSpawnPoint = false;
    std::vector<std::shared_ptr<Texture2D>> alternateTextures;
    // The renderers that take the texture; all of the object's when empty.
    std::vector<Handle<Renderer>> customRenderers;

    // ---- runtime ----
    Handle<Rigidbody> body;
    Coroutine settleRoutine;
    Handle<Transform> tempHitPoint;  // the hold point while held

    // Whether a player holds it now.
    virtual bool IsSelected() const;
    virtual void SetSelected(bool selected);
    // The shop entry's icon when the object has one, else `itemIcon`.
    virtual Sprite GetIcon() const;

    // ISelectableProp.
    void OnSelectedBy(int selectorViewId) override;
    void OnDeselectedBy(int selectorViewId) override;
    virtual void OnPickedUp();
    virtual void OnReleased();

    // Size of the collider's world-space bounding box; (1, 1, 1) without one.
    Vector3 GetBoundsSize() const;
    // Thrown: a body (added when missing), dynamic with gravity, at `velocity`.
    void Launch(Vector3 velocity);
    // The next texture: 0 is the one it started with, k the alternate k - 1.
    void CycleTexture();
    void ApplyTexture(int index);
    int GetTextureIndex() const { return textureIndex_; }
    // Physics on: a body (added when missing), dynamic with gravity on the
    // owner's copy. Off: a present body becomes kinematic without gravity.
    void SetPhysicsEnabled(bool on);

    // The manager view that holds it (0: nobody).
    int HolderViewId() const { return holderViewId_; }
    // The actor of the player who holds it; 0 when nobody does (or the
    // holder's character is gone).
    std::int32_t HolderActor() const;
    // Held by another player than `actor`.
    bool HeldByOtherThan(std::int32_t actor) const;
    // Held by this client's own player.
    bool IsHeldHere() const;
    // The view changed hands: the owner's copy simulates, the others follow.
    void OnOwnerChanged();

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnCollisionExit(const Collision& collision) override;

    InventoryObject() = default;
    InventoryObject(const InventoryObject&) = default;

protected:
    // Runs once, the first time the object is enabled.
    virtual void OnFirstEnable() {}
    void DestroySelfR(const RpcInfo& info) override;
    Routine SettleAfterCollisionRoutine();

    bool _isSelected = false;

private:
    void SetupRigidbody();
    void CollectRenderers();
    // This copy simulates: no view, or the view is ours.
    bool SimulatesHere() const;

    std::shared_ptr<Texture2D> initialTexture_;
    int textureIndex_ = 0;
    Vector3 lastBoundsSize_;
    int holderViewId_ = 0;
    bool firstEnableDone_ = false;
};

}  // namespace sk
