// Placing props, creatures and vehicles from the inventory within the
// room's limits.
#include <vector>

#include "character/motor/CharacterMotor.h"
#include "core/localization/LocalizationManager.h"
#include "core/services/GameMessageLogger.h"
#include "hud/window/GameWindow.h"
#include "match/controller/GameController.h"
#include "match/rooms/ArenaScript.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/physics/Physics.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/roomclient/RoomClient.h"
#include "sandbox/building/PlayerInventaryManager.h"
#include "sandbox/inventory/ISandboxZombie.h"

namespace sk {

namespace {

// Stays silent while no logger is registered, so a refused placement doesn't depend on the
// message.
void ShowGameMessage(std::string text) {
    if (GameMessageLogger* logger = (*GameMessageLogger::instance).Get())
        logger->ShowMessage(std::move(text));
}

// The view of the networked object a vehicle sits on.
NetworkView* ViewOf(ISandboxVehicle& vehicle) {
    // ISandboxVehicle is reached here as a bare interface, so the cast crosses over at run time to
    // the component implementing it. It gives null for an implementer that is no Component, and
    // the callers then send no removal.
    const auto* component = dynamic_cast<const Component*>(&vehicle);
    return component != nullptr ? component->GetComponentInParent<NetworkView>() : nullptr;
}

}  // namespace

// Runs the refusals first, then asks for room, and creates the networked prop last, so a refused
// placement leaves currentItemObject and holdDistance as they were.
void PlayerInventaryManager::SpawnFromInventory(InventoryObject* templateObject) {
    if (templateObject == nullptr)
        return;
    // A prop still selected in the hand blocks the placement. One that is remembered but no longer
    // selected doesn't, and is replaced below.
    if (const InventoryObject* held = currentItemObject.Get();
        held != nullptr && held->IsSelected())
        return;
    Transform* container = itemPivotContainer.Get();
    if (container == nullptr)
        return;
    ArenaScript* arena = (*ArenaScript::instance).Get();
    if (arena != nullptr && !arena->inventorySpawnAllowed) {
        world().log().Info("Placing from the inventory is switched off in this room");
        return;
    }
    // Zombies have a fixed limit of their own and are refused at it; no standing zombie is removed
    // to make room.
    const bool zombie = templateObject->GetComponent<ISandboxZombie>() != nullptr;
    if (zombie && Object::FindObjectsOfType<ISandboxZombie>().size() >=
                      static_cast<std::size_t>(kMaxZombies)) {
        ShowGameMessage(kTooManyZombies);
        return;
    }
    // The template's category picks the limit, not a component on it, so a rideable prop of
    // another category is handled as an object.
    const bool vehicle = templateObject->categoryType == InventoryCategoryType::Vehicles;
    if (vehicle) {
        if (!MakeRoomForVehicle())
            return;
    } else {
        // A zombie that passed its own limit comes through here too.
        MakeRoomForObject();
    }

    RoomClient* rooms = RoomClient::Current();
    if (rooms == nullptr)
        return;
    GameObject* placed =
        rooms->Instantiate(templateObject->GetTemplateName(),
                           SpawnPosition(*templateObject, zombie), container->rotation(), 0);
    if (placed == nullptr)
        return;
    InventoryObject* prop = placed->GetComponent<InventoryObject>();
    if (prop == nullptr)
        return;
    currentItemObject = prop;
    Transform& t = placed->transform();
    // The size is taken from the placed prop. Beyond kDeepProp it moves forward by half its depth,
    // so a depth of 6 above that threshold gives a shift of 3.
    const float depth = prop->GetBoundsSize().z;
    if (depth > kDeepProp)
        t.SetPosition(t.position() + container->forward() * (depth * 0.5f));
    holdDistance = kSpawnHoldDistance;
    if (vehicle) {
        // Adds a quarter turn about the vertical to the container's rotation. The sum may pass
        // 360: a yaw of 300 becomes 390, the same heading as 30.
        const Vector3 euler = t.eulerAngles();
        t.SetEulerAngles(Vector3(euler.x, euler.y + 90.0f, euler.z));
    }
    // Both ways out follow the shift and the turn, because RequestSelect sends the position the
    // prop has by now.
    if (templateObject->shouldDeselectAfterCreation) {
        DropHere(OwnViewId());
    } else {
        prop->SetSelected(true);
        ApplyHoldingControls();
        if (const NetworkView* view = prop->networkView())
            RequestSelect(view->viewId(), t.position());
    }
    if (GameWindow* window = GameWindow::Get())
        window->ShowInventary(false);
}

// Returns false only when the limit is reached and no vehicle can be spared. Otherwise it returns
// true without waiting for the removal it asked for to take effect.
bool PlayerInventaryManager::MakeRoomForVehicle() {
    const ArenaScript* arena = (*ArenaScript::instance).Get();
    if (arena == nullptr)
        return true;
    const std::vector<ISandboxVehicle*> vehicles = Object::FindObjectsOfType<ISandboxVehicle>();
    if (static_cast<int>(vehicles.size()) < arena->maxVehiclesCount)
        return true;
    std::vector<ISandboxVehicle*> free;
    for (ISandboxVehicle* candidate : vehicles) {
        if (IsVehicleEvictable(*candidate))
            free.push_back(candidate);
    }
    if (free.empty()) {
        ShowGameMessage(LocalizationManager::GetText(kTooManyVehiclesKey));
        return false;
    }
    // The list isn't empty here, and the index counts on Range leaving out its upper bound: three
    // candidates must give 0, 1 or 2.
    ISandboxVehicle* chosen =
        free[static_cast<std::size_t>(Random::Range(0, static_cast<int>(free.size())))];
    NetworkView* target = ViewOf(*chosen);
    if (NetworkView* view = networkView(); view != nullptr && target != nullptr)
        view->RPC("RemoveObject", RpcTarget::All, target->viewId());
    return true;
}

// Unlike the vehicle limit this one can't refuse. It asks for one removal at most per placement,
// so a room at 3 props with a limit of 2 stays at 3 instead of shrinking.
void PlayerInventaryManager::MakeRoomForObject() {
    const ArenaScript* arena = (*ArenaScript::instance).Get();
    if (arena == nullptr)
        return;
    const std::vector<InventoryObject*> props = Object::FindObjectsOfType<InventoryObject>();
    if (static_cast<int>(props.size()) < arena->maxInvObjectsCount)
        return;
    std::vector<InventoryObject*> free;
    for (InventoryObject* candidate : props) {
        if (IsObjectEvictable(*candidate))
            free.push_back(candidate);
    }
    // With nothing to spare the new prop is placed anyway.
    if (free.empty())
        return;
    InventoryObject* chosen =
        free[static_cast<std::size_t>(Random::Range(0, static_cast<int>(free.size())))];
    const NetworkView* target = chosen->networkView();
    if (NetworkView* view = networkView(); view != nullptr && target != nullptr)
        view->RPC("RemoveObject", RpcTarget::All, target->viewId());
}

// Needs a live itemPivotContainer, which SpawnFromInventory has checked. Props that don't ask for
// the ground start at the container itself, in the air.
Vector3 PlayerInventaryManager::SpawnPosition(const InventoryObject& templateObject,
                                              bool zombie) const {
    const Transform& container = *itemPivotContainer;
    Vector3 position = container.position();
    if (!zombie && !templateObject.raycastGroundForSpawnPoint)
        return position;
    RaycastHit hit;
    // Without ground within kGroundProbe the container's position stands.
    if (Physics::Raycast(position, Vector3(0, -1, 0), hit, kGroundProbe)) {
        position = hit.point;
        const GameController* controller = GameController::Get();
        if (const CharacterMotor* ours =
                controller != nullptr ? controller->OurPlayer.Get() : nullptr) {
            // Keeps the prop from landing below its placer: ground at height 2 under a player at 5
            // gives 5, while ground at 7 stays 7.
            position.y = std::max(position.y, ours->transform().position().y);
        }
    }
    return position;
}

}  // namespace sk
