#pragma once

#include "character/projectiles/BaseBulletScript.h"
#include "platform/engine/MessageTable.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace sk {

// Base of thrown explosives. Every client simulates its own copy from the
// same throw; only the copy of the thrower's client deals the damage, so each
// blast counts once in the room. A grenade is moved by its rigid body, not by
// the projectile's own step.
class BaseGrenade : public BaseBulletScript {
public:
    static void DeclareMessages(MessageTable& t);

    bool explodeOnContact = false;
    float damageRadius = 5.0f;

    void Awake() override;
    void Start() override;
    void RecycleSelf() override;
    void Step(float deltaTime) override;
    void OnTriggerContact(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;

    // The start step of the grenade kinds; nothing here.
    virtual void GrenadeStart() {}
    // Gives the grenade back (its kinds blow up first).
    virtual void Explode();
    // Thins the smoke in the blast and, on the thrower's copy, damages every
    // target within `damageRadius` once.
    virtual void DealAreaDamage();
    // Velocity forward x speed, a spin of `torque` about its forward axis.
    virtual void Throw(float speed, float torque);
    // Any collision; a grenade that explodes on contact, or meets a player,
    // blows up at once.
    virtual void OnGrenadeCollision(const Collision& collision);

    // The copy deals damage here: it has a thrower, controlled by this client.
    bool DealsDamageHere() const;

protected:
    Rigidbody* Body();
    // Cancels a pending fuse.
    void Defuse();

private:
    // A launcher makes a pooled grenade explode on contact for one shot only.
    bool templateExplodeOnContact_ = false;
};

}  // namespace sk
