/*
 * Shows or hides the second shoe model together with the base item.
 */
#include "menus/shop/BootsShopItem.h"

namespace sk {

void BootsShopItem::SetShown(bool shown) {
    ShopItem::SetShown(shown);
    if (GameObject* right = rightShoe.Get())
        right->SetActive(shown);
}

}  // namespace sk
