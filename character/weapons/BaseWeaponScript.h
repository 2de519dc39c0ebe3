#pragma once

#include <string>
#include <string_view>

#include "platform/base/Vector3.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Transform.h"

namespace sk {

class ShopItem;

// Base of every weapon a character carries. The character reaches its current
// weapon only through these operations; each weapon kind overrides the ones it
// uses (the base does nothing).
class BaseWeaponScript : public MonoBehaviour {
public:
    // Run speed factor while this weapon is drawn.
    float moveSpeedMultiplier = 1.0f;
    // Seconds a shot lasts; a new shot waits for it.
    float shootDuration = 0.1f;
    bool isReloading = false;
    // Where the first-person camera sits while this weapon is drawn.
    Handle<Transform> fpsCameraPivot;

    // The weapon's catalogue entry on its own object, or nullptr.
    ShopItem* GetShopItem() const;
    // The catalogue id, empty without an entry.
    std::string GetId() const;
    bool IsReloading() const { return isReloading; }

    virtual void StartFire(float strength) { (void)strength; }
    virtual void StopFire() {}
    // The animation's shoot event.
    virtual void Fire() {}
    // Replays one projectile fired by the owner's copy.
    virtual void SpawnRemoteBullet(Vector3 position, Vector3 eulerAngles, float timeSinceStart) {
        (void)position;
        (void)eulerAngles;
        (void)timeSinceStart;
    }
    // A thrown projectile (launchers) from `position` with `eulerAngles`.
    virtual void ThrowProjectile(Vector3 position, Vector3 eulerAngles, float strength) {
        (void)position;
        (void)eulerAngles;
        (void)strength;
    }
    virtual void StopSoundAndReload() {}
    // Shows the skin of that id on the weapon (an unknown id changes nothing).
    virtual void ApplySkin(std::string_view skinId) { (void)skinId; }
};

}  // namespace sk
