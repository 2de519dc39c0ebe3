/*
 * Runs the coin button against a fake store joined to the world's link, then without a store. The
 * first case follows the balance from the opening read through a grant, an outside change and the
 * final unsubscribing.
 */
#include "core/diagnostics/SimpleGiveMoney.h"

#include <gtest/gtest.h>

#include "core/diagnostics/CoinStoreLink.h"
#include "platform/engine/Engine.h"
#include "platform/engine/testing/WorldHarness.h"

namespace sk {
namespace {

// A coin store the way the real one behaves towards the link.
struct FakeStore {
    int balance = 5;
    void Connect(CoinStoreLink& link) {
        // The callbacks hold the fake's address and a reference to the link, so both must stay
        // alive while the callbacks can be called.
        link.Connect([this] { return balance; },
                     [this, &link](int amount) {
                         // The balance changes before the event is raised, so subscribers receive
                         // the new value.
                         balance += amount;
                         link.CurrencyBalanceChanged.Invoke(balance);
                     });
    }
};

TEST(SimpleGiveMoneyTest, GrantsTheDefaultTenCoinsAndTheLabelFollowsTheBalance) {
    testing::WorldHarness h;
    World::Scope scope(h.world());
    FakeStore store;
    CoinStoreLink& link = CoinStoreLink::Of(h.world());
    // Connected before the first frame, so Start already reads the balance of 5.
    store.Connect(link);

    GameObject& go = h.world().CreateGameObject("GiveMoney");
    Text& label = go.AddComponent<Text>();
    auto& give = go.AddComponent<SimpleGiveMoney>();
    give.balanceText = &label;
    h.StepFrames(1);
    EXPECT_EQ(label.text(), "5");

    give.GiveCoins();
    EXPECT_EQ(store.balance, 15);
    EXPECT_EQ(label.text(), "15");
    EXPECT_TRUE(h.world().log().Contains("Выдано монет: 10"));

    // Raised past the store, whose balance stays 15: the label shows the event's value and does
    // not ask the store.
    link.CurrencyBalanceChanged.Invoke(99);  // a change from elsewhere
    EXPECT_EQ(label.text(), "99");

    Object::Destroy(&go);
    // The frame step lets the requested destruction take place before the subscribers are counted.
    h.StepFrames(1);
    EXPECT_EQ(link.CurrencyBalanceChanged.count(), 0u);
}

TEST(SimpleGiveMoneyTest, WithoutACoinStoreNothingIsGrantedOrClaimed) {
    testing::WorldHarness h;
    World::Scope scope(h.world());
    auto& give = h.world().CreateGameObject("GiveMoney").AddComponent<SimpleGiveMoney>();
    h.StepFrames(1);
    give.GiveCoins();
    // The success message must be missing, since it is logged only after AddCoins returns true.
    EXPECT_FALSE(h.world().log().Contains("Выдано монет"));
    EXPECT_TRUE(h.world().log().Contains("no coin store", LogLevel::Warning));
}

}  // namespace
}  // namespace sk
