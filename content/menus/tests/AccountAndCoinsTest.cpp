/*
 * Checks how the account screen reads and words its figures, how free coins are granted and
 * animated, and how the weapon panel's switch stores its choice. The parser tests call static
 * functions alone; the others run on the ShopBed fixture, open the real screens and press widgets
 * found by the names their builders gave them. Code that needs a current world is passed to On,
 * and frames are stepped wherever an effect takes time.
 */
#include <gtest/gtest.h>

#include "content/menus/tests/ShopBed.h"
#include "core/screens/ScreenManager.h"
#include "menus/account/AccountInfoScreen.h"
#include "menus/shop/CoinAnimationFX.h"
#include "menus/shop/FreeMoneyScreen.h"
#include "menus/shop/GunPropsWidget.h"
#include "menus/shop/ShopScreen.h"
#include "platform/engine/PlayerPrefs.h"

namespace sk::testing {
namespace {

// ------------------------------------------------------------------ parsers

TEST(AccountInfoParse, IntsAndFloatsAreReadFromNumbersOrText) {
    // Halves round to the even neighbour: 12.5 gives 12, 13.5 gives 14 and -2.5 gives -2. Quotes
    // around a number are ignored and exponents are read. Empty text, non-numbers and values
    // beyond an int give the default, 9 here because no readable case yields it.
    const struct {
        const char* text;
        int value;
    } ints[] = {{"7", 7}, {"\"7\"", 7}, {"12.5", 12}, {"13.5", 14},  {"-2.5", -2},
                {"", 9},  {"x", 9},     {"\"\"", 9},  {"1e3", 1000}, {"99999999999", 9}};
    for (const auto& c : ints)
        EXPECT_EQ(AccountInfoScreen::ParseIntOrDefault(c.text, 9), c.value) << c.text;
    EXPECT_FLOAT_EQ(AccountInfoScreen::ParseFloatOrDefault("\"2.25\"", 0), 2.25f);
    EXPECT_FLOAT_EQ(AccountInfoScreen::ParseFloatOrDefault("nope", 1.5f), 1.5f);
    EXPECT_FLOAT_EQ(AccountInfoScreen::ParseFloatOrDefault("", 1.5f), 1.5f);
}

TEST(AccountInfoParse, TheBestTimeShowsMinutesSecondsAndHundredths) {
    // 3725.126 s is 62 min 5.126 s, shown as 02:05.12: whole hours are dropped and hundredths are
    // cut, not rounded. Zero and negative times count as no time at all.
    EXPECT_EQ(AccountInfoScreen::FormatBestChickJump(75.5f), "Best ChickJump: 01:15.50");
    EXPECT_EQ(AccountInfoScreen::FormatBestChickJump(3725.126f), "Best ChickJump: 02:05.12");
    EXPECT_EQ(AccountInfoScreen::FormatBestChickJump(0), "Best ChickJump: ---");
    EXPECT_EQ(AccountInfoScreen::FormatBestChickJump(-3), "Best ChickJump: ---");
}

// ------------------------------------------------------------------ the screens

class AccountScreenTest : public ShopBed {
protected:
    // Waits for the store's answer, so the values are in place before a test opens the screen.
    void Save(CloudValues values) {
        auto saved = On(0, [&] { return cloud().Store().Save(std::move(values)); });
        Await(saved);
        ASSERT_TRUE(saved.Value().ok());
    }
    // Goes through the menu's profile button as a player would. The screen is active before its
    // figures have arrived, hence the wait for loaded(). A failed ASSERT leaves only this helper,
    // not the test that called it.
    void OpenAccount() {
        BaseScreen& menu = *ScreenManager::instance.Get(world()).Get()->mainMenuScreen;
        GameObject* button = Child(menu.gameObject(), "ProfileButton");
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(Click(*button));
        ASSERT_TRUE(account().isActive);
        ASSERT_TRUE(StepUntil([&] { return account().loaded(); }));
    }
};

TEST_F(AccountScreenTest, ShowsTheCloudsFiguresWhateverTheirForm) {
    OpenMenu();
    // Mixes text and numbers on purpose. The nickname loses its quotes, the text "12.5" and the
    // number 13.5 follow the same rounding to 12 and 14, and the hours keep one decimal.
    Save({{"nickname", CloudValue("\"Alice\"")},
          {"login", CloudValue("alice")},
          {"level", CloudValue("7")},
          {"playHours", CloudValue(2)},
          {"kills", CloudValue("12.5")},
          {"deaths", CloudValue(13.5)},
          {"assists", CloudValue(4)},
          {"bestChickJumpTime", CloudValue(75.5f)}});
    OpenAccount();
    AccountInfoScreen& screen = account();
    EXPECT_EQ(Text(screen.nicknameText), "Alice");
    EXPECT_EQ(Text(screen.loginText), "Login: alice");
    EXPECT_EQ(Text(screen.levelText), "Level: 7");
    EXPECT_EQ(Text(screen.hoursText), "Hours Played: 2.0");
    EXPECT_EQ(Text(screen.killsText), "Kills: 12");
    EXPECT_EQ(Text(screen.deathsText), "Deaths: 14");
    EXPECT_EQ(Text(screen.assistsText), "Assists: 4");
    EXPECT_EQ(Text(screen.bestChickJumpText), "Best ChickJump: 01:15.50");
}

TEST_F(AccountScreenTest, MissingFiguresShowTheirDefaults) {
    OpenMenu();
    // The record the sign-in made has coins; remove what it may hold of these.
    for (const char* key : {"nickname", "login", "level", "bestChickJumpTime", "kills"}) {
        // The outcome is not checked, because a key that was never there serves the test as well
        // as a removed one.
        auto removed = On(0, [&] { return cloud().Store().Delete(key); });
        Await(removed);
    }
    OpenAccount();
    AccountInfoScreen& screen = account();
    EXPECT_EQ(Text(screen.nicknameText), "Unknown");
    EXPECT_EQ(Text(screen.loginText), "Login: Unknown");
    EXPECT_EQ(Text(screen.levelText), "Level: 1");
    EXPECT_EQ(Text(screen.killsText), "Kills: 0");
    EXPECT_EQ(Text(screen.bestChickJumpText), "Best ChickJump: ---");
}

TEST_F(AccountScreenTest, WithoutASignedInPlayerNothingIsAsked) {
    OpenMenu();
    On(0, [&] { cloud().Auth().SignOut(); });
    Step(2);
    // A marker text: had the screen written anything, even its "Unknown" default, the marker would
    // be gone.
    On(0, [&] { account().nicknameText->SetText("scene text"); });
    On(0, [&] { ScreenManager::instance.Get(world())->OpenScreen(&account()); });
    Step(10);
    EXPECT_FALSE(account().loaded());
    EXPECT_EQ(Text(account().nicknameText), "scene text");
}

class FreeCoinsTest : public ShopBed {
protected:
    void SetUp() override {
        // At 0.05 s a frame, one second of the countdown takes 20 frames.
        frameTime = 0.05f;
        OpenMenu();
        OpenShop();
        GameObject* button = Child(shopScreen().gameObject(), "FreeCoinsButton");
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(Click(*button));
        ASSERT_TRUE(freeMoney().isActive);
        Step(2);
    }
    bool Press() {
        GameObject* get = Child(freeMoney().gameObject(), "GetCoinsButton");
        return get != nullptr && Click(*get);
    }
    // Counts the live clones of the coin template by name. Coins already marked for destruction
    // are left out, since they can still be listed in the scene.
    int Coins() {
        return On(0, [] {
            int count = 0;
            for (GameObject* object : World::Current()->SceneObjects())
                count += object->name() == "Coin(Clone)" && !object->destroyPending();
            return count;
        });
    }
};

TEST_F(FreeCoinsTest, APressGrantsTenOnceCountsDownAndReturns) {
    SetBalance(40);
    FreeMoneyScreen& screen = freeMoney();
    ASSERT_TRUE(Press());
    EXPECT_EQ(Balance(), 50);
    EXPECT_EQ(Text(screen.balanceLabel), "50");
    EXPECT_EQ(Text(screen.rewardLabelSuccess), "10");
    EXPECT_TRUE(Shown(screen.RewardWindow.Get()));
    EXPECT_FALSE(Shown(screen.mainWindow.Get()));
    EXPECT_TRUE(Shown(screen.timerPanel.Get()));
    EXPECT_EQ(Text(screen.timerText), "Закрытие через: 3 сек");
    // The extra 0.2 s puts the checks at 1.2, 2.2 and 3.2 s, well clear of the moments when the
    // number changes.
    StepSeconds(1.2f);
    EXPECT_EQ(Text(screen.timerText), "Закрытие через: 2 сек");
    StepSeconds(1.0f);
    EXPECT_EQ(Text(screen.timerText), "Закрытие через: 1 сек");
    StepSeconds(1.0f);
    EXPECT_FALSE(Shown(screen.timerPanel.Get()));
    EXPECT_FALSE(Shown(screen.RewardWindow.Get()));
    EXPECT_TRUE(Shown(screen.mainWindow.Get()));
    // Read again after the window has closed, to show that the countdown's end grants nothing
    // more.
    EXPECT_EQ(Balance(), 50);
    EXPECT_TRUE(Logged(0, "Give coins without video"));
}

TEST_F(FreeCoinsTest, TheBurstSpreadsTwelveCoinsThatShrinkAndVanishOnArrival) {
    ASSERT_TRUE(Press());
    // The spread ends at 0.18 + 0.3 = 0.48 s, so at 0.6 s all twelve coins are out and none has
    // arrived yet.
    StepSeconds(0.6f);  // the spread (12 x 0.015 s, then 0.3 s) is over
    EXPECT_EQ(Coins(), 12);
    StepSeconds(2.0f);
    EXPECT_EQ(Coins(), 0);
    // The label pulsed back to its size.
    EXPECT_FLOAT_EQ(freeMoney().balanceLabel->transform().localScale().x, 1.0f);
}

TEST_F(FreeCoinsTest, TwoQuickPressesGrantTwentyAndNoEffectStillGrants) {
    SetBalance(0);
    ASSERT_TRUE(Press());
    // Calls the handler directly, because the first press has hidden the window that holds the
    // button.
    On(0, [&] { freeMoney().OnWatchVideoBtnClick(); });
    Step();
    EXPECT_EQ(Balance(), 20);
    // Removes the effect object and steps once so that it is really gone; the next grant must then
    // raise the balance from 20 to 30 without it.
    On(0, [] { Object::Destroy(&CoinAnimationFX::Current()->gameObject()); });
    Step();
    EXPECT_EQ(On(0, [] { return CoinAnimationFX::Current(); }), nullptr);
    On(0, [&] { freeMoney().OnWatchVideoBtnClick(); });
    Step();
    EXPECT_EQ(Balance(), 30);
}

// ------------------------------------------------------------------ the hide switch

class GunPropsTest : public ShopBed {
protected:
    void SetUp() override {
        OpenMenu();
        OpenShop();
    }
};

TEST_F(GunPropsTest, TheSwitchWritesTheKeyOfTheWeaponShownLast) {
    Mode(ProductMode::WeaponsCat1);
    GunPropsWidget& props = *shop().gunPropsWidget;
    // Selects two weapons in turn, so a switch still tied to the first would write the wrong key.
    Select("ak47");
    Select("m4");
    Toggle& toggle = *props.hideFromLootToggle;
    ASSERT_TRUE(Click(toggle.gameObject()));
    EXPECT_TRUE(toggle.isOn());
    EXPECT_EQ(On(0, [] { return PlayerPrefs::GetInt("HIDE_WEAPON_m4", 0); }), 1);
    // Asks for the key itself, because a stored 0 would read the same as a key never written.
    EXPECT_FALSE(On(0, [] { return PlayerPrefs::HasKey("HIDE_WEAPON_ak47"); }));
    EXPECT_TRUE(On(0, [] { return GunPropsWidget::IsHiddenFromLoot("m4"); }));
    // Back to a weapon whose key holds 1: on, nothing written.
    Select("ak47");
    EXPECT_FALSE(toggle.isOn());
    // Rewrites the key while the other weapon is shown, so the switch can only be right if it
    // reads the stored value on selection.
    On(0, [] {
        PlayerPrefs::DeleteKey("HIDE_WEAPON_m4");
        PlayerPrefs::SetInt("HIDE_WEAPON_m4", 1);
    });
    Select("m4");
    EXPECT_TRUE(toggle.isOn());
    EXPECT_FALSE(On(0, [] { return PlayerPrefs::HasKey("HIDE_WEAPON_ak47"); }));
    // Its display model alone is shown.
    int shown = 0;
    // A handle may no longer point to an object, so it is tested before use.
    for (const Handle<GameObject>& model : props.previewGuns)
        shown += model && model->activeSelf();
    EXPECT_EQ(shown, 1);
    ASSERT_TRUE(Click(toggle.gameObject()));
    EXPECT_EQ(On(0, [] { return PlayerPrefs::GetInt("HIDE_WEAPON_m4", 0); }), 0);
}

TEST_F(GunPropsTest, ASkinShowsBothDisplayModels) {
    Mode(ProductMode::WeaponsCat1);
    Select("ak47");
    On(0, [&] { shop().OpenWeaponSkins(); });
    Select("ak47_camo");
    std::vector<std::string> shown;
    for (const Handle<GameObject>& model : shop().gunPropsWidget->previewGuns) {
        if (model && model->activeSelf())
            shown.push_back(model->name());
    }
    // The comparison depends on order: the display row lists weapons before skins, so the weapon
    // comes first.
    EXPECT_EQ(shown, (std::vector<std::string>{"ak47", "ak47_camo"}));
}

}  // namespace
}  // namespace sk::testing
