#pragma once

#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/roomclient/NetworkBehaviour.h"
#include "vehicles/base/VehicleType.h"

namespace sk {

class CharacterMotor;

// The networked base of everything a player drives or rides, as far as the
// character needs it: the seat, who sits in it, and the hooks a seating and
// an unseating call on the vehicle. Driving, damage and the vehicle kinds
// grow on it with the vehicles themselves.
class Vehicle : public Networked<Vehicle> {
public:
    static const RpcTable& Rpcs();

    float currentHp = 100.0f;
    float maxHP = 100.0f;
    Handle<CharacterMotor> myDriver;
    bool isBusyByPlayer = false;
    VehicleType vehicleType = VehicleType::Car;
    // The seat: the driver is placed and parented here; a seat with a child
    // counts as taken.
    Handle<Transform> PlayerPlacePivot;

    Routine StartRoutine() override;

    bool IsAlive() const { return currentHp > 0.0f; }
    bool IsSeatEmpty() const;
    // Refreshes isBusyByPlayer from the seat, then: alive, the seat empty and
    // not held in the sandbox.
    bool IsFreeToEnter();

    // On the driver's client when its character is seated or leaves.
    virtual void SitPlayer(CharacterMotor& driver);
    virtual void UnseatPlayer(CharacterMotor& driver);
    // Remote calls (the seated player's client sends them to every copy).
    virtual void OnPlayerSitMeRPC(int playerViewId);
    virtual Routine OnPlayerLeaveMeRPC();
};

}  // namespace sk
