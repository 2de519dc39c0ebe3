#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/game/GameOptions.h"
#include "platform/engine/World.h"

namespace sk {

// Runs the game's world: loads the first scene ("Login" when a builder is
// registered, else an empty scene) and steps frames. Run paces them to the
// wall clock at the target rate (Application.targetFrameRate when the game
// sets one, else the options' rate) unless the options ask for flat out.
class GameRunner {
public:
    static constexpr const char* kFirstScene = "Login";

    explicit GameRunner(GameOptions options);
    ~GameRunner();

    World& world() { return *world_; }
    // Lines for the console: scene loads and notes.
    void SetOutput(std::function<void(const std::string&)> output) { output_ = std::move(output); }
    // Runs before every frame (window events); returning an exit code ends
    // the run with it before the frame.
    void SetBeforeFrame(std::function<std::optional<int>()> beforeFrame) {
        beforeFrame_ = std::move(beforeFrame);
    }
    // Runs after every frame; returning an exit code ends the run with it.
    void SetAfterFrame(std::function<std::optional<int>()> afterFrame) {
        afterFrame_ = std::move(afterFrame);
    }
    // Runs once before the first scene loads (the services are chosen there);
    // returning false ends the run with exit code 1.
    void SetStartUp(std::function<bool()> startUp) { startUp_ = std::move(startUp); }
    // Exit code when the frame count runs out (0 by default).
    void SetOutOfFramesCode(int code) { outOfFramesCode_ = code; }

    // Loads the first scene, then steps until the frame count is reached or
    // `stop` is set; returns the process exit code (1 when the data folder
    // cannot be used or the start-up fails).
    int Run(const std::atomic<bool>& stop);

    // Run in pieces, so one thread can interleave several games: Start, then
    // StepOnce until it returns an exit code, then Finish.
    // Nullopt when started; else the exit code.
    std::optional<int> Start();
    // One frame of `frameTime` seconds (default: one period at the target
    // rate); an exit code when the run is over.
    std::optional<int> StepOnce();
    std::optional<int> StepOnce(float frameTime);
    // Frames a second the loop aims at now: the world's target frame rate when
    // above 0 (at most 1000), else the options' rate.
    int targetRate() const;
    void Finish();
    std::int64_t framesRun() const { return framesRun_; }

private:
    void Say(const std::string& line);

    GameOptions options_;
    std::unique_ptr<World> world_;
    std::function<void(const std::string&)> output_;
    std::function<std::optional<int>()> beforeFrame_;
    std::function<std::optional<int>()> afterFrame_;
    std::function<bool()> startUp_;
    int outOfFramesCode_ = 0;
    std::int64_t framesRun_ = 0;
};

}  // namespace sk
