/*
 * Finds the vehicle above the local player's character and chooses between keys and panel values.
 * The raw axis decides whether a key is held; the smoothed axis supplies the value.
 */
#include "vehicles/input/VehicleInput.h"

#include "match/controller/GameController.h"
#include "vehicles/base/Vehicle.h"

namespace sk {

Vehicle* VehicleInput::LocalPlayersVehicle() {
    const GameController* controller = GameController::Get();
    const CharacterMotor* ours = controller != nullptr ? controller->OurPlayer.Get() : nullptr;
    if (ours == nullptr)
        return nullptr;
    // The seat our character sits on is a child of its vehicle.
    for (Transform* t = ours->transform().parent(); t != nullptr; t = t->parent()) {
        if (Vehicle* vehicle = t->gameObject().GetComponent<Vehicle>())
            return vehicle;
    }
    return nullptr;
}

float VehicleInput::HeldAxis(const char* axis, float buttons) {
    return Input::GetAxisRaw(axis) != 0.0f ? Input::GetAxis(axis) : buttons;
}

std::optional<Vector2> VehicleInput::StickKeys(Vector2 stick) {
    const Vector2 keys(Input::GetAxisRaw("Horizontal"), Input::GetAxisRaw("Vertical"));
    if (keys.x != 0.0f || keys.y != 0.0f) {
        keyboardStick_ = true;
        return Vector2(Input::GetAxis("Horizontal"), Input::GetAxis("Vertical"));
    }
    // The flag reports a release once: the first frame without keys returns the panel's stick,
    // replacing the last key value, and later frames return nothing.
    if (keyboardStick_) {
        keyboardStick_ = false;
        return stick;
    }
    return std::nullopt;
}

}  // namespace sk
