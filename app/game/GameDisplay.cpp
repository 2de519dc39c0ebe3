/*
 * Ties an optional window and its sound to the frame loop. Open decides once whether they exist,
 * and the later calls test the pointers, so a headless run takes the same path with nothing drawn.
 * The per-frame calls return nothing to carry on, or an exit code that ends the run.
 */
#include "app/game/GameDisplay.h"

#include <fstream>

#include "platform/media/Texture2D.h"
#include "platform/window/AudioOutput.h"
#include "platform/window/DesktopWindow.h"

namespace sk {

// Holds the world and the options by reference, so both must outlive the display.
GameDisplay::GameDisplay(World& world, const GameOptions& options, Output output)
    : world_(world), options_(options), output_(std::move(output)) {}

// Defined here because deleting through the unique_ptr members needs the complete window and audio
// types, which the header only declares.
GameDisplay::~GameDisplay() = default;

void GameDisplay::Say(const std::string& line) const {
    if (output_)
        output_(line);
}

void GameDisplay::Open() {
    if (options_.headless)
        return;
    WindowSettings settings;
    settings.width = options_.windowWidth;
    settings.height = options_.windowHeight;
    settings.fullscreen = options_.fullscreen;
    std::string why;
    window_ = DesktopWindow::Open(world_, settings, why);
    if (!window_) {
        Say("window: " + why + "; running headless");
        return;
    }
    Say("window: " + std::to_string(window_->width()) + "x" + std::to_string(window_->height()) +
        ", " + window_->renderer());
    if (options_.mute)
        return;
    // Reached only with a window open, so a headless run is silent too. A failure leaves audio_
    // null, which AfterFrame skips.
    audio_ = AudioOutput::Open(world_, DesktopWindow::ContentFolder() / "sounds", why);
    if (!audio_)
        Say("audio: " + why + "; silent");
}

std::optional<int> GameDisplay::BeforeFrame() {
    if (window_ && !window_->PumpEvents()) {
        Say("window closed");
        return 0;
    }
    return std::nullopt;
}

std::optional<int> GameDisplay::AfterFrame(std::int64_t framesRun) {
    // With screenshotAfterFrames at 3 this is false after frames 1 and 2 and true after frame 3.
    const bool shotFrame =
        !options_.screenshot.empty() && framesRun >= options_.screenshotAfterFrames;
    if (window_) {
        // Reading the picture back costs: only for the screenshot's frame.
        window_->SetKeepFrames(shotFrame);
        window_->Present();
    }
    if (audio_)
        audio_->Update();
    if (shotFrame)
        return TakeScreenshot();
    return std::nullopt;
}

std::optional<int> GameDisplay::TakeScreenshot() {
    if (!window_ || !window_->lastFrame()) {
        Say("screenshot: no window to take it from; nothing written");
        return kNoScreenshot;
    }
    const std::vector<std::uint8_t> png = window_->lastFrame()->EncodeToPNG();
    std::ofstream file(options_.screenshot, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    file.close();
    // Tested after close, so a failed open, a short write and an error on the final flush all end
    // up here.
    if (png.empty() || !file) {
        Say("screenshot: cannot write " + options_.screenshot.string());
        return kNoScreenshot;
    }
    Say("screenshot: " + options_.screenshot.string());
    return 0;
}

}  // namespace sk
