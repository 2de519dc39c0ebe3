// Needs a display: runs under Xvfb (ctest label "display"). A sandbox map as
// its player sees it: the row of props, and the use button that shows once
// our character walks up to the door; SKIRMISH_SHOTS_DIR keeps the pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>

#include "content/maps/MapSceneBuilder.h"
#include "content/maps/SandboxMapProps.h"
#include "hud/window/GameWindow.h"
#include "platform/media/Texture2D.h"
#include "platform/window/testing/TestWindow.h"
#include "sandbox/testing/SandboxBed.h"
#include "sandbox/worldprops/Door.h"

namespace sk {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// The use button's colour and the middle of where it stands (y from the top).
constexpr Color kButton{0.22f, 0.42f, 0.78f, 1.0f};
constexpr int kButtonX = 910;
constexpr int kButtonY = 322;
constexpr int kLampX = 625;
constexpr int kLampY = 285;

void AddPropsPart() {
    static std::once_flag once;
    std::call_once(once, [] {
        MapSceneBuilder::AddPart("SandboxProps", [](World& w) { SandboxMapProps::AddObjects(w); });
    });
}

// Pixels near `color` in the block of half-size `half` around (x, y from the top).
int Near(const Texture2D& frame, int x, int y, int half, Color color) {
    int n = 0;
    for (int py = y - half; py < y + half; ++py) {
        for (int px = x - half; px < x + half; ++px) {
            const Color c = frame.GetPixel(px, frame.height() - 1 - py);
            n += std::fabs(c.r - color.r) < 0.12f && std::fabs(c.g - color.g) < 0.12f &&
                         std::fabs(c.b - color.b) < 0.12f
                     ? 1
                     : 0;
        }
    }
    return n;
}

TEST(SandboxMapShotTest, TheDoorsUseButtonShowsOnceOurCharacterWalksUpToIt) {
    AddPropsPart();
    testing::SandboxBed bed(1);
    ASSERT_TRUE(bed.Start());
    std::string why;
    std::unique_ptr<DesktopWindow> window =
        testing::TestWindow::Open(bed.world(0), kWidth, kHeight, why);
    ASSERT_NE(window, nullptr) << why;
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(window->PumpEvents());
            bed.Step();
            window->Present();
        }
    };
    auto take = [&] {
        window->SetKeepFrames(true);
        frames(1);
        window->SetKeepFrames(false);
        return window->lastFrame();
    };
    frames(10);
    const std::shared_ptr<Texture2D> before = take();
    ASSERT_NE(before, nullptr);
    testing::TestWindow::Keep(*before, "sandbox_map_props");
    EXPECT_LT(Near(*before, kButtonX, kButtonY, 30, kButton), 100) << "no button away from props";

    // Our character steps beside the door and faces it.
    bed.On(0, [&] {
        Transform& body = bed.Ours(0)->transform();
        body.SetPosition(
            Vector3(SandboxMapProps::kRowX + 1.2f, 0.1f, SandboxMapProps::kDoorZ - 0.3f));
        body.SetRotation(Quaternion::Euler(0, -90, 0));
    });
    frames(20);
    const std::shared_ptr<Texture2D> after = take();
    testing::TestWindow::Keep(*after, "sandbox_map_door_button");
    GameWindow* hud = nullptr;
    bed.On(0, [&] { hud = GameWindow::Get(); });
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(hud->universalInteractButton && hud->universalInteractButton->activeInHierarchy());
    EXPECT_GT(Near(*after, kButtonX, kButtonY, 30, kButton), 3000) << "the use button is drawn";

    // A click on it, as the mouse gives it, opens the door.
    for (const bool down : {true, false}) {
        ASSERT_TRUE(window->PushMouseButton(kButtonX, kButtonY, down));
        frames(2);
    }
    frames(30);
    Door* door = nullptr;
    bed.On(0, [&] { door = bed.world(0).Find("Door")->GetComponent<Door>(); });
    ASSERT_NE(door, nullptr);
    EXPECT_TRUE(door->isOpen());
    testing::TestWindow::Keep(*take(), "sandbox_map_door_open");

    // At the lamp: its two buttons, above the build controls.
    bed.On(0, [&] {
        bed.Ours(0)->transform().SetPosition(
            Vector3(SandboxMapProps::kRowX + 1.0f, 0.1f, SandboxMapProps::kLampZ));
    });
    frames(10);
    const std::shared_ptr<Texture2D> lamp = take();
    testing::TestWindow::Keep(*lamp, "sandbox_map_lamp_buttons");
    EXPECT_LT(Near(*lamp, kButtonX, kButtonY, 30, kButton), 100) << "the use button went";
    EXPECT_GT(Near(*lamp, kLampX, kLampY, 20, kButton), 1200) << "the lamp button is drawn";
    if (std::getenv("SKIRMISH_SHOTS_DIR") != nullptr) {
        // A look at the whole layout: at the television, with the other buttons on.
        bed.On(0, [&] {
            bed.Ours(0)->transform().SetPosition(
                Vector3(SandboxMapProps::kRowX + 1.2f, 0.1f, SandboxMapProps::kTvZ));
        });
        frames(10);
        bed.On(0, [&] {
            for (auto* button : {&hud->textureButton, &hud->cameraInteractButton, &hud->bombButton,
                                 &hud->lampToggleButton, &hud->lampSettingsButton})
                (*button)->SetActive(true);
        });
        frames(2);
        testing::TestWindow::Keep(*take(), "sandbox_map_all_buttons");
    }
}

}  // namespace
}  // namespace sk
