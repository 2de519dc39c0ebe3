/*
 * Builds the sandbox's HUD in a one-player test world beside the match's other screens and checks,
 * by geometry alone, that no sandbox or save-panel button covers another button or leaves the
 * screen. For each screen size and hand state it sets the screen, builds the pieces, runs a frame,
 * switches on what that state shows and then measures. ButtonsUnder turns a tree into named
 * rectangles, which Overlap compares in pairs. The lists `ours` and `theirs` stay apart because
 * they get different checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/controls/ControlsLayout.h"
#include "content/hud/overlay/HudOverlay.h"
#include "content/hud/social/SocialHud.h"
#include "content/hud/teams/TeamsHud.h"
#include "content/hud/window/HudTemplates.h"
#include "content/sandbox/SandboxHud.h"
#include "content/savedmaps/SavedMapsTemplates.h"
#include "platform/device/InputState.h"
#include "platform/engine/Engine.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace sk {
namespace {

// Takes corner 0 as the origin and corner 2 as the one opposite, so it fits only upright,
// unrotated rectangles: corners (10, 20) and (110, 60) give a rectangle at (10, 20) of 100 by 40.
Rect ScreenRect(const RectTransform& rect) {
    const auto c = rect.worldCorners();
    return Rect(c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y);
}

// Strict comparisons let buttons touch: if `a` ends at x = 100 and `b` starts there, 100 < 100
// fails and they do not overlap.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// The name is kept only so that a failure can say which button is at fault.
struct Placed {
    std::string name;
    Rect rect;
};

// The visible buttons under `root`.
std::vector<Placed> ButtonsUnder(const GameObject& root) {
    std::vector<Placed> out;
    for (const Button* button : root.GetComponentsInChildren<Button>()) {
        // A button without a RectTransform has no rectangle to measure and is left out of the
        // list.
        if (const auto* rect = dynamic_cast<const RectTransform*>(&button->transform()))
            out.push_back({button->gameObject().name(), ScreenRect(*rect)});
    }
    return out;
}

// The object named `name` anywhere under `root`, hidden ones too.
GameObject* Named(GameObject& root, const std::string& name) {
    // Passing true brings in inactive objects, which the caller needs because it looks up pieces
    // in order to switch them on. With duplicate names the first one found wins.
    for (Transform* t : root.GetComponentsInChildren<Transform>(true)) {
        if (t->gameObject().name() == name)
            return &t->gameObject();
    }
    return nullptr;
}

// The sandbox's buttons with every prop's buttons up at once (the use and
// sign buttons too, and the save button), with an empty hand and while a prop
// is held (its drag areas up), beside the match window, its overlay, the chat,
// the players list and the touch controls: none covers another, on the
// desktop window, on phone shapes and on a 4:3 tablet; and every one of them
// lies whole on the screen.
TEST(SandboxHudLayoutTest, NoTwoVisibleButtonsOverlap) {
    // Five screens in two hand states make ten runs.
    const struct {
        int width;
        int height;
    } screens[] = {{1280, 720}, {2340, 1080}, {2560, 1440}, {2400, 1080}, {1024, 768}};
    for (const auto& screen : screens) {
        for (const bool holding : {false, true}) {
            // A new harness for each run keeps objects and active states from leaking between
            // sizes or hand states.
            testing::WorldHarness harness(1);
            World& world = harness.world(0);
            // The size is set before any canvas is built.
            world.input().SetScreen(screen.width, screen.height, 96);
            std::vector<GameObject*> others;
            GameObject* sandbox = nullptr;
            GameObject* saver = nullptr;
            harness.Run(0, [&] {
                ControlsLayout::Register();
                HudTemplates::Register();
                // The touch controls must be pushed first: the sniper button is later looked up in
                // others[0].
                others.push_back(Object::InstantiateTemplate(ControlsLayout::kTemplate));
                others.push_back(Object::InstantiateTemplate(HudTemplates::kWindow));
                HudOverlay::AddObjects(world);
                others.push_back(world.Find(HudOverlay::kWidgetsCanvas));
                SocialHud::AddObjects(world);
                others.push_back(world.Find(SocialHud::kCanvas));
                TeamsHud::AddPlayersList(world);
                others.push_back(world.Find(TeamsHud::kPlayersCanvas));
                SandboxHud::AddTo(world.templates());
                SandboxHud::AddObjects(world);
                sandbox = world.Find(SandboxHud::kTemplate);
                ASSERT_NE(sandbox, nullptr);
                SavedMapsTemplates::Register();
                SavedMapsTemplates::AddSavePanel(world);
                saver = world.Find(SavedMapsTemplates::kSavePanel);
                ASSERT_NE(saver, nullptr);
            });
            // A frame runs between building and measuring; the objects switched on below are then
            // measured without another.
            harness.StepFrames(1);
            const std::string size = std::to_string(screen.width) + "x" +
                                     std::to_string(screen.height) +
                                     (holding ? " holding" : " empty-handed");
            harness.Run(0, [&] {
                for (const char* name : {"UniversalInteractButton", "TextPropButton", "TVPanel",
                                         "PropTextureButton", "CameraInteractButton",
                                         "LampToggleButton", "LampSettingsButton", "BombButton"}) {
                    Transform* t = sandbox->transform().Find(name);
                    ASSERT_NE(t, nullptr) << name;
                    t->gameObject().SetActive(true);
                }
                // The hand's two states, as the held-prop manager switches them.
                for (const char* name : {"DeselectButton", "RemoveButton", "ThrowButton",
                                         "RotationPanel", "RotationXPanel", "RotationZPanel",
                                         "ColliderToggle", "PhysicsToggle", "TextureButton"}) {
                    GameObject* shown = Named(*sandbox, name);
                    ASSERT_NE(shown, nullptr) << name;
                    // Set both ways, so the result does not hang on whether the templates start
                    // with these pieces shown or hidden.
                    shown->SetActive(holding);
                }
                GameObject* select = Named(*sandbox, "SelectButton");
                ASSERT_NE(select, nullptr);
                // Select is the opposite of the nine above: it shows only with an empty hand.
                select->SetActive(!holding);
                if (Transform* sniper = others[0]->transform().Find("SniperButton"))
                    sniper->gameObject().SetActive(true);
                // Read at once: the window hides again on its next frame the
                // buttons of props our character does not stand at.
                std::vector<Placed> ours = ButtonsUnder(*sandbox);
                // Keeps the test from passing on a nearly empty list. Holding shows nine named
                // objects and hides one, a net gain of eight, which is the gap between 16 and 24.
                // The count comes before the save panel's buttons are added.
                ASSERT_GE(ours.size(), holding ? 24u : 16u);
                // Save-panel buttons join `ours`, so they are checked against the sandbox's
                // buttons as well as against the other screens.
                for (const Placed& p : ButtonsUnder(*saver))
                    ours.push_back(p);
                std::vector<Placed> theirs;
                for (const GameObject* other : others) {
                    ASSERT_NE(other, nullptr);
                    for (const Placed& p : ButtonsUnder(*other))
                        theirs.push_back(p);
                }
                // Half a unit of slack absorbs rounding from canvas scaling: on a 1280 wide screen
                // a right edge at 1280.4 passes and one at 1281 fails.
                const auto onScreen = [&](const Rect& r) {
                    return r.x >= -0.5f && r.y >= -0.5f && r.xMax() <= screen.width + 0.5f &&
                           r.yMax() <= screen.height + 0.5f;
                };
                // Buttons of the other screens are checked for being on the screen, but not
                // against each other.
                for (const Placed& p : theirs)
                    EXPECT_TRUE(onScreen(p.rect)) << p.name << " off the screen at " << size;
                for (std::size_t i = 0; i < ours.size(); ++i) {
                    const Rect& r = ours[i].rect;
                    EXPECT_TRUE(onScreen(r)) << ours[i].name << " off the screen at " << size;
                    // Starting at i + 1 visits each pair once and never compares a button with
                    // itself: three buttons give (0,1), (0,2) and (1,2).
                    for (std::size_t k = i + 1; k < ours.size(); ++k)
                        EXPECT_FALSE(Overlap(r, ours[k].rect))
                            << ours[i].name << " on " << ours[k].name << " at " << size;
                    for (const Placed& p : theirs)
                        EXPECT_FALSE(Overlap(r, p.rect))
                            << ours[i].name << " on " << p.name << " at " << size;
                }
            });
        }
    }
}

}  // namespace
}  // namespace sk
