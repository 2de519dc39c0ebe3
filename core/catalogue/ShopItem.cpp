/*
 * Decides ownership and level locks from the item's fields, the device preferences and the
 * purchase store, asking the cheapest source first.
 */
#include "core/catalogue/ShopItem.h"

#include "core/catalogue/DataModel.h"
#include "core/catalogue/PurchaseStoreLink.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"

namespace sk {

bool ShopItem::IsOwned() const {
    if (isFreeGood)
        return true;
    if (PlayerPrefs::GetInt(OwnedKey(), 0) == 1)
        return true;
    if (PurchaseStoreLink::Current().IsPurchased(id)) {
        // Marks the item locally, so later checks succeed without the store.
        PlayerPrefs::SetInt(OwnedKey(), 1);
        PlayerPrefs::Save();
        return true;
    }
    return false;
}

void ShopItem::SetOwned(bool owned) const {
    PlayerPrefs::SetInt(OwnedKey(), owned ? 1 : 0);
    PlayerPrefs::Save();
    // Clearing ownership leaves the store's record in place.
    if (owned)
        PurchaseStoreLink::Current().AddPurchase(id);
}

bool ShopItem::IsLockedByLevel() const {
    if (IsOwned())
        return false;
    DataModel* catalogue = (*DataModel::instance).Get();
    // Without a catalogue the player's level is unknown, so the item stays locked.
    if (catalogue == nullptr)
        return true;
    return catalogue->GetPlayerLevel() < openingLevel;
}

void ShopItem::SetShown(bool shown) {
    gameObject().SetActive(shown);
}

}  // namespace sk
