/*
 * Passes weapon state on to the HUD window, the input controls, the camera shake and the
 * third-person camera settings. Every function fetches its receiver anew on each call and keeps no
 * pointer, so calls may come in any order and before or after a receiver exists.
 */
#include "character/weapons/WeaponHud.h"

#include "character/cameras/CameraShakeVrask.h"
#include "character/cameras/TPSCamSettings.h"
#include "character/input/GameInputController.h"
#include "character/motor/CharacterMotor.h"
#include "character/weapons/BaseWeaponScript.h"
#include "hud/window/GameWindow.h"
#include "vehicles/switcher/CarOrPlayerSwitcher.h"

namespace sk::WeaponHud {

void SetAmmoCount(int ammo) {
    if (GameWindow* window = GameWindow::Get())
        window->SetAmmoCount(ammo);
}

void SetCrosshairVisible(bool visible) {
    if (GameWindow* window = GameWindow::Get())
        window->SetCrosshairVisible(visible);
}

void AddRecoilKick(Vector2 kick) {
    if (GameWindow* window = GameWindow::Get())
        window->AddRecoilKick(kick);
}

void SetThrowablesCounts(int grenades, int smoke, int molotov, int presents) {
    if (GameWindow* window = GameWindow::Get())
        window->SetThrowablesCounts(grenades, smoke, molotov, presents);
}

// Both values go out together, so drawing a weapon without a scope also hides the sniper button
// that the weapon before it may have shown.
void SetShootButton(ShootBtnMode mode, bool hasSniperMode) {
    if (GameInputController* controls = GameInputController::Get()) {
        controls->SetShootBtnMode(mode);
        controls->SetSniperButtonVisible(hasSniperMode);
    }
}

void AddCameraRecoil(float x, float y, float z) {
    if (CameraShakeVrask* shake = CameraShakeVrask::Get())
        shake->AddRecoil(x, y, z);
}

void ApplyCamSettings(const BaseWeaponScript& weapon) {
    CarOrPlayerSwitcher* switcher = CarOrPlayerSwitcher::Get();
    const CharacterMotor* character = weapon.OwnerCharacter();
    // The lookup needs the character's object as well as the weapon's, so a weapon with no owner
    // character leaves the switcher's present settings as they are.
    if (switcher != nullptr && character != nullptr)
        switcher->SetThirdPersonSettings(
            TPSCamSettingsList::ForWeapon(character->gameObject(), &weapon.gameObject()));
}

void SetSelectorAmmoLabel(int ammo) {
    if (GameWindow* window = GameWindow::Get())
        window->SetSelectorAmmoLabel(ammo);
}

void SetSelectorWeaponIcon(const Sprite& icon) {
    if (GameWindow* window = GameWindow::Get())
        window->SetSelectorWeaponIcon(icon);
}

void RebuildWeaponList() {
    if (GameWindow* window = GameWindow::Get())
        window->RebuildWeaponList();
}

}  // namespace sk::WeaponHud
