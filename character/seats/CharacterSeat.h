#pragma once

#include <cstdint>

#include "platform/engine/Handle.h"
#include "platform/roomclient/NetworkBehaviour.h"
#include "vehicles/base/Vehicle.h"

namespace sk {

class CharacterMotor;
class Collider;

// The character's side of a vehicle seat, on the character's own object (its
// calls travel on the character's view). The owner's body walking into a
// vehicle's entry zone remembers the vehicle and shows the get-in button while
// the seat is free; the seat switcher then calls EnterCar and LeaveCar, and
// every client seats or unseats its copy of the character.
class CharacterSeat : public Networked<CharacterSeat> {
public:
    static const RpcTable& Rpcs();

    // A character that leaves stands this far above the vehicle's origin.
    static constexpr float kLeaveLift = 2.0f;

    Handle<CharacterMotor> character;  // found on the object when unset
    // The vehicle whose entry zone the owner touched last (kept on leaving it).
    Handle<Vehicle> myCar;

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // Owner: gets into `car` when its seat is still free (asking the room for
    // the vehicle first), false otherwise; then every client seats the copy.
    bool EnterCar(Vehicle& car);
    // Owner: every client takes the character off the vehicle.
    void LeaveCar(Vehicle& car);

    // ---- remote calls (from the character's owner, to All) ----
    void OnEnterCarRPC(int carViewId);
    void OnLeaveCarRPC(int carViewId);

private:
    bool IsOwner() const;
    // The vehicle of an entry zone of the given tag, or nullptr.
    static Vehicle* VehicleOfZone(Collider& zone);
    // The vehicle a call names: a view that carries one, else nullptr.
    Vehicle* Named(int carViewId, const char* call) const;
    void SetOnFoot(bool onFoot);
};

}  // namespace sk
