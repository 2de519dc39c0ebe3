#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace sk {

class World;

// What the catalogue needs from the purchase store, whose class lives in a
// library built on this one: whether it exists, whether it holds an id, how
// to record a purchase and how to apply its set to the catalogue. Per world;
// the store connects itself when it is created and disconnects when destroyed.
class PurchaseStoreLink {
public:
    struct Calls {
        std::function<bool(std::string_view id)> isPurchased;
        std::function<void(const std::string& id)> addPurchase;
        std::function<void()> applyToCatalogue;
    };

    explicit PurchaseStoreLink(World& world);
    static PurchaseStoreLink& Of(World& world);
    // The current world's link.
    static PurchaseStoreLink& Current();

    void Connect(Calls calls) { calls_ = std::move(calls); }
    void Disconnect() { calls_ = {}; }
    // The purchase store exists.
    bool connected() const { return static_cast<bool>(calls_.isPurchased); }

    // False without a store.
    bool IsPurchased(std::string_view id) const;
    // Nothing without a store.
    void AddPurchase(const std::string& id) const;
    // False (nothing done) without a store.
    bool ApplyToCatalogue() const;

private:
    Calls calls_;
};

}  // namespace sk
