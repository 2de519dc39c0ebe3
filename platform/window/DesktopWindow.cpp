/*
 * Opens an SDL window with an OpenGL 3.3 context, feeds its input to a world and draws that world
 * into it. SDL has one event queue for the whole process, so whichever window polls first sorts
 * the events into per-window queues, and each window then handles its own. Input arrives in window
 * points with y down and reaches the world in drawable pixels with y up. A frame takes PumpEvents
 * for input and Present for settings, size, drawing and the swap. Open builds everything in steps,
 * and a failure at any of them unwinds through the destructors.
 */
#include "platform/window/DesktopWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "platform/device/InputState.h"
#include "platform/engine/DisplaySettings.h"
#include "platform/engine/World.h"
#include "platform/media/Texture2D.h"
#include "platform/window/WorldRenderer.h"
#include "platform/window/detail/Gl.h"
#include "platform/window/detail/SdlKeys.h"

namespace sk {

namespace {

// Open windows by SDL id: events are polled once for all and handed out.
std::map<Uint32, std::vector<SDL_Event>*>& Queues() {
    // The pointers lead into each window's Sdl struct, so an entry must be gone before that struct
    // is. Open adds it and ~Sdl removes it.
    static std::map<Uint32, std::vector<SDL_Event>*> queues;
    return queues;
}

Uint32 WindowOf(const SDL_Event& e) {
    switch (e.type) {
        case SDL_WINDOWEVENT:
            return e.window.windowID;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return e.key.windowID;
        case SDL_TEXTINPUT:
            return e.text.windowID;
        case SDL_MOUSEMOTION:
            return e.motion.windowID;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return e.button.windowID;
        case SDL_MOUSEWHEEL:
            return e.wheel.windowID;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            return e.tfinger.windowID;
        default:
            return 0;  // for every window (quit)
    }
}

// Empties SDL's queue for all windows at once, so a window that did not poll still finds its
// events later. Events for a window that is not registered are dropped.
void PollAll() {
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        const Uint32 id = WindowOf(e);
        for (auto& [window, queue] : Queues())
            if (id == 0 || id == window)
                queue->push_back(e);
    }
}

}  // namespace

// Owns the SDL side of one window. The destructor checks every member, so it also cleans up after
// an Open that stopped halfway.
struct DesktopWindow::Sdl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // Queues() holds the address of this vector, so the struct has to stay where it was allocated.
    std::vector<SDL_Event> pending;
    // Maps SDL's finger ids to the small touch numbers the world sees, for as long as each finger
    // is down.
    std::map<SDL_FingerID, int> fingers;
    int nextFinger = 1;  // 0 is the mouse's finger
    bool videoStarted = false;

    // The order is fixed: the window's id can be asked only while the window exists, the context
    // goes before its window, and the video subsystem goes last.
    ~Sdl() {
        if (window != nullptr)
            Queues().erase(SDL_GetWindowID(window));
        if (context != nullptr)
            SDL_GL_DeleteContext(context);
        if (window != nullptr)
            SDL_DestroyWindow(window);
        if (videoStarted)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

DesktopWindow::DesktopWindow(World& world) : world_(world), sdl_(std::make_unique<Sdl>()) {}

DesktopWindow::~DesktopWindow() {
    // The renderer frees its OpenGL objects in whichever context is current, and that may be
    // another window's, so this one is made current first.
    if (sdl_->context != nullptr)
        SDL_GL_MakeCurrent(sdl_->window, sdl_->context);
    renderer_.reset();
}

// A variable that is set and not empty wins over the folder fixed at build time.
std::filesystem::path DesktopWindow::ContentFolder() {
    if (const char* dir = std::getenv("SKIRMISH_CONTENT"); dir != nullptr && *dir != '\0')
        return dir;
    return SK_BUILD_CONTENT_DIR;
}

std::unique_ptr<DesktopWindow> DesktopWindow::Open(World& world, const WindowSettings& settings,
                                                   std::string& why) {
    std::unique_ptr<DesktopWindow> w(new DesktopWindow(world));
    // Without a Wayland session only X11 can give a window; trying the others
    // would only print their own complaints.
    if (std::getenv("SDL_VIDEODRIVER") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = std::string("no display (") + SDL_GetError() + ")";
        return nullptr;
    }
    w->sdl_->videoStarted = true;
    // SDL falls back to an invisible window where there is no display; that
    // counts as no display unless asked for by name (SDL_VIDEODRIVER).
    const std::string driver =
        SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    // A driver such as "dummy" is accepted only if the variable names exactly that driver, so
    // tests can ask for it while an ordinary start reports that there is no display.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") &&
        (asked == nullptr || driver != asked)) {
        why = "no display";
        return nullptr;
    }
    // These attributes shape the next window and context, so they must be set before either is
    // created.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // High-DPI windows may have more drawable pixels than window points, which is why sizes and
    // pointer positions are converted further down.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->sdl_->window =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(1, settings.width), std::max(1, settings.height), flags);
    if (w->sdl_->window == nullptr) {
        why = std::string("no window (") + SDL_GetError() + ")";
        return nullptr;
    }
    w->sdl_->context = SDL_GL_CreateContext(w->sdl_->window);
    if (w->sdl_->context == nullptr) {
        why = std::string("no OpenGL 3.3 context (") + SDL_GetError() + ")";
        return nullptr;
    }
    std::string missing;
    // Needs the context that SDL_GL_CreateContext has just made current, since function addresses
    // may depend on it.
    if (!gl::Load(&SDL_GL_GetProcAddress, missing)) {
        why = "the OpenGL driver lacks " + missing;
        return nullptr;
    }
    const std::filesystem::path content =
        settings.contentFolder.empty() ? ContentFolder() : settings.contentFolder;
    w->renderer_ = WorldRenderer::Create(world, content, why);
    if (!w->renderer_)
        return nullptr;
    // Registered only once nothing more can fail, so events are handed to complete windows alone.
    Queues()[SDL_GetWindowID(w->sdl_->window)] = &w->sdl_->pending;

    // The display's modes, for the resolution settings.
    std::vector<Resolution> modes;
    const int display = SDL_GetWindowDisplayIndex(w->sdl_->window);
    for (int i = 0, n = SDL_GetNumDisplayModes(display); i < n; ++i) {
        SDL_DisplayMode mode;
        // SDL reports a refresh rate of 0 when it is unknown; 60 stands in for it.
        if (SDL_GetDisplayMode(display, i, &mode) == 0)
            modes.push_back({mode.w, mode.h, mode.refresh_rate > 0 ? mode.refresh_rate : 60});
    }
    DisplaySettings& display_settings = DisplaySettings::Of(world);
    if (!modes.empty())
        display_settings.SetResolutions(std::move(modes));
    display_settings.SetFullScreen(settings.fullscreen);
    InputState& input = world.input();
    input.SetTouchSupported(SDL_GetNumTouchDevices() > 0);
    input.SetMousePresent(true);
    // Goes before the settings are applied: the world then already has the real drawable size, and
    // ApplyDisplaySettings sees no difference that would make it resize the new window.
    w->UpdateSize();
    w->ApplyDisplaySettings();
    return w;
}

unsigned DesktopWindow::id() const {
    return SDL_GetWindowID(sdl_->window);
}

// Queues a left button event as if SDL had reported it, in window points with y down. It takes
// effect at the next PumpEvents, and false means that SDL did not accept it.
bool DesktopWindow::PushMouseButton(int x, int y, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = id();
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    return SDL_PushEvent(&e) == 1;
}

const RenderStats& DesktopWindow::stats() const {
    return renderer_->stats();
}

// Reads the strings of the current context; a null answer shows as "?".
std::string DesktopWindow::renderer() const {
    const GLubyte* name = gl::GetString(GL_RENDERER);
    const GLubyte* version = gl::GetString(GL_VERSION);
    return std::string(name != nullptr ? reinterpret_cast<const char*>(name) : "?") + ", OpenGL " +
           (version != nullptr ? reinterpret_cast<const char*>(version) : "?");
}

void DesktopWindow::UpdateSize() {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(sdl_->window, &w, &h);
    // An empty size is ignored, so the last usable one stays and nothing downstream divides by or
    // draws to zero. An unchanged size stops here too, which makes calling this every frame cheap.
    if (w <= 0 || h <= 0 || (w == width_ && h == height_))
        return;
    width_ = w;
    height_ = h;
    InputState& input = world_.input();
    input.SetScreen(w, h, input.screenDpi());
}

void DesktopWindow::ApplyDisplaySettings() {
    DisplaySettings& s = DisplaySettings::Of(world_);
    // The change counter keeps this to one comparison in frames where no setting was touched.
    if (s.changeCount() == appliedChanges_)
        return;
    appliedChanges_ = s.changeCount();
    // The desktop fullscreen flag contains the plain fullscreen bit, so this test is true for both
    // kinds.
    const bool full = (SDL_GetWindowFlags(sdl_->window) & SDL_WINDOW_FULLSCREEN) != 0;
    if (full != s.fullScreen())
        SDL_SetWindowFullscreen(sdl_->window, s.fullScreen() ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // The world's screen size is what the game asked for; the window follows.
    const InputState& input = world_.input();
    if (!s.fullScreen() && (input.screenWidth() != width_ || input.screenHeight() != height_))
        SDL_SetWindowSize(sdl_->window, input.screenWidth(), input.screenHeight());
    // Works on the current context, so Present makes its own current before coming here. Any
    // vSyncCount above 0 counts as 1.
    SDL_GL_SetSwapInterval(s.vSyncCount() > 0 ? 1 : 0);
    // A width of 0 never equals a real one, so UpdateSize cannot return early as unchanged and the
    // world gets the size the window really took.
    width_ = 0;  // read the real size again
    UpdateSize();
}

// Returns false once a quit or close has been handled, and goes on doing so, as quit_ is not reset
// here.
bool DesktopWindow::PumpEvents() {
    PollAll();
    std::vector<SDL_Event> events;
    // Swapping the queue out first means that anything polled while handling lands in a fresh
    // vector and does not disturb the loop.
    events.swap(sdl_->pending);
    for (const SDL_Event& e : events)
        Handle(&e);
    return !quit_;
}

void DesktopWindow::Handle(const void* raw) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
    InputState& input = world_.input();
    int windowW = 1;
    int windowH = 1;
    SDL_GetWindowSize(sdl_->window, &windowW, &windowH);
    // Window points to drawable pixels, with y up from the bottom.
    auto toScreen = [&](float x, float y) {
        // With a window of 800 by 600 points and 1600 by 1200 pixels both factors are 2, so the
        // point (100, 50) becomes (200, 1200 - 100) = (200, 1100).
        const float sx = static_cast<float>(width_) / static_cast<float>(std::max(windowW, 1));
        const float sy = static_cast<float>(height_) / static_cast<float>(std::max(windowH, 1));
        return Vector2(x * sx, static_cast<float>(height_) - y * sy);
    };
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                quit_ = true;
            } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                UpdateSize();
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // The releases of held keys and buttons go to another window once focus is lost,
                // so without this they would stay pressed. mouseFinger_ is cleared to match.
                input.ReleaseAll();
                mouseFinger_ = false;
                world_.SendApplicationFocus(false);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                world_.SendApplicationFocus(true);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Key repeats are skipped, so a held key is one press.
            if (e.key.repeat == 0) {
                const KeyCode key = detail::KeyFromSdl(e.key.keysym.sym);
                if (key != KeyCode::None)
                    input.SetKey(key, e.type == SDL_KEYDOWN);
            }
            break;
        // Typed text comes separately from keys because it already reflects layout, shift and
        // input methods.
        case SDL_TEXTINPUT:
            input.AddInputText(e.text.text);
            break;
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID)
                break;  // a finger's copy; the finger itself is fed
            const Vector2 p =
                toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            input.SetMousePosition(p);
            // The mouse acts as a finger only between its press and its release.
            if (mouseFinger_)
                input.TouchMoved(0, p);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID)
                break;
            const Vector2 p =
                toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            input.SetMousePosition(p);
            // The world numbers the buttons 0 left, 1 right, 2 middle; others give -1 and are
            // ignored below.
            const int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                               : e.button.button == SDL_BUTTON_RIGHT  ? 1
                               : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                      : -1;
            if (button >= 0)
                input.SetMouseButton(button, down);
            // Without a touch screen the left button is finger 0 as well.
            if (button == 0 && !input.touchSupported()) {
                // mouseFinger_ keeps begin and end in pairs: a release that arrives after a focus
                // loss finds it false and ends nothing.
                if (down && !mouseFinger_) {
                    input.TouchBegan(0, p);
                    mouseFinger_ = true;
                } else if (!down && mouseFinger_) {
                    input.TouchEnded(0, p);
                    mouseFinger_ = false;
                }
            }
            break;
        }
        case SDL_MOUSEWHEEL:
            input.AddMouseScroll(
                Vector2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions run from 0 to 1 with y down. At 1600 by 1200 pixels, (0.25, 0.25)
            // becomes (400, 900).
            const Vector2 p(e.tfinger.x * static_cast<float>(width_),
                            (1.0f - e.tfinger.y) * static_cast<float>(height_));
            auto it = sdl_->fingers.find(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                // Numbers are not reused, so a new touch cannot be mistaken for one that has just
                // ended.
                const int id = sdl_->nextFinger++;
                sdl_->fingers[e.tfinger.fingerId] = id;
                input.TouchBegan(id, p);
            } else if (it != sdl_->fingers.end()) {
                // Reached only for a finger whose press was seen; motion or release of an unknown
                // finger is ignored.
                if (e.type == SDL_FINGERMOTION) {
                    input.TouchMoved(it->second, p);
                } else {
                    input.TouchEnded(it->second, p);
                    sdl_->fingers.erase(it);
                }
            }
            break;
        }
        default:
            break;
    }
}

void DesktopWindow::Present() {
    // Each window has its own context, and the settings, drawing and capture below all act on the
    // current one.
    SDL_GL_MakeCurrent(sdl_->window, sdl_->context);
    // Settings may resize the window, so they go first and the frame is drawn at the size that
    // results.
    ApplyDisplaySettings();
    UpdateSize();
    renderer_->Render(width_, height_);
    // Captured before the swap, because the back buffer's content is undefined after it.
    if (keepFrames_)
        lastFrame_ = renderer_->Capture(width_, height_);
    SDL_GL_SwapWindow(sdl_->window);
}

}  // namespace sk
