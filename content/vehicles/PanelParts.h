#pragma once

#include "platform/base/Color.h"
#include "platform/base/Vector2.h"

namespace sk {

class Button;
class GameObject;
class JoystickController;

// The pieces every vehicle panel is made of, laid out alike on each: held
// buttons bound by name to the panel's input, the gun and the way out.
class PanelParts {
public:
    static constexpr Color kRed{0.72f, 0.18f, 0.16f, 1.0f};
    static constexpr Color kGreen{0.18f, 0.62f, 0.26f, 1.0f};

    // A button that calls `down` on the panel's input while held and `up`
    // when let go.
    static Button& HoldButton(GameObject& panel, const char* name, const char* label, Vector2 size,
                              float x, float y, Color color, const char* down, const char* up);

    // The held "FIRE" button, hidden: the input shows it for a vehicle with
    // a gun.
    static GameObject& ShootButton(GameObject& panel, const char* name, float x, float y);

    // The way out, calling "LeaveCarBtnClick" on `window`.
    static void GetOutButton(GameObject& panel, GameObject& window, const char* name);

    struct Flight {
        JoystickController* stick = nullptr;
        GameObject* shoot = nullptr;
    };
    struct FlightNames {
        const char* stick;
        const char* engineDown;
        const char* engineUp;
        const char* shoot;
        const char* getOut;
    };
    // An aircraft's panel: the stick under the left thumb where the car's
    // steering is, the engine under the right one where its pedals are, the
    // gun above them and the way out.
    static Flight BuildFlight(GameObject& panel, GameObject& window, const FlightNames& names);
};

}  // namespace sk
