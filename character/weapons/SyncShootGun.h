#pragma once

#include "character/weapons/BaseWeaponScript.h"

namespace sk {

// A gun whose shots travel as remote calls: the owner's shoot animation raises
// PushBulletEvent, which spends a shot and sends it through shootRPCDelegate;
// every client then replays it with SpawnRemoteBullet.
class SyncShootGun : public BaseWeaponScript {
public:
    virtual void PushBulletEvent();
};

}  // namespace sk
