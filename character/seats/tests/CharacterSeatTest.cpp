// The character's side of a vehicle seat, seen by every client of one room.
#include <gtest/gtest.h>

#include <cmath>

#include "character/seats/CharacterSeat.h"
#include "platform/physics/CharacterController.h"
#include "platform/roomclient/NetworkView.h"
#include "vehicles/testing/VehicleBed.h"

namespace sk {
namespace {

using testing::VehicleBed;

const Vector3 kCarAt(0, 0.05f, 0);
constexpr float kCarYaw = 30.0f;

class CharacterSeatTest : public ::testing::Test {
protected:
    CharacterSeatTest() : bed(3) {}

    void SetUp() override {
        ASSERT_TRUE(bed.StartMatch(GameMode::FreeMode, MapID::Dust2));
        car = bed.SpawnCar(0, "sedan", kCarAt, kCarYaw);
        ASSERT_NE(car, 0);
        ASSERT_TRUE(bed.StepUntil([&] { return bed.EveryoneHasCar(car); }));
        bed.Step(20);  // settle on the wheels
        // Everyone stands clear of the car, apart from each other.
        for (std::size_t i = 0; i < bed.size(); ++i)
            bed.On(i, [&] {
                bed.Ours(i)->transform().SetPosition(
                    Vector3(-8.0f + 4.0f * static_cast<float>(i), 0.1f, -10.0f));
            });
        bed.Step(30);
    }
    CharacterSeat& Seat(std::size_t world, std::size_t of) {
        return *bed.CopyOf(world, of)->GetComponent<CharacterSeat>();
    }
    // Every client shows player `of` seated in the car (or on foot).
    bool AllSee(std::size_t of, bool seated) {
        for (std::size_t i = 0; i < bed.size(); ++i) {
            CharacterMotor* copy = bed.CopyOf(i, of);
            CarController* c = bed.Car(i, car);
            if (copy == nullptr || c == nullptr || copy->isInCar != seated)
                return false;
            const bool under = copy->transform().IsChildOf(c->transform());
            if (under != seated || copy->characterController->enabled() == seated)
                return false;
            if (seated && c->myDriver.Get() != copy)
                return false;
        }
        return true;
    }

    VehicleBed bed;
    std::int32_t car = 0;
};

TEST_F(CharacterSeatTest, TheEntryZoneOffersTheCarAndEveryClientSeatsAndUnseatsTheDriver) {
    // Walking into the entry zone offers the car to the owner only.
    bed.On(1, [&] { bed.Ours(1)->transform().SetPosition(kCarAt + Vector3(2.2f, 0.1f, 0)); });
    ASSERT_TRUE(bed.StepUntil([&] { return Seat(1, 1).myCar.Get() == bed.Car(1, car); }, 30));
    EXPECT_EQ(Seat(0, 1).myCar.Get(), nullptr) << "copies are offered nothing";

    bool entered = false;
    bed.On(1, [&] { entered = Seat(1, 1).EnterCar(*Seat(1, 1).myCar); });
    EXPECT_TRUE(entered);
    ASSERT_TRUE(bed.StepUntil([&] { return AllSee(1, true); }, 60));
    EXPECT_EQ(bed.Ours(1)->mySittingCarViewId, car);
    EXPECT_TRUE(bed.StepUntil([&] { return bed.Car(1, car)->IsMine(); }, 60))
        << "the driver's client takes the car over";

    // The seat is taken: the zone offers another player nothing, and a press
    // finds it so and sends nothing.
    bed.On(2, [&] { bed.Ours(2)->transform().SetPosition(kCarAt + Vector3(-1.9f, 0.1f, 0)); });
    bed.Step(10);
    EXPECT_EQ(Seat(2, 2).myCar.Get(), nullptr);
    bed.On(2, [&] { entered = Seat(2, 2).EnterCar(*bed.Car(2, car)); });
    EXPECT_FALSE(entered);
    bed.Step(10);
    EXPECT_TRUE(AllSee(2, false));
    EXPECT_TRUE(AllSee(1, true));

    bed.On(1, [&] { Seat(1, 1).LeaveCar(*bed.Car(1, car)); });
    ASSERT_TRUE(bed.StepUntil([&] { return AllSee(1, false); }, 60));
    bed.On(1, [&] {
        CharacterMotor& ours = *bed.Ours(1);
        const Transform& c = bed.Car(1, car)->transform();
        EXPECT_EQ(ours.mySittingCarViewId, -1);
        // Left standing 2 m above the car's origin, upright, facing its heading.
        const Vector3 expected = c.position() + Vector3(0, CharacterSeat::kLeaveLift, 0);
        EXPECT_LT(Vector3::Distance(ours.transform().position(), expected), 0.3f);
        const Vector3 angles = ours.transform().eulerAngles();
        EXPECT_NEAR(angles.x, 0.0f, 0.01f);
        EXPECT_NEAR(angles.z, 0.0f, 0.01f);
        EXPECT_NEAR(std::remainder(angles.y - c.eulerAngles().y, 360.0f), 0.0f, 0.5f);
    });
    for (std::size_t i = 0; i < bed.size(); ++i)
        EXPECT_TRUE(bed.DroppedCallWarnings(i).empty());
}

TEST_F(CharacterSeatTest, ACallNamingAViewThatIsNoVehicleSeatsNobodyThere) {
    // A seat call naming another player's character: our copy of player 1 is
    // never put under it, and is back on its feet after the leave.
    const int other = bed.Ours(2)->GetViewId();
    bed.On(1, [&] { bed.Ours(1)->networkView()->RPC("OnEnterCarRPC", RpcTarget::All, other); });
    bed.Step(10);
    for (std::size_t i = 0; i < bed.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bed.CopyOf(i, 1)->transform().parent(), nullptr);
        EXPECT_TRUE(bed.world(i).log().Contains("which is no vehicle", LogLevel::Warning));
    }
    bed.On(1, [&] { bed.Ours(1)->networkView()->RPC("OnLeaveCarRPC", RpcTarget::All, other); });
    ASSERT_TRUE(bed.StepUntil([&] { return AllSee(1, false); }, 30));
}

}  // namespace
}  // namespace sk
