/*
 * Answers ownership questions from the catalogue first and from stored purchases second. The two
 * public checks share one path: an empty id passes, an item found in the catalogue decides through
 * its own IsOwned(), and an id the catalogue cannot supply falls back to OwnedWithoutItem(). The
 * fallback also serves when no catalogue is loaded.
 */
#include "core/shop/ItemOwnership.h"

#include <string>

#include "core/catalogue/DataModel.h"
#include "core/catalogue/PurchaseStoreLink.h"
#include "core/catalogue/ShopItem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"

namespace sk {

ShopItem* ItemOwnership::FindCharacter(std::string_view id) {
    DataModel* catalogue = (*DataModel::instance).Get();
    if (catalogue == nullptr || id.empty())
        return nullptr;
    return ShopItemOf(catalogue->GetPlayerTemplate(id));
}

ShopItem* ItemOwnership::FindClothing(std::string_view id) {
    DataModel* catalogue = (*DataModel::instance).Get();
    if (catalogue == nullptr || id.empty())
        return nullptr;
    for (const Handle<GameObject>& character : catalogue->Players) {
        GameObject* root = character.Get();
        if (root == nullptr)
            continue;
        // The item on the template's root is the character itself, so it is skipped below;
        // otherwise a character's id could pass as clothing.
        ShopItem* own = root->GetComponent<ShopItem>();
        for (ShopItem* item : root->GetComponentsInChildren<ShopItem>(true)) {
            if (item != own && item->id == id)
                return item;
        }
    }
    return nullptr;
}

bool ItemOwnership::OwnedWithoutItem(std::string_view id) {
    return PlayerPrefs::GetInt(std::string(id) + "_", 0) == 1 ||
           PurchaseStoreLink::Current().IsPurchased(id);
}

bool ItemOwnership::IsCharacterOwned(std::string_view id) {
    if (id.empty())
        return true;
    if (ShopItem* item = FindCharacter(id))
        return item->IsOwned();
    return OwnedWithoutItem(id);
}

bool ItemOwnership::IsClothingOwned(std::string_view id) {
    if (id.empty())
        return true;
    if (ShopItem* item = FindClothing(id))
        return item->IsOwned();
    return OwnedWithoutItem(id);
}

}  // namespace sk
