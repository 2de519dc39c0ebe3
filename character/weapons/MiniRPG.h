#pragma once

#include "character/weapons/BaseWeaponScript.h"

namespace sk {

// The shoulder rocket launcher: the owner's shot travels as a remote call from
// the first pivot toward the aim point, and every client fires the rocket.
class MiniRPG : public BaseWeaponScript {
public:
    // Shown while a rocket is loaded.
    Handle<GameObject> missileInBarrel;

    void Fire() override;
    void SpawnRemoteBullet(Vector3 position, Vector3 eulerAngles, float time) override;
};

}  // namespace sk
