#include "app/game/GameRunner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "platform/engine/Engine.h"

namespace sk {
namespace {

class GameRunnerTest : public ::testing::Test {
protected:
    GameRunnerTest() {
        std::random_device rd;
        folder_ = std::filesystem::temp_directory_path() / ("sk-game-test-" + std::to_string(rd()));
        options_.headless = true;
        options_.dataFolder = folder_;
    }
    ~GameRunnerTest() override {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    std::filesystem::path folder_;
    GameOptions options_;
};

TEST_F(GameRunnerTest, RunsTheRequestedFramesOnAnEmptySceneWithoutALoginBuilder) {
    if (SceneSystem::HasRegisteredBuilder(GameRunner::kFirstScene))
        GTEST_SKIP();
    options_.frames = 5;
    GameRunner runner(options_);
    std::vector<std::string> lines;
    runner.SetOutput([&](const std::string& l) { lines.push_back(l); });
    std::atomic<bool> stop{false};
    EXPECT_EQ(runner.Run(stop), 0);
    EXPECT_EQ(runner.framesRun(), 5);
    EXPECT_EQ(runner.world().clock().frameCount(), 5);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.front().find("empty scene"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(folder_));
}

TEST_F(GameRunnerTest, UnusableDataFolderIsAnErrorExit) {
    std::filesystem::create_directories(folder_);
    const auto file = folder_ / "not-a-folder";
    { std::ofstream(file) << "x"; }
    options_.dataFolder = file;
    options_.frames = 1;
    GameRunner runner(options_);
    std::vector<std::string> lines;
    runner.SetOutput([&](const std::string& l) { lines.push_back(l); });
    std::atomic<bool> stop{false};
    EXPECT_EQ(runner.Run(stop), 1);
    EXPECT_EQ(runner.framesRun(), 0);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("data folder"), std::string::npos);
}

TEST_F(GameRunnerTest, LoadsLoginAndReportsEachSceneLoad) {
    options_.frames = 3;
    GameRunner runner(options_);
    runner.world().scenes().AddBuilder("Login", [](World& w) {
        struct GoToMenu : MonoBehaviour {
            void Start() override { world().scenes().LoadScene("MainMenu"); }
        };
        w.CreateGameObject("LoginController").AddComponent<GoToMenu>();
    });
    runner.world().scenes().AddBuilder("MainMenu", [](World&) {});
    std::vector<std::string> lines;
    runner.SetOutput([&](const std::string& l) { lines.push_back(l); });
    std::atomic<bool> stop{false};
    runner.Run(stop);
    EXPECT_EQ(lines, (std::vector<std::string>{"scene loaded: Login (frame 0)",
                                               "scene loaded: MainMenu (frame 1)",
                                               "stopped after 3 frames"}));
}

}  // namespace
}  // namespace sk
