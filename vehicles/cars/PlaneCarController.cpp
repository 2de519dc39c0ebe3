/*
 * Ties the propeller to the seat: spinning starts after the base car has handled an entry and
 * stops before the base start and exit routines run; an empty rotor is skipped.
 */
#include "vehicles/cars/PlaneCarController.h"

namespace sk {

Routine PlaneCarController::StartRoutine() {
    if (RotateObjest* spinner = rotor.Get())
        spinner->StopSpin();
    co_await CarController::StartRoutine();
}

void PlaneCarController::OnPlayerSitMeRPC(int playerViewId) {
    CarController::OnPlayerSitMeRPC(playerViewId);
    if (RotateObjest* spinner = rotor.Get())
        spinner->StartSpin();
}

Routine PlaneCarController::OnPlayerLeaveMeRPC() {
    if (RotateObjest* spinner = rotor.Get())
        spinner->StopSpin();
    co_await CarController::OnPlayerLeaveMeRPC();
}

}  // namespace sk
