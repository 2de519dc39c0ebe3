/*
 * Passes the catalogue's purchase questions to the callbacks the store has connected, and answers
 * with a harmless default while there are none.
 */
#include "core/catalogue/PurchaseStoreLink.h"

#include "platform/engine/WorldStatic.h"

namespace sk {

PurchaseStoreLink::PurchaseStoreLink(World&) {}

PurchaseStoreLink& PurchaseStoreLink::Of(World& world) {
    return world.Service<PurchaseStoreLink>();
}

PurchaseStoreLink& PurchaseStoreLink::Current() {
    World* world = World::Current();
    if (world == nullptr)
        detail::NoCurrentWorld("PurchaseStoreLink");
    return Of(*world);
}

bool PurchaseStoreLink::IsPurchased(std::string_view id) const {
    // Calling an empty std::function throws, so it is tested first.
    return calls_.isPurchased && calls_.isPurchased(id);
}

void PurchaseStoreLink::AddPurchase(const std::string& id) const {
    if (calls_.addPurchase)
        calls_.addPurchase(id);
}

bool PurchaseStoreLink::ApplyToCatalogue() const {
    if (!calls_.applyToCatalogue)
        return false;
    calls_.applyToCatalogue();
    // True says only that the callback ran.
    return true;
}

}  // namespace sk
