/*
 * Checks how the car's health bar turns a value and a maximum into a colour and a sideways shift
 * of the fill. One widget is built in a test world and reused for the cases in turn, so the final
 * check with a zero maximum starts from the position the last case left behind.
 */
#include "hud/nametags/HUDInfo.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/ui/RectTransform.h"

namespace sk {
namespace {

struct BarCase {
    float value;
    float max;
    Color color;
    // Expected as (value / max - 1) * 100, so 20 of 100 gives -80.
    float x;  // the fill's anchored x, for a 100 wide fill
};

TEST(HUDInfoTest, TheCarsBarSlidesOutByTheShareLostAndTurnsRedBelowAQuarter) {
    testing::WorldHarness h(1, 0.05f);
    HUDInfo* info = nullptr;
    h.Run(0, [&] {
        RectTransform& root = RectTransform::Create("CarHud");
        RectTransform& fill = RectTransform::Create("Fill", &root);
        fill.SetSizeDelta(Vector2(100, 10));
        // A height other than zero lets the test notice a bar update that resets y.
        fill.SetAnchoredPosition(Vector2(0, 4));
        info = &root.gameObject().AddComponent<HUDInfo>();
        info->armorCountImage = &fill.gameObject().AddComponent<RawImage>();
    });
    const BarCase cases[] = {
        {20, 100, HUDInfo::kLow, -80},
        {40, 100, HUDInfo::kHalf, -60},
        {50, 100, HUDInfo::kHigh, -50},
        {100, 100, HUDInfo::kHigh, 0},
    };
    for (const BarCase& c : cases) {
        SCOPED_TRACE(c.value);
        h.Run(0, [&] { info->SetHealthBar(c.value, c.max); });
        EXPECT_EQ(info->armorCountImage->color(), c.color);
        const Vector2 at = info->armorCountImage->rectTransform()->anchoredPosition();
        EXPECT_FLOAT_EQ(at.x, c.x);
        EXPECT_FLOAT_EQ(at.y, 4.0f) << "its height on the widget is kept";
    }
    // No maximum: nothing to divide by, the bar stays.
    h.Run(0, [&] { info->SetHealthBar(10, 0); });
    // The full case left x at 0, so any shift made with a zero maximum would show here.
    EXPECT_FLOAT_EQ(info->armorCountImage->rectTransform()->anchoredPosition().x, 0.0f);
}

}  // namespace
}  // namespace sk
