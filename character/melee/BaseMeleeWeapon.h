#pragma once

#include <memory>

#include "character/weapons/BaseWeaponScript.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/RuntimeAnimatorController.h"
#include "platform/engine/Routine.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"

namespace sk {

// The base of knives, swords, fists, the chainsaw and the bow: a strike is
// one short line check from the blade, and the reload button plays an
// inspect animation instead of reloading. Every client that plays the strike
// checks it (and shows the impact); only the owner's copy deals the damage,
// so a hit counts once.
class BaseMeleeWeapon : public BaseWeaponScript {
public:
    // How far a strike reaches from the blade pivot (metres).
    static constexpr float kReach = 1.4f;
    // An inspect without its clip takes this long.
    static constexpr float kDefaultInspectSeconds = 2.0f;

    float damagePerHit = 12.0f;
    LayerMask hitLayers = LayerMask(Physics::DefaultRaycastLayers);
    // The clip set while held; none leaves the character animation's own
    // choice of clips for melee weapons.
    std::shared_ptr<RuntimeAnimatorController> overrideController;
    AnimationClip inspectClip;
    bool isInspecting = false;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void StartFire(float strength) override;
    void Fire() override;
    void Reload() override;
    void SpawnBulletAtPivot(int pivot) override;
    void MeleeHitCheck() override;

private:
    Animator* BodyAnimator() const;
    void ApplyClips();
    Routine Inspect(float seconds);
};

}  // namespace sk
