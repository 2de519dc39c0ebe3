#pragma once

#include <cstdint>
#include <optional>

#include "character/damage/IDamageable.h"
#include "character/projectiles/BaseBulletScript.h"
#include "platform/media/TrailRenderer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"

namespace sk {

// The hitscan bullet of almost every gun: it traces its whole path when its
// damage is set, then flies visibly and applies its hit after the travel time.
// Only the shooter's copy (isOriginal) deals damage; the others are effects.
class GunBullet : public BaseBulletScript {
public:
    static constexpr float kTraceLength = 250.0f;
    static constexpr float kNearMissRadius = 2.5f;
    static constexpr float kHeadHeight = 1.5f;

    Handle<TrailRenderer> tr;
    bool makesHole = true;
    float recycleDelay = -1.0f;  // below 0: recycled one frame after the hit
    bool enableSuppressionEffect = true;
    bool hitSurface = false;
    bool hitBodyPart = false;
    Handle<IDamageable> target;

    void OnSpawned() override;
    void RecycleSelf() override;
    void Step(float deltaTime) override;
    // A trigger it passes is not what it hit; the trace decided that at launch.
    void OnTriggerContact(Collider& other) override;
    void Launch() override;
    void SetDamage(float value) override;
    virtual void ShowImpact(const RaycastHit& hit, bool surface, bool body);

    // Whether a bullet from `origin` along `direction` passes within the
    // near-miss radius of `head`, ahead of its start and within its trace.
    static bool PassesNear(Vector3 origin, Vector3 direction, Vector3 head);
    // The traced hit of the current launch, if any.
    const std::optional<RaycastHit>& tracedHit() const { return hit_; }

private:
    // Deals the hit (shooter's copy), shows its impact, and ends the bullet.
    void LandHit();
    void NearMissCheck() const;

    std::optional<RaycastHit> hit_;
    double hitAt_ = 0.0;  // when the traced hit lands
    std::int64_t launchFrame_ = 0;
    bool hitLanded_ = false;
    std::int64_t recycleFrame_ = -1;  // given back in this frame, after a hit
};

}  // namespace sk
