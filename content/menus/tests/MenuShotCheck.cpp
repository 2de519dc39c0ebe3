// Checks a screenshot of the menu's screens as `game` shows them in its
// window (1280 x 720):
//   check_menu_shot menu|settings|rooms|listed|create|map FILE
// Prints what it found and exits 1 when a check fails.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/menus/MenuStyle.h"
#include "platform/device/Png.h"

namespace {

using sk::Color;

int failures = 0;

void Check(bool ok, const std::string& what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAIL", what.c_str());
    if (!ok)
        ++failures;
}

struct Picture {
    sk::PngImage image;
    // Pixel at x, y counted from the top left.
    Color At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
        return {image.rgba[i] / 255.0f, image.rgba[i + 1] / 255.0f, image.rgba[i + 2] / 255.0f};
    }
};

bool Near(Color a, Color b) {
    constexpr float kTolerance = 0.06f;
    return std::fabs(a.r - b.r) <= kTolerance && std::fabs(a.g - b.g) <= kTolerance &&
           std::fabs(a.b - b.b) <= kTolerance;
}

void Expect(const Picture& p, int x, int y, Color want, const std::string& what) {
    const Color got = p.At(x, y);
    char text[160];
    std::snprintf(text, sizeof text, "%s at (%d, %d): %.2f %.2f %.2f", what.c_str(), x, y, got.r,
                  got.g, got.b);
    Check(Near(got, want), text);
}

constexpr Color kRow{0.22f, 0.26f, 0.35f, 1.0f};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: check_menu_shot menu|settings|rooms|listed|create|map FILE\n");
        return 2;
    }
    const std::string kind = argv[1];
    std::ifstream in(argv[2], std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    std::string error;
    auto decoded = sk::Png::Decode(bytes, &error);
    if (!decoded) {
        std::printf("FAIL: %s is no picture: %s\n", argv[2], error.c_str());
        return 1;
    }
    Picture p{std::move(*decoded)};
    Check(p.image.width == 1280 && p.image.height == 720, "the window's size");
    if (failures > 0)
        return 1;
    namespace style = sk::menu_style;
    if (kind == "menu") {
        Expect(p, 480, 280, style::kAccent, "the multiplayer button");
        Expect(p, 480, 360, style::kButton, "the offline button");
        Expect(p, 300, 450, Color(0.10f, 0.14f, 0.22f), "the first background");
    } else if (kind == "rooms" || kind == "listed") {
        Expect(p, 640, 450, style::kPanel, "the room list");
        Expect(p, 335, 685, style::kAccent, "the play-now button");
        if (kind == "listed")
            Expect(p, 560, 186, kRow, "the first room's row");
        else
            Expect(p, 560, 186, style::kPanel, "an empty list");
    } else if (kind == "settings") {
        Expect(p, 45, 685, style::kButton, "the back button");
        Expect(p, 400, 120, style::kField, "the nickname field");
        Expect(p, 400, 570, style::kScreen, "the screen's background");
    } else if (kind == "create") {
        Expect(p, 960, 600, style::kAccent, "the create button");
        Expect(p, 45, 120, style::kButton, "the first mode button");
        Expect(p, 620, 255, kRow, "a map button");
    } else if (kind == "map") {
        // The map's own scene: sky above, ground below, none of the menu.
        const Color top = p.At(640, 20);
        const Color ground = p.At(640, 650);
        Check(top.b > top.r && !Near(top, style::kScreen), "sky at the top");
        Check(ground.g > ground.b && !Near(ground, style::kScreen), "ground at the bottom");
    } else {
        std::fprintf(stderr, "unknown kind %s\n", kind.c_str());
        return 2;
    }
    return failures == 0 ? 0 : 1;
}
