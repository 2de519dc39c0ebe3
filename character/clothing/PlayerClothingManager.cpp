/*
 * Shows and hides parts of a character: whole-body hiding switches renderers, the head switches
 * its object's active state, and wearing swaps items found by the same lookup the getters use.
 */
#include "character/clothing/PlayerClothingManager.h"

#include "core/catalogue/ShopItem.h"
#include "platform/engine/GameObject.h"
#include "platform/media/Renderer.h"

namespace sk {

void PlayerClothingManager::SetBodyHidden(bool hidden) {
    // True includes inactive children, so wearables not shown now get the same renderer state.
    for (Renderer* renderer : GetComponentsInChildren<Renderer>(true))
        renderer->SetEnabled(!hidden);
}

std::vector<ShopItem*> PlayerClothingManager::ItemsOf(const Handle<Transform>& container) {
    const Transform* root = container.Get();
    if (root == nullptr)
        return {};
    return root->gameObject().GetComponentsInChildren<ShopItem>(true);
}

void PlayerClothingManager::Wear(const Handle<Transform>& container, Handle<ShopItem>& last,
                                 std::string_view id) {
    for (ShopItem* item : ItemsOf(container)) {
        if (item->id != id)
            continue;
        // Hide before show: when the item is already the worn one, the reverse order would leave
        // it hidden.
        if (ShopItem* previous = last.Get())
            previous->SetShown(false);
        last = item;
        item->SetShown(true);
        // With duplicate ids, only the first in the list is shown.
        return;
    }
}

void PlayerClothingManager::HideHead() {
    if (Transform* head = HeadContainer.Get())
        head->gameObject().SetActive(false);
}

void PlayerClothingManager::ShowHead() {
    if (Transform* head = HeadContainer.Get())
        head->gameObject().SetActive(true);
}

}  // namespace sk
