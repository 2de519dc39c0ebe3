// Needs a display: runs under Xvfb (ctest label "display").
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/device/Files.h"
#include "platform/device/Png.h"
#include "platform/engine/Engine.h"
#include "platform/media/Camera.h"
#include "platform/media/Light.h"
#include "platform/media/Material.h"
#include "platform/media/MeshFilter.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/RenderSettings.h"
#include "platform/window/testing/TestWindow.h"
#include "sandbox/saving/GameSavingManager.h"
#include "sandbox/saving/SaveGamePanel.h"

namespace sk {
namespace {

// The save panel's cover is the camera's own view drawn by the window: a red
// box before a blue sky, written as a 256 x 256 RGB PNG.
TEST(CoverPictureWindowTest, TheCoverIsAPngOfTheCamerasView) {
    World world;
    std::string why;
    // A null window comes with its reason in why, which the assertion prints.
    std::unique_ptr<DesktopWindow> window = testing::TestWindow::Open(world, 640, 360, why);
    ASSERT_NE(window, nullptr) << why;
    SaveGamePanel* panel = nullptr;
    {
        World::Scope scope(world);
        auto sky = std::make_shared<Material>();
        // Both sky colours are set alike, so the sample near the top edge does not depend on how
        // the two are blended.
        sky->SetColor("_SkyTint", Color(0.2f, 0.4f, 0.9f));
        sky->SetColor("_HorizonColor", Color(0.2f, 0.4f, 0.9f));
        RenderSettings::SetSkybox(sky);
        RenderSettings::SetAmbientLight(Color(0.5f, 0.5f, 0.5f));
        GameObject& sun = GameObject::Create("Sun");
        sun.transform().SetRotation(Quaternion::Euler(30, 0, 0));
        sun.AddComponent<Light>().SetType(LightType::Directional);
        GameObject& box = GameObject::Create("Box");
        // The camera below keeps its default pose, and the box has to land in the middle of its
        // view for the pixel checks to hold.
        box.transform().SetPosition(Vector3(0, 0, 4));
        box.AddComponent<MeshFilter>().SetMeshName("Cube");
        auto red = std::make_shared<Material>();
        red->SetColor(Color::red);
        box.AddComponent<MeshRenderer>().SetSharedMaterial(red);
        GameObject& eye = GameObject::Create("Eye");
        // The panel's own camera handle stays unset, so the click falls back to Camera::main();
        // the tag marks this camera for it.
        eye.SetTag("MainCamera");
        eye.AddComponent<Camera>();
        panel = &GameObject::Create("SavePanel").AddComponent<SaveGamePanel>();
        // No input field is set either, so the title starts with the default name. The click only
        // starts the coroutine; nothing is drawn until frames are stepped.
        panel->OnSaveBtnClick();
    }
    const std::string name = "MySave_game_";
    std::filesystem::path cover;
    // The end-of-frame wait needs running frames, so the loop steps and presents until the file
    // appears, for at most 20 frames. The file is found by prefix because the rest of its name is
    // the local time.
    for (int frame = 0; frame < 20 && cover.empty(); ++frame) {
        ASSERT_TRUE(window->PumpEvents());
        world.Step(1.0f / 60.0f);
        window->Present();
        for (const auto& entry : std::filesystem::directory_iterator(world.dataFolder())) {
            if (entry.path().filename().string().rfind(name, 0) == 0)
                cover = entry.path();
        }
    }
    ASSERT_FALSE(cover.empty()) << "no cover written";
    auto bytes = Files::ReadPath(cover, 1 << 22);
    ASSERT_TRUE(bytes);
    ASSERT_GT(bytes->size(), 26u);
    // In a PNG the 8-byte signature, the chunk length and type (4 + 4), width and height (4 + 4)
    // and the bit depth come first, which puts the colour type at offset 25; 2 is RGB without
    // alpha.
    EXPECT_EQ((*bytes)[25], 2) << "8-bit RGB, no alpha";
    std::string error;
    auto image = Png::Decode(*bytes, &error);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->width, 256);
    ASSERT_EQ(image->height, 256);
    auto pixel = [&](int x, int yFromTop) {
        // The decoded picture has four bytes per pixel, whatever the file held, with the top row
        // first. Pixel (128, 128) starts at (128 * 256 + 128) * 4 = 131584.
        const std::size_t at = (static_cast<std::size_t>(yFromTop) * 256 + x) * 4;
        return std::array<int, 3>{image->rgba[at], image->rgba[at + 1], image->rgba[at + 2]};
    };
    // Limits rather than exact values, since the light and the ambient colour decide how bright
    // the red comes out.
    const auto middle = pixel(128, 128);
    EXPECT_GT(middle[0], 100) << "the red box in the middle";
    EXPECT_LT(middle[1], 40);
    const auto top = pixel(128, 2);
    EXPECT_GT(top[2], 150) << "the sky above it";
    EXPECT_LT(top[0], 100);
}

}  // namespace
}  // namespace sk
