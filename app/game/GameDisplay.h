#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/game/GameOptions.h"

namespace sk {

class AudioOutput;
class DesktopWindow;
class World;

// The game's desktop window: opened when the run starts unless headless (a
// missing display or OpenGL is one line on the console, and the game runs
// headless); its events reach the world before each frame and each frame is
// drawn after it; with the window comes the sound (unless muted). Asked for a
// screenshot, it writes the picture of the chosen
// frame as PNG and ends the run.
class GameDisplay {
public:
    using Output = std::function<void(const std::string&)>;
    // Exit code of a run whose screenshot could not be taken.
    static constexpr int kNoScreenshot = 5;

    GameDisplay(World& world, const GameOptions& options, Output output);
    ~GameDisplay();
    GameDisplay(const GameDisplay&) = delete;
    GameDisplay& operator=(const GameDisplay&) = delete;

    void Open();
    bool open() const { return window_ != nullptr; }
    DesktopWindow* window() { return window_.get(); }

    // Window events; exit code 0 once the player closed the window.
    std::optional<int> BeforeFrame();
    // Draws the frame; the screenshot's frame ends the run.
    std::optional<int> AfterFrame(std::int64_t framesRun);

private:
    void Say(const std::string& line) const;
    std::optional<int> TakeScreenshot();

    World& world_;
    const GameOptions& options_;
    Output output_;
    std::unique_ptr<DesktopWindow> window_;
    std::unique_ptr<AudioOutput> audio_;
};

}  // namespace sk
