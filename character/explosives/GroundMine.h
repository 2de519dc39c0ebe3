#pragma once

#include "character/explosives/ArmGrenade.h"

namespace sk {

// A mine on the ground, a networked object of the player who laid it. Any
// damage receiver that touches it (a body part, a capsule, a vehicle) sets it
// off: every client shows the blast, and the layer's client deals the damage
// and removes the mine for everyone.
class GroundMine : public ArmGrenade {
public:
    void GrenadeStart() override;
    void OnTriggerEnter(Collider& other) override;
    void Explode() override;

private:
    bool exploded_ = false;
};

}  // namespace sk
