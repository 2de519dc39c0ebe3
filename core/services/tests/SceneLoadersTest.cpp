/*
 * Tests the two scene-loading button components and the link opener in a world with two empty
 * scenes, "MainMenu" and "Dust2". Each test starts in "Dust2", so a change of the active scene
 * name shows that a load went through.
 */
#include <gtest/gtest.h>

#include "core/services/SceneAndURLLoader.h"
#include "core/services/SwitchScene.h"
#include "platform/engine/Engine.h"
#include "platform/engine/testing/WorldHarness.h"

namespace sk {
namespace {

// Stands in for the pause menu: the loader only knows it answers "ResumeGame".
class FakePauseMenu : public MonoBehaviour {
public:
    // The loader finds this script by the registered name, not by its type, so the string must
    // match the one the loader looks for.
    static void DeclareMessages(MessageTable& t) {
        t.Add("ResumeGame", &FakePauseMenu::ResumeGame);
    }
    void ResumeGame() {
        ++resumes;
        // Restores the time scale as a resume would, which lets the test see the effect as well as
        // the call.
        Time::SetTimeScale(1.0f);
    }
    int resumes = 0;
};

class SceneLoadersTest : public ::testing::Test {
protected:
    SceneLoadersTest() : scope_(h_.world()) {
        // Scenes must be registered before they can be loaded; the builders add nothing because
        // only the scene name matters.
        h_.world().scenes().AddBuilder("MainMenu", [](World&) {});
        h_.world().scenes().AddBuilder("Dust2", [](World&) {});
        h_.world().scenes().LoadSceneNow("Dust2");
    }
    testing::WorldHarness h_;
    World::Scope scope_;
};

TEST_F(SceneLoadersTest, LoadSceneByNameUnpausesThroughThePauseMenuFirst) {
    GameObject& root = h_.world().CreateGameObject("Loader");
    GameObject& pause = h_.world().CreateGameObject("Pause");
    pause.transform().SetParent(&root.transform());
    pause.SetActive(false);  // the pause window is normally hidden
    FakePauseMenu& menu = pause.AddComponent<FakePauseMenu>();
    // Added last, because the loader searches its children once, on waking; a menu attached later
    // would not be found.
    auto& loader = root.AddComponent<SceneAndURLLoader>();
    EXPECT_EQ(loader.pauseMenu(), &menu);

    // Simulates a paused game. The handler must bring the scale back to 1 within the call, before
    // the frame that switches the scene.
    Time::SetTimeScale(0.0f);
    loader.LoadSceneByName("MainMenu");
    EXPECT_EQ(menu.resumes, 1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    h_.StepFrames(1);
    EXPECT_EQ(h_.world().scenes().activeSceneName(), "MainMenu");
}

TEST_F(SceneLoadersTest, LoadersWithoutAPauseMenuOrWithAnUnknownSceneStaySafe) {
    GameObject& root = h_.world().CreateGameObject("Loader");
    auto& loader = root.AddComponent<SceneAndURLLoader>();
    EXPECT_EQ(loader.pauseMenu(), nullptr);
    // An unregistered name leaves the current scene active, and with no pause menu nothing is
    // resumed.
    loader.LoadSceneByName("NoSuchScene");
    h_.StepFrames(1);
    EXPECT_EQ(h_.world().scenes().activeSceneName(), "Dust2");

    auto& button = root.AddComponent<SwitchScene>();
    button.targetSceneName = "MainMenu";
    button.SwitchToTargetScene();
    // The requested scene becomes active during the next frame, hence the step before the check.
    h_.StepFrames(1);
    EXPECT_EQ(h_.world().scenes().activeSceneName(), "MainMenu");
}

TEST_F(SceneLoadersTest, OpenLinkOpensOnlyWebLinks) {
    GameObject& root = h_.world().CreateGameObject("Loader");
    auto& loader = root.AddComponent<SceneAndURLLoader>();
    loader.OpenLink("https://t.me/channel");
    loader.OpenLink("file:///etc/passwd");
    loader.OpenLink("javascript:alert(1)");
    // Of the three links only the https one reaches the device's list; the file and javascript
    // ones are refused.
    ASSERT_EQ(h_.world().device().openedUrls().size(), 1u);
    EXPECT_EQ(h_.world().device().openedUrls()[0], "https://t.me/channel");
}

}  // namespace
}  // namespace sk
