/*
 * Tests the pause toggle together with the scene loader. The fixture builds a loader object with
 * the toggle and menu on a child, and the tests drive them through the toggle and through scene
 * loads, reading the global time scale and volume to see the effect.
 */
#include "hud/pause/PauseMenu.h"

#include <gtest/gtest.h>

#include "core/services/SceneAndURLLoader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/media/AudioListener.h"
#include "platform/ui/Toggle.h"

namespace sk {
namespace {

class PauseMenuTest : public ::testing::Test {
protected:
    // The menu fetches its toggle in Awake, so the Toggle is added before PauseMenu. The loader
    // comes last, when the child it should find is in place.
    PauseMenuTest() : scope_(h_.world()) {
        h_.world().scenes().AddBuilder("MainMenu", [](World&) {});
        h_.world().scenes().AddBuilder("Dust2", [](World&) {});
        h_.world().scenes().LoadSceneNow("Dust2");
        GameObject& root = h_.world().CreateGameObject("Loader");
        GameObject& pause = h_.world().CreateGameObject("PauseToggle");
        pause.transform().SetParent(&root.transform());
        toggle_ = &pause.AddComponent<Toggle>();
        toggle_->SetIsOnWithoutNotify(false);
        menu_ = &pause.AddComponent<PauseMenu>();
        loader_ = &root.AddComponent<SceneAndURLLoader>();
    }
    testing::WorldHarness h_;
    // Declared after the harness because members are built in this order and the scope needs the
    // harness's world.
    World::Scope scope_;
    Toggle* toggle_ = nullptr;
    PauseMenu* menu_ = nullptr;
    SceneAndURLLoader* loader_ = nullptr;
};

TEST_F(PauseMenuTest, TheToggleStopsTimeAndSoundAndTheSceneLoaderStartsThemAgain) {
    ASSERT_EQ(loader_->pauseMenu(), menu_);
    // Neither value is the default 1, so a resume that restored defaults instead of the saved
    // values would fail.
    Time::SetTimeScale(0.5f);
    AudioListener::SetVolume(0.8f);
    toggle_->SetIsOn(true);
    EXPECT_TRUE(menu_->paused);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
    // Switched on again while paused: the values saved stay the first ones.
    toggle_->SetIsOnWithoutNotify(false);
    // The handler sees the toggle on while paused and must skip Pause. A second save would store
    // 0, and the check for 0.5 after the load would fail.
    toggle_->SetIsOn(true);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);

    loader_->LoadSceneByName("MainMenu");
    EXPECT_FALSE(menu_->paused);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.8f);
    EXPECT_FALSE(toggle_->isOn()) << "the toggle no longer reads paused";
}

TEST_F(PauseMenuTest, TheToggleOffResumesAndALoadWithoutAPauseChangesNothing) {
    Time::SetTimeScale(1.0f);
    AudioListener::SetVolume(1.0f);
    toggle_->SetIsOn(true);
    toggle_->SetIsOn(false);
    EXPECT_FALSE(menu_->paused);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    // Never paused since: the loader's call restores nothing stale.
    Time::SetTimeScale(0.25f);
    // The finished pause left 1.0 as the saved time scale; a resume that ignored the paused flag
    // would turn 0.25 into 1.0.
    loader_->LoadSceneByName("MainMenu");
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.25f);
    // Puts the time scale back to normal after the 0.25 set above.
    Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace sk
