#pragma once

#include <optional>

#include "character/weapons/BaseWeaponScript.h"

namespace sk {

// A vehicle turret: its shots travel as remote calls through the vehicle
// (shootRPCDelegate), one shot of ammunition per pivot fired.
class MissileTurretGun : public BaseWeaponScript {
public:
    // Used instead of a catalogue lookup when set.
    std::optional<GunInfo> gunInfoOverrided;
    // Aim at the first-person camera's aim point instead of along the pivot.
    bool useCamRaycastedBulletPoint = false;

    void Awake() override;
    GunInfo* GetGunInfo() override;
    virtual void PushBulletEvent();
    virtual void SendShotFromPivot(int pivot);
};

// The tank's gun: the turret under another name.
class TankGun : public MissileTurretGun {};

}  // namespace sk
