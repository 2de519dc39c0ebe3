// Needs a display: runs under Xvfb (ctest label "display"). Driving a car from
// the match screen's car panel with the window's mouse: the GET IN button,
// then the GAS button held down, then let go; the other client sees the car
// go. SKIRMISH_SHOTS_DIR keeps the picture of the panel for a look.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "content/controls/PlayerViewScene.h"
#include "content/vehicles/CarPanelTemplate.h"
#include "hud/window/GameWindow.h"
#include "platform/device/InputState.h"
#include "platform/media/Texture2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/window/DesktopWindow.h"
#include "vehicles/input/CarInputController.h"
#include "vehicles/testing/VehicleBed.h"

namespace sk {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
const Vector3 kCarAt(0, 0.05f, 0);
// Beside the driver's door, inside the car's entry zone.
const Vector3 kBesideTheCar = kCarAt + Vector3(2.2f, 0.1f, 0);

bool Near(Color a, Color b, float tolerance) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
           std::fabs(a.b - b.b) <= tolerance;
}

class CarPanelWindowTest : public ::testing::Test {
protected:
    CarPanelWindowTest() : bed(2) { PlayerViewScene::RegisterMapPart(); }

    void SetUp() override {
        for (std::size_t i = 0; i < bed.size(); ++i)
            bed.world(i).input().SetTouchSupported(false);
        ASSERT_TRUE(bed.StartMatch(GameMode::FreeMode, MapID::Dust2));
        car = bed.SpawnCar(0, "sedan", kCarAt, 0);
        ASSERT_NE(car, 0);
        ASSERT_TRUE(bed.StepUntil([&] { return bed.EveryoneHasCar(car); }));
        WindowSettings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        settings.contentFolder = SK_TEST_CONTENT_DIR;
        std::string why;
        window = DesktopWindow::Open(bed.world(0), settings, why);
        ASSERT_NE(window, nullptr) << why;
        Frames(10);
    }

    GameWindow& Window() { return *GameWindow::instance.Get(bed.world(0)).Get(); }
    CarController& Car(std::size_t i) { return *bed.Car(i, car); }
    // Frames with the window's events handed on and its picture drawn.
    void Frames(int n) {
        for (int f = 0; f < n; ++f) {
            ASSERT_TRUE(window->PumpEvents());
            bed.Step();
            window->Present();
        }
    }
    bool FramesUntil(const std::function<bool()>& done, int most) {
        for (int f = 0; f < most; ++f) {
            if (done())
                return true;
            Frames(1);
        }
        return done();
    }
    // The window point (y from the top) of the centre of a widget of the
    // match screen, checked to be the widget the pointer finds there.
    Vector2 WindowPoint(GameObject& widget) {
        Vector2 point;
        bed.On(0, [&] {
            auto* rect = dynamic_cast<RectTransform*>(&widget.transform());
            ASSERT_NE(rect, nullptr);
            const auto corners = rect->worldCorners();
            point = Vector2((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
            GameObject* hit = EventSystem::current().Raycast(point);
            ASSERT_TRUE(hit != nullptr && hit->transform().IsChildOf(widget.transform()))
                << widget.name() << " is covered by " << (hit ? hit->name() : "nothing");
        });
        return Vector2(point.x, static_cast<float>(kHeight) - point.y);
    }
    GameObject& PanelButton(const char* name) {
        Transform* found = Window().CarControlsPanel->transform().Find(name);
        EXPECT_NE(found, nullptr) << name;
        return found->gameObject();
    }
    void Mouse(Vector2 at, bool down) {
        ASSERT_TRUE(window->PushMouseButton(static_cast<int>(at.x), static_cast<int>(at.y), down));
    }

    testing::VehicleBed bed;
    std::int32_t car = 0;
    std::unique_ptr<DesktopWindow> window;
};

TEST_F(CarPanelWindowTest, HoldingTheGasWithTheMouseDrivesTheCarUntilLetGo) {
    bed.On(0, [&] { bed.Ours(0)->transform().SetPosition(kBesideTheCar); });
    ASSERT_TRUE(FramesUntil([&] { return Window().getInCarButton->activeInHierarchy(); }, 60));
    const Vector2 getIn = WindowPoint(*Window().getInCarButton);
    Mouse(getIn, true);
    Frames(1);
    Mouse(getIn, false);
    ASSERT_TRUE(FramesUntil(
        [&] { return Window().CarControlsPanel->activeInHierarchy() && Car(1).isBusyByPlayer; },
        60))
        << "the click seated us";
    auto* input = Window().CarControlsPanel->GetComponent<CarInputController>();
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return input->currentCar.Get() == &Car(0); }, 30));
    Frames(5);
    EXPECT_FLOAT_EQ(Car(0).ebrake, CarInputController::kIdleHandBrake) << "nothing held";

    const Vector3 start = Car(0).transform().position();
    const Vector2 gas = WindowPoint(PanelButton(CarPanelTemplate::kAccel));
    Mouse(gas, true);
    Frames(59);
    window->SetKeepFrames(true);
    Frames(1);
    EXPECT_EQ(Car(0).accel, 1.0f) << "held, the throttle is full";
    EXPECT_EQ(Car(0).ebrake, 0.0f);
    const Vector3 driven = Car(0).transform().position();
    EXPECT_GT(Vector3::Distance(driven, start), 4.0f) << "the car went";
    Mouse(gas, false);
    Frames(2);
    EXPECT_EQ(Car(0).accel, 0.0f) << "let go, the throttle is off";
    EXPECT_FLOAT_EQ(Car(0).ebrake, CarInputController::kIdleHandBrake);
    ASSERT_TRUE(FramesUntil(
        [&] { return Vector3::Distance(Car(1).transform().position(), start) > 4.0f; }, 60))
        << "the other client sees the car go";

    // The picture of the panel, taken while the gas was held: every button
    // shown in its colour where it is.
    const std::shared_ptr<Texture2D> shot = window->lastFrame();
    ASSERT_NE(shot, nullptr);
    if (const char* dir = std::getenv("SKIRMISH_SHOTS_DIR"); dir != nullptr && *dir != '\0') {
        const std::vector<std::uint8_t> png = shot->EncodeToPNG();
        std::ofstream out(std::filesystem::path(dir) / "car_panel.png", std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()),
                  static_cast<std::streamsize>(png.size()));
    }
    for (const char* name :
         {CarPanelTemplate::kLeft, CarPanelTemplate::kRight, CarPanelTemplate::kBrake,
          CarPanelTemplate::kAccel, CarPanelTemplate::kHorn, CarPanelTemplate::kLights,
          CarPanelTemplate::kGetOut}) {
        GameObject& button = PanelButton(name);
        EXPECT_TRUE(button.activeInHierarchy()) << name;
        // Off the label, in the button's face (the picture counts rows from the bottom).
        const Vector2 at = WindowPoint(button);
        const Color got =
            shot->GetPixel(static_cast<int>(at.x) - 45, kHeight - static_cast<int>(at.y) - 22);
        Color want = Color::white;
        bed.On(0, [&] { want = button.GetComponent<Button>()->targetGraphic()->color(); });
        EXPECT_TRUE(Near(got, want, 0.08f))
            << name << ": " << got.r << " " << got.g << " " << got.b;
    }
}

}  // namespace
}  // namespace sk
