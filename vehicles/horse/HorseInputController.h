#pragma once

#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "vehicles/horse/HorseController.h"

namespace sk {

// The horse's input panel, shown by the in-match window while the local
// player rides one: its arrows ride and turn the horse, its shoot button
// fires the horse's gun. Off phones the keys work too, taking over while
// held (so the panel's buttons still work on a desktop). With our player on
// no horse it does nothing.
class HorseInputController : public MonoBehaviour {
public:
    Handle<HorseController> myHorse;
    float accel = 0.0f;
    float steer = 0.0f;

    // The horse our player sits on, or nullptr.
    static HorseController* LocalPlayersHorse();

    // The button handlers by name, for the panel's bindings.
    static void DeclareMessages(MessageTable& t);

    void OnEnable() override;
    void Update() override;

    // ---- the panel's buttons ----
    void OnAccelDown() { accel = buttonAccel_ = 1.0f; }
    void OnAccelUp() { accel = buttonAccel_ = 0.0f; }
    void OnBrakeDown() { accel = buttonAccel_ = -1.0f; }
    void OnBrakeUp() { accel = buttonAccel_ = 0.0f; }
    void OnLeftDown() { steer = buttonSteer_ = -1.0f; }
    void OnLeftUp() { steer = buttonSteer_ = 0.0f; }
    void OnRightDown() { steer = buttonSteer_ = 1.0f; }
    void OnRightUp() { steer = buttonSteer_ = 0.0f; }
    void ShootBtnDown();
    void ShootBtnUp();

private:
    float buttonAccel_ = 0.0f;
    float buttonSteer_ = 0.0f;
};

}  // namespace sk
