#pragma once

#include <string>
#include <vector>

#include "match/rooms/GameMode.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WorldStatic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace sk {

class BaseWeaponScript;

// The weapon button of the HUD: the drawn weapon's icon and ammunition, and,
// when tapped, a list with one button per weapon our player may take in
// this mode (owned ones; in the battle royales those picked up in the match;
// in chick jump only melee weapons not blacklisted), without those the
// player hid ("HIDE_WEAPON_" + id = 1). A button selects the weapon by its
// index in our character's whole weapon list.
class WeaponSelectionWidget : public MonoBehaviour {
public:
    static constexpr const char* HIDE_WEAPON_PREFIX = "HIDE_WEAPON_";

    static WorldStatic<Handle<WeaponSelectionWidget>> instance;
    static WeaponSelectionWidget* Get() { return (*instance).Get(); }

    Handle<Text> ammoCountLabel;
    Handle<Image> weaponIcon;
    Handle<GameObject> scroll;
    Handle<Transform> scollContent;
    Handle<GameObject> weaponSelectionButtonTemplate;
    std::vector<GameMode> disableWeaponSelectModes{GameMode::PresentFight};
    std::vector<std::string> chickJumpBlacklist{"ID_ОГНЕСТРЕЛА_ЗДЕСЬ"};
    Coroutine rebuildRoutine;
    std::vector<Handle<GameObject>> weaponButtons;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void SetAmmoCountLabel(int ammo);
    void SetWeaponIcon(const Sprite& icon);
    void RebuildWeaponList();
    bool IsSelectionDisabled() const;
    void OnClickMe();
    void CloseWidget();
    void SelectWeapon(int index);

private:
    Routine RebuildRoutine();
    void ShowButtonFace(bool visible);
};

}  // namespace sk
