#include <gtest/gtest.h>

#include <cmath>

#include "content/hud/overlay/tests/OverlayBed.h"
#include "hud/nametags/HPBar.h"
#include "match/rooms/MultiplayerController.h"
#include "platform/base/Quaternion.h"
#include "platform/media/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace sk::testing {
namespace {

float AngleGap(float a, float b) {
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180.0f ? 360.0f - d : d;
}

// A world-space bar over world 0's copy of world 1's character: its fill
// is the share of the hit points of its back's width, its team shows by name
// and icon (none hides both), and it turns with the camera's heading only.
TEST(HPBarTest, TheBarFollowsHitPointsTeamAndTheCamerasHeading) {
    OverlayBed bed(2);
    ASSERT_TRUE(bed.StartMatch(GameMode::TeamFight, MapID::Dust2));
    HPBar* bar = nullptr;
    bed.On(0, [&] {
        RectTransform& root = RectTransform::Create("HPBar");
        RectTransform& back = RectTransform::Create("Back", &root);
        back.SetSizeDelta(Vector2(120, 12));
        RectTransform& line = RectTransform::Create("Line", &back);
        line.SetSizeDelta(Vector2(120, 10));
        Text& team = RectTransform::Create("Team", &root).gameObject().AddComponent<Text>();
        Image& icon = RectTransform::Create("Icon", &root).gameObject().AddComponent<Image>();
        bar = &root.gameObject().AddComponent<HPBar>();
        bar->HPLine = &line;
        bar->teamName = &team;
        bar->teamIcon = &icon;
        bar->characterMotor = bed.CopyOf(0, 1);
    });
    bed.Step();
    EXPECT_FLOAT_EQ(bar->fullWidth, 120.0f);

    const float max = static_cast<float>(bed.Ours(1)->playerInfo.max_hp);
    bed.Hit(1, 0, max / 4);
    ASSERT_TRUE(bed.StepUntil([&] { return bed.CopyOf(0, 1)->GetHitPoints() < max; }));
    bed.On(0, [&] { bar->UpdateHP(); });
    EXPECT_FLOAT_EQ(bar->HPLine->sizeDelta().x, 90.0f);
    EXPECT_FLOAT_EQ(bar->HPLine->sizeDelta().y, 10.0f) << "its height is kept";

    bed.On(0, [&] { bar->SetTeam(TeamID::TeamA); });
    EXPECT_EQ(bar->teamName->text(), MultiplayerController::GetTeamName(TeamID::TeamA));
    EXPECT_TRUE(bar->teamIcon->gameObject().activeSelf());
    bed.On(0, [&] { bar->SetTeam(TeamID::None); });
    EXPECT_FALSE(bar->teamName->gameObject().activeSelf());
    EXPECT_FALSE(bar->teamIcon->gameObject().activeSelf());

    // The camera looks down and to the side: the bar takes its heading only.
    Vector3 camera;
    bed.On(0, [&] {
        ASSERT_NE(Camera::main(), nullptr);
        Camera::main()->transform().SetRotation(Quaternion::Euler(30.0f, 70.0f, 0.0f));
        camera = Camera::main()->transform().rotation().eulerAngles();
        bar->Update();
    });
    const Vector3 turned = bar->transform().rotation().eulerAngles();
    EXPECT_NEAR(camera.y, 70.0f, 0.5f);
    EXPECT_NEAR(AngleGap(turned.y, camera.y), 0.0f, 0.5f);
    EXPECT_NEAR(AngleGap(turned.x, 0.0f), 0.0f, 0.5f);
    EXPECT_NEAR(AngleGap(turned.z, 0.0f), 0.0f, 0.5f);
}

}  // namespace
}  // namespace sk::testing
