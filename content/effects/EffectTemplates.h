#pragma once

namespace sk {

// The templates of the area effects: the blast visuals of grenades, rockets,
// molotovs and presents, the smoke cloud, the molotov fire and a map's damage
// zone. Registered once per process; the projectile pool of a map scene
// takes the blasts, the smoke and the fire from here.
class EffectTemplates {
public:
    static constexpr const char* kGrenadeExplosion = "GrenadeExplosion";
    static constexpr const char* kMissileExplosion = "Missile1Explosion";
    static constexpr const char* kMolotovExplosion = "MolotovGrenadeExplosion";
    static constexpr const char* kPresentExplosion = "PresentExplosion";
    static constexpr const char* kSmokeCloud = "SmokeCloud";
    static constexpr const char* kMolotovFire = "MolotovFire";
    static constexpr const char* kDamageZone = "DamageZone";

    // The collider tags of fire zones: what stands in one burns.
    static constexpr const char* kMolotovFireTag = "MolotovFire";
    static constexpr const char* kFireTag = "Fire";

    // Seconds a blast visual takes to shrink away.
    static constexpr float kBlastSeconds = 0.6f;

    static void RegisterAll();
};

}  // namespace sk
