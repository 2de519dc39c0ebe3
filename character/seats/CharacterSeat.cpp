/*
 * Seats a character in a vehicle and takes it off again on all clients of a room. Trigger
 * callbacks on the owner's side match a zone's tag to a vehicle and remember it. EnterCar and
 * LeaveCar check the request locally and send a call to All; the two RPC handlers then do the
 * parenting and switch the capsule and the driver, on the sender too. Owner and copies share these
 * handlers, which branch on IsOwner where the vehicle is told about the player and where the
 * character is set down.
 */
#include "character/seats/CharacterSeat.h"

#include <string>
#include <string_view>

#include "character/animation/BoneAdjusters.h"
#include "character/motor/CharacterMotor.h"
#include "hud/window/GameWindow.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/roomclient/RoomClient.h"
#include "vehicles/base/Vehicle.h"

namespace sk {

namespace {

struct Zone {
    const char* tag;
    VehicleType type;
};

// The entry zones and the kind of vehicle each belongs to.
constexpr Zone kZones[] = {{"CarSensTrigger", VehicleType::Car},
                           {"MotoSensTrigger", VehicleType::Moto},
                           {"HeliSensTrigger", VehicleType::Heli},
                           {"HorseSensTrigger", VehicleType::Horse},
                           {"PlaneSensTrigger", VehicleType::Plane}};

const Zone* ZoneOf(const GameObject& object) {
    for (const Zone& zone : kZones) {
        if (object.CompareTag(zone.tag))
            return &zone;
    }
    return nullptr;
}

void SetGetInButton(bool visible) {
    if (GameWindow* window = GameWindow::Get())
        window->SetGetInCarButtonVisible(visible);
}

}  // namespace

// The names here must match the strings EnterCar and LeaveCar pass to RPC. Both calls are
// registered with the view's owner as their sender.
const RpcTable& CharacterSeat::Rpcs() {
    static const RpcTable table{
        OwnershipMode::Fixed,
        {
            Rpc("OnEnterCarRPC", &CharacterSeat::OnEnterCarRPC, RpcSender::Owner),
            Rpc("OnLeaveCarRPC", &CharacterSeat::OnLeaveCarRPC, RpcSender::Owner),
        }};
    return table;
}

void CharacterSeat::Awake() {
    if (!character)
        character = GetComponent<CharacterMotor>();
}

// A view that is ours is not enough: a motor flagged as a remote copy is refused as well. Without
// a motor the answer is false, which turns the zone callbacks, EnterCar and LeaveCar into no-ops.
bool CharacterSeat::IsOwner() const {
    const CharacterMotor* motor = character.Get();
    return motor != nullptr && motor->IsMine() && !motor->isRemoteCopy;
}

Vehicle* CharacterSeat::VehicleOfZone(Collider& zone) {
    const Zone* kind = ZoneOf(zone.gameObject());
    if (kind == nullptr)
        return nullptr;
    Vehicle* vehicle = zone.gameObject().GetComponentInParent<Vehicle>(true);
    // The tag and the vehicle above it must agree: a "CarSensTrigger" zone under a Moto yields
    // nullptr, as does a zone with no vehicle above it.
    return vehicle != nullptr && vehicle->vehicleType == kind->type ? vehicle : nullptr;
}

void CharacterSeat::OnTriggerEnter(Collider& other) {
    if (!IsOwner())
        return;
    Vehicle* vehicle = VehicleOfZone(other);
    if (vehicle == nullptr || !vehicle->IsFreeToEnter())
        return;
    SetGetInButton(true);
    // Reached for a free vehicle only, so touching the zone of an occupied one leaves the earlier
    // value in place.
    myCar = vehicle;
}

void CharacterSeat::OnTriggerExit(Collider& other) {
    if (IsOwner() && ZoneOf(other.gameObject()) != nullptr)
        SetGetInButton(false);
}

// True means the seat call was sent, not that the character already sits: isInCar and the
// parenting change in OnEnterCarRPC.
bool CharacterSeat::EnterCar(Vehicle& car) {
    CharacterMotor* motor = character.Get();
    NetworkView* carView = car.networkView();
    NetworkView* view = networkView();
    if (motor == nullptr || carView == nullptr || view == nullptr || !IsOwner())
        return false;
    // Someone may have sat down since the button showed.
    if (motor->isInCar || !car.IsFreeToEnter()) {
        SetGetInButton(false);
        return false;
    }
    // The grant is not awaited. The seat call goes out right after the request, so the character
    // may be seated before the vehicle is ours.
    if (!carView->IsMine())
        carView->RequestOwnership();
    motor->mySittingCarViewId = carView->viewId();
    view->RPC("OnEnterCarRPC", RpcTarget::All, static_cast<int>(carView->viewId()));
    return true;
}

void CharacterSeat::LeaveCar(Vehicle& car) {
    NetworkView* carView = car.networkView();
    NetworkView* view = networkView();
    if (carView == nullptr || view == nullptr || !IsOwner())
        return;
    view->RPC("OnLeaveCarRPC", RpcTarget::All, static_cast<int>(carView->viewId()));
}

// An unknown view id returns nullptr silently; a view that exists but carries no vehicle also logs
// a warning. Both handlers then skip their vehicle part.
Vehicle* CharacterSeat::Named(int carViewId, const char* call) const {
    NetworkView* carView = world().Service<RoomClient>().FindView(carViewId);
    if (carView == nullptr)
        return nullptr;
    Vehicle* vehicle = carView->GetComponent<Vehicle>();
    // A call that names some other object (a character, a crate) never
    // parents our copy to it.
    if (vehicle == nullptr)
        world().log().Warning(std::string(call) + " names view " + std::to_string(carViewId) +
                              ", which is no vehicle; the seat is left alone");
    return vehicle;
}

void CharacterSeat::SetOnFoot(bool onFoot) {
    CharacterMotor* motor = character.Get();
    if (motor == nullptr)
        return;
    if (CharacterController* capsule = motor->characterController.Get())
        capsule->SetEnabled(onFoot);
}

void CharacterSeat::OnEnterCarRPC(int carViewId) {
    CharacterMotor* motor = character.Get();
    if (motor == nullptr)
        return;
    // Set before the vehicle is looked up, so it holds even if the id names none. OnLeaveCarRPC
    // clears it just as unconditionally.
    motor->isInCar = true;
    if (Vehicle* vehicle = Named(carViewId, "OnEnterCarRPC")) {
        Transform& me = motor->transform();
        if (IsOwner())
            vehicle->SitPlayer(*motor);
        else
            vehicle->OnPlayerSitMeRPC(motor->GetViewId());
        if (Transform* seat = vehicle->PlayerPlacePivot.Get()) {
            // The world position is set before parenting because SetParent is asked to keep the
            // world pose. Without a pivot the order turns round: parent first, then a zero local
            // position, which is the vehicle's origin.
            me.SetPosition(seat->position());
            me.SetParent(seat, true);
        } else {
            me.SetParent(&vehicle->transform(), true);
            me.SetLocalPosition(Vector3::zero);
        }
        if (auto* input = motor->GetComponentInChildren<CharacterInputController>(true))
            input->Disable();
        SetOnFoot(false);
        vehicle->myDriver = motor;
        // Parenting kept the old world rotation; clearing the local one turns the character the
        // way its seat faces.
        me.SetLocalRotation(Quaternion::identity);
        motor->PlayerSitCar.Invoke(vehicle);
    }
    motor->SetShadowVisible(false);
}

void CharacterSeat::OnLeaveCarRPC(int carViewId) {
    CharacterMotor* motor = character.Get();
    if (motor == nullptr)
        return;
    motor->isInCar = false;
    motor->mySittingCarViewId = -1;
    Transform& me = motor->transform();
    if (Vehicle* vehicle = Named(carViewId, "OnLeaveCarRPC")) {
        // Listeners run while the character is still parented to the vehicle, but isInCar is
        // already false.
        motor->PlayerLeaveCar.Invoke(vehicle);
        if (IsOwner()) {
            vehicle->UnseatPlayer(*motor);
            if (auto* input = motor->GetComponentInChildren<CharacterInputController>(true))
                input->Enable();
            const Transform& car = vehicle->transform();
            me.SetParent(nullptr, true);
            // Only the vehicle's heading is taken over, so a tipped vehicle still leaves the
            // character upright. A car at (10, 1, 5) with yaw 30 puts it at (10, 3, 5), facing 30.
            me.SetPosition(car.position() + Vector3(0, kLeaveLift, 0));
            me.SetRotation(Quaternion::Euler(0, car.eulerAngles().y, 0));
        }
        // Clears the driver only if it is still this character, so a late leave call does not
        // remove someone who has sat down since.
        if (vehicle->myDriver.Get() == motor)
            vehicle->myDriver = nullptr;
    }
    // Runs even when no vehicle was found, and is what detaches the copies. They keep their world
    // position and lose pitch and roll: angles (20, 90, 5) become (0, 90, 0).
    me.SetParent(nullptr, true);
    const Vector3 angles = me.eulerAngles();
    me.SetEulerAngles(Vector3(0, angles.y, 0));
    // Put out by its death, the body keeps no capsule until the respawn.
    if (motor->IsAlive())
        SetOnFoot(true);
}

}  // namespace sk
