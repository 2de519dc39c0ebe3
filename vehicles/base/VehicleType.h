#pragma once

namespace sk {

// The kind of a vehicle; it chooses the camera and the on-screen controls
// when the local player gets in.
enum class VehicleType {
    Car = 0,
    Moto = 1,
    Heli = 2,
    Plane = 3,
    Horse = 4,
};

// The physics and render layer of the vehicles' wheel models (the layers
// below are combat's, CombatLayers).
struct VehicleLayers {
    static constexpr int kVehicles = 11;
};

}  // namespace sk
