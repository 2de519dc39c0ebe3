/*
 * Checks screen and quality settings in worlds without a window. Each test makes its changes
 * inside WorldHarness::Run, because the static setters act on the current world.
 */
#include "platform/engine/DisplaySettings.h"

#include <gtest/gtest.h>

#include "platform/engine/Screen.h"
#include "platform/engine/testing/WorldHarness.h"

namespace sk {
namespace {

TEST(DisplaySettingsTest, HeadlessResolutionChangesTheScreenAtOnceAndCountsForTheWindow) {
    testing::WorldHarness h;
    h.Run(0, [] {
        ASSERT_FALSE(Screen::resolutions().empty());
        const int before = DisplaySettings::Current().changeCount();
        Screen::SetResolution(1024, 768, true);
        EXPECT_EQ(Screen::width(), 1024);
        EXPECT_EQ(Screen::height(), 768);
        EXPECT_TRUE(Screen::fullScreen());
        // A window can compare this count with the last one it saw to notice a change.
        EXPECT_GT(DisplaySettings::Current().changeCount(), before);
        Screen::SetResolution(0, 500, false);  // refused
        // The refusal covers the whole call: the valid height and the windowed flag are dropped
        // along with the zero width.
        EXPECT_EQ(Screen::width(), 1024);
        EXPECT_TRUE(Screen::fullScreen());
    });
}

TEST(DisplaySettingsTest, QualitySettingsAreClampedAndPerWorld) {
    testing::WorldHarness h(2);
    h.Run(0, [] {
        QualitySettings::SetQualityLevel(99);
        // 99 is clamped to the last index, one less than the number of level names.
        EXPECT_EQ(QualitySettings::GetQualityLevel(),
                  static_cast<int>(QualitySettings::names().size()) - 1);
        QualitySettings::SetQualityLevel(-3);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
        QualitySettings::SetShadows(ShadowQuality::Disable);
        QualitySettings::SetGlobalTextureMipmapLimit(9);
        EXPECT_EQ(QualitySettings::globalTextureMipmapLimit(), 3);
        QualitySettings::SetVSyncCount(0);
    });
    h.Run(1, [] {
        // World 0 now has shadows off, a mipmap limit of 3 and no vsync; world 1 must still show
        // the defaults.
        EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::All);
        EXPECT_EQ(QualitySettings::vSyncCount(), 1);
        EXPECT_EQ(QualitySettings::globalTextureMipmapLimit(), 0);
    });
}

}  // namespace
}  // namespace sk
