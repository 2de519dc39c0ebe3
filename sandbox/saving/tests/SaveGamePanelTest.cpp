/*
 * Runs the save panel against an in-process cloud and checks what a save leaves behind: a title
 * built from the typed name and the clock, a cover picture on disk, and the map text in the cloud
 * under "save_" plus the title. The fixture builds the world with a fixed time, one crate and the
 * panel. Each test decides whether there is a camera, clicks, and then steps frames until the
 * outcome shows, since the save finishes after the click returns. The hidden panel is the sign of
 * success.
 */
#include "sandbox/saving/SaveGamePanel.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/device/Files.h"
#include "platform/device/Png.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WorldClock.h"
#include "sandbox/inventory/InventoryObject.h"
#include "sandbox/saving/GameSavingManager.h"
#include "sandbox/saving/tests/SavedMapsCloudBed.h"

namespace sk {
namespace {

using testing::MapsCloud;

// Seconds since the epoch for a time of day on day 20000. The whole days only add multiples of
// 86400, so At(19, 5, 9) is 1728000000 + 68709 and reads 19:05:09 at offset zero.
double At(int hours, int minutes, int seconds) {
    return 20000.0 * 86400.0 + hours * 3600.0 + minutes * 60.0 + seconds;
}

// Spaces turn into underscores, letters, digits, '-' and '_' stay, and other bytes are dropped.
// When nothing is left, "MySave" stands in. Hours 0 and 12 both print as 12, and 23 prints as 11.
TEST(SaveGamePanelTitleTest, TypedNamesBecomeSafeTitlesWithTheTwelveHourClock) {
    const struct {
        const char* typed;
        double time;
        const char* title;
    } cases[] = {
        {"My house!", At(19, 5, 9), "My_house_game_07-05-09"},
        {"\xd0\x94\xd0\xbe\xd0\xbc", At(0, 0, 0), "MySave_game_12-00-00"},
        {"?!.,", At(12, 30, 59), "MySave_game_12-30-59"},
        {"", At(1, 2, 3), "MySave_game_01-02-03"},
        {"a-b_c 9", At(13, 2, 3), "a-b_c_9_game_01-02-03"},
        {"../x|||y", At(23, 59, 59), "xy_game_11-59-59"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SaveGamePanel::BuildTitle(c.typed, c.time), c.title) << c.typed;
    // Twelve hours apart the clock reads the same.
    EXPECT_EQ(SaveGamePanel::BuildTitle("a", At(7, 5, 9)),
              SaveGamePanel::BuildTitle("a", At(19, 5, 9)));
    // However long the name, the title still makes a key.
    const std::string title = SaveGamePanel::BuildTitle(std::string(10 * 1024, 'n'), At(1, 2, 3));
    // The typed name has 10240 characters. The manager's own key rule decides here, so the test
    // depends on no particular length limit.
    EXPECT_TRUE(GameSavingManager::IsValidTitle(title)) << title.size();
}

class SaveGamePanelTest : public ::testing::Test {
protected:
    SaveGamePanelTest() : bed(MapsCloud::Embedded) {
        bed.harness.Run(0, [&] {
            // With the wall clock fixed and the offset at zero, local time equals the given time,
            // and each test can spell out the title it expects.
            bed.world().clock().SetWallClock(At(19, 5, 9));
            bed.world().clock().SetUtcOffset(0);
            GameObject& crate = GameObject::Create("Crate");
            crate.transform().SetPosition(Vector3(1, 2, 3));
            crate.AddComponent<InventoryObject>();
            GameObject& object = GameObject::Create("SavePanel");
            panel = &object.AddComponent<SaveGamePanel>();
            GameObject& inputObject = GameObject::Create("Name");
            input = &inputObject.AddComponent<InputField>();
            input->SetText("My house!");
            panel->gameNameInput = input;
        });
    }
    // Kept out of the constructor so that a test can run without a camera. The solid background
    // gives the cover a known colour.
    Camera& AddCamera() {
        Camera* camera = nullptr;
        bed.harness.Run(0, [&] {
            GameObject& eye = GameObject::Create("Eye");
            eye.SetTag("MainCamera");
            camera = &eye.AddComponent<Camera>();
            camera->SetClearFlags(CameraClearFlags::SolidColor);
            camera->SetBackgroundColor(Color(0.0f, 0.5f, 1.0f));
        });
        return *camera;
    }
    // Only starts the save. A test must step the bed before it looks at the results.
    void Click() {
        bed.harness.Run(0, [&] { panel->OnSaveBtnClick(); });
    }
    std::filesystem::path Cover(const std::string& title) {
        return bed.world().dataFolder() / (title + "_cover.png");
    }

    testing::SavedMapsCloudBed bed;
    // The world owns the panel and the input field; these pointers are valid only while the bed
    // keeps their objects alive.
    SaveGamePanel* panel = nullptr;
    InputField* input = nullptr;
};

TEST_F(SaveGamePanelTest, SavingWritesTheCoverAndTheMapThenHides) {
    Camera& camera = AddCamera();
    Click();
    ASSERT_TRUE(bed.StepUntil([&] { return !panel->gameObject().activeSelf(); }));
    const std::string title = "My_house_game_07-05-09";
    EXPECT_EQ(bed.StoredText("all_game_titles"), title);
    EXPECT_NE(bed.StoredText("save_" + title).find("\"prefab\": \"Crate\",\"px\": 1,"),
              std::string::npos);
    auto bytes = Files::ReadPath(Cover(title), 1 << 20);
    ASSERT_TRUE(bytes);
    auto image = Png::Decode(*bytes);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 256);
    EXPECT_EQ(image->height, 256);
    ASSERT_GT(bytes->size(), 26u);
    // A PNG opens with an 8-byte signature and 8 bytes of chunk length and type. Width and height
    // fill bytes 16 to 23, bit depth is byte 24 and colour type is byte 25, where 2 means RGB. The
    // size check above makes the index valid.
    EXPECT_EQ((*bytes)[25], 2) << "8-bit RGB, no alpha";
    // Without a window the camera's view is its background colour.
    EXPECT_EQ(image->rgba[0], 0);
    // Half of 255 is 127.5, so either way of rounding is accepted.
    EXPECT_NEAR(image->rgba[1], 128, 1);
    EXPECT_EQ(image->rgba[2], 255);
    EXPECT_EQ(camera.targetTexture(), nullptr);  // the camera draws to the screen again
    // The typed text stays for the next save.
    EXPECT_EQ(input->text(), "My house!");
}

TEST_F(SaveGamePanelTest, WithoutACameraNothingIsSaved) {
    Click();
    // Gives a save that was wrongly started a few frames to reach the cloud before its absence is
    // checked.
    bed.Step(5);
    EXPECT_TRUE(bed.world().log().Contains(SaveGamePanel::kNoCameraError, LogLevel::Error));
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_EQ(bed.faults().CallCount(CloudCall::Save), 0);
    EXPECT_EQ(bed.StoredText("all_game_titles"), "<absent>");
    EXPECT_FALSE(std::filesystem::exists(Cover("My_house_game_07-05-09")));
}

TEST_F(SaveGamePanelTest, AFailedCloudSaveLeavesThePanelOpenForAnotherTry) {
    AddCamera();
    // The last argument limits the fault to one Save call, which lets the second click go through.
    bed.faults().Fail(CloudCall::Save, CloudErrorCode::Unreachable, "no network", 1);
    Click();
    ASSERT_TRUE(bed.StepUntil([&] {
        return bed.world().log().Contains(
            "Saving the map 'My_house_game_07-05-09' failed: no network", LogLevel::Error);
    }));
    EXPECT_TRUE(panel->gameObject().activeSelf());
    // The cover is on disk although the cloud refused the map, while the title list is written
    // only once the save succeeds.
    EXPECT_TRUE(std::filesystem::exists(Cover("My_house_game_07-05-09")));
    EXPECT_EQ(bed.StoredText("all_game_titles"), "<absent>");
    Click();
    ASSERT_TRUE(bed.StepUntil([&] { return !panel->gameObject().activeSelf(); }));
    EXPECT_EQ(bed.StoredText("all_game_titles"), "My_house_game_07-05-09");
}

}  // namespace
}  // namespace sk
