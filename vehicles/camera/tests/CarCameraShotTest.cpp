// Needs a display: runs under Xvfb (ctest label "display"). What the second
// client's player sees of a car the first client drives, through the chase
// camera following its copy; SKIRMISH_SHOTS_DIR keeps the picture for a look.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/media/Camera.h"
#include "platform/media/Texture2D.h"
#include "platform/window/testing/TestWindow.h"
#include "vehicles/camera/CarCamera.h"
#include "vehicles/cars/CarCloneAssist.h"
#include "vehicles/testing/VehicleBed.h"

namespace sk {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

bool Near(Color a, Color b, float tolerance) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
           std::fabs(a.b - b.b) <= tolerance;
}

TEST(CarCameraShotTest, TheOtherPlayerSeesTheDrivenCarFromBehindWithItsWheels) {
    testing::VehicleBed bed(2);
    ASSERT_TRUE(bed.StartMatch(GameMode::FreeMode, MapID::Dust2));
    const std::int32_t car = bed.SpawnCar(0, "sedan", Vector3(0, 0.05f, -8), 0);
    ASSERT_TRUE(bed.StepUntil([&] { return bed.EveryoneHasCar(car); }));
    bed.SitVehicleSide(0, car);
    ASSERT_TRUE(bed.StepUntil([&] { return bed.Car(1, car)->isBusyByPlayer; }));

    CarCamera* chase = nullptr;
    bed.On(1, [&] {
        chase = &Camera::main()->gameObject().AddComponent<CarCamera>();
        chase->Enable();
        chase->SetTarget(&bed.Car(1, car)->transform());
    });
    std::string why;
    std::unique_ptr<DesktopWindow> window =
        testing::TestWindow::Open(bed.world(1), kWidth, kHeight, why);
    ASSERT_NE(window, nullptr) << why;

    // A slow curve, the camera looking forward, as the car panel has it.
    for (int f = 0; f < 75; ++f) {
        CarController& driven = *bed.Car(0, car);
        driven.accel = 0.5f;
        driven.steer = 0.3f;
        driven.ebrake = 0.0f;
        chase->LookForward();
        ASSERT_TRUE(window->PumpEvents());
        bed.Step();
        if (f == 74)
            window->SetKeepFrames(true);
        window->Present();
    }
    ASSERT_GT(bed.Car(1, car)->cloneAssist->speed, 1.0f) << "the copy is seen driven";
    const std::shared_ptr<Texture2D> shot = window->lastFrame();
    ASSERT_NE(shot, nullptr);
    testing::TestWindow::Keep(*shot, "car_chase_camera");

    // The car stands in the lower middle of the picture with its dark tyres
    // turned out from under the body, and where its point is projected there
    // is its body, not the sky of the picture's top.
    int tyre = 0;
    for (int y = 0; y < kHeight / 2; ++y) {  // rows from the bottom
        for (int x = kWidth / 4; x < 3 * kWidth / 4; ++x) {
            const Color c = shot->GetPixel(x, y);
            tyre += c.r < 0.12f && c.g < 0.12f && c.b < 0.12f ? 1 : 0;
        }
    }
    EXPECT_GT(tyre, 1000) << "the tyres";
    Vector3 onScreen;
    bed.On(1, [&] {
        onScreen = Camera::main()->WorldToScreenPoint(bed.Car(1, car)->transform().position() +
                                                      Vector3(0, 0.6f, 0));
    });
    ASSERT_GT(onScreen.z, 0.0f) << "in front of the camera";
    const int x = static_cast<int>(onScreen.x);
    ASSERT_GT(x, kWidth / 4);
    ASSERT_LT(x, 3 * kWidth / 4);
    const Color body = shot->GetPixel(x, static_cast<int>(onScreen.y));
    const Color sky = shot->GetPixel(x, kHeight - 200);
    EXPECT_FALSE(Near(body, sky, 0.08f)) << "the body, not the sky";
}

}  // namespace
}  // namespace sk
