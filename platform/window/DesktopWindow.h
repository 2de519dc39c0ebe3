#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/window/RenderStats.h"

namespace sk {

class Texture2D;
class World;
class WorldRenderer;

struct WindowSettings {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    std::string title = "Skirmish";
    // Where fonts/ and sprites/ are; empty: ContentFolder().
    std::filesystem::path contentFolder;
};

// A desktop window on SDL2 with an OpenGL 3.3 context and the renderer of one
// world: it feeds the window's mouse, keys, touches, text and size into the
// world's input state (the mouse doubles as one finger where there is no
// touch screen, so touch controls work with it), applies the world's display
// settings (resolution, full screen, vertical sync) and draws the world each
// frame. Several windows may be open, one per world; events go to their own.
class DesktopWindow {
public:
    // Nullopt-like: nullptr with `why` set when there is no display, no
    // OpenGL 3.3 context or no font, so the caller can run headless.
    static std::unique_ptr<DesktopWindow> Open(World& world, const WindowSettings& settings,
                                               std::string& why);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Hands the events since the last call to the world's input; false once
    // the window was closed (or the program asked to quit).
    bool PumpEvents();
    // Draws the world's frame and shows it.
    void Present();
    // The frame Present last drew (before it was shown), as an RGB picture.
    std::shared_ptr<Texture2D> lastFrame() const { return lastFrame_; }
    // Keeps a copy of every frame from now on (for screenshots).
    void SetKeepFrames(bool keep) { keepFrames_ = keep; }

    int width() const { return width_; }
    int height() const { return height_; }
    const RenderStats& stats() const;
    std::string renderer() const;
    // The window's id in SDL (tests push events for it).
    unsigned id() const;
    // Queues a left button press or release at a picture point (y from the top), as SDL reports
    // a click; the next PumpEvents hands it on. False when SDL refused it (see SDL_GetError).
    bool PushMouseButton(int x, int y, bool down);

    // The content folder: SKIRMISH_CONTENT when set, else the build's copy.
    static std::filesystem::path ContentFolder();

private:
    struct Sdl;
    explicit DesktopWindow(World& world);
    void Handle(const void* event);
    void ApplyDisplaySettings();
    void UpdateSize();

    World& world_;
    std::unique_ptr<Sdl> sdl_;
    std::unique_ptr<WorldRenderer> renderer_;
    int width_ = 0;
    int height_ = 0;
    int appliedChanges_ = -1;
    bool quit_ = false;
    bool mouseFinger_ = false;  // the left button is held as finger 0
    bool keepFrames_ = false;
    std::shared_ptr<Texture2D> lastFrame_;
};

}  // namespace sk
