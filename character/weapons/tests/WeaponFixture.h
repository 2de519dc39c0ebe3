#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "character/motor/IShotSender.h"
#include "character/projectiles/GunBullet.h"
#include "character/projectiles/WeaponsPoolManager.h"
#include "character/weapons/BaseWeaponScript.h"
#include "core/catalogue/GunInfoMB.h"
#include "core/pool/ObjectPool.h"
#include "platform/engine/Engine.h"
#include "platform/roomclient/NetworkBehaviour.h"
#include "platform/roomclient/NetworkView.h"

namespace sk::testing {

// Stands in for the character: receives the reload call and records the
// shots a gun sends through it.
class ShooterProbe : public Networked<ShooterProbe>, public IShotSender {
public:
    static const RpcTable& Rpcs() {
        static const RpcTable table{Rpc("ReloadR", &ShooterProbe::ReloadR, RpcSender::Owner)};
        return table;
    }
    int reloads = 0;
    std::vector<Vector3> sentFrom;
    void ReloadR() { ++reloads; }
    void SendPushBullet(Vector3 position, Vector3, float) override { sentFrom.push_back(position); }
};

// Builds, in the current world, a shooter holding a weapon of type W with
// `pivots` muzzle points 1 m apart along x, and the gun record it uses.
template <class W>
W& MakeWeapon(GameObject& shooter, int pivots, float damage = 10.0f) {
    GameObject& gun = shooter.world().CreateGameObject("Gun");
    gun.transform().SetParent(&shooter.transform(), false);
    auto& record = gun.AddComponent<GunInfoMB>();
    record.gunInfo.gunId = "test_gun";
    record.gunInfo.gunParams.push_back(GunParams{damage, 0, 0.2f, 0, 0});
    W& weapon = gun.AddComponent<W>();
    for (int i = 0; i < pivots; ++i) {
        GameObject& pivot = shooter.world().CreateGameObject("Pivot" + std::to_string(i));
        pivot.transform().SetParent(&gun.transform(), false);
        pivot.transform().SetLocalPosition(Vector3(static_cast<float>(i), 1, 0));
        weapon.bulletPivots.emplace_back(&pivot.transform());
    }
    weapon.SetGunInfo(&record);
    return weapon;
}

// A pool manager with a plain gun bullet template in the current world.
inline WeaponsPoolManager& MakePool(World& world) {
    GameObject& bullet = world.templates().Create("TestBullet");
    bullet.AddComponent<GunBullet>().speed = 300.0f;
    GameObject& object = world.CreateGameObject("WeaponsPoolManager");
    auto& pool = object.AddComponent<WeaponsPoolManager>();
    pool.gunBullet = &bullet;
    return pool;
}

}  // namespace sk::testing
