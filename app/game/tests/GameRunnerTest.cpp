#include "app/game/GameRunner.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <chrono>
#include <fstream>
#include <random>
#include <thread>

#include "app/game/FramePacer.h"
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
    ASSERT_EQ(lines.size(), 4u);
    lines.back() = lines.back().substr(0, lines.back().find(" in "));
    EXPECT_EQ(lines, (std::vector<std::string>{"scene loaded: Login (frame 0)",
                                               "scene loaded: MainMenu (frame 1)",
                                               "stopped after 3 frames", "frames: 3"}));
}

// Seconds of processor time this process has used.
double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct PacedRun {
    double framesPerSecond = 0;
    double cpuShare = 0;  // of one core
};

// Runs `frames` frames of an idle game (its own empty first scene) and
// measures the rate and the processor share over the run.
PacedRun RunIdle(GameOptions options, std::int64_t frames, int targetFrameRate = -1) {
    options.frames = frames;
    GameRunner runner(options);
    runner.world().scenes().AddBuilder(GameRunner::kFirstScene, [](World&) {});
    runner.world().SetTargetFrameRate(targetFrameRate);
    std::atomic<bool> stop{false};
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = CpuSeconds();
    EXPECT_EQ(runner.Run(stop), 0);
    const double cpu = CpuSeconds() - cpuStart;
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return {static_cast<double>(runner.framesRun()) / wall, cpu / wall};
}

// An idle headless game must not spin a core: by default it paces itself to
// 60 frames a second of wall time, and follows the game's target frame rate.
TEST_F(GameRunnerTest, IdleHeadlessGameRunsAtItsTargetRateWellUnderOneCore) {
    const PacedRun byDefault = RunIdle(options_, 60);
    EXPECT_GT(byDefault.framesPerSecond, 30);
    EXPECT_LT(byDefault.framesPerSecond, 75);
    EXPECT_LT(byDefault.cpuShare, 0.5);

    const PacedRun thirty = RunIdle(options_, 30, 30);
    EXPECT_GT(thirty.framesPerSecond, 15);
    EXPECT_LT(thirty.framesPerSecond, 38);
    EXPECT_LT(thirty.cpuShare, 0.5);
}

TEST_F(GameRunnerTest, FlatOutRunsFramesBackToBackWithOnePeriodEach) {
    options_.flatOut = true;
    options_.framesPerSecond = 50;
    const PacedRun flat = RunIdle(options_, 600);
    EXPECT_GT(flat.framesPerSecond, 200);  // 12 s of game time, far quicker
    GameRunner runner(options_);
    runner.world().scenes().AddBuilder(GameRunner::kFirstScene, [](World&) {});
    ASSERT_FALSE(runner.Start());
    runner.StepOnce();
    EXPECT_FLOAT_EQ(runner.world().clock().deltaTime(), 0.02f);
    runner.world().SetTargetFrameRate(25);
    runner.StepOnce();
    EXPECT_FLOAT_EQ(runner.world().clock().deltaTime(), 0.04f);
}

// A frame that keeps up steps exactly one period (repeatable game time); a
// late one steps the time it really took, so a slow renderer does not slow
// the game down. On a clock of the test's own, so a busy machine cannot
// change the outcome.
TEST(FramePacerTest, KeepsPeriodsWhileOnTimeAndStepsRealTimeWhenLate) {
    using namespace std::chrono_literals;
    FramePacer::Clock::time_point now{};
    std::vector<FramePacer::Clock::time_point> sleeps;
    FramePacer pacer(
        true, [&] { return now; },
        [&](FramePacer::Clock::time_point until) {
            sleeps.push_back(until);
            now = until + 1ms;  // sleeps run a little over
        });
    EXPECT_FLOAT_EQ(pacer.Wait(100), 0.01f);
    EXPECT_FLOAT_EQ(pacer.Wait(100), 0.01f);  // slept to the deadline
    ASSERT_EQ(sleeps.size(), 1u);
    EXPECT_FLOAT_EQ(pacer.Wait(100), 0.01f);  // the next deadline holds despite the 1 ms
    EXPECT_EQ(sleeps.back(), FramePacer::Clock::time_point{} + 20ms);
    now += 60ms;  // a slow frame
    EXPECT_NEAR(pacer.Wait(100), 0.06f, 1e-4f);
    EXPECT_EQ(sleeps.size(), 2u);  // no sleep: it is late
    // Behind by several frames: it counts again from now, no burst of frames.
    EXPECT_FLOAT_EQ(pacer.Wait(100), 0.01f);
    EXPECT_EQ(sleeps.back(), FramePacer::Clock::time_point{} + 91ms);
    // Flat out: never a sleep, one period a frame.
    FramePacer flat(
        false, [&] { return now; }, [&](FramePacer::Clock::time_point) { FAIL(); });
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(flat.Wait(1000), 0.001f);
}

}  // namespace
}  // namespace sk
