// GameWindow: the calls it passes on to the widgets of the match screen.
#include "hud/nametags/HUDManager.h"
#include "hud/weapons/WeaponSelectionWidget.h"
#include "hud/window/GameWindow.h"
#include "hud/window/RespawnFadePanel.h"

namespace sk {

// The manager is looked up on each call, and a number that arrives while there is none is dropped,
// not queued.
void GameWindow::ShowDamageNumber(float damage, Vector3 point) {
    if (HUDManager* tags = HUDManager::Get())
        tags->ShowDamageNumber(damage, point);
}

// This label belongs to the weapon selector. The window's own ammo counter is a separate text, set
// through SetAmmoCount, so the two have to be updated separately.
void GameWindow::SetSelectorAmmoLabel(int ammo) {
    if (WeaponSelectionWidget* selector = WeaponSelectionWidget::Get())
        selector->SetAmmoCountLabel(ammo);
}

void GameWindow::SetSelectorWeaponIcon(const Sprite& icon) {
    if (WeaponSelectionWidget* selector = WeaponSelectionWidget::Get())
        selector->SetWeaponIcon(icon);
}

void GameWindow::RebuildWeaponList() {
    if (WeaponSelectionWidget* selector = WeaponSelectionWidget::Get())
        selector->RebuildWeaponList();
}

void GameWindow::PlayRespawnFade(bool unused) {
    (void)unused;
    if (RespawnFadePanel* panel = respawnPanel.Get())
        panel->Play();
}

}  // namespace sk
