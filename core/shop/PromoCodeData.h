#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace sk {

// What one promo code grants and the rules of its use.
struct PromoCodeData {
    static constexpr int kUnlimitedUses = 2147483647;

    int BonusAmount = 0;  // coins; 0 or less grants none
    bool GivesItem = false;
    std::string ItemId;
    bool CanBeUsedOnce = false;     // once per device
    int UsesLeft = kUnlimitedUses;  // over every player of this device
    std::optional<std::chrono::system_clock::time_point> ExpiryDate;  // UTC; refused after it

    bool operator==(const PromoCodeData&) const = default;
};

}  // namespace sk
