#pragma once

#include <vector>

#include "platform/engine/DisplaySettings.h"

namespace sk {

// The current world's screen.
class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static bool keepScreenAwake();
    static void SetKeepScreenAwake(bool awake);
    // The display's modes, smallest first; the current size and refresh rate.
    static const std::vector<Resolution>& resolutions();
    static Resolution currentResolution();
    static bool fullScreen();
    static void SetFullScreen(bool on);
    // The window follows (headless: the screen size changes at once).
    static void SetResolution(int width, int height, bool fullScreen, int refreshRate = 0);
};

}  // namespace sk
