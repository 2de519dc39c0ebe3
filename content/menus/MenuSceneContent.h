#pragma once

#include <functional>

namespace sk {

class Canvas;
class ScreenManager;

// The menu scene's screens: a screen manager and a canvas with the main menu
// (shown, current), the room list and the create-room screen (hidden until
// opened) and the loading indicator over them. `more` adds the screens of
// other libraries to the same manager and canvas before the indicator.
class MenuSceneContent {
public:
    static constexpr const char* kCanvasName = "MenuScreensCanvas";
    static constexpr float kReferenceWidth = 1280.0f;
    static constexpr float kReferenceHeight = 720.0f;

    using More = std::function<void(ScreenManager&, Canvas&)>;

    static ScreenManager& Build(const More& more = {});
};

}  // namespace sk
