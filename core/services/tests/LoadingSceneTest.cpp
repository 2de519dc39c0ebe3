/*
 * Covers the three orders in which the loading window and the catalogue can appear: the window
 * first, a live catalogue still being built, and a catalogue already built. Each test builds the
 * window through MakeLoading, raises the catalogue's events by hand and watches the window, the
 * menu canvas and the loading object itself.
 */
#include "core/services/LoadingScene.h"

#include <gtest/gtest.h>

#include "core/services/CatalogueSignals.h"
#include "platform/engine/Engine.h"
#include "platform/engine/testing/WorldHarness.h"

namespace sk {
namespace {

class LoadingSceneTest : public ::testing::Test {
protected:
    // Both objects start hidden, so an active one can only have been shown by the code under test.
    LoadingSceneTest() : scope_(h_.world()) {
        window_ = &h_.world().CreateGameObject("Window");
        window_->SetActive(false);
        menu_ = &h_.world().CreateGameObject("MenuCanvas");
        menu_->SetActive(false);
    }
    CatalogueSignals& catalogue() { return CatalogueSignals::Of(h_.world()); }
    // Made the way a scene makes it: fields set before it wakes.
    Handle<LoadingScene> MakeLoading() {
        // Awake is held back until this scope closes on return, when the handles it reads are
        // already set.
        World::BuildScope build(h_.world());
        GameObject& go = h_.world().CreateGameObject("Loading");
        LoadingScene& loading = go.AddComponent<LoadingScene>();
        loading.myWindow = window_;
        loading.menuSceneCanvas = menu_;
        loading.persent = &go.AddComponent<Text>();
        return Handle<LoadingScene>(&loading);
    }

    testing::WorldHarness h_;
    // Declared after h_, so it is built once the world exists and is destroyed before it.
    World::Scope scope_;
    GameObject* window_ = nullptr;
    GameObject* menu_ = nullptr;
};

TEST_F(LoadingSceneTest, ShowsTheWindowAndProgressUntilTheCatalogueIsBuilt) {
    Handle<LoadingScene> loading = MakeLoading();
    EXPECT_TRUE(window_->activeSelf());
    catalogue().ReportProgress(42);
    EXPECT_EQ(loading->persent->text(), "42%");
    h_.StepFrames(2);
    EXPECT_TRUE(loading);
    EXPECT_FALSE(menu_->activeSelf());

    catalogue().ReportBuilt();
    // The menu shows within the event call itself, while the loading object is checked for only
    // after a frame, when its destruction has taken effect.
    EXPECT_TRUE(menu_->activeSelf());
    h_.StepFrames(1);
    EXPECT_FALSE(loading);
    // Gone and unsubscribed: later events reach nobody.
    EXPECT_EQ(catalogue().TemplatesLoaded.count(), 0u);
    EXPECT_EQ(catalogue().LoagingProgress.count(), 0u);
}

TEST_F(LoadingSceneTest, TheWindowStaysHiddenWhenTheCatalogueAlreadyExists) {
    // The probe reports a live catalogue that has not finished building: the window is not opened,
    // yet the menu still waits for ReportBuilt.
    catalogue().SetInstanceProbe([] { return true; });
    Handle<LoadingScene> loading = MakeLoading();
    EXPECT_FALSE(window_->activeSelf());
    EXPECT_FALSE(menu_->activeSelf());
    catalogue().ReportBuilt();
    EXPECT_TRUE(menu_->activeSelf());
}

TEST_F(LoadingSceneTest, ACatalogueBuiltBeforeTheWindowAppearedEndsTheLoadingAtOnce) {
    catalogue().SetInstanceProbe([] { return true; });
    catalogue().ReportBuilt();
    Handle<LoadingScene> loading = MakeLoading();
    // No event is raised after the window appears, so the menu can only come from the check of
    // built() in Awake.
    EXPECT_TRUE(menu_->activeSelf());
    h_.StepFrames(1);
    EXPECT_FALSE(loading);
}

}  // namespace
}  // namespace sk
