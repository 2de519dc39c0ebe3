/*
 * Builds a one-world setup for projectile tests. The constructor creates the templates, hands them
 * to a pool manager component and steps one frame, so the pools are ready when a test body begins.
 * A test then shoots through Fire, puts a Box in the path, and reads the outcome from a
 * DamageProbe or from the pool counts.
 */
#pragma once

#include <gtest/gtest.h>

#include "character/damage/IDamageable.h"
#include "character/projectiles/GunBullet.h"
#include "character/projectiles/WeaponsPoolManager.h"
#include "core/pool/ObjectPool.h"
#include "platform/engine/Engine.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace sk::testing {

// Counts the damage it is dealt.
class DamageProbe : public MonoBehaviour, public IDamageable {
public:
    float taken = 0;
    int hits = 0;
    // Starts at 0, so a hit dealt by 0 looks like no hit at all; check `hits` first.
    int lastFrom = 0;
    void Damage(float val, int fromWhom) override {
        taken += val;
        ++hits;
        lastFrom = fromWhom;
    }
};

// One world with physics, a projectile pool manager and small templates:
// a gun bullet (speed 200, life time 2), particles, blood and holes.
class ProjectileFixture : public ::testing::Test {
protected:
    ProjectileFixture() : h_(1, 0.02f), scope_(h_.world()) {
        auto& templates = h_.world().templates();
        bullet_ = &templates.Create("TestGunBullet");
        auto& gun = bullet_->AddComponent<GunBullet>();
        gun.speed = 200.0f;
        gun.lifeTime = 2.0f;
        particles_ = &templates.Create("TestParticles");
        blood_ = &templates.Create("TestBlood");
        hole_ = &templates.Create("TestHole");
        playerHole_ = &templates.Create("TestPlayerHole");
        GameObject& go = GameObject::Create("WeaponsPoolManager");
        pool_ = &go.AddComponent<WeaponsPoolManager>();
        pool_->gunBullet = bullet_;
        pool_->bulletParticles = particles_;
        pool_->bloodParticles = blood_;
        pool_->bulletHole = hole_;
        pool_->bulletHoleOnPlayer = playerHole_;
        // The frame lets the manager's start-up run and fill the pools. The templates have to be
        // assigned before it, or there would be nothing to fill from.
        h_.StepFrames(1);
    }

    // A 1 m box whose near face is `distance` ahead of the origin along z.
    GameObject& Box(float distance, const char* name = "Wall") {
        GameObject& go = GameObject::Create(name);
        // The box is 1 m deep and placed by its centre: a distance of 10 puts the centre at z 10.5
        // and the near face at 10.
        go.transform().SetPosition(Vector3(0, 0, distance + 0.5f));
        go.AddComponent<BoxCollider>().SetSize(Vector3(4, 4, 1));
        return go;
    }

    // Returns nullptr when the pool gives no bullet or one of another class, so callers check
    // before use. The damage is set after the shot has left the pool.
    GunBullet* Fire(float damage, bool original, Vector3 from = Vector3::zero) {
        auto* shot = dynamic_cast<GunBullet*>(
            pool_->Shoot(BulletType::GunBullet, from, Quaternion::identity, nullptr, original));
        if (shot != nullptr)
            shot->SetDamage(damage);
        return shot;
    }

    int Spawned(GameObject* prefab) const { return ObjectPool::CountSpawned(prefab); }

    WorldHarness h_;
    World::Scope scope_;
    WeaponsPoolManager* pool_ = nullptr;
    GameObject* bullet_ = nullptr;
    GameObject* particles_ = nullptr;
    GameObject* blood_ = nullptr;
    GameObject* hole_ = nullptr;
    GameObject* playerHole_ = nullptr;
};

}  // namespace sk::testing
