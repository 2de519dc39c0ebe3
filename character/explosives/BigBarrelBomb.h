#pragma once

#include "character/explosives/ArmGrenade.h"

namespace sk {

// The big barrel bomb: rolled out at 15 m/s, it blows up 3.23 s after it
// appears, damaging as a grenade does; the master client also removes the
// free sandbox props in the blast, sparing held ones and occupied vehicles.
class BigBarrelBomb : public ArmGrenade {
public:
    static constexpr float kFuseSeconds = 3.23f;
    static constexpr float kRollSpeed = 15.0f;

    void GrenadeStart() override;
    void Throw(float speed, float torque) override;
    void Explode() override;

private:
    void RemoveFreeProps();
};

}  // namespace sk
