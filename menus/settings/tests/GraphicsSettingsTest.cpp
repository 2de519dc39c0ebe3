/*
 * Checks the graphics widgets against the engine settings they drive and the preferences they
 * leave behind. Code that touches a world's state runs inside h.Run for that world, and
 * h.StepFrames then lets the components start or react before anything is asserted. MakeScreen
 * builds the common settings screen; the camera, frame-rate and aspect tests build their own few
 * objects. A restart is played by adding a second world on the first one's data folder.
 */
#include <gtest/gtest.h>

#include "menus/settings/RatioChanger.h"
#include "menus/settings/CameraControllers.h"
#include "menus/settings/GraphicsSettingsManager.h"
#include "menus/settings/TextureQualityDropdown.h"
#include "platform/device/Preferences.h"
#include "platform/engine/Application.h"
#include "platform/engine/DisplaySettings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Screen.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/media/Camera.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace sk {
namespace {

// Ordered by width, so the tests can name a mode by its index: 1 is 1600x900, and 3 or more is no
// mode at all.
const std::vector<Resolution> kModes{{1280, 720, 60}, {1600, 900, 60}, {1920, 1080, 60}};

// The graphics widgets of a settings screen on a device with three modes.
struct Widgets {
    GraphicsSettingsManager* manager = nullptr;
    TextureQualityDropdown* textures = nullptr;
    Dropdown* resolution = nullptr;
    Dropdown* quality = nullptr;
    Dropdown* shadows = nullptr;
    Toggle* fullscreen = nullptr;
    Toggle* vsync = nullptr;
    Dropdown* texture = nullptr;
};

// Puts the component on an object of its own, apart from the root that carries the controllers.
// The reference belongs to the world that is current, so it has to be called inside h.Run.
template <class T>
T& Widget(const char* name) {
    return GameObject::Create(name).AddComponent<T>();
}

// Builds the screen in world i and steps one frame, so the returned widgets already show what the
// components' start code put in them. The pointers are borrowed from that world and must not be
// used after the harness is gone.
Widgets MakeScreen(testing::WorldHarness& h, std::size_t i) {
    Widgets w;
    h.Run(i, [&] {
        DisplaySettings::Current().SetResolutions(kModes);
        GameObject& root = GameObject::Create("Settings");
        // Kept inactive while it is assembled: components on an active object could wake before
        // their widget handles are assigned. Activating the root comes last for the same reason.
        root.SetActive(false);
        w.manager = &root.AddComponent<GraphicsSettingsManager>();
        w.resolution = &Widget<Dropdown>("Resolution");
        w.quality = &Widget<Dropdown>("Quality");
        // The quality and shadow dropdowns get their options here, whereas the resolution and
        // texture ones are left empty for the components to fill.
        w.quality->AddOptions(QualitySettings::names());
        w.shadows = &Widget<Dropdown>("Shadows");
        w.shadows->AddOptions({"off", "hard", "all"});
        w.fullscreen = &Widget<Toggle>("Fullscreen");
        w.vsync = &Widget<Toggle>("VSync");
        w.manager->resolutionDropdown = w.resolution;
        w.manager->qualityDropdown = w.quality;
        w.manager->shadowDropdown = w.shadows;
        w.manager->fullscreenToggle = w.fullscreen;
        w.manager->vsyncToggle = w.vsync;
        w.textures = &root.AddComponent<TextureQualityDropdown>();
        w.texture = &Widget<Dropdown>("Textures");
        w.textures->textureDropdown = w.texture;
        root.SetActive(true);
    });
    h.StepFrames(1);
    return w;
}

TEST(GraphicsSettingsTest, AFirstStartTurnsEverythingOnAndKeepsFullTextures) {
    testing::WorldHarness h(1);
    int level = 0;
    // Read before the screen exists, so the later comparison shows that a first start leaves the
    // quality level as it was.
    h.Run(0, [&] { level = QualitySettings::GetQualityLevel(); });
    Widgets w = MakeScreen(h, 0);
    h.Run(0, [&] {
        EXPECT_TRUE(Screen::fullScreen());
        EXPECT_EQ(QualitySettings::vSyncCount(), 1);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), level);
        EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::All);
        EXPECT_EQ(QualitySettings::globalTextureMipmapLimit(), 0);
    });
    EXPECT_TRUE(w.fullscreen->isOn());
    // Index 2 is "all" in the list MakeScreen gave, in step with ShadowQuality::All above.
    EXPECT_EQ(w.shadows->value(), 2);
    EXPECT_EQ(w.texture->options().size(), 4u);
    EXPECT_EQ(w.texture->options()[0].text, "Ultra");
    // ASSERT rather than EXPECT, because the next line indexes option 2 and would read past a
    // shorter list.
    ASSERT_EQ(w.resolution->options().size(), 3u);
    EXPECT_EQ(w.resolution->options()[2].text, "1920 x 1080");
    // Merely opening the screen must not store a resolution that the player did not choose.
    EXPECT_FALSE(h[0].preferences().HasKey("Resolution"));
}

TEST(GraphicsSettingsTest, StoredValuesOutOfRangeAreClampedOrKeptUnapplied) {
    testing::WorldHarness h(1);
    // Three values past their ranges, with different outcomes: texture 9 is clamped to 3 and
    // written back, while shadows 5 and resolution 7 stay in the preferences as they are.
    h[0].preferences().SetInt("TextureQuality", 9);
    h[0].preferences().SetInt("Shadows", 5);
    h[0].preferences().SetInt("Resolution", 7);
    // A known starting value, so that finding HardOnly again afterwards proves the stored 5 was
    // not applied.
    h.Run(0, [] { QualitySettings::SetShadows(ShadowQuality::HardOnly); });
    Widgets w = MakeScreen(h, 0);
    EXPECT_EQ(w.texture->value(), 3);
    EXPECT_EQ(h[0].preferences().GetInt("TextureQuality", -1), 3);
    EXPECT_EQ(h[0].preferences().GetInt("Shadows", -1), 5);
    h.Run(0, [&] {
        EXPECT_EQ(QualitySettings::globalTextureMipmapLimit(), 3);
        EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::HardOnly);
    });
    EXPECT_EQ(h[0].preferences().GetInt("Resolution", -1), 7);  // not a mode here: left alone
}

// Changes six widgets in one world, then reads the results in a second world that shares its data
// folder. The stored values are checked twice: first through ApplyStored with no screen built,
// then through the widgets of a new screen.
TEST(GraphicsSettingsTest, TheSixKeptSettingsComeBackAfterARestart) {
    testing::WorldHarness h(1);
    Widgets w = MakeScreen(h, 0);
    h.Run(0, [&] {
        // The values are picked to differ from what a first start gives, so a setting that was not
        // kept would show up: fullscreen and vsync go off, shadows go from 2 to 0, textures from 0
        // to 2.
        w.resolution->SetValue(1);
        w.fullscreen->SetIsOn(false);
        w.vsync->SetIsOn(false);
        w.quality->SetValue(1);
        w.shadows->SetValue(0);
        w.texture->SetValue(2);
        // Writes the preferences out before the second world is created on the same folder.
        PlayerPrefs::Save();
    });
    WorldOptions again;
    again.dataFolder = h[0].dataFolder();
    World& restarted = h.AddWorld(again);
    h.Run(1, [&] {
        // The modes go in before ApplyStored, since the kept choice of 1 can become 1600x900 only
        // when the list is known.
        DisplaySettings::Current().SetResolutions(kModes);
        GraphicsSettingsManager::ApplyStored();
        EXPECT_EQ(Screen::currentResolution().width, 1600);
        EXPECT_EQ(Screen::currentResolution().height, 900);
        EXPECT_FALSE(Screen::fullScreen());
        EXPECT_EQ(QualitySettings::vSyncCount(), 0);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
        EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::Disable);
        EXPECT_EQ(QualitySettings::globalTextureMipmapLimit(), 2);
    });
    // The settings screen of the restarted game shows them.
    Widgets shown = MakeScreen(h, 1);
    EXPECT_EQ(shown.resolution->value(), 1);
    EXPECT_FALSE(shown.fullscreen->isOn());
    EXPECT_FALSE(shown.vsync->isOn());
    EXPECT_EQ(shown.quality->value(), 1);
    EXPECT_EQ(shown.shadows->value(), 0);
    EXPECT_EQ(shown.texture->value(), 2);
    (void)restarted;
}

// Covers three sliders. The two field-of-view points, 0.5 to 60 and 0.25 to 45, lie on a line that
// rises 15 degrees per quarter of the slider; the draw distance is checked at its middle, 275.
TEST(GraphicsSettingsTest, CameraSlidersMapOntoTheirRanges) {
    testing::WorldHarness h(1);
    Camera* camera = nullptr;
    Slider* fov = nullptr;
    Slider* distance = nullptr;
    Slider* detail = nullptr;
    CameraQualityController* quality = nullptr;
    h.Run(0, [&] {
        GameObject& eye = GameObject::Create("Camera");
        // The controllers below are given sliders but no camera; this tag is the platform's usual
        // mark for the main one.
        eye.SetTag("MainCamera");
        camera = &eye.AddComponent<Camera>();
        fov = &Widget<Slider>("Fov");
        distance = &Widget<Slider>("Distance");
        detail = &Widget<Slider>("Detail");
        GameObject& root = GameObject::Create("Controllers");
        root.AddComponent<CameraFOVController>().fovSlider = fov;
        root.AddComponent<CameraDrawDistanceController>().drawDistanceSlider = distance;
        quality = &root.AddComponent<CameraQualityController>();
        quality->qualitySlider = detail;
    });
    h.StepFrames(1);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 60.0f);
    EXPECT_FLOAT_EQ(fov->value(), 0.5f);
    h.Run(0, [&] {
        fov->SetValue(0.25f);
        distance->SetValue(0.5f);
    });
    h.StepFrames(1);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 45.0f);
    EXPECT_FLOAT_EQ(camera->farClipPlane(), 275.0f);

    // One slider position per quality level, the best at the left; it starts
    // at the current level and leaves a level chosen elsewhere alone.
    int levels = 0;
    int current = 0;
    h.Run(0, [&] {
        levels = static_cast<int>(QualitySettings::names().size());
        current = QualitySettings::GetQualityLevel();
    });
    ASSERT_GE(levels, 3);
    EXPECT_FLOAT_EQ(detail->maxValue(), static_cast<float>(levels - 1));
    // The slider runs against the level index: with 6 levels and level 2 current, it stands at 6 -
    // 1 - 2 = 3.
    EXPECT_FLOAT_EQ(detail->value(), static_cast<float>(levels - 1 - current));
    // Changes the level behind the slider's back; two frames later it must still hold, so the
    // controller may not push its own position while the slider rests.
    h.Run(0, [&] { QualitySettings::SetQualityLevel(levels - 1, true); });
    h.StepFrames(2);
    h.Run(0, [&] { EXPECT_EQ(QualitySettings::GetQualityLevel(), levels - 1); });
    // Walks the whole slider: position 0 gives the highest level index, and the last position
    // gives level 0.
    for (int position = 0; position < levels; ++position) {
        h.Run(0, [&] { detail->SetValue(static_cast<float>(position)); });
        h.StepFrames(1);
        h.Run(0, [&] { EXPECT_EQ(QualitySettings::GetQualityLevel(), levels - 1 - position); });
    }
}

// Gives one controller no slider and the other a slider but no camera in the world. The log texts
// are checked too, because both end up disabled and the flag alone would not tell which cause was
// found.
TEST(GraphicsSettingsTest, AMissingCameraOrSliderSwitchesTheControllerOff) {
    testing::WorldHarness h(1);
    CameraFOVController* noSlider = nullptr;
    CameraDrawDistanceController* noCamera = nullptr;
    h.Run(0, [&] {
        noSlider = &GameObject::Create("A").AddComponent<CameraFOVController>();
        noCamera = &GameObject::Create("B").AddComponent<CameraDrawDistanceController>();
        noCamera->drawDistanceSlider = &Widget<Slider>("Distance");
    });
    h.StepFrames(2);
    EXPECT_FALSE(noSlider->enabled());
    EXPECT_FALSE(noCamera->enabled());
    EXPECT_TRUE(h[0].log().Contains("FOV Slider не назначен на A"));
    EXPECT_TRUE(h[0].log().Contains("Camera B"));
}

TEST(GraphicsSettingsTest, FrameRateStartsAtSixtyAndIsNotKept) {
    testing::WorldHarness h(1);
    Slider* slider = nullptr;
    h.Run(0, [&] {
        // Starts from 0, so the 60 on the slider cannot simply be a frame rate that was already
        // set.
        Application::SetTargetFrameRate(0);
        slider = &Widget<Slider>("Fps");
        GameObject::Create("Fps").AddComponent<FpsSliderController>().fpsSlider = slider;
    });
    h.StepFrames(1);
    EXPECT_FLOAT_EQ(slider->value(), 60.0f);
    EXPECT_FLOAT_EQ(slider->minValue(), 30.0f);
    EXPECT_FLOAT_EQ(slider->maxValue(), 1000.0f);
    h.Run(0, [&] {
        // The target is a whole number, so the 0.4 is lost on the way to both the setting and the
        // log.
        slider->SetValue(144.4f);
        EXPECT_EQ(Application::targetFrameRate(), 144);
    });
    EXPECT_TRUE(h[0].log().Contains("Целевой FPS: 144"));
    EXPECT_FALSE(h[0].preferences().HasKey("TargetFps"));
}

// Takes both paths of ApplyAspect. With 2400x1080 (2.22) as the sole mode nothing fits, so a
// height is computed from the current width; with the richer list a reported mode is taken.
TEST(GraphicsSettingsTest, AspectsPickTheWidestModeOrComputeOne) {
    testing::WorldHarness h(1);
    Dropdown* dropdown = nullptr;
    h.Run(0, [&] {
        DisplaySettings::Current().SetResolutions({{2400, 1080, 60}});
        Screen::SetResolution(2400, 1080, true);
        dropdown = &Widget<Dropdown>("Aspect");
        GameObject::Create("Aspect").AddComponent<AspectRatioChanger>().aspectRatioDropdown =
            dropdown;
    });
    h.StepFrames(1);
    // Every start asks for 16:9; this device has no such mode.
    EXPECT_EQ(dropdown->value(), 1);
    h.Run(0, [&] {
        // The start has already computed 2400 / 1.7777778 = 1350 for 16:9. The width survives
        // that, so 4:3 still works from 2400 and gives 1800.
        dropdown->SetValue(0);  // "4:3"
        EXPECT_EQ(Screen::currentResolution().width, 2400);
        EXPECT_EQ(Screen::currentResolution().height, 1800);
    });
    EXPECT_TRUE(
        h[0].log().Contains("Установлено расчетное разрешение: 2400x1800 для аспекта 1.33"));

    h.Run(0, [&] {
        // Replaces the modes under a running widget, which works because they are read anew at
        // each choice. The list is out of order, so the widest has to be searched for, and 75 Hz
        // shows that the refresh rate comes from the chosen mode.
        DisplaySettings::Current().SetResolutions(
            {{1024, 768, 60}, {1920, 1080, 60}, {1280, 720, 60}, {1600, 1200, 75}});
        dropdown->SetValue(1);  // 16:9: the widest
        EXPECT_EQ(Screen::currentResolution().width, 1920);
        dropdown->SetValue(0);
        EXPECT_EQ(Screen::currentResolution().width, 1600);
        EXPECT_EQ(Screen::currentResolution().refreshRate, 75);
    });
}

}  // namespace
}  // namespace sk
