#pragma once

namespace sk {

// The car control schemes a player could choose from; the car panel keeps
// the choice, and no behaviour depends on it yet.
enum class CarControlType {
    ClassicArrows = 0,
    GyroscopeControl = 1,
    VirtJoystick = 2,
    SteeringWheel = 3,
};

}  // namespace sk
