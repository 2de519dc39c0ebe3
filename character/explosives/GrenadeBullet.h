#pragma once

#include "character/explosives/Missile.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace sk {

// A launcher's grenade: lobbed 6.15 degrees above its aim with a spin, moved
// by its rigid body, and blown up as a missile by its first collision.
class GrenadeBullet : public Missile {
public:
    static constexpr float kLobDegrees = 6.15f;

    bool explodeOnContact = true;  // kept for the templates; every collision blows it up

    void Launch() override;
    void Step(float deltaTime) override;
    void OnTriggerContact(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace sk
