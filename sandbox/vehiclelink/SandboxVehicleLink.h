#pragma once

#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "sandbox/inventory/ISandboxVehicle.h"
#include "vehicles/base/Vehicle.h"

namespace sk {

// What a placed vehicle offers the sandbox, answered by its Vehicle: the
// sandbox counts, evicts and holds vehicles through this component.
class SandboxVehicleLink : public MonoBehaviour, public ISandboxVehicle {
public:
    Handle<Vehicle> vehicle;

    void Awake() override;
    bool IsFreeToEnter() const override;
    bool IsTaken() const override;
    void SetPhysicsActive(bool active) override;
};

}  // namespace sk
