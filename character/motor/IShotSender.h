#pragma once

#include "platform/base/Vector3.h"

namespace sk {

// How a weapon broadcasts a projectile it fired, so that every client spawns
// its visible copy: the character and every vehicle with a gun implement it.
// Callers pass 0 as the third value.
class IShotSender {
public:
    virtual void SendPushBullet(Vector3 position, Vector3 eulerAngles,
                                float timeSinceGameStart) = 0;

protected:
    ~IShotSender() = default;
};

}  // namespace sk
