/*
 * Checks how a camera maps between world, viewport and screen, how the main camera is chosen, and
 * how pictures are rendered. The fixture sets an 800 by 600 screen, from which the expected pixel
 * positions and the 4:3 aspect follow. MakeCamera adds a tagged, posed camera to the one shared
 * world, and cameras made earlier in a test stay there. Conversions are called on a camera
 * directly, while the static lookups run inside harness_.Run.
 */
#include <gtest/gtest.h>

#include "platform/device/InputState.h"
#include "platform/engine/Engine.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/media/Camera.h"
#include "platform/media/MediaSystem.h"

namespace sk {
namespace {

::testing::AssertionResult Near(const Vector3& a, const Vector3& b, float tolerance) {
    // The tolerance applies to each axis and includes its limit. A NaN compares false and so ends
    // up as a failure.
    if (std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
        std::fabs(a.z - b.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a.ToString("F4") << " vs " << b.ToString("F4");
}

class CameraTest : public ::testing::Test {
protected:
    CameraTest() { harness_.world().input().SetScreen(800, 600, 96.0f); }
    Camera& MakeCamera(const char* tag = "MainCamera", const Vector3& position = Vector3::zero,
                       const Vector3& euler = Vector3::zero) {
        Camera* c = nullptr;
        harness_.Run(0, [&] {
            GameObject& go = GameObject::Create("Camera");
            // Camera::main goes by this tag, so tests that want a camera left out of that choice
            // pass "Untagged".
            go.SetTag(tag);
            go.transform().SetPosition(position);
            go.transform().SetEulerAngles(euler);
            c = &go.AddComponent<Camera>();
        });
        return *c;
    }

    testing::WorldHarness harness_;
};

TEST_F(CameraTest, WorldToScreenAndBackAgreeForBothProjections) {
    struct Pose {
        Vector3 position;
        Vector3 euler;
    };
    const Pose poses[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{3, 2, -10}, {20, 35, 0}},
        {{-5, 8, 4}, {60, 200, 15}},
    };
    // The depths are above zero on purpose: in perspective, every screen point at depth 0 falls on
    // the camera's own position and could not be mapped back.
    const Vector3 screens[] = {{400, 300, 5}, {0, 0, 1}, {799, 599, 50}, {120.5f, 480.25f, 0.5f}};
    for (bool ortho : {false, true}) {
        for (const Pose& pose : poses) {
            Camera& cam = MakeCamera("Untagged", pose.position, pose.euler);
            cam.SetOrthographic(ortho);
            // This matters to the orthographic passes; the perspective ones go by the field of
            // view.
            cam.SetOrthographicSize(4.0f);
            for (const Vector3& s : screens) {
                SCOPED_TRACE(::testing::Message() << (ortho ? "ortho " : "persp ")
                                                  << pose.euler.ToString() << " " << s.ToString());
                const Vector3 world = cam.ScreenToWorldPoint(s);
                EXPECT_TRUE(Near(cam.WorldToScreenPoint(world), s, 2e-3f));
                // z is the distance along the camera's forward.
                const float along = Vector3::Dot(world - pose.position, cam.transform().forward());
                // Depth is measured along the forward axis, not as straight-line distance, which
                // is longer for a point near a corner of the picture.
                EXPECT_NEAR(along, s.z, 1e-3f);
            }
        }
    }
}

TEST_F(CameraTest, KnownPointsLandWhereTheFieldOfViewPutsThem) {
    Camera& cam = MakeCamera();
    cam.SetFieldOfView(90.0f);  // at distance d the half height is d
    const float aspect = 800.0f / 600.0f;
    EXPECT_FLOAT_EQ(cam.aspect(), aspect);
    struct Case {
        Vector3 world;
        Vector3 viewport;
    };
    // At depth 5 the half height is 5, so y = 5 lies on the top edge, viewport 1.0. For the point
    // behind the camera, dividing by the signed depth flips the offset: y = 0.5 + 0.5 * 1 / -10 =
    // 0.45.
    const Case cases[] = {
        {{0, 0, 10}, {0.5f, 0.5f, 10}},
        {{0, 10, 10}, {0.5f, 1.0f, 10}},
        {{10 * aspect, -10, 10}, {1.0f, 0.0f, 10}},
        {{0, 5, 5}, {0.5f, 1.0f, 5}},
        // Behind the camera: negative depth, x and y mirrored.
        {{2, 1, -10}, {0.5f - 0.5f * 2 / (10 * aspect), 0.45f, -10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.world.ToString());
        EXPECT_TRUE(Near(cam.WorldToViewportPoint(c.world), c.viewport, 1e-4f));
    }
    // Viewport (0.5, 1.0) times 800 by 600 is pixel (400, 600), so screen y grows upwards.
    EXPECT_TRUE(Near(cam.WorldToScreenPoint({0, 10, 10}), {400, 600, 10}, 1e-3f));

    // The projection matrices say the same thing.
    const Matrix4x4 clip = cam.projectionMatrix() * cam.worldToCameraMatrix();
    // After the divide by w, clip space runs from -1 to 1 where the viewport runs from 0 to 1,
    // hence the * 2 - 1: viewport 0.45 becomes -0.1.
    for (const Case& c : cases) {
        const Vector4 h = clip * Vector4(c.world.x, c.world.y, c.world.z, 1.0f);
        EXPECT_NEAR(h.x / h.w, c.viewport.x * 2 - 1, 1e-4f);
        EXPECT_NEAR(h.y / h.w, c.viewport.y * 2 - 1, 1e-4f);
        // In perspective, w carries the depth itself, so it is negative for the point behind the
        // camera.
        EXPECT_NEAR(h.w, c.viewport.z, 1e-4f);
    }
    // Camera space looks down -z while the world's forward is +z, so a point 3 ahead changes the
    // sign of its z.
    EXPECT_TRUE(Near(cam.cameraToWorldMatrix().MultiplyPoint({0, 0, -3}), {0, 0, 3}, 1e-5f));
}

TEST_F(CameraTest, RaysStartOnTheNearPlaneAndAimThroughThePoint) {
    Camera& cam = MakeCamera("MainCamera", {1, 2, 3}, {0, 90, 0});  // looking along +x
    cam.SetNearClipPlane(0.5f);
    const Ray centre = cam.ScreenPointToRay({400, 300, 0});
    EXPECT_TRUE(Near(centre.direction(), {1, 0, 0}, 1e-5f));
    EXPECT_TRUE(Near(centre.origin(), {1.5f, 2, 3}, 1e-5f));
    // An off-centre ray passes through the point it was cast at.
    const Vector3 target = cam.ScreenToWorldPoint({700, 100, 20});
    const Ray aim = cam.ScreenPointToRay({700, 100, 0});
    // Gives the distance along the ray to the spot nearest the target, provided the direction has
    // unit length. That spot equals the target if the ray really passes through it.
    const float t = Vector3::Dot(target - aim.origin(), aim.direction());
    EXPECT_TRUE(Near(aim.GetPoint(t), target, 1e-3f));

    cam.SetOrthographic(true);
    const Ray flat = cam.ViewportPointToRay({0, 1, 0});
    EXPECT_TRUE(Near(flat.direction(), {1, 0, 0}, 1e-5f)) << "orthographic rays are parallel";
    // Viewport (0, 1) is the top left corner. Looking along +x, left is +z, so the origin is 5 up
    // and 5 * 4/3 towards +z from the centre. The 5 is the default orthographic size, which this
    // test leaves alone.
    EXPECT_TRUE(Near(flat.origin(), {1.5f, 2 + 5, 3 + 5 * 800.0f / 600.0f}, 1e-4f));
}

TEST_F(CameraTest, PixelRectFollowsTheScreenAndTheViewportRect) {
    Camera& cam = MakeCamera();
    // The rect is in fractions of the screen, measured from the bottom left: the right half and
    // lower half of 800 by 600 give (400, 0, 400, 300).
    cam.SetRect(Rect(0.5f, 0.0f, 0.5f, 0.5f));
    EXPECT_EQ(cam.pixelRect(), Rect(400, 0, 400, 300));
    EXPECT_EQ(cam.pixelWidth(), 400);
    EXPECT_FLOAT_EQ(cam.aspect(), 400.0f / 300.0f);
    // Screen points count from the corner of the whole screen, so the middle of this camera's
    // picture is 400 + 200 and 150.
    EXPECT_TRUE(Near(cam.WorldToScreenPoint({0, 0, 5}), {600, 150, 5}, 1e-3f));
    // The pixel rect is worked out from the current screen size, so the camera needs no call after
    // a resize.
    harness_.world().input().SetScreen(1000, 1000, 96.0f);
    EXPECT_EQ(cam.pixelRect(), Rect(500, 0, 500, 500));
    // A set aspect overrides the one from the pixel rect until ResetAspect, which brings back 500
    // / 500 = 1.
    cam.SetAspect(2.0f);
    EXPECT_FLOAT_EQ(cam.aspect(), 2.0f);
    cam.ResetAspect();
    EXPECT_FLOAT_EQ(cam.aspect(), 1.0f);
    // Starting at 0.8, a size of 0.5 would reach 1.3, so it is cut to the 0.2 that is left.
    cam.SetRect(Rect(0.8f, 0.8f, 0.5f, 0.5f));
    EXPECT_NEAR(cam.rect().width, 0.2f, 1e-6f) << "kept on the screen";
    EXPECT_NEAR(cam.rect().height, 0.2f, 1e-6f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCamera) {
    // Made first but untagged, so it must lose to both tagged cameras.
    Camera& other = MakeCamera("Untagged");
    Camera& first = MakeCamera();
    Camera& second = MakeCamera();
    harness_.Run(0, [&] {
        EXPECT_EQ(Camera::main(), &first);
        EXPECT_EQ(Camera::allCamerasCount(), 3);
        first.SetEnabled(false);
        EXPECT_EQ(Camera::main(), &second);
        // An inactive object takes its camera out of the running just as a disabled component
        // does, at once and without a frame in between.
        second.gameObject().SetActive(false);
        EXPECT_EQ(Camera::main(), nullptr);
        EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{&other});
        first.SetEnabled(true);
        EXPECT_EQ(Camera::main(), &first);
        // The reference first is invalid from here on.
        Object::DestroyImmediate(&first.gameObject());
        EXPECT_EQ(Camera::main(), nullptr);
        // A copy is a camera of its own.
        second.gameObject().SetActive(true);
        Camera& copy = Object::Instantiate(second);
        // The copy was made while second was active and enabled, and it has the same tag, so it
        // takes over.
        second.SetEnabled(false);
        EXPECT_EQ(Camera::main(), &copy);
    });
}

TEST_F(CameraTest, RenderingGivesABlankPictureUnlessAWindowDraws) {
    Camera& cam = MakeCamera();
    cam.SetBackgroundColor(Color(1, 0, 0, 0));
    auto picture = cam.RenderToTexture(256, 128);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 256);
    EXPECT_EQ(picture->format(), TextureFormat::RGB24);
    // The background has alpha 0, but RGB24 stores no alpha and reads back as opaque.
    EXPECT_EQ(picture->GetPixel32(10, 100), Color32(255, 0, 0, 255));
    EXPECT_EQ(picture->GetRawBytes().size(), 256u * 128u * 3u);

    int calls = 0;
    // The hook stays installed for the rest of the test and refers to locals here, so they must
    // outlive its last call.
    MediaSystem::Of(harness_.world()).SetCameraRenderHook([&](const Camera& c, Texture2D& target) {
        ++calls;
        EXPECT_EQ(&c, &cam);
        target.SetPixel(0, 0, Color::green);
        return true;
    });
    picture = cam.RenderToTexture(4, 4);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(picture->GetPixel32(0, 0), Color32(0, 255, 0, 255));
    // A pixel the hook did not touch is still red: the picture is filled with the background
    // before the hook draws.
    EXPECT_EQ(picture->GetPixel32(1, 0), Color32(255, 0, 0, 255));

    EXPECT_EQ(cam.RenderToTexture(0, 10), nullptr);
    // An oversized picture gives null and an error in the log.
    EXPECT_EQ(cam.RenderToTexture(20000, 20000), nullptr);
    EXPECT_TRUE(harness_.world().log().Contains("refused a picture", LogLevel::Error));
    EXPECT_FALSE(cam.Render()) << "no target texture";
    cam.SetTargetTexture(std::make_shared<Texture2D>(8, 8));
    EXPECT_TRUE(cam.Render());
    EXPECT_EQ(cam.pixelWidth(), 8) << "a target texture sets the pixel size";
}

}  // namespace
}  // namespace sk
