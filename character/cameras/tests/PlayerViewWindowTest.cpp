// Needs a display: runs under Xvfb (ctest label "display"). A match of two
// players seen in the window of the first: in third person from behind our
// character, then in first person with the crosshair. Each picture is checked
// by its pixels and kept in the folder $SK_KEEP_SHOTS when that is set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "character/cameras/FPSCamera.h"
#include "character/cameras/TPSCamera.h"
#include "character/input/testing/ControlsBed.h"
#include "character/motor/CharacterMotor.h"
#include "content/controls/ControlsLayout.h"
#include "content/models/SceneLook.h"
#include "platform/engine/GameObject.h"
#include "platform/media/Texture2D.h"
#include "platform/window/testing/TestWindow.h"

namespace sk {
namespace {

using testing::ControlsBed;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

struct Picture {
    std::shared_ptr<Texture2D> texture;
    // x, y from the bottom left, as the window's pictures are.
    Color At(int x, int y) const { return texture->GetPixel(x, y); }
    int Count(int x0, int y0, int x1, int y1, const std::function<bool(Color)>& test) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += test(At(x, y)) ? 1 : 0;
        return n;
    }
};

bool Skyish(Color c) {
    return c.b > c.r + 0.05f && c.b > 0.6f;
}
bool Groundish(Color c) {
    return c.g > c.r + 0.05f && c.g > c.b + 0.1f;
}
bool Grey(Color c) {
    return std::abs(c.r - c.g) < 0.05f && std::abs(c.g - c.b) < 0.05f;
}
// A stand-in figure's colours: neither sky, ground nor the grey of walls.
bool Figure(Color c) {
    return !Skyish(c) && !Groundish(c) && !Grey(c);
}
bool White(Color c) {
    return c.r > 0.93f && c.g > 0.93f && c.b > 0.93f;
}
// The crosshair's tint on an enemy, over whatever is behind it.
bool EnemyRed(Color c) {
    return c.r > c.g + 0.3f && c.r > c.b + 0.2f;
}

class PlayerViewWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        bed_ = std::make_unique<ControlsBed>(2);
        ASSERT_TRUE(bed_->Start());
        std::string why;
        window_ = testing::TestWindow::Open(bed_->world(0), kWidth, kHeight, why);
        ASSERT_NE(window_, nullptr) << why;
        // Our character in the open (it keeps facing where the view looks).
        CharacterMotor& ours = *bed_->Ours(0);
        bed_->On(0, [&] { ours.transform().SetPosition(Vector3(0, 0, -6)); });
        Frames(20);
    }
    // The other player six metres ahead of the view, facing us.
    void OtherAhead() {
        const Transform& eye = MainCamera().transform();
        const Vector3 ahead = Vector3(eye.forward().x, 0, eye.forward().z).normalized();
        const Vector3 spot = Vector3(eye.position().x, 0, eye.position().z) + ahead * 6.0f;
        CharacterMotor& other = *bed_->Ours(1);
        bed_->On(1, [&] {
            other.transform().SetPositionAndRotation(spot, Quaternion::LookRotation(-ahead));
            // Its own first-person view keeps the body turned where it looks.
            if (FPSCamera* view = FPSCamera::Get())
                view->baseAngles.y = other.transform().eulerAngles().y - view->smoothedLook.x;
        });
        Frames(20);
    }
    void TearDown() override { window_.reset(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(window_->PumpEvents());
            bed_->Step();
            window_->Present();
        }
    }
    Picture Shot(const std::string& name) {
        window_->SetKeepFrames(true);
        Frames(1);
        window_->SetKeepFrames(false);
        Picture p{window_->lastFrame()};
        EXPECT_NE(p.texture, nullptr);
        if (const char* keep = std::getenv("SK_KEEP_SHOTS"); keep != nullptr && p.texture) {
            std::ofstream file(std::filesystem::path(keep) / (name + ".png"), std::ios::binary);
            const std::vector<std::uint8_t> png = p.texture->EncodeToPNG();
            file.write(reinterpret_cast<const char*>(png.data()),
                       static_cast<std::streamsize>(png.size()));
        }
        return p;
    }
    GameObject& MainCamera() {
        GameObject* found = nullptr;
        bed_->On(0, [&] { found = GameObject::FindWithTag("MainCamera"); });
        return *found;
    }

    std::unique_ptr<ControlsBed> bed_;
    std::unique_ptr<DesktopWindow> window_;
};

TEST_F(PlayerViewWindowTest, ThirdPersonShowsOurCharacterFromBehindWithTheControls) {
    bed_->On(0, [&] { bed_->input(0)->ToggleFpsTps(); });
    Frames(60);
    ASSERT_TRUE(MainCamera().GetComponent<TPSCamera>()->isActiveAndEnabled());
    OtherAhead();
    const Picture p = Shot("third_person");
    ASSERT_NE(p.texture, nullptr);
    ASSERT_EQ(p.texture->width(), kWidth);
    EXPECT_GT(p.Count(0, kHeight - 20, kWidth, kHeight, Skyish), kWidth * 20 * 9 / 10)
        << "the sky above";
    EXPECT_GT(p.Count(0, 0, 200, 40, Groundish), 200 * 40 * 9 / 10) << "the ground below";
    // Our character stands left of the crosshair (the camera looks over its
    // right shoulder), large, from its feet to above the middle.
    const int ours = p.Count(340, 60, 640, 460, Figure);
    EXPECT_GT(ours, 12000) << "our character fills the lower middle (" << ours << " pixels)";
    // The crosshair in the middle, white: the third person tints nothing.
    const int reach =
        static_cast<int>(ControlsLayout::kCrosshairGap + ControlsLayout::kCrosshairBar / 2);
    EXPECT_TRUE(White(p.At(kWidth / 2 + reach, kHeight / 2))) << "the crosshair";
    // The shoot button, red over the scene, at its place.
    const Vector2 shoot = bed_->CentreOf(0, "ShootButton");
    const Color fire = p.At(static_cast<int>(shoot.x), static_cast<int>(shoot.y) - 40);
    EXPECT_GT(fire.r, fire.g + 0.15f) << "the shoot button";
}

TEST_F(PlayerViewWindowTest, FirstPersonShowsTheOtherPlayerUnderTheCrosshair) {
    ASSERT_TRUE(MainCamera().GetComponent<FPSCamera>()->isActiveAndEnabled());
    OtherAhead();
    const Picture p = Shot("first_person");
    const int cx = kWidth / 2;
    const int cy = kHeight / 2;
    // The crosshair: white bars above, below, left and right of the centre,
    // and in the gap the aim point, red for the enemy under it.
    const int reach =
        static_cast<int>(ControlsLayout::kCrosshairGap + ControlsLayout::kCrosshairBar / 2);
    for (const auto& [dx, dy] : {std::pair{0, reach}, {0, -reach}, {reach, 0}, {-reach, 0}})
        EXPECT_TRUE(White(p.At(cx + dx, cy + dy))) << "crosshair bar at " << dx << ", " << dy;
    EXPECT_TRUE(EnemyRed(p.At(cx, cy))) << "the aim point on the enemy";
    // The other player six metres ahead, from the chest up around the
    // crosshair (our own weapon is below).
    const int other = p.Count(cx - 100, cy - 120, cx + 100, cy + 90, Figure);
    EXPECT_GT(other, 3000) << "the other player ahead (" << other << " pixels)";
    EXPECT_GT(p.Count(0, kHeight - 20, kWidth, kHeight, Skyish), kWidth * 20 * 9 / 10)
        << "the sky above";
}

}  // namespace
}  // namespace sk
