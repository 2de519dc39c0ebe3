/*
 * Grants coins through the world's store link and shows the balance, which reaches the label
 * through the change event, not from GiveCoins.
 */
#include "core/diagnostics/SimpleGiveMoney.h"

#include <string>

#include "core/diagnostics/CoinStoreLink.h"
#include "platform/engine/Debug.h"

namespace sk {

void SimpleGiveMoney::DeclareMessages(MessageTable& t) {
    t.Add("GiveCoins", &SimpleGiveMoney::GiveCoins);
    t.Add("ShowBalance", &SimpleGiveMoney::ShowBalance);
}

void SimpleGiveMoney::Start() {
    CoinStoreLink& store = CoinStoreLink::Of(world());
    token_ = store.CurrencyBalanceChanged.Subscribe(*this, [this](int b) { ShowBalance(b); });
    // The event reports only later changes, so the opening balance is read once here.
    ShowBalance(store.balance());
}

void SimpleGiveMoney::OnDestroy() {
    // The subscribed callback captures this object, so it must not outlive it.
    CoinStoreLink::Of(world()).CurrencyBalanceChanged.Unsubscribe(token_);
}

void SimpleGiveMoney::GiveCoins() {
    if (!CoinStoreLink::Of(world()).AddCoins(coinsToGive)) {
        Debug::LogWarning("SimpleGiveMoney: no coin store");
        return;
    }
    Debug::Log("Выдано монет: " + std::to_string(coinsToGive));
}

void SimpleGiveMoney::ShowBalance(int balance) {
    if (balanceText)
        balanceText->SetText(std::to_string(balance));
}

}  // namespace sk
