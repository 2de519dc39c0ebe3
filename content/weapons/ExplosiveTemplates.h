#pragma once

#include <string>
#include <vector>

#include "core/catalogue/BulletType.h"

namespace sk {

class WeaponsPoolManager;

// The templates of the thrown and launched explosives (character/explosives)
// with their values: the four hand grenades, the rocket and the launcher
// grenade the pool hands out, the mine (a networked object), the barrel bomb
// and the bottle.
class ExplosiveTemplates {
public:
    static constexpr const char* kFragGrenade = "FragGrenade";
    static constexpr const char* kSmokeGrenade = "SmokeGrenade";
    static constexpr const char* kMolotov = "MolotovGrenade";
    static constexpr const char* kPresent = "PresentGrenade";
    static constexpr const char* kMissile = "Missile1Projectile";
    static constexpr const char* kLauncherGrenade = "GrenadeGunProjectile";
    static constexpr const char* kGroundMine = "GroundMine";
    static constexpr const char* kBarrelBomb = "BarrelBomb";
    static constexpr const char* kBottle = "Bottle";

    // What a grenade template deals (the catalogue has no records for them).
    struct Blast {
        const char* templateName;
        BulletType type;
        float damage;
        float radius;
    };
    static const std::vector<Blast>& Blasts();
    static const Blast* Find(const std::string& templateName);

    // Registers every explosive template (and the effects they leave), once
    // per process.
    static void RegisterAll();
    // Gives the pool manager its grenades, rockets, blasts, smoke and fire.
    static void FillPool(WeaponsPoolManager& pool);
};

}  // namespace sk
