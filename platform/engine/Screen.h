#pragma once

namespace sk {

// The current world's screen.
class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static bool keepScreenAwake();
    static void SetKeepScreenAwake(bool awake);
};

}  // namespace sk
