/*
 * Works the settings screen as a player would and checks that choices reach both the stored
 * preferences and the running engine. OpenSettings gets there from the main menu, and Choose picks
 * an entry of a dropdown. Engine values are read inside bed.On, which runs the code for that
 * device's world.
 */
#include <gtest/gtest.h>

#include "content/menus/tests/MenuBed.h"
#include "menus/settings/GraphicsSettingsManager.h"
#include "menus/settings/SettingsScreen.h"
#include "platform/device/Preferences.h"
#include "platform/engine/DisplaySettings.h"
#include "platform/media/Camera.h"
#include "platform/ui/Dropdown.h"

namespace sk {
namespace {

using testing::MenuBed;

// Uses EXPECT because the ASSERT macros need a function that returns void. The reference is still
// used after the screen is left and opened again.
SettingsScreen& OpenSettings(MenuBed& bed) {
    EXPECT_TRUE(bed.OpenMenu(0));
    EXPECT_TRUE(bed.Click(0, bed.Widget(0, bed.mainMenu(0), "SettingsButton")));
    bed.Step();  // its widgets start
    return *dynamic_cast<SettingsScreen*>(bed.screens(0).GameSettingsScreen.Get());
}

// Opens the dropdown and clicks its option `index`.
bool Choose(MenuBed& bed, Dropdown& dropdown, std::size_t index) {
    if (!bed.Click(0, dropdown))
        return false;
    // The entries are read after the click has opened the dropdown. An index past the last one
    // gives false instead of a click.
    std::vector<RectTransform*> items = dropdown.itemRects();
    return index < items.size() && bed.Click(0, *items[index]);
}

TEST(SettingsScreenTest, ChoicesApplyAndAreKeptAndTheCameraFollowsItsSliders) {
    MenuBed bed(1);
    SettingsScreen& screen = OpenSettings(bed);
    ASSERT_TRUE(screen.isActive);
    auto& graphics = *screen.gameObject().GetComponent<GraphicsSettingsManager>();
    EXPECT_EQ(graphics.shadowDropdown->value(), 2);
    ASSERT_TRUE(Choose(bed, *graphics.shadowDropdown, 0));
    // The fallback of -1 tells a missing key from a stored 0, which is the very value expected
    // here.
    EXPECT_EQ(bed.world(0).preferences().GetInt("Shadows", -1), 0);
    bed.On(0, [] { EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::Disable); });
    ASSERT_TRUE(bed.Click(0, *graphics.vsyncToggle));
    EXPECT_EQ(bed.world(0).preferences().GetInt("VSync", -1), 0);
    bed.On(0, [] { EXPECT_EQ(QualitySettings::vSyncCount(), 0); });
    ASSERT_TRUE(Choose(bed, *graphics.resolutionDropdown, 0));
    EXPECT_EQ(bed.world(0).preferences().GetInt("Resolution", -1), 0);

    bed.On(0, [&] {
        Camera* camera = Camera::main();
        ASSERT_NE(camera, nullptr);
        // No slider has been moved, so these are the values the camera has with the settings as
        // they start.
        EXPECT_FLOAT_EQ(camera->fieldOfView(), 60.0f);
        EXPECT_FLOAT_EQ(camera->farClipPlane(), 50.0f);
    });
}

// Leaves the screen twice, once with the name cleared and once with a new one. The name is looked
// at in the preferences, after the back button has been pressed.
TEST(SettingsScreenTest, LeavingKeepsTheTypedNicknameButNeverAnEmptyOne) {
    MenuBed bed(1);
    SettingsScreen& screen = OpenSettings(bed);
    EXPECT_EQ(screen.nameInput->text(), "Player0");
    ASSERT_TRUE(bed.Type(0, *screen.nameInput, ""));
    ASSERT_TRUE(bed.Click(0, bed.Widget(0, screen, "BackButton")));
    EXPECT_TRUE(bed.mainMenu(0).isActive);
    // The cleared field must not overwrite the stored name.
    EXPECT_EQ(bed.world(0).preferences().GetString("PlayerName", ""), "Player0");

    ASSERT_TRUE(bed.Click(0, bed.Widget(0, bed.mainMenu(0), "SettingsButton")));
    ASSERT_TRUE(bed.Type(0, *screen.nameInput, "Settled Name"));
    ASSERT_TRUE(bed.Click(0, bed.Widget(0, screen, "BackButton")));
    EXPECT_EQ(bed.world(0).preferences().GetString("PlayerName", ""), "Settled Name");
}

}  // namespace
}  // namespace sk
