/*
 * Carries a character's hold on a prop from pick-up to release. Picking up, letting go, throwing
 * and removing go through remote calls on the character's view, which lead to Select and DropHere;
 * these two change currentItemObject, the hold point, the line and the owner's buttons together.
 * Update then moves the hold point on the owner's copy, and the parented prop goes with it, while
 * other copies only stretch the line to the prop. Turning, scaling and distance changes act
 * directly on the owner's client. Ownership of the prop is requested apart from the hold, so
 * several methods allow for a prop that still belongs to someone else.
 */
#include "sandbox/building/PlayerInventaryManager.h"

#include <algorithm>
#include <cmath>

#include "character/motor/CharacterMotor.h"
#include "hud/window/GameWindow.h"
#include "match/controller/GameController.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/media/Camera.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/roomclient/RoomClient.h"
#include "sandbox/building/InventoryConnectionLine.h"
#include "sandbox/building/InventoryInputController.h"
#include "sandbox/inventory/PropRoomEvents.h"

namespace sk {

namespace {

// One NaN or infinite axis is enough to fail the whole vector.
bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Lengths below this count as zero, so Select and ThrowHeldItem do not divide by almost nothing.
constexpr float kTiny = 0.00001f;

}  // namespace

// The names are matched as text with those passed to view->RPC further down, so a spelling must
// change in both places or in neither.
const RpcTable& PlayerInventaryManager::Rpcs() {
    static const RpcTable table{{
        Rpc("ItemSelectedRPC", &PlayerInventaryManager::ItemSelectedRPC, RpcSender::Owner),
        Rpc("DecelectItemRPC", &PlayerInventaryManager::DecelectItemRPC, RpcSender::Owner),
        // Every client that knows a hold tells the newcomers (the character's
        // own "UpdStateOnNew" takes six values, so the two never mix).
        Rpc("UpdStateOnNew", &PlayerInventaryManager::UpdStateOnNew, RpcSender::Anyone),
        Rpc("RemoveObject", &PlayerInventaryManager::RemoveObject, RpcSender::Owner),
    }};
    return table;
}

PlayerInventaryManager::PlayerInventaryManager(const PlayerInventaryManager& other) = default;

// ---- lifecycle ----

void PlayerInventaryManager::Awake() {
    // These subscriptions come before the IsMine test because copies on other clients need them
    // too: any copy that knows a hold can tell a newcomer. Handlers meant for the owner test
    // IsMine themselves.
    GameController::PlayerJoined.Subscribe(
        *this, [this](CharacterMotor* joined) { SendHeldItemToNewPlayer(joined); });
    PropRoomEvents::PropOwnerChanged.Subscribe(
        *this,
        [this](InventoryObject* prop, std::int32_t owner) { OnPropOwnerChanged(prop, owner); });
    if (CharacterMotor* character = GetComponent<CharacterMotor>()) {
        // The character and its token are kept together so that OnDestroy unsubscribes from the
        // same object that was subscribed to here.
        crashSource_ = character;
        crashToken_ = character->PlayerCrashed.Subscribe(
            *this, [this](CharacterMotor* crashed) { ReleaseOnCrash(crashed); });
    }
    if (!IsMine())
        return;
    GameWindow* window = GameWindow::Get();
    if (window == nullptr)
        return;
    inventoryInputController = window->inventoryInputController;
    if (InventoryInputController* controls = inventoryInputController.Get()) {
        // The link runs both ways: the controls call this manager, and the manager switches their
        // buttons. The window starts in the empty-hand state.
        controls->inventoryManager = this;
        ApplyEmptyHandControls();
    }
}

void PlayerInventaryManager::OnDestroy() {
    if (CharacterMotor* character = crashSource_.Get())
        character->PlayerCrashed.Unsubscribe(crashToken_);
    // A prop in hand hangs under the hold point: it must not go with it.
    if (InventoryObject* held = currentItemObject.Get()) {
        // Lets go on this client only, with no remote call. The prop is unparented with its world
        // placement kept, before DestroyHoldPoint runs below.
        held->transform().SetParent(nullptr, true);
        held->tempHitPoint = nullptr;
        held->OnDeselectedBy(OwnViewId());
    }
    currentItemObject = nullptr;
    DestroyHoldPoint();
}

void PlayerInventaryManager::Update() {
    InventoryObject* held = currentItemObject.Get();
    if (held == nullptr)
        return;
    // Without a local muzzle nothing moves this frame: neither the hold point nor the end of the
    // line.
    Transform* muzzle = LocalMuzzle();
    if (muzzle == nullptr)
        return;
    bulletPivot = muzzle;
    InventoryConnectionLine* line = connectionLine.Get();
    // On other copies the prop is not parented to the hold point, so the line follows the prop's
    // own position instead.
    if (!IsMine()) {
        if (line != nullptr)
            line->SetEndPosition(held->transform().position());
        return;
    }
    Transform* container = itemPivotContainer.Get();
    Transform* point = held->tempHitPoint.Get();
    if (container == nullptr || point == nullptr)
        return;
    // The prop is a child of the point, so it turns with the player's view and keeps any turn
    // given to it by Rotate.
    point->SetRotation(container->rotation());
    // dirToItem is in the muzzle's frame, so turning the gun swings the target around it. With
    // direction (0, 0, 1) and distance 3, the target is 3 units straight ahead of the muzzle.
    const Vector3 target =
        muzzle->position() + muzzle->TransformDirection(dirToItem) * holdDistance;
    // Moves a share of the remaining way each frame: at 0.02 s the share is 0.158. A slow frame of
    // 0.2 s would give 1.58, and the clamp to 1 makes the point land on the target instead of
    // overshooting it.
    const float t = std::clamp(kHoldFollowRate * Time::deltaTime(), 0.0f, 1.0f);
    point->SetPosition(point->position() + (target - point->position()) * t);
    if (line != nullptr)
        line->SetEndPosition(point->position());
}

// ---- helpers ----

int PlayerInventaryManager::OwnViewId() const {
    // 0 stands for a missing view.
    const NetworkView* view = networkView();
    return view != nullptr ? view->viewId() : 0;
}

CharacterMotor* PlayerInventaryManager::Character() const {
    return GetComponent<CharacterMotor>();
}

// This is the weapon of the player at this client, even when called on another character's copy. A
// gap anywhere in the chain gives null, and Select and Update then return early.
Transform* PlayerInventaryManager::LocalMuzzle() {
    const GameController* controller = GameController::Get();
    const CharacterMotor* ours = controller != nullptr ? controller->OurPlayer.Get() : nullptr;
    const PlayerWeaponManager* weapons =
        ours != nullptr ? ours->playerWeaponManager.Get() : nullptr;
    const BaseWeaponScript* weapon = weapons != nullptr ? weapons->CurrentWeapon() : nullptr;
    if (weapon == nullptr || weapon->bulletPivots.empty())
        return nullptr;
    return weapon->bulletPivots.front().Get();
}

// Guards the points that arrive in remote calls before they can place a hold point. The limit is
// on the distance from the origin, not on each axis: (9000, 0, 5000) is about 10296 units away and
// is dropped.
bool PlayerInventaryManager::AcceptPoint(const Vector3& point, const char* call) const {
    if (Finite(point) && point.magnitude() <= kMaxCoordinate)
        return true;
    world().log().Warning(std::string(call) + " on view " + std::to_string(OwnViewId()) +
                          " with a point off the map dropped");
    return false;
}

InventoryObject* PlayerInventaryManager::GetHeldItem() const {
    return currentItemObject.Get();
}

void PlayerInventaryManager::DestroyHoldPoint() {
    if (GameObject* point = holdPoint_.Get())
        Object::Destroy(point);
    holdPoint_ = nullptr;
}

// Only the owner's copy may touch the buttons, since they belong to the player at this client and
// not to the character being mirrored.
void PlayerInventaryManager::ApplyEmptyHandControls() {
    if (!IsMine())
        return;
    if (InventoryInputController* controls = inventoryInputController.Get()) {
        controls->SetSelectButtonActive(true);
        controls->SetDeselectButtonActive(false);
        controls->SetRemoveAndThrowButtonsActive(false);
        controls->SetRotationPanelsActive(false);
        controls->SetSpareButtonActive(false);
    }
}

void PlayerInventaryManager::ApplyHoldingControls() {
    if (!IsMine())
        return;
    if (InventoryInputController* controls = inventoryInputController.Get()) {
        controls->SetSelectButtonActive(false);
        controls->SetDeselectButtonActive(true);
        controls->SetRemoveAndThrowButtonsActive(true);
        controls->SetRotationPanelsActive(true);
        controls->SetSpareButtonActive(true);
    }
    if (GameWindow* window = GameWindow::Get())
        window->SetGetInCarButtonVisible(false);
}

// ---- picking up and letting go ----

bool PlayerInventaryManager::TrySelectAimedItem() {
    // Casts a ray through the aim marker's place on the screen. True means that a select call was
    // sent; Select makes its own checks and can still turn the pick down.
    GameWindow* window = GameWindow::Get();
    const Image* aim = window != nullptr ? window->AimSprite.Get() : nullptr;
    Camera* camera = Camera::main();
    if (aim == nullptr || camera == nullptr)
        return false;
    const Vector3 screen = aim->transform().position();
    RaycastHit hit;
    // Trigger zones (of signs, pistons) never hide a prop from the aim.
    if (!Physics::Raycast(camera->ScreenPointToRay(Vector3(screen.x, screen.y, 0)), hit, kAimReach,
                          Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore))
        return false;
    Collider* collider = hit.collider.Get();
    InventoryObject* prop =
        collider != nullptr ? collider->gameObject().GetComponent<InventoryObject>() : nullptr;
    if (prop == nullptr || prop->IsSelected() || !prop->isSelectable)
        return false;
    NetworkView* view = prop->networkView();
    if (view == nullptr)
        return false;
    // The point that was hit becomes the hold point, so the prop is held where it was aimed at and
    // not by its centre.
    RequestSelect(view->viewId(), hit.point);
    // Ownership is asked for only when another actor has it. Until it arrives, DestroyHeldItem has
    // to leave the removal to the owner, and OnPropOwnerChanged handles losing the prop to another
    // player.
    if (RoomClient* rooms = RoomClient::Current();
        rooms != nullptr && view->ownerActor() != rooms->localActor())
        view->RequestOwnership();
    ApplyHoldingControls();
    return true;
}

void PlayerInventaryManager::RequestSelect(int propViewId, Vector3 point) {
    if (NetworkView* view = networkView())
        view->RPC("ItemSelectedRPC", RpcTarget::All, propViewId, OwnViewId(), point);
}

void PlayerInventaryManager::RequestDeselect() {
    if (NetworkView* view = networkView())
        view->RPC("DecelectItemRPC", RpcTarget::All, OwnViewId());
}

void PlayerInventaryManager::ItemSelectedRPC(int propViewId, int selectorViewId, Vector3 point) {
    // The call runs on the selector's own character view, so the id it names must be this view's.
    // A call on view 12 naming 15 is logged and ignored.
    if (selectorViewId != OwnViewId()) {
        world().log().Warning("ItemSelectedRPC on view " + std::to_string(OwnViewId()) +
                              " naming selector " + std::to_string(selectorViewId) + " dropped");
        return;
    }
    if (AcceptPoint(point, "ItemSelectedRPC"))
        Select(propViewId, selectorViewId, point);
}

void PlayerInventaryManager::DecelectItemRPC(int selectorViewId) {
    if (selectorViewId != OwnViewId()) {
        world().log().Warning("DecelectItemRPC on view " + std::to_string(OwnViewId()) +
                              " naming selector " + std::to_string(selectorViewId) + " dropped");
        return;
    }
    Release(selectorViewId);
}

// Takes the prop in hand on this client. Each check that can refuse comes before the old prop is
// dropped, so a refused pick leaves the current hold as it was.
void PlayerInventaryManager::Select(int propViewId, int selectorViewId, Vector3 point) {
    Transform* muzzle = LocalMuzzle();
    Transform* container = itemPivotContainer.Get();
    if (muzzle == nullptr || container == nullptr)
        return;
    bulletPivot = muzzle;
    NetworkView* view = NetworkView::Find(propViewId);
    InventoryObject* prop = view != nullptr ? view->GetComponent<InventoryObject>() : nullptr;
    if (prop == nullptr)
        return;
    // A prop held under another view is refused while its holder actor is not 0. The same selector
    // may pick its own prop again.
    if (prop->HolderViewId() != selectorViewId && prop->HolderActor() != 0) {
        world().log().Warning("View " + std::to_string(selectorViewId) + " cannot take view " +
                              std::to_string(propViewId) + ": actor " +
                              std::to_string(prop->HolderActor()) + " holds it");
        return;
    }
    // A new pick while holding lets go of the old prop first.
    if (InventoryObject* held = currentItemObject.Get(); held != nullptr && held != prop)
        DropHere(selectorViewId);
    DestroyHoldPoint();

    GameObject& pointObject = world().CreateGameObject(kHoldPointName);
    pointObject.transform().SetPositionAndRotation(point, container->rotation());
    holdPoint_ = &pointObject;
    // Splits the offset from the muzzle into a direction and a length, which Update joins again
    // each frame. A point 4 units ahead gives (0, 0, 1) and 4. A point on the muzzle itself gives
    // a zero direction, so the target stays at the muzzle whatever the distance.
    const Vector3 toPoint = point - muzzle->position();
    const float distance = toPoint.magnitude();
    dirToItem =
        distance < kTiny ? Vector3::zero : muzzle->InverseTransformDirection(toPoint / distance);
    holdDistance = distance;

    currentItemObject = prop;
    prop->OnSelectedBy(selectorViewId);
    prop->tempHitPoint = &pointObject.transform();
    // Parented on the owner's client only, keeping its world placement so that it does not jump.
    // Elsewhere a parent would compete with the movement received from the owner.
    if (IsMine())
        prop->transform().SetParent(&pointObject.transform(), true);
    if (InventoryConnectionLine* line = connectionLine.Get()) {
        line->SetEndPosition(point);
        line->SetVisible(true);
    }
    if (IsMine()) {
        if (InventoryInputController* controls = inventoryInputController.Get()) {
            controls->SetSelectButtonActive(false);
            controls->SetDeselectButtonActive(true);
        }
    }
    if (!prop->isPhysicsObject) {
        if (Rigidbody* body = prop->body.Get()) {
            // DestroyImmediate removes the body within this call, so code later in the frame no
            // longer finds it. The handle is cleared to match.
            Object::DestroyImmediate(body);
            prop->body = nullptr;
        }
    }
}

void PlayerInventaryManager::Release(int selectorViewId) {
    DropHere(selectorViewId);
}

// Also works with an empty hand: the line, the buttons and the hold point are reset either way.
void PlayerInventaryManager::DropHere(int selectorViewId) {
    if (InventoryObject* held = currentItemObject.Get()) {
        // Must come before DestroyHoldPoint, because destroying a parent takes its children with
        // it.
        held->transform().SetParent(nullptr, true);
        held->tempHitPoint = nullptr;
        held->OnDeselectedBy(selectorViewId);
    }
    if (InventoryConnectionLine* line = connectionLine.Get())
        line->SetVisible(false);
    ApplyEmptyHandControls();
    currentItemObject = nullptr;
    DestroyHoldPoint();
}

// ---- what the owner does with the held prop ----

void PlayerInventaryManager::ChangeHoldDistance(int sign, float step) {
    // At 9.8 with sign 1 and step 0.5 the sum is 10.3 and becomes 10. The clamp also brings a prop
    // picked up from farther away into range on the first change.
    holdDistance = std::clamp(holdDistance + static_cast<float>(sign) * step, kMinHoldDistance,
                              kMaxHoldDistance);
}

void PlayerInventaryManager::Rotate(Vector3 axis, float degrees) {
    InventoryObject* held = currentItemObject.Get();
    if (held == nullptr || !itemPivotContainer)
        return;
    // World space is needed because the callers pass the container's axes, which are world
    // directions. The prop therefore turns as the player sees it, whatever its own orientation.
    held->transform().Rotate(axis, degrees, Space::World);
}

void PlayerInventaryManager::RotateHeldItemYaw(Vector2 dragDelta) {
    // A drag of 4 pixels to the right at speed 50 in a 0.02 s frame turns the prop by -4 degrees.
    // Pitch reads y with the same sign, while roll reads x with the opposite one.
    if (Transform* container = itemPivotContainer.Get())
        Rotate(container->up(), -dragDelta.x * rotationSpeed * Time::deltaTime());
}

void PlayerInventaryManager::RotateHeldItemPitch(Vector2 dragDelta) {
    if (Transform* container = itemPivotContainer.Get())
        Rotate(container->right(), -dragDelta.y * rotationSpeed * Time::deltaTime());
}

void PlayerInventaryManager::RotateHeldItemRoll(Vector2 dragDelta) {
    if (Transform* container = itemPivotContainer.Get())
        Rotate(container->forward(), dragDelta.x * rotationSpeed * Time::deltaTime());
}

void PlayerInventaryManager::SetHeldItemScale(float scale) {
    // Replaces the scale instead of multiplying it: sending 1.5 twice leaves 1.5. All three axes
    // get the same value.
    if (InventoryObject* held = currentItemObject.Get())
        held->transform().SetLocalScale(Vector3(scale, scale, scale));
}

void PlayerInventaryManager::CycleHeldItemTexture() {
    if (InventoryObject* held = currentItemObject.Get())
        held->CycleTexture();
}

// Lets the prop go, then launches it along the line from its start to its end. Without a line or
// its start the throw is ignored and the prop stays in hand.
void PlayerInventaryManager::ThrowHeldItem(float charge) {
    InventoryObject* held = currentItemObject.Get();
    const InventoryConnectionLine* line = connectionLine.Get();
    if (held == nullptr || line == nullptr || !line->startPos)
        return;
    const Vector3 end = line->endPos;
    const Vector3 start = line->startPos->position();
    // Taken before the release, which clears currentItemObject. It is read again afterwards in
    // case the prop has gone in the meantime.
    Handle<InventoryObject> thrown(held);
    RequestDeselect();
    InventoryObject* prop = thrown.Get();
    if (prop == nullptr)
        return;
    // A prop with a non-convex mesh collider is let go but gets no launch.
    if (const MeshCollider* mesh = prop->GetComponent<MeshCollider>();
        mesh != nullptr && !mesh->convex())
        return;
    // The button may report a little over 1 (or nothing usable).
    const float strength = std::isfinite(charge) ? std::clamp(charge, 0.0f, 1.0f) : 0.0f;
    const Vector3 path = end - start;
    const float length = path.magnitude();
    // A charge of 0.5 gives 40 units a second, 0.05 is raised to 0.12 and gives 9.6, and 1.3 was
    // already cut to 1 and gives 80. A line of no length launches with zero velocity.
    const Vector3 velocity =
        length < kTiny ? Vector3::zero
                       : path / length * (std::max(strength, kMinThrowCharge) * kThrowSpeed);
    prop->Launch(velocity);
}

void PlayerInventaryManager::DestroyHeldItem() {
    // Kept across the release, which empties currentItemObject. Letting go first clears the hold
    // before the object disappears.
    Handle<InventoryObject> removed(currentItemObject.Get());
    if (!removed)
        return;
    RequestDeselect();
    InventoryObject* prop = removed.Get();
    NetworkView* view = prop != nullptr ? prop->networkView() : nullptr;
    if (view == nullptr)
        return;
    RoomClient* rooms = RoomClient::Current();
    if (view->IsMine() && rooms != nullptr && rooms->InRoom()) {
        rooms->Destroy(*view);
    } else {
        // Its ownership has not come over yet: the owner removes it.
        view->RPC("DestroySelfR", RpcTarget::All);
    }
    ApplyEmptyHandControls();
}

// ---- the other clients ----

void PlayerInventaryManager::ReleaseOnCrash(CharacterMotor* character) {
    (void)character;
    // Copies on other clients hear of the crash too, but only the owner sends the release, so one
    // call serves them all.
    if (IsMine())
        RequestDeselect();
}

// Settles two players picking up the same prop: the one who sees ownership go to another actor
// lets go. Ownership coming to this client is the expected result and changes nothing.
void PlayerInventaryManager::OnPropOwnerChanged(InventoryObject* prop, std::int32_t owner) {
    if (!IsMine() || prop == nullptr || currentItemObject.Get() != prop)
        return;
    const RoomClient* rooms = RoomClient::Current();
    if (rooms == nullptr || owner == rooms->localActor())
        return;
    world().log().Warning("Another player took the held prop first; letting go");
    RequestDeselect();
}

// Several clients may send this for one hold, and it goes to others besides the newcomer.
// UpdStateOnNew drops the repeats by comparing the prop's view id.
void PlayerInventaryManager::SendHeldItemToNewPlayer(CharacterMotor* joined) {
    (void)joined;
    InventoryObject* held = currentItemObject.Get();
    const NetworkView* propView = held != nullptr ? held->networkView() : nullptr;
    NetworkView* view = networkView();
    if (propView == nullptr || view == nullptr)
        return;
    view->RPC("UpdStateOnNew", RpcTarget::Others, propView->viewId(), held->transform().position());
}

void PlayerInventaryManager::UpdStateOnNew(int propViewId, Vector3 point) {
    // The holder's own client and those that already know this hold learn
    // nothing from it (and the holder's prop would jump to a stale point).
    if (IsMine())
        return;
    // Only the same prop counts as known. If this copy shows a different one, the call goes on to
    // Select, which drops the old prop first.
    if (const InventoryObject* held = currentItemObject.Get();
        held != nullptr && held->networkView() != nullptr &&
        held->networkView()->viewId() == propViewId)
        return;
    // The message carries no selector, since the view it arrives on already tells who holds the
    // prop.
    if (AcceptPoint(point, "UpdStateOnNew"))
        Select(propViewId, OwnViewId(), point);
}

// Acts only on the client that owns the named object; the others return without a word.
void PlayerInventaryManager::RemoveObject(int viewId) {
    NetworkView* view = NetworkView::Find(viewId);
    if (view == nullptr || !view->IsMine())
        return;
    bool evictable = false;
    // The vehicle test comes first because an object may be both a vehicle and a prop, and then
    // being free to enter decides. An object that is neither stays not evictable and is refused.
    if (const ISandboxVehicle* vehicle = view->GetComponent<ISandboxVehicle>())
        evictable = IsVehicleEvictable(*vehicle);
    else if (const InventoryObject* prop = view->GetComponent<InventoryObject>())
        evictable = IsObjectEvictable(*prop);
    if (!evictable) {
        world().log().Warning("RemoveObject of view " + std::to_string(viewId) +
                              " refused: it is in use");
        return;
    }
    if (RoomClient* rooms = RoomClient::Current(); rooms != nullptr && rooms->InRoom())
        rooms->Destroy(*view);
}

bool PlayerInventaryManager::IsVehicleEvictable(const ISandboxVehicle& vehicle) {
    return vehicle.IsFreeToEnter();
}

bool PlayerInventaryManager::IsObjectEvictable(const InventoryObject& prop) {
    // Vehicles are ruled out here as well, so a caller looking for a plain prop to remove does not
    // pick one of them.
    return !prop.IsSelected() && prop.GetComponent<ISandboxVehicle>() == nullptr;
}

}  // namespace sk
