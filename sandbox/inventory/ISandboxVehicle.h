#pragma once

namespace sk {

// What the sandbox needs of a drivable thing it places and holds. The
// vehicles implement it on their networked vehicle component; the sandbox
// counts, evicts and holds vehicles only through it.
class ISandboxVehicle {
public:
    virtual ~ISandboxVehicle() = default;
    // Alive, nobody in the driver's seat and not held as a sandbox prop.
    virtual bool IsFreeToEnter() const = 0;
    // A player has taken it (seated or entering).
    virtual bool IsTaken() const = 0;
    // Switches the vehicle's own physics (wheels, motor) on or off.
    virtual void SetPhysicsActive(bool active) = 0;
};

}  // namespace sk
