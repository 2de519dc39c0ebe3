/*
 * Steps the world frame by frame and turns whatever ends the run into an exit code, with nullopt
 * meaning carry on. Run calls Start, loops over StepOnce with the pacer's frame time, then calls
 * Finish; a caller that interleaves several games makes these calls itself and gets no pacing.
 */
#include "app/game/GameRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "app/game/FramePacer.h"
#include "platform/engine/SceneSystem.h"
#include "platform/engine/WorldClock.h"

namespace sk {

// Reads options_ and not the parameter, which has been moved from. Lines stay unprinted until
// SetOutput is called.
GameRunner::GameRunner(GameOptions options) : options_(std::move(options)) {
    WorldOptions w;
    w.name = "game";
    w.dataFolder = options_.dataFolder;
    w.seed = options_.seed;
    w.logEcho = true;  // the console shows the log's warnings and errors
    world_ = std::make_unique<World>(std::move(w));
    world_->scenes().sceneLoaded += [this](const std::string& name) {
        Say("scene loaded: " + name + " (frame " + std::to_string(world_->clock().frameCount()) +
            ")");
    };
}

GameRunner::~GameRunner() = default;

void GameRunner::Say(const std::string& line) {
    if (output_)
        output_(line);
}

std::optional<int> GameRunner::Start() {
    // With the error code, a path that cannot be examined counts as no folder instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_directory(world_->dataFolder(), ec)) {
        Say("cannot use the data folder " + world_->dataFolder().string());
        return 1;
    }
    // Runs before a scene loads, so what the hook sets up is there when the scene is built.
    if (startUp_ && !startUp_())
        return 1;
    // A scene asked for by name must exist, but a missing first scene only leaves the world empty.
    if (!options_.scene.empty()) {
        if (!world_->scenes().HasBuilder(options_.scene)) {
            Say("no scene \"" + options_.scene + "\"");
            return 1;
        }
        world_->scenes().LoadSceneNow(options_.scene);
    } else if (world_->scenes().HasBuilder(kFirstScene)) {
        world_->scenes().LoadSceneNow(kFirstScene);
    } else {
        Say(std::string("no builder for scene \"") + kFirstScene + "\"; running an empty scene");
    }
    return std::nullopt;
}

// A positive rate set by the game wins, capped at 1000; otherwise --fps applies. So 2000 gives
// 1000, and 0 gives 60 by default.
int GameRunner::targetRate() const {
    const int wanted = world_->targetFrameRate();
    return wanted > 0 ? std::min(wanted, 1000) : options_.framesPerSecond;
}

std::optional<int> GameRunner::StepOnce() {
    return StepOnce(1.0f / static_cast<float>(targetRate()));
}

std::optional<int> GameRunner::StepOnce(float frameTime) {
    // Also tested on entry, so stepping again after the last frame returns the code without moving
    // the world.
    if (options_.frames != 0 && framesRun_ >= options_.frames)
        return outOfFramesCode_;
    if (beforeFrame_) {
        if (std::optional<int> code = beforeFrame_())
            return code;
    }
    world_->Step(frameTime);
    ++framesRun_;
    // Quitting ends with 0 and skips the after-frame hook, so that frame is not drawn.
    if (world_->quitting())
        return 0;
    if (afterFrame_) {
        if (std::optional<int> code = afterFrame_())
            return code;
    }
    if (options_.frames != 0 && framesRun_ >= options_.frames)
        return outOfFramesCode_;
    return std::nullopt;
}

void GameRunner::Finish() {
    Say("stopped after " + std::to_string(framesRun_) + " frames");
}

int GameRunner::Run(const std::atomic<bool>& stop) {
    if (std::optional<int> failed = Start())
        return *failed;
    FramePacer pacer(!options_.flatOut);
    const auto started = FramePacer::Clock::now();
    const std::int64_t firstFrame = framesRun_;
    int exitCode = 0;
    while (!stop.load()) {
        // The rate is asked for anew each frame, so a change by the game takes effect at the next
        // wait. `stop` is seen only between frames and leaves the code at 0.
        if (std::optional<int> code = StepOnce(pacer.Wait(targetRate()))) {
            exitCode = *code;
            break;
        }
    }
    Finish();
    const double seconds =
        std::chrono::duration<double>(FramePacer::Clock::now() - started).count();
    // Counts only the frames of this call, while Finish prints the total; the guard also avoids
    // dividing by zero.
    if (framesRun_ > firstFrame && seconds > 0) {
        char rate[96];
        std::snprintf(rate, sizeof rate, "frames: %lld in %.2f s (%.1f a second)",
                      static_cast<long long>(framesRun_ - firstFrame), seconds,
                      static_cast<double>(framesRun_ - firstFrame) / seconds);
        Say(rate);
    }
    return exitCode;
}

}  // namespace sk
