// Checks a screenshot of the menu's screens as `game` shows them in its
// window (1280 x 720):
//   check_menu_shot menu|settings|rooms|listed|create|map FILE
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

constexpr Color kRow{0.22f, 0.26f, 0.35f, 1.0f};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: check_menu_shot menu|settings|rooms|listed|create|map FILE\n");
        return 2;
    }
    const std::string kind = argv[1];
    const std::optional<Picture> loaded = Load(argv[2]);
    if (!loaded)
        return 1;
    const Picture& p = *loaded;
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
