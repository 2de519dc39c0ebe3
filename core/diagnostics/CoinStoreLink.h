#pragma once

#include <functional>

#include "platform/engine/Event.h"

namespace sk {

class World;

// What the diagnostics need from the coin store, whose class lives in another
// library: its balance, its add operation and its balance-changed event. Per
// world. The store connects itself here when it is created and raises
// CurrencyBalanceChanged after every change.
class CoinStoreLink {
public:
    explicit CoinStoreLink(World& world);
    static CoinStoreLink& Of(World& world);

    void Connect(std::function<int()> balance, std::function<void(int)> addCoins);
    void Disconnect();
    bool connected() const { return balance_ && addCoins_; }

    // 0 without a store.
    int balance() const { return balance_ ? balance_() : 0; }
    // False (nothing happens) without a store.
    bool AddCoins(int amount);

    Event<int> CurrencyBalanceChanged;

private:
    std::function<int()> balance_;
    std::function<void(int)> addCoins_;
};

}  // namespace sk
