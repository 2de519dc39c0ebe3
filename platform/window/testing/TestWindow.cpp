/*
 * Opens windows for tests with the build's test content folder, and writes their frames as PNG
 * files when the environment names a folder for them.
 */
#include "platform/window/testing/TestWindow.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/media/Texture2D.h"

namespace sk::testing {

std::unique_ptr<DesktopWindow> TestWindow::Open(World& world, int width, int height,
                                                std::string& why) {
    WindowSettings settings;
    settings.width = width;
    settings.height = height;
    settings.contentFolder = SK_TEST_CONTENT_DIR;
    return DesktopWindow::Open(world, settings, why);
}

void TestWindow::Keep(const Texture2D& frame, const std::string& name) {
    const char* dir = std::getenv("SKIRMISH_SHOTS_DIR");
    // An empty value counts as unset; otherwise the path would be relative and the picture would
    // land in the working directory.
    if (dir == nullptr || *dir == '\0')
        return;
    // Encoded after the check, so ordinary runs don't pay for it.
    const std::vector<std::uint8_t> png = frame.EncodeToPNG();
    std::ofstream out(std::filesystem::path(dir) / (name + ".png"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

}  // namespace sk::testing
