#pragma once

#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/physics/VehiclePhysics.h"

namespace sk {

// One physics wheel of a car: the object under a wheel pivot that stands for
// wheel `index` of the car's VehiclePhysics. While enabled it carries its
// object (and the wheel model under it) to the wheel's pose: suspension,
// steering and roll.
class CarWheel : public MonoBehaviour {
public:
    int index = 0;
    Handle<VehiclePhysics> vehicle;  // found in the parents when not set

    // The tire radius of the wheel (metres).
    float radius() const;

    void Awake() override;
    void LateUpdate() override;

private:
    float rollDegrees_ = 0.0f;
};

}  // namespace sk
