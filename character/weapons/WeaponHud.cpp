#include "character/weapons/WeaponHud.h"

#include "hud/window/GameWindow.h"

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

// The weapon selector, the touch controls and the camera shake receive these
// once they are part of the match screen.
void SetSelectorAmmoLabel(int) {}
void SetSelectorWeaponIcon(const Sprite&) {}
void RebuildWeaponList() {}
void SetShootButton(ShootBtnMode, bool) {}
void AddCameraRecoil(float, float, float) {}

}  // namespace sk::WeaponHud
