#pragma once

#include <optional>

#include "platform/base/Vector2.h"
#include "platform/engine/Input.h"

namespace sk {

class Vehicle;

// What the vehicles' input panels read alike: the vehicle our player sits
// in, and the keys that, off phones, take over from the panel's stick and
// buttons only while held.
class VehicleInput {
public:
    // The vehicle our player sits in, or nullptr.
    static Vehicle* LocalPlayersVehicle();
    template <class Kind>
    static Kind* LocalPlayers() {
        return dynamic_cast<Kind*>(LocalPlayersVehicle());
    }

    // The key axis while one of its keys is held, else the buttons' value.
    static float HeldAxis(const char* axis, float buttons);

    // The stick keys (the arrows or WASD): their value while held, the
    // panel stick's value once on letting go, else nothing to hand over.
    std::optional<Vector2> StickKeys(Vector2 stick);

    // The engine keys of an aircraft panel: E or Space as its engine-up
    // button, Q or C as its engine-down one.
    template <class Panel>
    static void EngineKeys(Panel& panel) {
        if (Input::GetKeyDown(KeyCode::E) || Input::GetKeyDown(KeyCode::Space))
            panel.OnEngineUpBtnDown();
        if (Input::GetKeyUp(KeyCode::E) || Input::GetKeyUp(KeyCode::Space))
            panel.OnEngineUpBtnUp();
        if (Input::GetKeyDown(KeyCode::Q) || Input::GetKeyDown(KeyCode::C))
            panel.OnEngineDownBtnDown();
        if (Input::GetKeyUp(KeyCode::Q) || Input::GetKeyUp(KeyCode::C))
            panel.OnEngineDownBtnUp();
    }

private:
    bool keyboardStick_ = false;
};

}  // namespace sk
