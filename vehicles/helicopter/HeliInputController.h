#pragma once

#include "character/input/IJoystickListener.h"
#include "character/input/JoystickController.h"
#include "platform/base/Vector2.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "vehicles/helicopter/HelicopterController.h"
#include "vehicles/input/VehicleInput.h"

namespace sk {

// The helicopter's input panel, shown by the in-match window while the local
// player flies one: its stick turns and flies the helicopter, the engine
// buttons climb and descend, the shoot button (shown only for a helicopter
// with a gun) fires. Off phones the keys work too while held: the arrows or
// WASD for the stick, E or Space to climb, Q or C to descend. With our player
// in any other vehicle it does nothing.
class HeliInputController : public MonoBehaviour, public IJoystickListener {
public:
    Handle<JoystickController> myJoystick;
    Vector2 joystickDelta;
    Handle<GameObject> shootBtn;
    Handle<HelicopterController> myHeli;

    // The helicopter our player sits in, or nullptr.
    static HelicopterController* LocalPlayersHeli();

    // The button handlers by name, for the panel's bindings.
    static void DeclareMessages(MessageTable& t);

    void OnEnable() override;
    void Update() override;

    // ---- IJoystickListener: the panel's stick ----
    void SetMoveInput(Vector2 input) override;

    // ---- the panel's buttons ----
    void ShootBtnDown();
    void ShootBtnUp();
    void OnEngineUpBtnDown() { SetEngine(1.0f); }
    void OnEngineUpBtnUp() { SetEngine(0.0f); }
    void OnEngineDownBtnDown() { SetEngine(-1.0f); }
    void OnEngineDownBtnUp() { SetEngine(0.0f); }

private:
    void SetEngine(float value);
    void ReadKeyboard(HelicopterController& heli);
    VehicleInput keys_;
};

}  // namespace sk
