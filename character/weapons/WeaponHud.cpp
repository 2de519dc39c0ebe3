#include "character/weapons/WeaponHud.h"

#include "character/input/GameInputController.h"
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

void SetShootButton(ShootBtnMode mode, bool hasSniperMode) {
    if (GameInputController* input = GameInputController::Get()) {
        input->SetShootBtnMode(mode);
        input->SetSniperButtonVisible(hasSniperMode);
    }
}

// The weapon selector and the camera shake receive these once they are part
// of the match screen.
void SetSelectorAmmoLabel(int) {}
void SetSelectorWeaponIcon(const Sprite&) {}
void RebuildWeaponList() {}
void AddCameraRecoil(float, float, float) {}

}  // namespace sk::WeaponHud
