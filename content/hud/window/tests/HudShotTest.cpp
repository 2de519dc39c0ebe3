// Needs a display: runs under Xvfb (ctest label "display"). The in-match
// window of a team fight as the first client's player sees it, mid-period and
// on the final table; SKIRMISH_SHOTS_DIR keeps the pictures for a look.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "content/controls/ControlsLayout.h"
#include "content/hud/window/HudTemplates.h"
#include "content/hud/window/tests/HudBed.h"
#include "hud/finaltables/TeamFinalTable.h"
#include "match/controller/GameController.h"
#include "platform/media/Texture2D.h"
#include "platform/window/DesktopWindow.h"

namespace sk {
namespace {

using testing::HudBed;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// A picture read back from the window, with y counted from the top as the
// player sees it.
class Shot {
public:
    explicit Shot(std::shared_ptr<Texture2D> frame) : frame_(std::move(frame)) {}
    Color At(int x, int y) const { return frame_->GetPixel(x, frame_->height() - 1 - y); }
    // Pixels of the block [x0, x1) x [y0, y1) within `tolerance` of `color`.
    int Count(int x0, int y0, int x1, int y1, Color color, float tolerance) const {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const Color c = At(x, y);
                n += std::fabs(c.r - color.r) <= tolerance &&
                             std::fabs(c.g - color.g) <= tolerance &&
                             std::fabs(c.b - color.b) <= tolerance
                         ? 1
                         : 0;
            }
        }
        return n;
    }
    void Keep(const std::string& name) const {
        const char* dir = std::getenv("SKIRMISH_SHOTS_DIR");
        if (dir == nullptr || *dir == '\0')
            return;
        const std::vector<std::uint8_t> png = frame_->EncodeToPNG();
        std::ofstream out(std::filesystem::path(dir) / (name + ".png"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()),
                  static_cast<std::streamsize>(png.size()));
    }

private:
    std::shared_ptr<Texture2D> frame_;
};

class HudShotTest : public ::testing::Test {
protected:
    void Open() {
        WindowSettings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        settings.contentFolder = SK_TEST_CONTENT_DIR;
        std::string why;
        window_ = DesktopWindow::Open(bed_.world(0), settings, why);
        ASSERT_NE(window_, nullptr) << why;
        ASSERT_EQ(window_->width(), kWidth);
    }
    // Steps every client, drawing the first one's frame each time.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(window_->PumpEvents());
            bed_.Step();
            window_->Present();
        }
    }
    bool FramesUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done())
                return true;
            Frames(1);
        }
        return done();
    }
    // A left click at a picture point (y from the top), as SDL reports it.
    void Click(int x, int y) {
        for (const bool down : {true, false}) {
            ASSERT_TRUE(window_->PushMouseButton(x, y, down)) << SDL_GetError();
            Frames(2);
        }
    }
    Shot Take() {
        window_->SetKeepFrames(true);
        Frames(1);
        window_->SetKeepFrames(false);
        return Shot(window_->lastFrame());
    }

    HudBed bed_{2, true};
    std::unique_ptr<DesktopWindow> window_;
};

// Reference pixels from the canvas centre to the picture (the window is the
// canvas's reference size, so the scale is 1).
int X(float x) {
    return static_cast<int>(kWidth / 2 + x);
}
int Y(float y) {
    return static_cast<int>(kHeight / 2 - y);
}

TEST_F(HudShotTest, TheMatchShowsTheHudAndThePeriodEndsOnItsTable) {
    ASSERT_TRUE(bed_.StartMatch(GameMode::TeamFight, MapID::Dust2));
    ASSERT_TRUE(bed_.StepUntil([&] {
        return bed_.Ours(0)->playerWeaponManager->CurrentWeapon() != nullptr &&
               bed_.controller(0)->startTimeKnown;
    }));
    // Our player takes the other's character down: a kill line in the chat
    // and the team's points in the strip.
    ASSERT_TRUE(bed_.Kill(1, 0));
    ASSERT_TRUE(bed_.StepUntil([&] { return bed_.controller(0)->teamScores.TeamAScore == 10; }));
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(Frames(20));

    const Shot hud = Take();
    hud.Keep("hud_in_match");
    // The timer at the top centre, in its colour.
    EXPECT_GT(hud.Count(X(-60), Y(HudTemplates::kTimer.y + 18), X(60),
                        Y(HudTemplates::kTimer.y - 18), HudTemplates::kTimerColor, 0.12f),
              40)
        << "the timer";
    // The crosshair's bars around the centre.
    EXPECT_GT(hud.Count(X(-30), Y(30), X(30), Y(-30), ControlsLayout::kCrosshairColor, 0.12f), 20)
        << "the crosshair";
    // The ammunition counter at the top right: light text on the scene.
    EXPECT_GT(hud.Count(X(HudTemplates::kAmmo.x - 60), Y(HudTemplates::kAmmo.y + 20),
                        X(HudTemplates::kAmmo.x + 60), Y(HudTemplates::kAmmo.y - 20),
                        Color(1, 1, 1, 1), 0.15f),
              60)
        << "the ammunition counter";

    // The period ends: the table hides the HUD.
    bed_.SetPeriodLength(0, 1.0);
    bed_.SetPeriodLength(1, 1.0);
    ASSERT_TRUE(FramesUntil(
        [&] { return bed_.window(0).teamFightFinalTable->gameObject().activeInHierarchy(); },
        30 * 4));
    ASSERT_NO_FATAL_FAILURE(Frames(10));
    const Shot table = Take();
    table.Keep("final_table_team_fight");
    // The table's window over the scene, its left margin plain.
    const float left = -HudTemplates::kTableSize.x / 2;
    EXPECT_GT(table.Count(X(left + 6), Y(100), X(left + 30), Y(-100), HudTemplates::kTable, 0.05f),
              24 * 200 * 9 / 10)
        << "the table's window";
    // Our row, highlighted in team A's column; the victory mark above.
    EXPECT_GT(table.Count(X(-450), Y(200), X(-10), Y(0), HudTemplates::kOwnRowColor, 0.08f),
              HudTemplates::kRowSize.x * HudTemplates::kRowSize.y / 2)
        << "our row";
    EXPECT_GT(
        table.Count(X(-200), Y(HudTemplates::kTableSize.y / 2 - 50), X(200),
                    Y(HudTemplates::kTableSize.y / 2 - 90), HudTemplates::kVictoryColor, 0.1f),
        60)
        << "the victory mark";
    // The timer is gone with the HUD.
    EXPECT_LT(table.Count(X(-60), Y(HudTemplates::kTimer.y + 18), X(60),
                          Y(HudTemplates::kTimer.y - 18), HudTemplates::kTimerColor, 0.12f),
              5);

    // A click on play again brings the HUD back and our player plays on.
    ASSERT_NO_FATAL_FAILURE(Click(X(HudTemplates::kPlayAgain.x), Y(HudTemplates::kPlayAgain.y)));
    ASSERT_NO_FATAL_FAILURE(Frames(3));
    EXPECT_FALSE(bed_.window(0).teamFightFinalTable->gameObject().activeSelf());
    EXPECT_TRUE(bed_.window(0).MainUI->activeSelf());
    EXPECT_FALSE(bed_.Ours(0)->isPaused);
    // The other client's table stays up until its player chooses.
    EXPECT_TRUE(bed_.window(1).teamFightFinalTable->gameObject().activeSelf());
}

}  // namespace
}  // namespace sk
