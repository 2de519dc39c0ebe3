/*
 * Packs each event as a name with one key and value and sends it to the cloud services current at
 * the time of the call.
 */
#include "core/services/AnalyticsEvents.h"

#include <string>

#include "platform/cloud/CloudServices.h"

namespace sk {

void AnalyticsEvents::ReportPurchase(std::string_view goodId) {
    // The view does not own its characters, so the event gets its own string.
    CloudServices::Current().Analytics().CustomEvent("BuyGood",
                                                     {{"goodId", CloudValue(std::string(goodId))}});
}

void AnalyticsEvents::ReportBalance(int balance) {
    CloudServices::Current().Analytics().CustomEvent("Currency",
                                                     {{"Currency", CloudValue(balance)}});
}

}  // namespace sk
