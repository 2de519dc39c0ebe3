/*
 * Builds the touch controls afresh for each of four screen sizes and checks where they land. Each
 * pass sets the size, creates the template, runs one frame, then takes the named controls in turn:
 * the control's rectangle is held against the screen's edges and the rectangles before it, and a
 * raycast at its centre must find it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/controls/ControlsLayout.h"
#include "platform/device/InputState.h"
#include "platform/engine/Engine.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace sk {
namespace {

// Each name must match a child of the template's root, since the test finds the controls by name.
const std::vector<std::string> kControls{"StickArea",    "ShootButton",   "JumpButton",
                                         "ReloadButton", "GrenadeButton", "AutoshootToggle",
                                         "CameraButton", "SniperButton"};

// Takes corners 0 and 2 as the lowest and highest, which holds only for a control that is not
// rotated: (100, 50) and (220, 130) give a 120 x 80 rectangle at (100, 50).
Rect ScreenRect(const RectTransform& rect) {
    const auto c = rect.worldCorners();
    return Rect(c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y);
}

// Strict comparisons let controls touch: one ending at x = 100 does not overlap one starting
// there.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// On phone-like screens of several shapes every control lies on the screen,
// none covers another, and a press at its centre reaches it (not the look
// area behind).
TEST(ControlsLayoutTest, EveryControlIsOnScreenApartAndOnTop) {
    const struct {
        int width;
        int height;
    } screens[] = {{1280, 720}, {2340, 1080}, {1024, 768}, {2560, 1440}};
    for (const auto& screen : screens) {
        testing::WorldHarness harness(1);
        World& world = harness.world(0);
        world.input().SetScreen(screen.width, screen.height, 96);
        GameObject* root = nullptr;
        harness.Run(0, [&] {
            ControlsLayout::Register();
            root = Object::InstantiateTemplate(ControlsLayout::kTemplate);
            // Shown by the weapons that zoom; it must fit when they do.
            if (Transform* sniper = root->transform().Find("SniperButton"))
                sniper->gameObject().SetActive(true);
        });
        ASSERT_NE(root, nullptr);
        harness.StepFrames(1);
        const std::string size = std::to_string(screen.width) + "x" + std::to_string(screen.height);
        std::vector<Rect> rects;
        harness.Run(0, [&] {
            for (const std::string& name : kControls) {
                auto* rect = dynamic_cast<RectTransform*>(root->transform().Find(name));
                ASSERT_NE(rect, nullptr) << name;
                const Rect r = ScreenRect(*rect);
                EXPECT_GE(r.x, 0.0f) << name << " " << size;
                EXPECT_GE(r.y, 0.0f) << name << " " << size;
                // Half a pixel of slack for rounding: on a 1280 wide screen a right edge at 1280.4
                // passes and 1281 fails.
                EXPECT_LE(r.xMax(), screen.width + 0.5f) << name << " " << size;
                EXPECT_LE(r.yMax(), screen.height + 0.5f) << name << " " << size;
                // Rectangles are stored in the order of kControls, so index k names the other
                // control in the message.
                for (std::size_t k = 0; k < rects.size(); ++k)
                    EXPECT_FALSE(Overlap(r, rects[k]))
                        << name << " on " << kControls[k] << " " << size;
                rects.push_back(r);
                GameObject* hit = world.Service<EventSystem>().Raycast(r.center());
                ASSERT_NE(hit, nullptr) << name;
                EXPECT_TRUE(hit->transform().IsChildOf(rect->transform()))
                    << name << " is under " << hit->name() << " " << size;
            }
        });
    }
}

}  // namespace
}  // namespace sk
