#pragma once

#include "character/input/IJoystickListener.h"
#include "character/input/JoystickController.h"
#include "platform/base/Vector2.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "vehicles/input/VehicleInput.h"
#include "vehicles/plane/PlaneController.h"

namespace sk {

// The plane's input panel, shown by the in-match window while the local
// player flies one: its stick pitches and rolls the plane, the engine-up
// button opens the engine (-1) and the engine-down button closes it (+1),
// the shoot button (shown only for a plane with a gun) fires. Off phones the
// keys work too while held: the arrows or WASD for the stick, E or Space to
// open the engine, Q or C to close it. With our player in any other vehicle
// it does nothing.
class PlaneInputController : public MonoBehaviour, public IJoystickListener {
public:
    Handle<JoystickController> myJoystick;
    Vector2 joystickDelta;
    Handle<GameObject> shootBtn;
    Handle<PlaneController> myHeli;  // the plane being flown

    // The plane our player sits in, or nullptr.
    static PlaneController* LocalPlayersPlane();

    // The button handlers by name, for the panel's bindings.
    static void DeclareMessages(MessageTable& t);

    void OnEnable() override;
    void Update() override;

    // ---- IJoystickListener: the panel's stick ----
    void SetMoveInput(Vector2 input) override;

    // ---- the panel's buttons ----
    void ShootBtnDown();
    void ShootBtnUp();
    void OnEngineUpBtnDown() { SetEngine(-1.0f); }
    void OnEngineUpBtnUp() { SetEngine(0.0f); }
    void OnEngineDownBtnDown() { SetEngine(1.0f); }
    void OnEngineDownBtnUp() { SetEngine(0.0f); }

private:
    void SetEngine(float value);
    void ReadKeyboard(PlaneController& plane);
    VehicleInput keys_;
};

}  // namespace sk
