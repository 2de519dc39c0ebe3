/*
 * Caches the clothing manager in Awake, while ownership is read from the object's item on each
 * call; no item means not owned.
 */
#include "menus/shop/PlayerShopPreview.h"

#include "character/clothing/PlayerClothingManager.h"
#include "core/catalogue/ShopItem.h"

namespace sk {

void PlayerShopPreview::Awake() {
    playerClothingManager = GetComponent<PlayerClothingManager>();
}

bool PlayerShopPreview::IsOwned() const {
    const ShopItem* item = GetComponent<ShopItem>();
    return item != nullptr && item->IsOwned();
}

}  // namespace sk
