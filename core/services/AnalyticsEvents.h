#pragma once

#include <string_view>

namespace sk {

// The game's two analytics events, sent through the current world's cloud services.
class AnalyticsEvents {
public:
    // "BuyGood" with "goodId".
    static void ReportPurchase(std::string_view goodId);
    // "Currency" with the integer "Currency".
    static void ReportBalance(int balance);
};

}  // namespace sk
