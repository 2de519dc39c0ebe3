#include <gtest/gtest.h>

#include <string>

#include "content/promo/PromoCodeContent.h"
#include "core/shop/PromoCodeManager.h"
#include "core/shop/PromoCodeTable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/engine/testing/WorldHarness.h"

namespace sk {
namespace {

TEST(PromoCodeContentTest, ShippedTableHoldsTwelveOncePerDeviceCoinCodes) {
    std::string error;
    auto table = PromoCodeTable::Parse(PromoCodeContent::TableJson(), error);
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
        object.SetActive(false);
        PromoCodeManager& screen = object.AddComponent<PromoCodeManager>();
        PromoCodeContent::Configure(screen);
        object.SetActive(true);
        EXPECT_EQ(screen.codeTable.size(), 12u);
    });
}

}  // namespace
}  // namespace sk
