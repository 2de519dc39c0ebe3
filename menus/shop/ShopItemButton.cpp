/*
 * Fills one list button from an item and the player's current level; the level is read at each
 * Fill, so a later level-up shows only after refilling.
 */
#include "menus/shop/ShopItemButton.h"

#include <string>

#include "core/catalogue/DataModel.h"
#include "core/catalogue/ShopItem.h"

namespace sk {

int ShopItemButton::PlayerLevel() {
    const DataModel* catalogue = (*DataModel::instance).Get();
    return catalogue != nullptr ? catalogue->GetPlayerLevel() : 1;
}

void ShopItemButton::Fill(const ShopItem& item, int index) {
    if (Image* image = icon.Get())
        image->SetSprite(item.icon);
    // The comparison is strict: for opening level 5, level 4 shows the lock and level 5 hides it.
    if (Image* lock = lockImg.Get())
        lock->gameObject().SetActive(PlayerLevel() < item.openingLevel);
    if (Text* level = openeingLevelText.Get())
        level->SetText(std::to_string(item.openingLevel));
    if (Text* label = indexLabel.Get())
        label->SetText(std::to_string(index));
}

}  // namespace sk
