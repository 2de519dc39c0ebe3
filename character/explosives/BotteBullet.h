#pragma once

#include "character/explosives/BaseGrenade.h"

namespace sk {

// A thrown bottle: it hurts what it strikes (on the thrower's client only)
// and is gone after 4.15 s.
class BotteBullet : public BaseGrenade {
public:
    static constexpr float kLifeSeconds = 4.15f;
    static constexpr float kThrowSpeed = 10.0f;

    void GrenadeStart() override;
    void Throw(float speed, float torque) override;
    void OnGrenadeCollision(const Collision& collision) override;
};

}  // namespace sk
