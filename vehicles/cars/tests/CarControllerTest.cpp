// The car's own rules: idle physics, the boost's refusals, the turret, the
// streamed speed, running characters over.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/vehicles/CarTemplates.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/engine/Time.h"
#include "platform/physics/Physics.h"
#include "platform/roomclient/NetworkView.h"
#include "vehicles/cars/CarCloneAssist.h"
#include "vehicles/testing/VehicleBed.h"

namespace sk {
namespace {

using testing::VehicleBed;

// The id under which SetUp registers BuildTank and Spawn instantiates it; both must use the same
// string.
constexpr const char* kTank = "Vehicle_test_tank";

// A sedan with a turret and a barrel on its roof.
void BuildTank(GameObject& root) {
    // The sedan is built first because the next line dereferences the CarController it brings.
    CarTemplates::Build(root, "sedan");
    CarController& car = *root.GetComponent<CarController>();
    car.isTank = true;
    GameObject& turret = GameObject::Create("Turret");
    turret.transform().SetParent(&root.transform(), false);
    turret.transform().SetLocalPosition(Vector3(0, 1.5f, 0));
    GameObject& barrel = GameObject::Create("Barrel");
    // The barrel hangs under the turret, so a turn of the turret carries it along. In the car's
    // space it starts 1.5 + 0.2 = 1.7 m up.
    barrel.transform().SetParent(&turret.transform(), false);
    barrel.transform().SetLocalPosition(Vector3(0, 0.2f, 0.5f));
    car.turretPivot = &turret.transform();
    car.barrelPivot = &barrel.transform();
}

class CarControllerTest : public ::testing::Test {
protected:
    // Client 0 makes and owns the cars; client 1 holds the copy they are compared with.
    CarControllerTest() : bed(2) {}

    void SetUp() override {
        // Each world needs the builder, not just the owner's, because client 1 builds its own copy
        // of the tank from the same id.
        for (std::size_t i = 0; i < bed.size(); ++i)
            bed.world(i).templates().AddBuilder(kTank, BuildTank);
        ASSERT_TRUE(bed.StartMatch(GameMode::FreeMode, MapID::Dust2));
    }
    // Makes a car of client 0 and returns its view id once both clients have it. The tank is
    // instantiated by hand from the builder above; other ids go through the bed. Both ways use the
    // same place and a yaw of 20 degrees.
    std::int32_t Spawn(const char* id = "sedan") {
        std::int32_t view = 0;
        if (std::string(id) == "tank") {
            bed.On(0, [&] {
                view = bed.client(0)
                           .Instantiate(kTank, Vector3(0, 0.05f, 0), Quaternion::Euler(0, 20, 0), 0,
                                        {})
                           ->GetComponent<NetworkView>()
                           ->viewId();
            });
        } else {
            view = bed.SpawnCar(0, id, Vector3(0, 0.05f, 0), 20);
        }
        // A fatal assertion can't be used in a function that returns a value, so a timeout here is
        // recorded and the test runs on.
        EXPECT_TRUE(bed.StepUntil([&] { return bed.EveryoneHasCar(view); }));
        return view;
    }
    // Sets the inputs anew before each frame with the hand brake released. Nothing is reset after
    // the loop, so a caller that wants the car to slow down sets throttle and brake itself.
    void Drive(CarController& car, int frames, float throttle, float brake = 0) {
        for (int f = 0; f < frames; ++f) {
            car.accel = throttle;
            car.brake = brake;
            car.ebrake = 0;
            bed.Step();
        }
    }
    // True when all three switches agree: vehicle physics on, underbody collider off, clone assist
    // off. A false result says that at least one of them differs, not that all three have changed
    // over.
    bool PhysicsOn(const CarController& car) {
        return car.vp->isActiveAndEnabled() && !car.underCollider->enabled() &&
               !car.cloneAssist->enabled();
    }

    VehicleBed bed;
};

TEST_F(CarControllerTest, AnIdleCarRestsOnItsUnderbodyAndADrivenOneKeepsItsPhysics) {
    const std::int32_t id = Spawn();
    CarController& car = *bed.Car(0, id);
    CarController& copy = *bed.Car(1, id);
    bed.Step(3);
    EXPECT_TRUE(PhysicsOn(car)) << "the owner's car, just made";
    EXPECT_FALSE(PhysicsOn(copy)) << "another player's car";
    // Nobody drives: the hand brake holds it, then its physics goes off.
    EXPECT_EQ(car.vp->throttle(), 0.0f);
    EXPECT_EQ(car.vp->handBrake(), CarController::kIdleHandBrake);
    bed.Step(60);
    EXPECT_FALSE(PhysicsOn(car)) << "two seconds after the start";
    EXPECT_NEAR(car.transform().position().y, 0.0f, 0.05f) << "resting on the underbody";

    bed.SitVehicleSide(0, id);
    bed.Step(2);
    ASSERT_TRUE(PhysicsOn(car));
    // 150 frames are five seconds at the bed's 30 frames a second, well past the time after which
    // the empty car went idle above.
    bed.Step(150);
    EXPECT_TRUE(PhysicsOn(car)) << "kept on while someone sits in it";

    // Out and back in within the idle delay: it stays on.
    bed.UnseatVehicleSide(0, id);
    bed.Step(60);
    bed.SitVehicleSide(0, id);
    // Gives a switch-off left over from the exit time to show: 60 + 90 = 150 frames after it, more
    // than the 20 + 120 = 140 after which the car is expected to be off below.
    bed.Step(90);
    EXPECT_TRUE(PhysicsOn(car));
    EXPECT_EQ(car.vp->handBrake(), car.ebrake) << "driven: the car's own hand brake";

    // Out for good: off after the idle delay, on every copy.
    bed.UnseatVehicleSide(0, id);
    bed.Step(20);
    EXPECT_EQ(car.ebrake, 1.0f);
    EXPECT_TRUE(PhysicsOn(car));
    bed.Step(120);
    EXPECT_FALSE(PhysicsOn(car));
    EXPECT_FALSE(PhysicsOn(copy));
}

TEST_F(CarControllerTest, TheBoostIsRefusedWhileCoolingDownBoostingOrWrecked) {
    const std::int32_t id = Spawn();
    CarController& car = *bed.Car(0, id);
    bed.Step(2);
    bool ok = false;
    bed.On(0, [&] { ok = car.TryStartBoost(); });
    ASSERT_TRUE(ok);
    ASSERT_TRUE(bed.StepUntil([&] { return bed.Car(1, id)->boostVisualOn; }));
    EXPECT_TRUE(car.isBoosting);
    EXPECT_FALSE(bed.Car(1, id)->isBoosting) << "only the owner pushes";
    struct Case {
        const char* when;
        // Counted from the previous case, not from the boost: the tries fall about 1, 3 and 5.2
        // seconds after its start.
        float afterSeconds;
        bool accepted;
    };
    // Boost lasts 2 s, cooldown 5 s from its start.
    const std::vector<Case> cases{{"while boosting", 1.0f, false},
                                  {"cooling down", 2.0f, false},
                                  {"cooled down", 2.2f, true}};
    // The refused tries must not restart the cooldown: if the one at 3 seconds did, the one at 5.2
    // would be refused too.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        bed.harness.StepSeconds(c.afterSeconds);
        bed.On(0, [&] { ok = car.TryStartBoost(); });
        EXPECT_EQ(ok, c.accepted);
    }
    // The last case started a new boost. Waiting out its 5 seconds of cooldown leaves the wreck as
    // the reason for the refusal.
    bed.harness.StepSeconds(5.5f);
    car.isDestroyed = true;
    bed.On(0, [&] { ok = car.TryStartBoost(); });
    EXPECT_FALSE(ok) << "wrecked";
}

TEST_F(CarControllerTest, ATanksBarrelStopsAtItsLimitsAndItsTurretTurnsFreely) {
    const std::int32_t id = Spawn("tank");
    CarController& tank = *bed.Car(0, id);
    CarController& copy = *bed.Car(1, id);
    tank.turretInput = Vector2(1, 1);
    bed.harness.StepSeconds(20.0f);  // 500 degrees of stick
    EXPECT_NEAR(tank.barrelPitch, 80.0f, 1e-3f);
    // The yaw is not wrapped at 360 degrees, while the pitch has stopped at 80.
    EXPECT_GT(tank.turretYaw, 400.0f);
    tank.turretInput = Vector2(0, -1);
    // At the same 25 degrees a second, 8 seconds are worth 200 degrees, more than the 85 between
    // the two limits.
    bed.harness.StepSeconds(8.0f);
    EXPECT_NEAR(tank.barrelPitch, -5.0f, 1e-3f);
    tank.turretInput = Vector2(0, 0);
    // With the stick at rest the aim stands still, so the copy has a fixed target to settle on.
    bed.Step(40);
    // The copy eases toward the streamed aim.
    EXPECT_NEAR(copy.barrelPitch, -5.0f, 0.5f);
    EXPECT_NEAR(copy.turretYaw, tank.turretYaw, 1.0f);
    // Compares the pivots themselves, since matching numbers alone would not show that the copy's
    // turret was turned.
    EXPECT_NEAR(
        Quaternion::Angle(copy.turretPivot->localRotation(), tank.turretPivot->localRotation()),
        0.0f, 1.0f);
}

TEST_F(CarControllerTest, BrakingWithoutThrottleStreamsANegativeSpeedAndTheCopysWheelsTurnBack) {
    const std::int32_t id = Spawn();
    CarController& car = *bed.Car(0, id);
    CarController& copy = *bed.Car(1, id);
    bed.SitVehicleSide(0, id);
    bed.Step(2);
    // Slowly (about 1 m/s), so one frame's turn of a wheel model is well
    // under half a turn and its sign can be read.
    Drive(car, 6, 1.0f);
    ASSERT_TRUE(bed.StepUntil([&] { return copy.cloneAssist->speed > 0.2f; }, 10));
    // The roll of the copy's wheel model about its axle in one frame.
    Transform& wheel = *copy.cloneAssist->BackWheelBodies.at(1);
    // For a turn by angle a about z, z * w is sin(a) / 2: +20 degrees gives about 0.17 and -20
    // degrees about -0.17. The product is the same for a quaternion and its negative, which z
    // alone would not be.
    const auto roll = [&] {
        const Quaternion before = wheel.rotation();
        bed.Step();
        const Quaternion delta = Quaternion::Inverse(before) * wheel.rotation();
        return delta.z * delta.w;  // the sign of the turn about its own z
    };
    const float forward = roll();
    // The throttle has to be released as well: the negative sign is expected for braking without
    // it.
    car.accel = 0;
    car.brake = 1;
    ASSERT_TRUE(bed.StepUntil([&] { return copy.cloneAssist->speed < 0.0f; }, 10));
    EXPECT_LT(car.StreamedSpeed(), 0.0f);
    const float backward = roll();
    EXPECT_NE(forward, 0.0f);
    // Which sign means forward is not assumed; a negative product just says that the two turns are
    // opposite.
    EXPECT_LT(forward * backward, 0.0f) << "the other way";
}

TEST_F(CarControllerTest, ACarRunsAnotherPlayerOverOnlyFromTwoMetresASecond) {
    const std::int32_t id = Spawn();
    CarController& car = *bed.Car(0, id);
    bed.SitVehicleSide(0, id);
    bed.Step(2);
    CharacterMotor& victim = *bed.Ours(1);
    const float full = victim.GetHitPoints();
    // The other player stands 5 m ahead of the car.
    const auto standAhead = [&] {
        // The victim is moved on its own client; the 15 frames after that let client 0's copy of
        // it, the one the car meets, arrive there.
        bed.On(1, [&] {
            Vector3 at = car.transform().position() + car.transform().forward() * 5.0f;
            at.y = 0.1f;
            victim.transform().SetPosition(at);
        });
        bed.Step(15);
    };
    // Distance along the car's nose between the two origins, as client 0 sees it: positive while
    // the victim is ahead, negative once the car has passed.
    const auto gap = [&] {
        return Vector3::Dot(bed.CopyOf(0, 1)->transform().position() - car.transform().position(),
                            car.transform().forward());
    };
    // Drives at it, holding about `speed`, until it has passed or stopped.
    const auto driveAt = [&](float speed) {
        for (int f = 0; f < 150 && gap() > 0.5f; ++f) {
            const float v = car.vp->speed();
            // Throttle grows with the missing speed: aiming at 1.75, a speed of 1.5 gives 0.75 and
            // a speed of 1.3 gives full throttle. The brake comes in above 1.8, so between 1.75
            // and 1.8 the car coasts.
            car.accel = std::clamp((speed - v) * 3.0f, 0.0f, 1.0f);
            car.brake = v > speed + 0.05f ? 0.3f : 0.0f;
            car.ebrake = 0;
            bed.Step();
            // The car starts from rest, so the first frames are not taken for being blocked.
            if (f > 20 && car.vp->speed() < 0.3f)
                break;  // blocked
        }
        car.accel = 0;
        car.brake = 1;
        bed.Step(20);
        car.brake = 0;
    };
    standAhead();
    driveAt(1.75f);
    EXPECT_EQ(victim.GetHitPoints(), full) << "too slow to hurt";
    // The gap runs from origin to origin, so it still holds the car's front half when the two
    // touch. It began at 5 m.
    EXPECT_GT(gap(), 2.0f) << "stopped by the other player";
    EXPECT_LT(gap(), 3.0f) << "the car did reach the other player";

    standAhead();
    driveAt(2.6f);
    ASSERT_TRUE(bed.StepUntil([&] { return victim.GetHitPoints() < full; }, 30));
    EXPECT_EQ(victim.GetHitPoints(), full - CarController::kRunOverDamage);
    // From then on the car passes through that player without hurting again.
    bed.On(0, [&] {
        EXPECT_TRUE(Physics::GetIgnoreCollision(*car.GetComponent<BoxCollider>(),
                                                *bed.CopyOf(0, 1)->characterController));
    });
    standAhead();
    // Well above the 2 m/s limit, so it is not a low speed that spares the victim this time.
    driveAt(3.0f);
    bed.Step(10);
    EXPECT_EQ(victim.GetHitPoints(), full - CarController::kRunOverDamage);
}

}  // namespace
}  // namespace sk
