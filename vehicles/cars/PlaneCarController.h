#pragma once

#include "platform/engine/Handle.h"
#include "vehicles/base/RotateObjest.h"
#include "vehicles/cars/CarController.h"

namespace sk {

// A plane that only rolls on the ground: a car whose propeller spins while
// someone sits in it.
class PlaneCarController : public CarController {
public:
    Handle<RotateObjest> rotor;

    Routine StartRoutine() override;
    void OnPlayerSitMeRPC(int playerViewId) override;
    Routine OnPlayerLeaveMeRPC() override;
};

}  // namespace sk
