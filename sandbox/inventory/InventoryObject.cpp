/*
 * Manages a placed prop's body, selection, holder and texture. Awake prepares the body and
 * renderers; after that, picking up makes the body kinematic and releasing frees it only where
 * SimulatesHere holds. OnSelectedBy and OnDeselectedBy keep holderViewId_, from which the holder
 * queries work out the holding player, and DestroySelfR relies on those to refuse requests from
 * others. OnOwnerChanged adjusts the body when control of the view moves.
 */
#include "sandbox/inventory/InventoryObject.h"

#include <cmath>

#include "core/catalogue/ShopItem.h"
#include "platform/base/Format.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/roomclient/NetworkView.h"
#include "sandbox/inventory/PropRoomEvents.h"

namespace sk {

namespace {

constexpr float kSettleSeconds = 2.0f;
// Compared with a squared length, so it stands for a size change of 1e-5 units.
constexpr float kSizeEpsilonSq = 1e-10f;

}  // namespace

void InventoryObject::Awake() {
    PropRoomEvents::Ensure(world());
    SetupRigidbody();
    CollectRenderers();
}

void InventoryObject::OnEnable() {
    // OnEnable runs again at each reactivation; the flag limits OnFirstEnable to the first.
    if (firstEnableDone_)
        return;
    firstEnableDone_ = true;
    OnFirstEnable();
}

bool InventoryObject::SimulatesHere() const {
    const NetworkView* view = networkView();
    // A prop without a network view has no other owner and counts as simulated here.
    return view == nullptr || view->IsMine();
}

void InventoryObject::SetupRigidbody() {
    body = GetComponent<Rigidbody>();
    if (isPhysicsObject) {
        if (!body)
            body = &gameObject().AddComponent<Rigidbody>();
    } else if (Rigidbody* existing = body.Get()) {
        // Removed immediately, so that the object has no body left by the time the handle is
        // cleared.
        Object::DestroyImmediate(existing);
        body = nullptr;
    }
    if (Rigidbody* rb = body.Get(); rb != nullptr && !SimulatesHere()) {
        // Where another client controls the prop, local gravity and forces must not move it as
        // well.
        rb->SetIsKinematic(true);
        rb->SetUseGravity(false);
    }
    // Recorded now, so that the first Update does not report the starting size as a change.
    lastBoundsSize_ = GetBoundsSize();
}

void InventoryObject::CollectRenderers() {
    // Renderers already listed are kept; only an empty list is filled from the children.
    if (customRenderers.empty()) {
        for (Renderer* renderer : GetComponentsInChildren<Renderer>(true))
            customRenderers.emplace_back(renderer);
    }
    if (!customRenderers.empty()) {
        // Only the first renderer's texture is remembered, so texture index 0 later puts that one
        // on all listed renderers.
        if (Renderer* first = customRenderers.front().Get()) {
            if (std::shared_ptr<Material> shared = first->sharedMaterial())
                initialTexture_ = shared->mainTexture();
        }
    }
}

void InventoryObject::Update() {
    const Vector3 size = GetBoundsSize();
    if ((size - lastBoundsSize_).sqrMagnitude() >= kSizeEpsilonSq) {
        Debug::Log(Format::String(kSizeChangedLine, size));
        lastBoundsSize_ = size;
    }
}

Vector3 InventoryObject::GetBoundsSize() const {
    const Collider* collider = GetComponent<Collider>();
    // The fixed unit size keeps a prop without a collider from ever reporting a change.
    if (collider == nullptr)
        return Vector3(1, 1, 1);
    return collider->bounds().size();
}

bool InventoryObject::IsSelected() const {
    return _isSelected;
}

void InventoryObject::SetSelected(bool selected) {
    _isSelected = selected;
}

Sprite InventoryObject::GetIcon() const {
    if (const ShopItem* item = GetComponent<ShopItem>())
        return item->icon;
    return itemIcon;
}

void InventoryObject::OnSelectedBy(int selectorViewId) {
    // Set before OnPickedUp, so an override can already ask who holds the prop.
    holderViewId_ = selectorViewId;
    OnPickedUp();
}

void InventoryObject::OnDeselectedBy(int selectorViewId) {
    // A late release by an earlier holder must not erase a newer one: selected by view 12, then by
    // 15, a deselect from 12 leaves 15 recorded.
    if (holderViewId_ == selectorViewId)
        holderViewId_ = 0;
    OnReleased();
}

void InventoryObject::OnPickedUp() {
    SetSelected(true);
    if (Rigidbody* rb = body.Get())
        rb->SetIsKinematic(true);
}

void InventoryObject::OnReleased() {
    SetSelected(false);
    // Other clients keep the body kinematic, since its motion is not theirs to simulate.
    if (Rigidbody* rb = body.Get(); rb != nullptr && SimulatesHere()) {
        rb->SetIsKinematic(false);
        rb->SetUseGravity(true);
    }
}

// Throws the prop, adding a body if it has none; isPhysicsObject stays as it was.
void InventoryObject::Launch(Vector3 velocity) {
    Rigidbody* rb = body.Get();
    if (rb == nullptr) {
        rb = &gameObject().AddComponent<Rigidbody>();
        body = rb;
    }
    // Must come before SetVelocity, because a kinematic body is not driven by its velocity.
    rb->SetIsKinematic(false);
    rb->SetUseGravity(true);
    rb->SetVelocity(velocity);
}

void InventoryObject::OnCollisionExit(const Collision& collision) {
    (void)collision;
    if (SimulatesHere())
        return;
    // Each new exit restarts the wait, so the body is stopped two seconds after the last one.
    if (settleRoutine)
        StopCoroutine(settleRoutine);
    settleRoutine = StartCoroutine(SettleAfterCollisionRoutine());
}

Routine InventoryObject::SettleAfterCollisionRoutine() {
    if (!body)
        co_return;
    co_await WaitForSeconds{kSettleSeconds};
    // Fetched again, because the body may have been destroyed during the wait.
    if (Rigidbody* rb = body.Get()) {
        rb->SetVelocity(Vector3::zero);
        rb->SetAngularVelocity(Vector3::zero);
    }
}

void InventoryObject::CycleTexture() {
    if (alternateTextures.empty())
        return;
    const int count = static_cast<int>(alternateTextures.size());
    // Index 0 is the initial texture and the alternates follow, hence count + 1 states: with two
    // alternates the index runs 0, 1, 2, 0.
    textureIndex_ = (textureIndex_ + 1) % (count + 1);
    ApplyTexture(textureIndex_);
}

void InventoryObject::ApplyTexture(int index) {
    const int count = static_cast<int>(alternateTextures.size());
    // An index equal to count is valid, as alternates are shifted by one: index 2 reads element 1.
    if (index < 0 || index > count)
        return;
    textureIndex_ = index;
    const std::shared_ptr<Texture2D> texture =
        index == 0 ? initialTexture_ : alternateTextures[static_cast<std::size_t>(index - 1)];
    // Each renderer's own material takes it; the shared material stays.
    for (const Handle<Renderer>& handle : customRenderers) {
        if (Renderer* renderer = handle.Get())
            renderer->material()->SetMainTexture(texture);
    }
}

void InventoryObject::SetPhysicsEnabled(bool on) {
    isPhysicsObject = on;
    Rigidbody* rb = body.Get();
    if (on) {
        if (rb == nullptr) {
            rb = &gameObject().AddComponent<Rigidbody>();
            body = rb;
        }
        if (SimulatesHere()) {
            rb->SetIsKinematic(false);
            rb->SetUseGravity(true);
        }
    } else if (rb != nullptr) {
        // The body is kept and only frozen, whereas SetupRigidbody removes it from a non-physics
        // prop.
        rb->SetIsKinematic(true);
        rb->SetUseGravity(false);
    }
}

std::int32_t InventoryObject::HolderActor() const {
    if (holderViewId_ == 0)
        return 0;
    const NetworkView* holder = NetworkView::Find(holderViewId_);
    // Zero stands both for no holder and for a holder whose view can no longer be found.
    return holder != nullptr ? holder->ownerActor() : 0;
}

bool InventoryObject::HeldByOtherThan(std::int32_t actor) const {
    const std::int32_t holder = HolderActor();
    // With actor 3 holding, this is true for 4 and false for 3; an unheld prop gives false for
    // everyone.
    return holder != 0 && holder != actor;
}

bool InventoryObject::IsHeldHere() const {
    if (holderViewId_ == 0)
        return false;
    const NetworkView* holder = NetworkView::Find(holderViewId_);
    return holder != nullptr && holder->IsMine();
}

void InventoryObject::OnOwnerChanged() {
    Rigidbody* rb = body.Get();
    if (rb == nullptr)
        return;
    // Losing control freezes the body at once; gaining it frees the body only if the prop is a
    // physics object and not selected.
    if (!SimulatesHere()) {
        rb->SetIsKinematic(true);
        rb->SetUseGravity(false);
    } else if (!IsSelected() && isPhysicsObject) {
        rb->SetIsKinematic(false);
        rb->SetUseGravity(true);
    }
}

void InventoryObject::DestroySelfR(const RpcInfo& info) {
    // A prop in another player's hands is theirs to remove.
    if (HeldByOtherThan(info.SenderActor())) {
        world().log().Warning("DestroySelfR for view " +
                              std::to_string(networkView() ? networkView()->viewId() : 0) +
                              " from actor " + std::to_string(info.SenderActor()) +
                              " refused: another player holds it");
        // Returning here skips the base method, so the prop stays even on the client that controls
        // it.
        return;
    }
    InventoryItem::DestroySelfR(info);
}

}  // namespace sk
