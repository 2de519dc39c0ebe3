// Checks a screenshot of the shop or the account screen as `game` shows them
// in its window (1280 x 720):
//   check_shop_shot shop|dressed|account FILE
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
    Color At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
        return {image.rgba[i] / 255.0f, image.rgba[i + 1] / 255.0f, image.rgba[i + 2] / 255.0f};
    }
};

bool Near(Color a, Color b, float tolerance = 0.06f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
           std::fabs(a.b - b.b) <= tolerance;
}

void Expect(const Picture& p, int x, int y, Color want, const std::string& what) {
    const Color got = p.At(x, y);
    char text[160];
    std::snprintf(text, sizeof text, "%s at (%d, %d): %.2f %.2f %.2f", what.c_str(), x, y, got.r,
                  got.g, got.b);
    Check(Near(got, want), text);
}

// Pixels of the rectangle that are neither the background nor the stand.
int Figure(const Picture& p, int x0, int y0, int x1, int y1) {
    const Color stand{0.28f, 0.31f, 0.40f, 1.0f};
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Color c = p.At(x, y);
            if (!Near(c, sk::menu_style::kScreen, 0.04f) && !Near(c, stand, 0.12f))
                ++count;
        }
    }
    return count;
}

int Matching(const Picture& p, int x0, int y0, int x1, int y1, Color want) {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x)
            count += Near(p.At(x, y), want, 0.1f);
    }
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: check_shop_shot shop|dressed|account FILE\n");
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
    if (kind == "shop") {
        Expect(p, 25, 80, style::kAccent, "the first category tab");
        Expect(p, 100, 640, style::kPanel, "the tab column");
        Expect(p, 1110, 250, style::kPanel, "the weapon panel");
        // The dressed menu character between the list and the panels.
        const int figure = Figure(p, 540, 150, 740, 620);
        Check(figure > 4000, "the menu character: " + std::to_string(figure) + " pixels");
        Check(Matching(p, 540, 150, 740, 620, style::kScreen) > 20000,
              "the menu's background around it");
    } else if (kind == "dressed") {
        // A hat bought and worn: the Apply button, the character, the hat above its head.
        Expect(p, 1010, 560, style::kButton, "the apply button");
        const int figure = Figure(p, 540, 150, 740, 620);
        Check(figure > 4000, "the menu character: " + std::to_string(figure) + " pixels");
        const int hat = Figure(p, 590, 55, 690, 108);
        Check(hat > 300, "the hat: " + std::to_string(hat) + " pixels");
    } else if (kind == "account") {
        Expect(p, 100, 400, style::kScreen, "the screen's background");
        Expect(p, 340, 128, style::kPanel, "the profile card");
        Expect(p, 45, 685, style::kButton, "the back button");
        // Texts drawn on the card: the nickname in the accent colour, the lines light.
        Check(Matching(p, 400, 150, 880, 205, style::kAccent) > 100, "the nickname");
        Check(Matching(p, 360, 220, 920, 560, style::kText) > 500, "the figures");
    } else {
        std::fprintf(stderr, "unknown kind %s\n", kind.c_str());
        return 2;
    }
    return failures == 0 ? 0 : 1;
}
