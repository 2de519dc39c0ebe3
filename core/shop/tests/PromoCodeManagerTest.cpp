/*
 * Drives a promo-code screen on one simulated device through its input field and button, then
 * checks the status text, coins, stored preferences and panels that result. The screen tests
 * mostly build their scene with Screen(), which feeds it kTable, and redeem through Redeem(),
 * where an empty answer means success. A test adds the coin store or purchase store itself,
 * because which of them exists decides how a reward is granted. The last three tests call the
 * table parser directly and need no world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/shop/CoinFlightLink.h"
#include "core/shop/PromoCodeManager.h"
#include "core/shop/tests/ShopTestBed.h"
#include "platform/engine/WorldClock.h"

namespace sk::shoptest {
namespace {

// OLD is both expired and out of uses, so the message it gets shows which check runs first. MANY
// leaves out usesLeft, expiryDate and canBeUsedOnce and so takes their defaults, which lets the
// tests redeem it repeatedly. ITEM grants no coins and BOTH grants coins and an item, to keep the
// two kinds of reward apart.
constexpr const char* kTable = R"({"codes": [
  {"code": "Welcome25", "bonusAmount": 25, "canBeUsedOnce": true},
  {"code": "MANY", "bonusAmount": 11},
  {"code": "LIMITED", "bonusAmount": 30, "usesLeft": 1},
  {"code": "OLD", "bonusAmount": 50, "canBeUsedOnce": true, "usesLeft": 0,
   "expiryDate": "2020-01-01T00:00:00Z"},
  {"code": "LATER", "bonusAmount": 12, "expiryDate": "2099-12-31T23:59:59Z"},
  {"code": "EMPTY", "bonusAmount": 40, "usesLeft": 0},
  {"code": "ITEM", "givesItem": true, "itemId": "guard", "canBeUsedOnce": true},
  {"code": "BOTH", "bonusAmount": 5, "givesItem": true, "itemId": "rifle"}
]})";

// 2026-12-30 in Unix seconds.
constexpr double kNow = 1798588800.0;

// Uses the test bed's default of one device, so the helpers all work on device 0. gtest builds a
// new fixture for each test, so no used codes or balances carry over from one test to the next.
class PromoCodeManagerTest : public ShopTestBed {
protected:
    // The base constructor has already booted device 0 here, so its world and clock exist.
    PromoCodeManagerTest() { Clock(); }

    // The clock belongs to the world, so a test that calls Restart(0) has to call this again
    // before it redeems a code with an expiry date.
    void Clock() { world().clock().SetWallClock(kNow); }

    // The screen with its panels and controls, shown and started.
    PromoCodeManager& Screen() {
        // The root stays inactive while the fields and the table are filled in, so the screen does
        // not come to life half wired. The lambda names a reference as its return type, so On
        // hands back the component itself and not a copy.
        PromoCodeManager& made = On(0, [&]() -> PromoCodeManager& {
            GameObject& root = GameObject::Create("PromocodesScreen");
            root.SetActive(false);
            PromoCodeManager& screen = root.AddComponent<PromoCodeManager>();
            auto child = [&](const char* name) -> GameObject& {
                GameObject& object = GameObject::Create(name);
                object.transform().SetParent(&root.transform());
                return object;
            };
            GameObject& main = child("Main");
            GameObject& reward = child("Reward");
            // A recognisable position: the coin flight test expects the flight to start at this
            // height, y = 2.
            reward.transform().SetPosition(Vector3(1, 2, 3));
            screen._mainWindow = &main;
            screen._rewardWindow = &reward;
            screen._promoCodeInputField = &child("Input").AddComponent<InputField>();
            screen._applyPromoCodeButton = &child("Apply").AddComponent<Button>();
            screen._statusLabel = &child("Status").AddComponent<Text>();
            screen._rewardLabel = &child("RewardText").AddComponent<Text>();
            screen._rewardLabelSuccess = &child("RewardHeadline").AddComponent<Text>();
            screen._globalBalanceTarget = &GameObject::Create("Balance").transform();
            screen.codeTableJson = kTable;
            root.SetActive(true);
            return screen;
        });
        // Stepping happens outside On because Step enters no scope of its own choosing and
        // advances the worlds directly; the start work, such as storing the remaining uses, is
        // done once this returns.
        Step();  // Start
        return made;
    }
    // Types the code and presses the button.
    std::string Redeem(PromoCodeManager& screen, const std::string& typed) {
        // The label is cleared first, so a returned text was written by this very press and not
        // left over from an earlier refusal. No frame is stepped between the click and the read,
        // so the outcome has to be on the label when the click handler returns. An empty result
        // means that no refusal was shown.
        return On(0, [&] {
            screen._statusLabel->SetText("");
            screen._promoCodeInputField->SetText(typed);
            screen._applyPromoCodeButton->onClick.Invoke();
            return screen._statusLabel->text();
        });
    }
    int Balance() {
        return On(0, [] { return LocalStore::GetBalance(); });
    }
    int IntPref(const std::string& key) {
        // An absent key reads as -1, which keeps it apart from a stored 0, the value of a code
        // with no uses left.
        return On(0, [&] { return PlayerPrefs::GetInt(key, -1); });
    }
};

// Each spelling of MANY has to reach the same entry, including one led by the wide space U+3000,
// which a trim of ASCII blanks alone would miss. Four redemptions of 11 make 44, and Welcome25
// brings the balance to 69.
TEST_F(PromoCodeManagerTest, CodesMatchTrimmedAndIgnoringCase) {
    Coins();
    PromoCodeManager& screen = Screen();
    int expected = 0;
    for (const char* typed : {"many", "  MaNy  ", "\tMANY\n", "\u3000many"}) {
        EXPECT_EQ(Redeem(screen, typed), "") << typed;
        expected += 11;
        EXPECT_EQ(Balance(), expected) << typed;
    }
    EXPECT_EQ(Redeem(screen, " WELCOME25 "), "");
    EXPECT_EQ(Balance(), expected + 25);
    // The used list holds the upper-case form, whatever was typed or written in the table. MANY is
    // missing from it because it may be redeemed more than once.
    EXPECT_EQ(Pref(0, "AppliedPromoCodes"), "WELCOME25");
    EXPECT_EQ(IntPref("CurrencyBalance"), expected + 25);
    // On success the input keeps its text.
    EXPECT_EQ(screen._promoCodeInputField->text(), " WELCOME25 ");
}

// Welcome25 is redeemed first so that the last case can meet the used-code refusal. The balance is
// then 25 and has to stay there through all the refusals.
TEST_F(PromoCodeManagerTest, RefusalsComeInTheirOrderAndGrantNothing) {
    Coins();
    PromoCodeManager& screen = Screen();
    ASSERT_EQ(Redeem(screen, "welcome25"), "");
    const int balance = Balance();
    struct Case {
        const char* typed;
        const char* status;
    };
    // A comma does not split the input into two codes: MANY alone would be granted, yet "MANY,OLD"
    // is looked up as a whole and not found.
    const Case cases[] = {
        {"", "Please enter a promo code."},
        {"   ", "Please enter a promo code."},
        {"nope", "Invalid promo code."},
        {"MANY,OLD", "Invalid promo code."},
        {"old", "This promo code has expired."},  // before its uses and the used list
        {"EMPTY", "This promo code has no uses left."},
        {"Welcome25", "You have already used this promo code."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Redeem(screen, c.typed), c.status) << c.typed;
    EXPECT_EQ(Balance(), balance);
    EXPECT_EQ(Redeem(screen, "later"), "");  // an expiry in the future is fine
}

// Covers the two kinds of stored state: the list of once-only codes and the counter kept for each
// limited code. LIMITED goes from 1 to 0 with one redemption, and the restarted screen must keep
// that 0 and not put the table's 1 back.
TEST_F(PromoCodeManagerTest, UsedCodesAndRemainingUsesSurviveARestart) {
    Coins();
    PromoCodeManager* screen = &Screen();
    // The screen's start stores the table value of limited codes only.
    EXPECT_EQ(IntPref("Promo_UsesLeft_LIMITED"), 1);
    EXPECT_EQ(IntPref("Promo_UsesLeft_EMPTY"), 0);
    EXPECT_EQ(Redeem(*screen, "welcome25"), "");
    EXPECT_EQ(Redeem(*screen, "limited"), "");
    EXPECT_EQ(IntPref("Promo_UsesLeft_LIMITED"), 0);
    EXPECT_EQ(Redeem(*screen, "limited"), "This promo code has no uses left.");

    Restart(0);
    Clock();
    Coins();
    // The old screen was destroyed with its world, so the pointer has to be set to the new one
    // before it is used again.
    screen = &Screen();
    EXPECT_EQ(Redeem(*screen, "Welcome25"), "You have already used this promo code.");
    EXPECT_EQ(Redeem(*screen, "LIMITED"), "This promo code has no uses left.");
    EXPECT_EQ(Redeem(*screen, "many"), "");
    // Just the 11 coins of MANY: the two refused codes added nothing, and the coins granted before
    // the restart are not part of this figure.
    EXPECT_EQ(Balance(), 11);
    for (const char* unlimited : {"Welcome25", "MANY", "LATER", "ITEM", "BOTH"})
        EXPECT_EQ(Pref(0, std::string("Promo_UsesLeft_") + unlimited), "<absent>") << unlimited;
}

// The grant has to succeed before the code is marked as used or its counter lowered. Otherwise a
// player would lose the code without getting the coins. Once a coin store exists, the same two
// codes still work and give 25 + 30 = 55.
TEST_F(PromoCodeManagerTest, WithoutACoinStoreTheCodeIsNotSpent) {
    PromoCodeManager& screen = Screen();
    EXPECT_EQ(Redeem(screen, "Welcome25"), PromoCodeManager::kNotGranted);
    EXPECT_EQ(Redeem(screen, "LIMITED"), PromoCodeManager::kNotGranted);
    EXPECT_EQ(Pref(0, "AppliedPromoCodes"), "<absent>");
    EXPECT_EQ(IntPref("Promo_UsesLeft_LIMITED"), 1);
    EXPECT_TRUE(screen.usedCodes.empty());

    Coins();
    EXPECT_EQ(Redeem(screen, "Welcome25"), "");
    EXPECT_EQ(Redeem(screen, "LIMITED"), "");
    EXPECT_EQ(Balance(), 55);
    // An item-only code needs no coin store.
    EXPECT_EQ(Redeem(screen, "ITEM"), "");
}

// With a purchase store the item lands in its purchased ids and in the session's secret items.
// Without one, a preference named after the item plus an underscore, such as "rifle_", is set to
// 1.
TEST_F(PromoCodeManagerTest, ItemGoesThroughThePurchaseStoreOrTheOwnedMark) {
    struct Case {
        bool withStore;
        const char* code;
        const char* item;
    };
    // Redemptions are per device, so each case uses a code of its own.
    for (const Case& c : {Case{true, "item", "guard"}, Case{false, "both", "rifle"}}) {
        SCOPED_TRACE(c.code);
        // The restart drops the stores and the screen of the previous case, so the second case
        // really runs without a purchase store.
        Restart(0);
        Clock();
        Coins();
        CloudShopSave* shop = nullptr;
        if (c.withStore) {
            SignUp(0, "winner");
            shop = &Shop();
        }
        PromoCodeManager& screen = Screen();
        EXPECT_EQ(Redeem(screen, c.code), "");
        EXPECT_TRUE(
            Logged(0, std::string("[PromoCode] Предмет ") + c.item + " успешно выдан игроку!"));
        if (c.withStore) {
            EXPECT_EQ(shop->GetPurchasedIds(), std::vector<std::string>{c.item});
            EXPECT_EQ(On(0, [] { return GameSession::GetInstance()->secretItems; }),
                      std::vector<std::string>{c.item});
        } else {
            EXPECT_EQ(IntPref(std::string(c.item) + "_"), 1);
        }
    }
}

// The coin line appears for amounts above zero and ends in a line break, so an item line can
// follow it directly. Zero and negative amounts give no coin line, and large amounts are written
// without separators.
TEST_F(PromoCodeManagerTest, RewardTexts) {
    struct Case {
        int coins;
        bool item;
        const char* text;
    };
    const Case cases[] = {
        {25, false, "+25 Coins\n"},
        {0, true, "Secret Item Unlocked!"},
        {5, true, "+5 Coins\nSecret Item Unlocked!"},
        {-3, false, ""},
        {1000000, false, "+1000000 Coins\n"},
    };
    for (const Case& c : cases) {
        PromoCodeData data;
        data.BonusAmount = c.coins;
        data.GivesItem = c.item;
        EXPECT_EQ(PromoCodeManager::RewardText(data), c.text) << c.coins;
    }
}

// At 0.1 seconds a frame, 2.8 seconds are 28 frames and the further 0.4 are 4, so the checks fall
// at 2.8 and 3.2 seconds. The gap on both sides of three seconds absorbs rounding in the frame
// times.
TEST_F(PromoCodeManagerTest, RewardPanelShowsForThreeSecondsThenTheEntryPanelReturns) {
    Coins();
    PromoCodeManager& screen = Screen();
    EXPECT_FALSE(screen._rewardWindow->activeSelf());  // hidden at start
    ASSERT_EQ(Redeem(screen, "Welcome25"), "");
    EXPECT_FALSE(screen._mainWindow->activeSelf());
    EXPECT_TRUE(screen._rewardWindow->activeSelf());
    EXPECT_EQ(screen._rewardLabel->text(), "+25 Coins\n");
    EXPECT_EQ(screen._rewardLabelSuccess->text(), "Promo code applied successfully!");
    StepSeconds(2.8f);
    EXPECT_TRUE(screen._rewardWindow->activeSelf());
    StepSeconds(0.4f);
    EXPECT_FALSE(screen._rewardWindow->activeSelf());
    EXPECT_TRUE(screen._mainWindow->activeSelf());
}

// The test stands in for the coin animation: it records the start and target and keeps the
// completion callback, so the landing happens when the test calls it. The shorter frame gives the
// punch several frames in which its decline can be seen.
TEST_F(PromoCodeManagerTest, CoinFlightEndsWithAPunchOfTheBalance) {
    frameTime = 0.02f;
    Coins();
    PromoCodeManager& screen = Screen();
    Vector3 from;
    Transform* flownTo = nullptr;
    std::function<void()> land;
    On(0, [&] {
        CoinFlightLink::Current().Connect(
            [&](const Vector3& start, Transform& target, std::function<void()> done) {
                from = start;
                flownTo = &target;
                land = std::move(done);
            });
    });
    ASSERT_EQ(Redeem(screen, "ITEM"), "");
    EXPECT_FALSE(land);  // no coins, no flight
    ASSERT_EQ(Redeem(screen, "MANY"), "");
    ASSERT_TRUE(land);
    EXPECT_EQ(flownTo, screen._globalBalanceTarget.Get());
    EXPECT_FLOAT_EQ(from.y, 2.0f);
    // The callback changes objects of the world, so it runs with that world current.
    On(0, [&] { land(); });
    Transform& balance = *screen._globalBalanceTarget;
    EXPECT_GT(balance.localScale().x, 1.0f);
    EXPECT_LE(balance.localScale().x, PromoCodeManager::kPunchScale);
    float last = balance.localScale().x;
    // The scale must shrink in each frame until it reaches 1. The loop stops there, since a
    // further frame would leave the scale unchanged and fail the strict comparison.
    for (int frame = 0; frame < 8 && balance.localScale().x > 1.0f; ++frame) {
        Step();
        EXPECT_LT(balance.localScale().x, last);
        last = balance.localScale().x;
    }
    Step(2);
    EXPECT_EQ(balance.localScale(), Vector3(1, 1, 1));
}

// "A" and "a" are the same code once case is ignored, and that one clash rejects the whole table,
// so even "A" is unknown. With just the input field wired, the test also shows that the screen
// copes without labels, panels and a button, which is why it calls ApplyPromoCode itself.
TEST_F(PromoCodeManagerTest, UnreadableTableRefusesEveryCode) {
    Coins();
    PromoCodeManager& screen = On(0, [&]() -> PromoCodeManager& {
        GameObject& root = GameObject::Create("PromocodesScreen");
        root.SetActive(false);
        PromoCodeManager& made = root.AddComponent<PromoCodeManager>();
        made._promoCodeInputField = &GameObject::Create("Input").AddComponent<InputField>();
        made.codeTableJson = R"({"codes": [{"code": "A"}, {"code": "a"}]})";
        root.SetActive(true);
        return made;
    });
    Step();
    EXPECT_TRUE(screen.codeTable.empty());
    EXPECT_TRUE(Logged(0, "[PromoCode] The promo-code table cannot be read", LogLevel::Error));
    On(0, [&] {
        screen._promoCodeInputField->SetText("A");
        screen.ApplyPromoCode();
    });
    // No status label: the refusal goes to the log.
    EXPECT_TRUE(Logged(0, "Invalid promo code."));
}

// The expected errors are fragments, so the wording around them may change. Entries are counted
// from 1 in the messages, member names are case-sensitive ("usesleft" is unknown), and 3000000000
// is refused because it exceeds the 32-bit limit of 2147483647.
TEST(PromoCodeTableTest, RefusesMalformedTables) {
    struct Case {
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {"[]", "not a JSON object"},
        {"{\"codes\": 3}", "\"codes\" must be an array"},
        {"{\"codes\": [], \"extra\": 1}", "unknown member \"extra\""},
        {"{\"codes\": [7]}", "code 1 is not a JSON object"},
        {"{\"codes\": [{\"bonusAmount\": 3}]}", "\"code\" must be"},
        {"{\"codes\": [{\"code\": \"TWO WORDS\"}]}", "\"code\" must be"},
        {"{\"codes\": [{\"code\": \"A,B\"}]}", "\"code\" must be"},
        {"{\"codes\": [{\"code\": \"A\", \"bonusAmount\": 2.5}]}", "must be a whole number"},
        {"{\"codes\": [{\"code\": \"A\", \"usesLeft\": 3000000000}]}", "must be a whole number"},
        {"{\"codes\": [{\"code\": \"A\", \"givesItem\": 1}]}", "must be true or false"},
        {"{\"codes\": [{\"code\": \"A\", \"expiryDate\": \"2030-02-30T00:00:00Z\"}]}", "UTC time"},
        {"{\"codes\": [{\"code\": \"A\", \"usesleft\": 1}]}", "unknown member \"usesleft\""},
        {"{\"codes\": [{\"code\": \"Gift\"}, {\"code\": \"GIFT\"}]}", "listed twice"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(PromoCodeTable::Parse(c.json, error)) << c.json;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.json << " -> " << error;
    }
}

// Find ignores case, while the entry keeps its code in upper case. The expiry 2020-01-01T00:00:00Z
// has to come out as 1577836800 Unix seconds, which is 18262 days of 86400 seconds.
TEST(PromoCodeTableTest, ReadsEveryFieldAndDefaults) {
    std::string error;
    auto table = PromoCodeTable::Parse(kTable, error);
    ASSERT_TRUE(table) << error;
    const PromoCodeTable::Entry* old = table->Find("old");
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->code, "OLD");
    ASSERT_TRUE(old->data.ExpiryDate);
    EXPECT_EQ(
        std::chrono::duration_cast<std::chrono::seconds>(old->data.ExpiryDate->time_since_epoch())
            .count(),
        1577836800);
    const PromoCodeTable::Entry* many = table->Find("Many");
    ASSERT_NE(many, nullptr);
    EXPECT_FALSE(many->data.CanBeUsedOnce);
    EXPECT_FALSE(many->data.GivesItem);
    EXPECT_EQ(many->data.UsesLeft, PromoCodeData::kUnlimitedUses);
    EXPECT_FALSE(many->data.ExpiryDate);
    EXPECT_EQ(table->Find("both")->data.ItemId, "rifle");
}

// The day is checked against the real calendar: 29 February passes in 2024, a leap year, and fails
// in 2023. The layout is fixed as well, with a four-digit year, the T, the closing Z and digits in
// each number.
TEST(PromoCodeTableTest, UtcTimes) {
    EXPECT_TRUE(PromoCodeTable::ParseUtc("2024-02-29T23:59:59Z"));
    for (const char* bad : {"2023-02-29T00:00:00Z", "2024-13-01T00:00:00Z", "2024-01-01T24:00:00Z",
                            "2024-01-01 00:00:00Z", "2024-01-01T00:00:00", "24-01-01T00:00:00Z",
                            "2024-01-01T00:00:0aZ",
                            // Years the clock cannot hold: they used to overflow into other times.
                            "0632-02-29T00:00:00Z", "9999-12-31T23:59:59Z"})
        EXPECT_FALSE(PromoCodeTable::ParseUtc(bad)) << bad;
}

}  // namespace
}  // namespace sk::shoptest
