/*
 * Fills the shop's weapon panel for one GunInfo and keeps a per-weapon hide switch in PlayerPrefs.
 * Awake collects the display models; both show methods pick among them by object name, so no model
 * can be chosen before it has run. ShowGunProps also ties the toggle to the shown weapon's key,
 * the one IsHiddenFromLoot reads back.
 */
#include "menus/shop/GunPropsWidget.h"

#include "character/weapons/BaseWeaponScript.h"
#include "core/catalogue/GunInfo.h"
#include "core/catalogue/ShopItem.h"
#include "platform/base/Format.h"
#include "platform/engine/PlayerPrefs.h"

namespace sk {

namespace {

// The shop item's id wins; gunId stands in when the weapon has no item.
std::string ItemId(const GunInfo& info) {
    if (const ShopItem* item = info.myShopItem.Get())
        return item->id;
    return info.gunId;
}

}  // namespace

bool GunPropsWidget::IsHiddenFromLoot(std::string_view weaponId) {
    // A key never written reads as 0, which means not hidden.
    return PlayerPrefs::GetInt(HideKey(weaponId), 0) == 1;
}

void GunPropsWidget::Awake() {
    previewGuns.clear();
    if (Transform* container = PreviewGunsContainer.Get()) {
        for (int i = 0; i < container->childCount(); ++i)
            previewGuns.emplace_back(&container->GetChild(i)->gameObject());
    }
    if (Button* button = upgButton.Get())
        button->SetInteractable(false);
}

void GunPropsWidget::SetVisible(bool visible) {
    gameObject().SetActive(visible);
    if (Transform* container = PreviewGunsContainer.Get())
        container->gameObject().SetActive(visible);
}

void GunPropsWidget::ShowGunProps(const GunInfo& info) {
    SetVisible(true);
    // Levels count from 0, so level 0 of 5 reads "1/5".
    if (Text* level = currentLevel.Get())
        level->SetText(Format::Compose("{0}/{1}", {info.GetLevel() + 1, info.GetLevelCount()}));
    if (Text* text = damage.Get())
        text->SetText(Format::ToString(info.GetDamagePerSecond()));
    if (Text* text = accurancy.Get())
        text->SetText(Format::ToString(info.GetAccuracy()));
    const std::string id = ItemId(info);
    for (const Handle<GameObject>& model : previewGuns) {
        if (GameObject* object = model.Get())
            object->SetActive(object->name() == id);
    }
    Toggle* toggle = hideFromLootToggle.Get();
    if (toggle == nullptr)
        return;
    const std::string key = HideKey(id);
    // The panel is reused from weapon to weapon: a listener left over would write the previous
    // weapon's key too. The value is then set without notifying, so merely showing a weapon saves
    // nothing.
    toggle->onValueChanged.RemoveAllListeners();
    toggle->SetIsOnWithoutNotify(PlayerPrefs::GetInt(key, 0) == 1);
    toggle->onValueChanged.AddListener(*this, [key](bool on) {
        PlayerPrefs::SetInt(key, on ? 1 : 0);
        PlayerPrefs::Save();
        // The in-match weapon selection reads the key when it builds its list.
    });
}

void GunPropsWidget::ShowGunPreview(std::string_view skinId, const GunInfo& info) {
    SetVisible(true);
    const std::string id = ItemId(info);
    for (const Handle<GameObject>& model : previewGuns) {
        GameObject* object = model.Get();
        if (object == nullptr)
            continue;
        // A model may match by skin or by weapon; each one shown gets the skin if it has a weapon
        // script.
        const bool shown = object->name() == skinId || object->name() == id;
        object->SetActive(shown);
        if (!shown)
            continue;
        if (BaseWeaponScript* weapon = object->GetComponent<BaseWeaponScript>())
            weapon->ApplySkin(skinId);
    }
}

}  // namespace sk
