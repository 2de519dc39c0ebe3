#pragma once

#include <string_view>
#include <vector>

#include "character/weapons/BaseWeaponScript.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Transform.h"

namespace sk {

// The weapons a character carries and the throwables it holds. The weapons are
// the BaseWeaponScript components under `gunsContainer` (the manager's own
// object when unset), inactive ones included; exactly the current one is
// active.
class PlayerWeaponManager : public MonoBehaviour {
public:
    Handle<Transform> gunsContainer;
    // Throwables by grenade type: 2 frag, 4 smoke, 5 molotov, 6 present.
    int grenadesCount = 0;
    int smokeGrenadesCount = 0;
    int molotovGrenadesCount = 0;
    int presentCount = 0;

    BaseWeaponScript* CurrentWeapon() const { return currentWeapon_.Get(); }
    // Every weapon in hierarchy order; the index is the weapon index.
    std::vector<BaseWeaponScript*> GetAllWeapons() const;

    // Makes the weapon at `index` current (out of range: nothing).
    void SelectWeapon(int index);
    // Moves the current weapon by `step` through the list, wrapping at both ends.
    void StepWeapon(int step);
    // The weapon with that catalogue id becomes current; an id that no
    // weapon has leaves the current one as it is.
    void SelectWeaponByIdRemote(std::string_view id);
    void HideCurrentWeapon(bool hidden);
    // The melee strike of the current weapon (the animation's strike event).
    void MeleeStrike();

    // The counter of a grenade type, or nullptr for another type.
    int* ThrowableCounter(int grenadeType);

private:
    int IndexOf(const BaseWeaponScript* weapon) const;
    Handle<BaseWeaponScript> currentWeapon_;
};

}  // namespace sk
