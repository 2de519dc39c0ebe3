// Needs a display: runs under Xvfb (ctest label "display"). Driving a car from
// the match screen's car panel with the window's mouse: the GET IN button,
// then the GAS button held down, then let go; the other client sees the car
// go. SKIRMISH_SHOTS_DIR keeps the picture of the panel for a look.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "app/game/tests/PanelWindowBed.h"
#include "content/vehicles/CarPanelTemplate.h"
#include "platform/media/Texture2D.h"
#include "vehicles/input/CarInputController.h"

namespace sk {
namespace {

const Vector3 kCarAt(0, 0.05f, 0);
// Beside the driver's door, inside the car's entry zone.
const Vector3 kBesideTheCar = kCarAt + Vector3(2.2f, 0.1f, 0);

class CarPanelWindowTest : public PanelWindowBed {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartMatch());
        car = bed.SpawnCar(0, "sedan", kCarAt, 0);
        ASSERT_NE(car, 0);
        ASSERT_TRUE(bed.StepUntil([&] { return bed.EveryoneHasCar(car); }));
        ASSERT_NO_FATAL_FAILURE(OpenWindow());
    }

    CarController& Car(std::size_t i) { return *bed.Car(i, car); }
    GameObject& PanelButton(const char* name) { return Child(*Window().CarControlsPanel, name); }

    std::int32_t car = 0;
};

TEST_F(CarPanelWindowTest, HoldingTheGasWithTheMouseDrivesTheCarUntilLetGo) {
    bed.On(0, [&] { bed.Ours(0)->transform().SetPosition(kBesideTheCar); });
    ASSERT_NO_FATAL_FAILURE(ClickGetIn());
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
    const std::shared_ptr<Texture2D> shot = Shot("car_panel");
    ASSERT_NE(shot, nullptr);
    ExpectShownInColour(
        *shot, *Window().CarControlsPanel,
        {CarPanelTemplate::kLeft, CarPanelTemplate::kRight, CarPanelTemplate::kBrake,
         CarPanelTemplate::kAccel, CarPanelTemplate::kHorn, CarPanelTemplate::kLights,
         CarPanelTemplate::kGetOut});
}

}  // namespace
}  // namespace sk
