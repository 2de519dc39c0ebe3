// The car panel on the driver's client of a two-client room.
#include <gtest/gtest.h>

#include "match/controller/GameController.h"
#include "platform/device/InputState.h"
#include "platform/engine/GameObject.h"
#include "platform/media/Camera.h"
#include "platform/roomclient/NetworkView.h"
#include "vehicles/camera/CarCamera.h"
#include "vehicles/input/CarInputController.h"
#include "vehicles/testing/VehicleBed.h"

namespace sk {
namespace {

using testing::VehicleBed;

// Client 0 drives and client 1 watches its own copy of the car. The panel is made with the player
// still on foot, so a test that needs a driver calls GetIn first.
class CarInputControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bed.StartMatch(GameMode::FreeMode, MapID::Dust2));
        car = bed.SpawnCar(0, "sedan", Vector3(0, 0.05f, 0));
        // Both clients must have the car before a test looks up its copies by id.
        ASSERT_TRUE(bed.StepUntil([&] { return bed.EveryoneHasCar(car); }));
        bed.On(0, [&] {
            GameObject& root = GameObject::Create("CarControls");
            panel = &root.AddComponent<CarInputController>();
            for (Handle<GameObject>* button :
                 {&panel->shootBtn, &panel->hornBtn, &panel->turretJoystick}) {
                GameObject& b = GameObject::Create("Button");
                b.transform().SetParent(&root.transform());
                *button = &b;
            }
            chase = &Camera::main()->gameObject().AddComponent<CarCamera>();
        });
        bed.Step(2);
    }
    void GetIn() {
        bed.SitVehicleSide(0, car);
        // Attaching happens in the panel's own routine, so the test waits for it. The extra step
        // lets an update hand the inputs to the car before they are checked.
        ASSERT_TRUE(bed.StepUntil([&] { return panel->currentCar.Get() == Car(0); }));
        bed.Step();
    }
    CarController* Car(std::size_t i) { return bed.Car(i, car); }
    // Sets the key on the driver's client and runs frames, since the panel sees keys only in its
    // update.
    void Key(KeyCode key, bool down, int frames = 1) {
        bed.world(0).input().SetKey(key, down);
        bed.Step(frames);
    }

    VehicleBed bed{2};
    std::int32_t car = 0;
    CarInputController* panel = nullptr;
    CarCamera* chase = nullptr;
};

TEST_F(CarInputControllerTest, AttachesToTheCarItsPlayerSitsInAndShowsItsButtons) {
    bed.Step(5);
    EXPECT_FALSE(panel->currentCar) << "on foot";
    bed.On(0, [&] { panel->ShootBtnDown(); });  // nothing to shoot with: nothing
    GetIn();
    EXPECT_FALSE(panel->shootBtn->activeSelf()) << "a sedan carries no gun";
    EXPECT_TRUE(panel->hornBtn->activeSelf());
    EXPECT_FALSE(panel->turretJoystick->activeSelf());
}

TEST_F(CarInputControllerTest, ButtonsAndKeysDriveTheCarWithTheIdleHandBrakeBetween) {
    GetIn();
    EXPECT_FLOAT_EQ(Car(0)->ebrake, CarInputController::kIdleHandBrake) << "nothing held";
    bed.On(0, [&] { panel->OnAccelDown(); });
    bed.Step();
    EXPECT_EQ(Car(0)->accel, 1.0f);
    EXPECT_EQ(Car(0)->ebrake, 0.0f);

    // A key held takes over; let go, the held button is back.
    Key(KeyCode::S, true, 3);
    // The axis is smoothed, so its value after three frames is read back instead of assumed; the
    // brake is its negative.
    const float v = bed.world(0).input().GetAxis("Vertical");
    ASSERT_LT(v, 0.0f);
    EXPECT_EQ(Car(0)->accel, 0.0f);
    EXPECT_FLOAT_EQ(Car(0)->brake, -v);
    Key(KeyCode::S, false);
    EXPECT_EQ(Car(0)->accel, 1.0f);
    EXPECT_EQ(Car(0)->brake, 0.0f);

    // No horizontal key is held, so the steering comes from the button even while Shift gives the
    // boost.
    bed.On(0, [&] { panel->OnRightDown(); });
    Key(KeyCode::LeftShift, true);
    EXPECT_EQ(Car(0)->steer, 1.0f);
    EXPECT_EQ(Car(0)->boost, 1.0f);
    Key(KeyCode::LeftShift, false);
    EXPECT_EQ(Car(0)->boost, 0.0f);

    // The camera looks back while Left Control is held.
    Key(KeyCode::LeftControl, true);
    // The camera's axis value tells the look-back call from the look-forward one.
    EXPECT_EQ(chase->yInputAxis, -1.0f);
    Key(KeyCode::LeftControl, false);
    EXPECT_EQ(chase->yInputAxis, 10.0f);
}

TEST_F(CarInputControllerTest, HidingThePanelLeavesTheCarWithItsLastThrottle) {
    GetIn();
    bed.On(0, [&] { panel->OnAccelDown(); });
    bed.Step();
    // Deactivating the panel runs its OnDisable, which hands over the throttle of 1 and then
    // clears the panel. The five frames show that nothing resets the car afterwards.
    bed.On(0, [&] { panel->gameObject().SetActive(false); });
    bed.Step(5);
    EXPECT_EQ(Car(0)->accel, 1.0f);
    EXPECT_EQ(panel->accel, 0.0f);
}

TEST_F(CarInputControllerTest, TheHornAndTheLightsReachEveryCopyAndTheMatchEndStopsTheHorn) {
    GetIn();
    Key(KeyCode::H, true);
    Key(KeyCode::L, true);
    // The calls travel through the room, so the other client's copy is waited for.
    ASSERT_TRUE(bed.StepUntil([&] {
        return Car(1)->hornAudioSource->isPlaying() && Car(1)->headlightsOn &&
               Car(0)->hornAudioSource->isPlaying();
    }));
    // The lights toggle on the press alone, so this release must not switch them off. H stays
    // down: the horn starts only on the press, so the match end can silence it while the key is
    // still held.
    Key(KeyCode::L, false);
    bed.On(0, [&] { GameController::MatchTimeEnded.Invoke(); });
    ASSERT_TRUE(bed.StepUntil([&] {
        return !Car(0)->hornAudioSource->isPlaying() && !Car(1)->hornAudioSource->isPlaying();
    }));
    // The match end releases the inputs and the horn but leaves the lights alone.
    EXPECT_TRUE(Car(1)->headlightsOn);
}

}  // namespace
}  // namespace sk
