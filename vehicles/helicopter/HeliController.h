#pragma once

#include "character/motor/IShotSender.h"
#include "vehicles/base/Vehicle.h"

namespace sk {

// A helicopter that only boards and takes damage: it does not fly, its
// owner's hit points fall but are never announced and never wreck it, and its
// shots reach nobody.
class HeliController : public Vehicle, public IShotSender {
public:
    void SendPushBullet(Vector3 position, Vector3 eulerAngles, float timeSinceGameStart) override {
        (void)position;
        (void)eulerAngles;
        (void)timeSinceGameStart;
    }
};

}  // namespace sk
