/*
 * Checks the built-in promo-code table and the screen that uses it, from the parsed data up to a
 * redeemed code. The first test reads the table directly, the second wakes a bare screen component
 * configured with it, and the third drives a copy of the full template through its input field and
 * button. Adding, removing or changing shipped codes can break all three, because they expect
 * twelve entries and a fixed reward for one code.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/promo/PromoCodeContent.h"
#include "content/promo/PromoCodeScreenTemplate.h"
#include "core/catalogue/LocalStore.h"
#include "core/shop/PromoCodeManager.h"
#include "core/shop/PromoCodeTable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/engine/World.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace sk {
namespace {

TEST(PromoCodeContentTest, ShippedTableHoldsTwelveOncePerDeviceCoinCodes) {
    std::string error;
    auto table = PromoCodeTable::Parse(PromoCodeContent::TableJson(), error);
    // Stops here with the parser's message, since the lines below dereference the table.
    ASSERT_TRUE(table) << error;
    ASSERT_EQ(table->size(), 12u);
    for (const PromoCodeTable::Entry& entry : table->entries()) {
        SCOPED_TRACE(entry.code);
        EXPECT_GE(entry.data.BonusAmount, 11);
        EXPECT_LE(entry.data.BonusAmount, 100);
        EXPECT_FALSE(entry.data.GivesItem);
        EXPECT_TRUE(entry.data.CanBeUsedOnce);
        EXPECT_EQ(entry.data.UsesLeft, PromoCodeData::kUnlimitedUses);
        EXPECT_FALSE(entry.data.ExpiryDate.has_value());
    }
}

TEST(PromoCodeContentTest, ConfiguredScreenBuildsTheTableWhenItWakes) {
    testing::WorldHarness harness(1);
    harness.Run(0, [] {
        GameObject& object = GameObject::Create("PromocodesScreen");
        // The object is inactive while it is configured, so the component wakes with its table
        // already set.
        object.SetActive(false);
        PromoCodeManager& screen = object.AddComponent<PromoCodeManager>();
        PromoCodeContent::Configure(screen);
        object.SetActive(true);
        EXPECT_EQ(screen.codeTable.size(), 12u);
    });
}

// A copy of the screen template redeems a shipped code through its own
// controls, and its reward panel comes back to the entry panel.
TEST(PromoCodeContentTest, ScreenTemplateCopyRedeemsAShippedCode) {
    PromoCodeScreenTemplate::Register();
    testing::WorldHarness harness(1, 0.1f);
    PromoCodeManager* screen = nullptr;
    harness.Run(0, [&] {
        // The coin store must exist before the code is redeemed, as the reward is read back from
        // its balance.
        GameObject& coins = GameObject::Create(LocalStore::kObjectName);
        coins.AddComponent<LocalStore>();
        GameObject* original = harness.world().templates().Find(PromoCodeScreenTemplate::kName);
        ASSERT_NE(original, nullptr);
        GameObject& copy = Object::Instantiate(*original);
        screen = copy.GetComponent<PromoCodeManager>();
    });
    // An ASSERT inside the lambda above leaves only the lambda, so the pointer is checked again
    // before the test goes on.
    ASSERT_NE(screen, nullptr);
    harness.StepFrames(1);
    ASSERT_TRUE(screen->_promoCodeInputField);
    // Instantiating must redirect the component's pointers to the copied controls; a pointer still
    // aimed at the template would have another root.
    EXPECT_EQ(&screen->_promoCodeInputField->gameObject().transform().root(),
              &screen->transform());  // the copy's own controls
    EXPECT_FALSE(screen->_rewardWindow->activeSelf());
    harness.Run(0, [&] {
        // The spaces around the code test trimming: the code is accepted and then recorded as
        // plain "welcome". The exact balance of 25 also relies on the store starting from zero.
        screen->_promoCodeInputField->SetText(" welcome ");
        screen->_applyPromoCodeButton->onClick.Invoke();
        EXPECT_EQ(LocalStore::GetBalance(), 25);
        EXPECT_EQ(screen->_rewardLabel->text(), "+25 Coins\n");
        EXPECT_EQ(PlayerPrefs::GetString("AppliedPromoCodes"), "welcome");
    });
    EXPECT_TRUE(screen->_rewardWindow->activeSelf());
    // The reward window has to give way to the entry window by itself within 3.2 seconds; nothing
    // is pressed meanwhile.
    harness.StepSeconds(3.2f);
    EXPECT_TRUE(screen->_mainWindow->activeSelf());
    EXPECT_FALSE(screen->_rewardWindow->activeSelf());
    harness.Run(0, [&] {
        // Nothing is typed before this second press, which must be refused because the code is
        // already recorded as used.
        screen->_applyPromoCodeButton->onClick.Invoke();
        EXPECT_EQ(screen->_statusLabel->text(), "You have already used this promo code.");
    });
}

}  // namespace
}  // namespace sk
