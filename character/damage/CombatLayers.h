#pragma once

namespace sk {

// The physics layers combat relies on. A character's capsule is on kPlayer,
// which bullets pass through; its body parts (the colliders hits are scored
// on) are on kBodyPart, which the capsules do not touch.
struct CombatLayers {
    static constexpr int kPlayer = 8;
    static constexpr int kBodyPart = 9;
    // Smoke clouds' trigger spheres: sight tests see them, bullets fly through
    // (thinning the smoke on their way).
    static constexpr int kSmoke = 10;
    // What a bullet's trace hits: everything but layer 2 ("Ignore Raycast"),
    // the capsules and smoke.
    static constexpr int kBulletTargets = ~((1 << 2) | (1 << kPlayer) | (1 << kSmoke));
};

}  // namespace sk
