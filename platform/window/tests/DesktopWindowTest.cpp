// Needs a display: runs under Xvfb (ctest label "display").
#include "platform/window/DesktopWindow.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/media/Camera.h"
#include "platform/media/Light.h"
#include "platform/media/Material.h"
#include "platform/media/MeshFilter.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/RenderSettings.h"
#include "platform/media/Texture2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/WidgetFactory.h"
#include "platform/window/RenderStats.h"

namespace sk {
namespace {

// Drives a real window over a world of its own. Tests build objects inside a World::Scope, then
// call Frame to pass events in, step the world and draw it, and read the result from widgets,
// pictures or the window's statistics.
class DesktopWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        WindowSettings settings;
        settings.width = 800;
        settings.height = 600;
        settings.contentFolder = SK_TEST_CONTENT_DIR;
        std::string why;
        window_ = DesktopWindow::Open(world_, settings, why);
        ASSERT_NE(window_, nullptr) << why;
    }
    // The window draws world_, so it is closed while the world still exists.
    void TearDown() override { window_.reset(); }
    void Frame() {
        // Events come first so that this frame's step sees them, and Present comes last so that it
        // draws the stepped state.
        ASSERT_TRUE(window_->PumpEvents());
        world_.Step(1.0f / 60.0f);
        window_->Present();
    }
    // Pushes a mouse button event at a screen point (y up), as SDL would.
    void PushButton(Vector2 screen, bool down) {
        // Turns y up into the window's y from the top: at height 600, a screen y of 200 becomes
        // 400.
        ASSERT_TRUE(window_->PushMouseButton(static_cast<int>(screen.x),
                                             window_->height() - static_cast<int>(screen.y), down))
            << SDL_GetError();
    }
    // A red box in front of a camera under a sun, on a sky.
    Camera& BuildBoxScene() {
        // The static calls below take no world; the scope makes them act on world_.
        World::Scope scope(world_);
        auto sky = std::make_shared<Material>();
        // The tint and the horizon are equal, so the sky above the horizon is one flat colour that
        // a test can compare with.
        sky->SetColor("_SkyTint", Color(0.2f, 0.4f, 0.9f));
        sky->SetColor("_HorizonColor", Color(0.2f, 0.4f, 0.9f));
        RenderSettings::SetSkybox(sky);
        RenderSettings::SetAmbientLight(Color(0.5f, 0.5f, 0.5f));
        GameObject& sunObject = GameObject::Create("Sun");
        // Pitched down by 30 degrees, so the sun shines along the view as well as down and lights
        // the side of the box that faces the camera.
        sunObject.transform().SetRotation(Quaternion::Euler(30, 0, 0));
        Light& sun = sunObject.AddComponent<Light>();
        sun.SetType(LightType::Directional);
        sun.SetShadows(LightShadows::Hard);
        GameObject& box = GameObject::Create("Box");
        // The camera below stays at its default place, with the box 5 units ahead of it.
        box.transform().SetPosition(Vector3(0, 0, 5));
        box.AddComponent<MeshFilter>().SetMeshName("Cube");
        MeshRenderer& renderer = box.AddComponent<MeshRenderer>();
        auto red = std::make_shared<Material>();
        red->SetColor(Color::red);
        renderer.SetSharedMaterial(red);
        GameObject& eye = GameObject::Create("Eye");
        eye.SetTag("MainCamera");
        return eye.AddComponent<Camera>();
    }

    World world_;
    std::unique_ptr<DesktopWindow> window_;
};

// The window's click goes through the same pointer routing that tests drive
// directly: SDL event, input state, event system, button.
TEST_F(DesktopWindowTest, InjectedClickReachesTheButtonUnderIt) {
    int clicks = 0;
    Button* button = nullptr;
    {
        World::Scope scope(world_);
        Canvas& canvas = Canvas::Create("Menu");
        button = &WidgetFactory::MakeButton(canvas.transform(), "Play", "Play", Vector2(200, 80));
        // With the anchor in the middle of the 800 x 600 window, this offset puts the centre at
        // (550, 200), as checked below.
        dynamic_cast<RectTransform&>(button->transform()).SetAnchoredPosition(Vector2(150, -100));
        button->onClick.AddListener([&] { ++clicks; });
    }
    // The canvas needs a frame before the button's corners and its place under the pointer are
    // settled.
    Frame();
    const auto corners = dynamic_cast<RectTransform&>(button->transform()).worldCorners();
    // Corners 0 and 2 lie opposite each other, so their mean is the centre.
    const Vector2 centre((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
    EXPECT_NEAR(centre.x, 400 + 150, 0.5f);
    EXPECT_NEAR(centre.y, 300 - 100, 0.5f);

    // Press and release go into separate frames, so the event system sees the button held before
    // it is let go. The click counts once, on the release.
    PushButton(centre, true);
    Frame();
    PushButton(centre, false);
    Frame();
    EXPECT_EQ(clicks, 1);
    // A click beside the button does nothing.
    PushButton(Vector2(50, 550), true);
    Frame();
    // The 200 x 80 button covers x from 450 to 650 and y from 160 to 240, far from this point.
    PushButton(Vector2(50, 550), false);
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(DesktopWindowTest, ResizeUpdatesTheScreenSizeAndTheCanvasScale) {
    Canvas* canvas = nullptr;
    {
        World::Scope scope(world_);
        canvas = &Canvas::Create("Hud");
        canvas->SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
        canvas->SetReferenceResolution(Vector2(800, 600));
        // A match of 0 scales by width alone, so the unchanged height plays no part.
        canvas->SetMatchWidthOrHeight(0);
    }
    Frame();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
    {
        World::Scope scope(world_);
        Screen::SetResolution(1000, 600, false);
    }
    // The window system may apply a new size some time after the request, so frames are pumped
    // until it shows, at most 100 times with 10 ms between them.
    for (int i = 0; i < 100 && window_->width() != 1000; ++i) {
        Frame();
        SDL_Delay(10);
    }
    // One more frame lets the world and the canvas work with the new size.
    Frame();
    EXPECT_EQ(window_->width(), 1000);
    EXPECT_EQ(world_.input().screenWidth(), 1000);
    // 1000 / 800, the new width over the reference width.
    EXPECT_NEAR(canvas->scaleFactor(), 1.25f, 1e-4f);
}

TEST_F(DesktopWindowTest, CamerasRenderIntoPicturesAndTheWindow) {
    Camera& camera = BuildBoxScene();
    std::shared_ptr<Texture2D> picture;
    {
        World::Scope scope(world_);
        // Draws at once into a picture of its own size, before any window frame has been
        // presented.
        picture = camera.RenderToTexture(64, 48);
    }
    ASSERT_NE(picture, nullptr);
    const Color32 middle = picture->GetPixel32(32, 24);
    // The bounds are loose because lighting changes the red; the green stays near zero since the
    // material has none to reflect.
    EXPECT_GT(middle.r, 100);
    EXPECT_LT(middle.g, 40);
    // Rows count from the bottom, so 47 is the top one, where the sky shows above the box.
    const Color32 top = picture->GetPixel32(32, 47);
    // 0.9 * 255 is about 230, and the red below is 0.2 * 255 = 51; the margin of 6 allows for
    // rounding.
    EXPECT_NEAR(top.b, 230, 6);
    EXPECT_NEAR(top.r, 51, 6);

    // Set before the frame is drawn, since lastFrame is read back from a frame that was kept.
    window_->SetKeepFrames(true);
    Frame();
    ASSERT_NE(window_->lastFrame(), nullptr);
    EXPECT_GT(window_->lastFrame()->GetPixel32(400, 300).r, 100);
    // The box alone counts as a mesh; the sky is not included.
    EXPECT_EQ(window_->stats().meshes, 1);
    EXPECT_EQ(window_->stats().cameras, 1);
}

// The "Shadows" setting: none at 0, the sun's shadow map at 1 and 2.
TEST_F(DesktopWindowTest, ShadowSettingDecidesWhetherTheSunCastsShadows) {
    // Built once for all three cases, so the quality setting is the one thing that changes between
    // them.
    BuildBoxScene();
    const std::pair<ShadowQuality, bool> cases[] = {{ShadowQuality::Disable, false},
                                                    {ShadowQuality::HardOnly, true},
                                                    {ShadowQuality::All, true}};
    for (const auto& [quality, casts] : cases) {
        {
            World::Scope scope(world_);
            QualitySettings::SetShadows(quality);
        }
        Frame();
        // The number of casters is free to change; the test asks whether there are any, and names
        // the quality when it fails.
        EXPECT_EQ(window_->stats().shadowCasters > 0, casts) << static_cast<int>(quality);
    }
}

}  // namespace
}  // namespace sk
