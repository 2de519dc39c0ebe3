#pragma once

namespace sk {

enum class VehicleType { Car = 0, Moto = 1, Heli = 2, Plane = 3, Horse = 4 };

}  // namespace sk
