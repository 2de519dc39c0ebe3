// Checks a screenshot of the shop or the account screen as `game` shows them
// in its window (1280 x 720):
//   check_shop_shot shop|dressed|bodyguards|account FILE
// Prints what it found and exits 1 when a check fails.
#include <cstdio>
#include <string>

#include "content/menus/MenuStyle.h"
#include "content/menus/tests/ShotCheck.h"

namespace {

using sk::Color;
using sk::shot_check::Check;
using sk::shot_check::Expect;
using sk::shot_check::failures;
using sk::shot_check::Load;
using sk::shot_check::Near;
using sk::shot_check::Picture;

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
        std::fprintf(stderr, "usage: check_shop_shot shop|dressed|bodyguards|account FILE\n");
        return 2;
    }
    const std::string kind = argv[1];
    const std::optional<Picture> loaded = Load(argv[2]);
    if (!loaded)
        return 1;
    const Picture& p = *loaded;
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
    } else if (kind == "bodyguards") {
        // The first bodyguard on its stand: a figure where the menu character
        // stood, a head shorter and without the hat, so not the menu character.
        const int figure = Figure(p, 540, 150, 740, 620);
        Check(figure > 4000, "the bodyguard: " + std::to_string(figure) + " pixels");
        const int above = Figure(p, 590, 60, 690, 165);
        Check(above < 300, "nothing where the menu character's hat and head would be: " +
                               std::to_string(above) + " pixels");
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
