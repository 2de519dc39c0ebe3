/*
 * Drives a screen manager over three probe screens, Main, Shop and Promo, in a simulated world.
 * The fixture wires them up with Main current, and the probes write their show and hide steps to
 * one shared journal. Tests open screens through the manager, go back through the button handler,
 * then compare the journal, the active objects and the current screen.
 */
#include "core/screens/ScreenManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneSystem.h"
#include "platform/engine/testing/WorldHarness.h"

namespace sk {
namespace {

// Records the order of every screen's show and hide steps.
class ProbeScreen : public BaseScreen {
public:
    // Points at the fixture's journal. It must be set before the first show or hide, because the
    // hooks use it without a null check.
    std::vector<std::string>* journal = nullptr;
    int backOverrides = 0;
    bool overrideBack = false;

    void OnShow() override {
        // The base call keeps isActive right; the journal entry comes after it.
        BaseScreen::OnShow();
        journal->push_back("show " + gameObject().name());
    }
    void OnHide() override {
        BaseScreen::OnHide();
        journal->push_back("hide " + gameObject().name());
    }
    void MoveToPreviousScreen() override {
        // Counted before the choice below, so a back request shows up even when the override
        // swallows it.
        ++backOverrides;
        if (!overrideBack)
            BaseScreen::MoveToPreviousScreen();
    }
};

class ScreenManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& root = h_.world().CreateGameObject("Menu");
        manager_ = &root.AddComponent<ScreenManager>();
        main_ = &MakeScreen("Main", true);
        shop_ = &MakeScreen("Shop", false);
        promo_ = &MakeScreen("Promo", false);
        manager_->mainMenuScreen = main_;
        manager_->shopScreen = shop_;
        manager_->PromocodesScreen = promo_;
        // Set directly instead of through OpenScreen, so Main has no previous screen and the
        // journal starts empty.
        manager_->currentScreen = main_;
    }

    ProbeScreen& MakeScreen(const std::string& name, bool visible) {
        GameObject& object = h_.world().CreateGameObject(name);
        auto& screen = object.AddComponent<ProbeScreen>();
        screen.journal = &journal_;
        screen.isActive = visible;
        // Activates the object without Show, so building the fixture runs no hooks and records
        // nothing.
        object.SetActive(visible);
        return screen;
    }

    // Names come in the fixed order Main, Shop, Promo, whatever order they were opened in. A
    // screen left visible by mistake appears as an extra name. It reads through raw pointers, so
    // call it only while all three screens exist.
    std::vector<std::string> ActiveScreens() const {
        std::vector<std::string> names;
        for (ProbeScreen* s : {main_, shop_, promo_}) {
            if (s->gameObject().activeSelf())
                names.push_back(s->gameObject().name());
        }
        return names;
    }

    sk::testing::WorldHarness h_;
    // Declared after the harness because it needs the harness's world; members are destroyed in
    // reverse order, so the scope ends before that world does.
    World::Scope scope_{h_.world()};
    std::vector<std::string> journal_;
    ScreenManager* manager_ = nullptr;
    ProbeScreen* main_ = nullptr;
    ProbeScreen* shop_ = nullptr;
    ProbeScreen* promo_ = nullptr;
};

TEST_F(ScreenManagerTest, ChainMainShopPromoBackBack) {
    using Names = std::vector<std::string>;
    EXPECT_TRUE(manager_->IsMainMenuCurrent());

    manager_->OpenScreen(manager_->shopScreen);
    EXPECT_EQ(ActiveScreens(), Names{"Shop"});
    EXPECT_FALSE(manager_->IsMainMenuCurrent());
    manager_->OpenScreen(manager_->PromocodesScreen);
    EXPECT_EQ(ActiveScreens(), Names{"Promo"});
    // The links now run Promo to Shop to Main, one per screen.
    EXPECT_EQ(promo_->previousScreen.Get(), shop_);
    EXPECT_TRUE(promo_->isActive);

    promo_->OnBackButtonClick();
    EXPECT_EQ(ActiveScreens(), Names{"Shop"});
    EXPECT_EQ(manager_->currentScreen.Get(), shop_);
    EXPECT_FALSE(promo_->isActive);
    EXPECT_FALSE(manager_->IsMainMenuCurrent());

    // Returning to Shop did not touch its own link, which still leads to Main, so a second back
    // click completes the chain.
    shop_->OnBackButtonClick();
    EXPECT_EQ(ActiveScreens(), Names{"Main"});
    EXPECT_TRUE(manager_->IsMainMenuCurrent());
    EXPECT_TRUE(main_->isActive);

    // Every hide runs before the next show, and each show runs again on return.
    EXPECT_EQ(journal_, (Names{"hide Main", "show Shop", "hide Shop", "show Promo", "hide Promo",
                               "show Shop", "hide Shop", "show Main"}));
}

TEST_F(ScreenManagerTest, OpeningTheCurrentScreenIsIgnored) {
    manager_->OpenScreen(shop_);
    // Drops "hide Main" and "show Shop" from the first opening, so whatever is left must come from
    // the second.
    journal_.clear();
    manager_->OpenScreen(shop_);
    EXPECT_TRUE(journal_.empty());
    // The link still leads to Main, so a single back click gets there.
    EXPECT_EQ(shop_->previousScreen.Get(), main_);
    shop_->OnBackButtonClick();
    EXPECT_EQ(manager_->currentScreen.Get(), main_);
    EXPECT_TRUE(main_->gameObject().activeSelf());
}

TEST_F(ScreenManagerTest, BackWithoutPreviousScreenDoesNothing) {
    main_->OnBackButtonClick();
    EXPECT_TRUE(journal_.empty());
    EXPECT_EQ(manager_->currentScreen.Get(), main_);
    EXPECT_TRUE(main_->gameObject().activeSelf());

    // A previous screen destroyed meanwhile counts as none.
    manager_->OpenScreen(shop_);
    // Destroyed at once, so Shop's handle to it is already empty when back is clicked.
    // ReturnFromScreen looks up the previous screen before it hides anything, which is why Shop
    // stays visible and the journal stays empty.
    Object::DestroyImmediate(&main_->gameObject());
    journal_.clear();
    shop_->OnBackButtonClick();
    EXPECT_TRUE(journal_.empty());
    EXPECT_EQ(manager_->currentScreen.Get(), shop_);
}

TEST_F(ScreenManagerTest, OpenWithoutCurrentScreenShowsTheTarget) {
    // With no current screen there is nothing to hide, and the target's previous screen becomes
    // null, so the journal holds a single show.
    manager_->currentScreen = nullptr;
    manager_->OpenScreen(promo_);
    EXPECT_EQ(journal_, std::vector<std::string>{"show Promo"});
    EXPECT_EQ(manager_->currentScreen.Get(), promo_);
    EXPECT_FALSE(promo_->previousScreen);
    // A null target returns before any state changes, so Promo stays current.
    manager_->OpenScreen(static_cast<BaseScreen*>(nullptr));
    EXPECT_EQ(manager_->currentScreen.Get(), promo_);
}

TEST_F(ScreenManagerTest, BackButtonGoesThroughTheOverride) {
    manager_->OpenScreen(shop_);
    shop_->overrideBack = true;
    // The click handler lives in the base class but calls the virtual MoveToPreviousScreen. The
    // probe counts the call and, with overrideBack set, never reaches the manager, so Shop stays
    // current.
    shop_->OnBackButtonClick();
    EXPECT_EQ(shop_->backOverrides, 1);
    EXPECT_EQ(manager_->currentScreen.Get(), shop_);
}

TEST_F(ScreenManagerTest, ShowPutsTheScreenAtLocalOrigin) {
    // A position away from zero on all three axes, so the check fails if Show leaves one of them
    // alone.
    shop_->transform().SetLocalPosition(Vector3{400, -20, 3});
    manager_->OpenScreen(shop_);
    EXPECT_EQ(shop_->transform().localPosition(), Vector3::zero);
}

TEST_F(ScreenManagerTest, FirstLiveManagerIsTheInstance) {
    EXPECT_EQ(ScreenManager::instance.Get().Get(), manager_);
    // The second manager finds a live instance when it wakes and does not register.
    auto& second = h_.world().CreateGameObject("Menu2").AddComponent<ScreenManager>();
    EXPECT_EQ(ScreenManager::instance.Get().Get(), manager_);
    Object::DestroyImmediate(&manager_->gameObject());
    // Destroying the registered manager empties the slot. The second is not promoted, since
    // registration happens only in Awake; the third one fills the slot when it is created.
    EXPECT_FALSE(ScreenManager::instance.Get());
    // Back without a manager is a warning, not a crash.
    shop_->OnBackButtonClick();
    auto& third = h_.world().CreateGameObject("Menu3").AddComponent<ScreenManager>();
    EXPECT_EQ(ScreenManager::instance.Get().Get(), &third);
    EXPECT_NE(&second, &third);
}

TEST_F(ScreenManagerTest, PanelsAndMainMenuScene) {
    GameObject& indicator = h_.world().CreateGameObject("Loading");
    GameObject& money = h_.world().CreateGameObject("NoMoney");
    indicator.SetActive(false);
    manager_->loadingIndicator = &indicator;
    manager_->notEnoughMoneyPanel = &money;
    manager_->SetLoadingIndicator(true);
    manager_->SetNotEnoughMoneyPanel(false);
    EXPECT_TRUE(indicator.activeSelf());
    EXPECT_FALSE(money.activeSelf());
    manager_->loadingIndicator = nullptr;
    manager_->SetLoadingIndicator(false);  // unset: nothing happens

    // The builders create nothing, because the check compares only the active scene's name.
    h_.world().scenes().AddBuilder("MainMenu", [](World&) {});
    h_.world().scenes().AddBuilder("Login", [](World&) {});
    h_.world().scenes().LoadSceneNow("Login");
    EXPECT_FALSE(ScreenManager::IsMainMenuSceneActive());
    h_.world().scenes().LoadSceneNow("MainMenu");
    EXPECT_TRUE(ScreenManager::IsMainMenuSceneActive());
}

}  // namespace
}  // namespace sk
