// Checks a screenshot of the menu's screens as `game` shows them in its
// window (1280 x 720):
//   check_menu_shot menu|settings|rooms|listed|create|teams|teams-taken|map FILE
// Prints what it found and exits 1 when a check fails.
#include <cstdio>
#include <string>

#include "content/hud/window/HudTemplates.h"
#include "content/menus/MenuStyle.h"
#include "content/menus/tests/ShotCheck.h"

namespace {

using sk::Color;
using sk::shot_check::Check;
using sk::shot_check::Expect;
using sk::shot_check::ExpectSome;
using sk::shot_check::failures;
using sk::shot_check::Load;
using sk::shot_check::Near;
using sk::shot_check::Picture;

constexpr Color kRow{0.22f, 0.26f, 0.35f, 1.0f};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr,
                     "usage: check_menu_shot "
                     "menu|settings|rooms|listed|create|teams|teams-taken|map FILE\n");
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
    } else if (kind == "teams" || kind == "teams-taken") {
        // A team room's map opens with the team chooser over the dimmed map;
        // to a second player it lists the first in team A.
        Expect(p, 320, 545, style::kButton, "the join button of team A");
        Expect(p, 760, 545, style::kButton, "the join button of team B");
        ExpectSome(p, 500, 90, 780, 130, style::kText, 300, "the chooser's title", 0.1f);
        ExpectSome(p, 360, 200, 480, 240, style::kText, 150, "team A's name", 0.1f);
        const Color dimmed = p.At(100, 690);
        Check(dimmed.r + dimmed.g + dimmed.b < 0.9f && !Near(dimmed, style::kScreen),
              "the map dimmed around the chooser");
        if (kind == "teams-taken")
            ExpectSome(p, 240, 244, 600, 272, kRow, 6000, "the first player's row in team A", 0.1f);
        else
            Expect(p, 300, 258, sk::Color(0.09f, 0.10f, 0.13f), "an empty team A");
    } else if (kind == "map") {
        // The map's own scene, sky above and ground below, with the match HUD
        // over it: pause button, timer, the teams' scores, ammunition,
        // crosshair and the on-foot controls; none of the menu.
        using sk::HudTemplates;
        const Color top = p.At(300, 20);
        const Color ground = p.At(300, 650);
        Check(top.b > top.r && !Near(top, style::kScreen), "sky at the top");
        Check(ground.g > ground.b && !Near(ground, style::kScreen), "ground at the bottom");
        Expect(p, 20, 25, style::kButton, "the pause button");
        ExpectSome(p, 574, 15, 706, 60, HudTemplates::kTimerColor, 150, "the timer's digits", 0.1f);
        ExpectSome(p, 490, 68, 640, 112, HudTemplates::kTeamAColor, 60, "team A's score", 0.1f);
        ExpectSome(p, 640, 68, 790, 112, HudTemplates::kTeamBColor, 60, "team B's score", 0.1f);
        ExpectSome(p, 1113, 88, 1263, 152, sk::Color(1, 1, 1), 150, "the ammunition counter", 0.1f);
        ExpectSome(p, 620, 340, 660, 380, sk::Color(1, 1, 1), 30, "the crosshair", 0.1f);
        ExpectSome(p, 1025, 445, 1195, 615, sk::Color(0.70f, 0.42f, 0.30f), 5000,
                   "the shoot button", 0.1f);
    } else {
        std::fprintf(stderr, "unknown kind %s\n", kind.c_str());
        return 2;
    }
    return failures == 0 ? 0 : 1;
}
