#pragma once

#include "character/weapons/WeaponTypes.h"
#include "platform/base/Vector2.h"
#include "platform/ui/Sprite.h"

namespace sk {

class BaseWeaponScript;

// What the weapons show on the in-match HUD and hand to the controls, in one
// place. Each call does nothing when its receiver is missing (outside a map
// scene, or before that part of the HUD exists).
namespace WeaponHud {

void SetAmmoCount(int ammo);
void SetCrosshairVisible(bool visible);
void AddRecoilKick(Vector2 kick);
void SetSelectorAmmoLabel(int ammo);
void SetSelectorWeaponIcon(const Sprite& icon);
void RebuildWeaponList();
void SetThrowablesCounts(int grenades, int smoke, int molotov, int presents);
// The touch controls' fire button and sniper button for the drawn weapon.
void SetShootButton(ShootBtnMode mode, bool hasSniperMode);
// The camera kick of one of our shots.
void AddCameraRecoil(float x, float y, float z);
// The third-person follow settings of the weapon our character draws: the
// character's own, replaced by the weapon's where it has them.
void ApplyCamSettings(const BaseWeaponScript& weapon);

}  // namespace WeaponHud

}  // namespace sk
