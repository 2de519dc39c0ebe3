#pragma once

namespace sk {

// Projectile kinds of the weapons (pool keys and pickup counters).
enum class BulletType {
    GunBullet = 0,
    Missile_1 = 1,
    Grenade = 2,
    Arrow = 3,
    SmokeGrenade = 4,
    MolotovGrenade = 5,
    BlasterBullet = 6,
    GrenadeGunBullet = 7,
    TestGrenade = 8,
    Missile_2 = 9,
    TeleportGunBullet = 10,
    Present = 11,
    SnowBall = 12,
    Weld = 13,
    Lazer = 14,
    BTRBullet = 15,
};

inline constexpr int kBulletTypeCount = 16;

}  // namespace sk
