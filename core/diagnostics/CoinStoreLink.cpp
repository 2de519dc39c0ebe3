/*
 * Holds, for each world, two callbacks through which other code reads and adds coins without
 * including the store itself.
 */
#include "core/diagnostics/CoinStoreLink.h"

#include "platform/engine/World.h"

namespace sk {

CoinStoreLink::CoinStoreLink(World&) {}

CoinStoreLink& CoinStoreLink::Of(World& world) {
    return world.Service<CoinStoreLink>();
}

void CoinStoreLink::Connect(std::function<int()> balance, std::function<void(int)> addCoins) {
    balance_ = std::move(balance);
    addCoins_ = std::move(addCoins);
}

// Emptying the callbacks makes AddCoins return false; calling an empty std::function would throw.
void CoinStoreLink::Disconnect() {
    balance_ = nullptr;
    addCoins_ = nullptr;
}

bool CoinStoreLink::AddCoins(int amount) {
    if (!addCoins_)
        return false;
    addCoins_(amount);
    return true;
}

}  // namespace sk
