#pragma once

#include <memory>
#include <string>

#include "platform/window/DesktopWindow.h"

namespace sk {
class Texture2D;
class World;
}  // namespace sk

namespace sk::testing {

// What the display tests share: a window onto one of their worlds, drawn with
// the fonts and sprites the build keeps, and a place for their pictures.
class TestWindow {
public:
    // A `width` x `height` window onto `world`; nullptr with the reason in
    // `why` when there is no display, no OpenGL 3.3 context or no font.
    static std::unique_ptr<DesktopWindow> Open(World& world, int width, int height,
                                               std::string& why);
    // Writes `frame` as `name`.png into the folder SKIRMISH_SHOTS_DIR names,
    // when it names one, for a look at what a test saw.
    static void Keep(const Texture2D& frame, const std::string& name);
};

}  // namespace sk::testing
