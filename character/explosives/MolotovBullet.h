#pragma once

#include "character/explosives/BaseGrenade.h"
#include "platform/engine/Handle.h"

namespace sk {

// A thrown molotov: it bursts on its first collision, leaving a fire zone
// (a local copy on every client) that burns with its damage and radius on
// behalf of its thrower.
class MolotovBullet : public BaseGrenade {
public:
    static constexpr float kDefaultSpeed = 25.0f;

    Handle<GameObject> fireZoneTemplate;

    void Throw(float speed, float torque) override;
    void OnGrenadeCollision(const Collision& collision) override;
};

}  // namespace sk
