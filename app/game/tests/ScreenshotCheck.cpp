// Checks a screenshot of `game` against what its scene must show:
//   check_screenshot login FILE   the sign-in form over the field backdrop
//   check_screenshot map FILE     a map with stand-in figures
// Prints what it found and exits 1 on the first failed check.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/game/GameWiring.h"
#include "content/models/SceneLook.h"
#include "platform/device/Png.h"
#include "platform/ui/WidgetFactory.h"

namespace {

using sk::Color;

struct Picture {
    sk::PngImage image;
    // Pixel at x, y counted from the top left.
    Color At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
        return {image.rgba[i] / 255.0f, image.rgba[i + 1] / 255.0f, image.rgba[i + 2] / 255.0f};
    }
    // Pixels of the block that satisfy `test`.
    int Count(int x0, int y0, int x1, int y1, const std::function<bool(Color)>& test) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += test(At(x, y)) ? 1 : 0;
        return n;
    }
};

int failures = 0;

void Check(bool ok, const std::string& what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAIL", what.c_str());
    if (!ok)
        ++failures;
}

bool Near(Color a, Color b, float tolerance) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
           std::fabs(a.b - b.b) <= tolerance;
}

// Between the sky's horizon and zenith colours, channel by channel.
bool IsSky(Color c) {
    const Color z = sk::SceneLook::kSkyColor;
    const Color h = sk::SceneLook::kHorizonColor;
    auto within = [](float v, float a, float b) {
        return v >= std::min(a, b) - 0.04f && v <= std::max(a, b) + 0.04f;
    };
    return within(c.r, z.r, h.r) && within(c.g, z.g, h.g) && within(c.b, z.b, h.b) && c.b > c.r;
}

// The ground's green, lit or in shadow: green above red and blue.
bool IsGround(Color c) {
    return c.g > c.r + 0.05f && c.g > c.b + 0.1f;
}

void CheckSkyAndGround(const Picture& p, int x0, int x1) {
    const int w = x1 - x0;
    Check(p.Count(x0, 0, x1, 12, IsSky) == w * 12, "the top rows show the sky");
    Check(p.Count(x0, p.image.height - 12, x1, p.image.height, IsGround) == w * 12,
          "the bottom rows show the ground");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: check_screenshot login|map FILE\n");
        return 2;
    }
    const std::string kind = argv[1];
    std::ifstream file(argv[2], std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    std::string error;
    auto image = sk::Png::Decode(bytes, &error);
    if (!image) {
        std::printf("FAIL: %s is not a PNG: %s\n", argv[2], error.c_str());
        return 1;
    }
    Picture p{std::move(*image)};
    Check(p.image.width == 1280 && p.image.height == 720, "1280 x 720 pixels");
    if (failures > 0)
        return 1;
    if (kind == "login") {
        // Left of the form, clear of the backdrop's props.
        CheckSkyAndGround(p, 0, 180);
        // The title, 600 x 90 centred 300 above the middle: its letters in
        // the title colour, sky between them.
        const int title = p.Count(
            340, 15, 940, 105, [](Color c) { return Near(c, sk::GameWiring::kTitleColor, 0.05f); });
        Check(title > 3000, "the title's text is drawn (" + std::to_string(title) + " pixels)");
        Check(p.Count(340, 15, 940, 105, IsSky) > 20000, "sky around the title's letters");
        // The sign-in button, 190 x 60 centred at (-105, -30) from the middle:
        // white, with its label's dark letters in the middle.
        Check(p.Count(450, 366, 480, 414, [](Color c) { return Near(c, Color::white, 0.02f); }) ==
                  30 * 48,
              "the sign-in button's colour where the button is");
        // Small letters are mostly edges: count the pixels well on the way
        // from the white face to the text colour.
        const Color ink = sk::WidgetFactory::kTextColor;
        const int label = p.Count(500, 380, 570, 400, [&](Color c) {
            return c.r < 0.5f * (1 + ink.r) && std::fabs(c.r - c.g) < 0.05f &&
                   std::fabs(c.g - c.b) < 0.05f;
        });
        Check(label > 40, "the sign-in button's label (" + std::to_string(label) + " pixels)");
    } else if (kind == "map") {
        CheckSkyAndGround(p, 0, 1280);
        // Stand-in figures in the middle of the arena: their colours, none of
        // them ground, wall or sky.
        const int figures = p.Count(500, 280, 780, 420, [](Color c) {
            return !IsGround(c) && !IsSky(c) &&
                   !(std::fabs(c.r - c.g) < 0.05f && std::fabs(c.g - c.b) < 0.05f) &&
                   !(c.r > c.b + 0.1f && c.g > c.b && c.r - c.g < 0.2f && c.r > 0.4f);
        });
        Check(figures > 150,
              "stand-in figures stand in the middle (" + std::to_string(figures) + " pixels)");
    } else {
        std::fprintf(stderr, "unknown kind %s\n", kind.c_str());
        return 2;
    }
    return failures == 0 ? 0 : 1;
}
