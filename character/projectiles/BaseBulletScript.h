#pragma once

#include <cstdint>

#include "core/catalogue/BulletType.h"
#include "core/pool/PooledObject.h"
#include "platform/engine/Handle.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/Physics.h"
#include "platform/roomclient/NetworkView.h"

namespace sk {

// Base of every pooled projectile: spawned by the projectile pool with the
// shooter's view, it flies along its forward direction and gives itself back
// when its age runs out or when it touches something that is not the shooter's.
class BaseBulletScript : public PooledObject {
public:
    float speed = 0.0f;  // units per second
    float damage = 5.0f;
    int parentViewID = 0;  // the shooter's view id
    BulletType type = BulletType::GunBullet;
    bool isCollider = false;  // a physics projectile, not launched on spawn
    bool isOriginal = false;  // spawned on the shooter's own client
    float rayLength = 1.5f;
    float lifeTime = 2.0f;
    float age = 0.0f;
    Handle<AudioSource> audioSource;
    int targetLayers = Physics::DefaultRaycastLayers;
    Handle<NetworkView> parentView;

    void OnSpawned() override;
    void RecycleSelf() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

    // One frame of flight: Move, then the age step.
    virtual void Step(float deltaTime);
    virtual void Move(float deltaTime);
    // A trigger contact with something that is not the shooter's.
    virtual void OnTriggerContact(Collider& other);
    virtual void OnHit(Collider& other);
    virtual void Launch() {}
    virtual void SetDamage(float value);

protected:
    // age += deltaTime; at the life time the projectile gives itself back.
    void AgeStep(float deltaTime);
    // Whether the collider belongs to the shooter's networked object.
    bool IsShooters(const Collider& other) const;
};

}  // namespace sk
