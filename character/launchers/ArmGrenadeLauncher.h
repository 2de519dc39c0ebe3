#pragma once

#include "character/weapons/SyncShootGun.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

namespace sk {

// A hand-held grenade launcher: the longer the fire button is held, the
// farther its grenade flies. The owner sends each throw through its
// character ("ThrowBulletRPC"), and every client throws its own copy of the
// grenade from it.
class ArmGrenadeLauncher : public SyncShootGun {
public:
    // The throw strength is held seconds x kStrengthPerSecond + kBaseStrength.
    static constexpr float kStrengthPerSecond = 8.0f;
    static constexpr float kBaseStrength = 5.0f;
    static constexpr float kThrowTorque = 11.0f;

    Handle<GameObject> grenadeBulletPlaceholder;  // the loaded grenade model
    float holdStrength = 0.0f;

    void OnEnable() override;
    void StartFire(float strength) override;
    void Fire() override;
    void ThrowProjectile(Vector3 position, Vector3 eulerAngles, float strength) override;
    bool AddAmmoBonus() override;

private:
    void ShowPlaceholder();
};

}  // namespace sk
