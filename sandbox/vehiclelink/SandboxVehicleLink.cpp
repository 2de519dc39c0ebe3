/*
 * Passes the sandbox's questions and its physics switch on to one Vehicle held by handle. Once
 * that vehicle is gone the link reports neither free nor taken, and the switch does nothing.
 */
#include "sandbox/vehiclelink/SandboxVehicleLink.h"

#include "platform/engine/GameObject.h"

namespace sk {

void SandboxVehicleLink::Awake() {
    if (!vehicle)
        vehicle = GetComponent<Vehicle>();
}

bool SandboxVehicleLink::IsFreeToEnter() const {
    // Alive, nobody in the seat, not held as a sandbox prop.
    Vehicle* target = vehicle.Get();
    return target != nullptr && target->IsFreeToEnter();
}

bool SandboxVehicleLink::IsTaken() const {
    const Vehicle* target = vehicle.Get();
    // A player can keep a vehicle busy while its seat is empty, so either sign counts.
    return target != nullptr && (!target->IsSeatEmpty() || target->isBusyByPlayer);
}

void SandboxVehicleLink::SetPhysicsActive(bool active) {
    if (Vehicle* target = vehicle.Get())
        target->SetPhysicsActive(active);
}

}  // namespace sk
