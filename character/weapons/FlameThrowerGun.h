#pragma once

#include "character/weapons/BaseWeaponScript.h"

namespace sk {

// Damages by short line checks in front of the nozzle instead of bullets.
// Every client shows the flames; only the owner's copy deals the damage.
class FlameThrowerGun : public BaseWeaponScript {
public:
    static constexpr float kStartOffset = 0.25f;
    static constexpr float kSideOffset = 0.4f;

    Handle<ParticleSystem> fireFlameAttack;
    Handle<ParticleSystem> fireFlameIdle;
    float attackDist = 5.0f;

    void Fire() override;
    void StopFire() override;
};

}  // namespace sk
