#pragma once

#include <string>

#include "core/catalogue/WheelType.h"

namespace sk {

// What describes a vehicle model.
struct VehicleInfo {
    std::string id;
    std::string name;
    float maxSpeed = 30.0f;  // metres per second
};

// A car model and its wheels. The cars read maxSpeed (their speed cap),
// wheelType and wheelWidth (their wheel models); the rest describes the
// template.
struct CarInfo : VehicleInfo {
    float power = 0.0f;
    std::string playerName;
    float wheelWidth = 0.25f;  // metres
    WheelType wheelType = WheelType::Wheel1;
};

}  // namespace sk
