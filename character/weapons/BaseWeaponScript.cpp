#include "character/weapons/BaseWeaponScript.h"

#include "core/catalogue/ShopItem.h"

namespace sk {

ShopItem* BaseWeaponScript::GetShopItem() const {
    return GetComponent<ShopItem>();
}

std::string BaseWeaponScript::GetId() const {
    const ShopItem* item = GetShopItem();
    return item != nullptr ? item->id : std::string();
}

}  // namespace sk
