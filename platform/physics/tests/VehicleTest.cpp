/*
 * Drives a four-wheel car on flat ground and checks springs, engine, brakes, steering and the
 * disabled state through the body's motion. The fixture builds a fresh car for each test and lets
 * it settle, so tests start from rest. Each test sets inputs once, advances the simulation with
 * Steps and then reads speed or position, since inputs show in the motion only after stepping.
 */
#include <cmath>

#include "platform/physics/Physics.h"
#include "platform/physics/VehiclePhysics.h"
#include "platform/physics/tests/PhysicsFixture.h"

namespace sk::physics_test {
namespace {

class VehicleTest : public PhysicsFixture {
protected:
    void SetUp() override {
        Box("Ground", {0, -0.5f, 0}, {400, 1, 400});
        car_ = &Box("Car", {0, 1.2f, 0}, {2, 0.6f, 4});
        car_->AddComponent<Rigidbody>().SetMass(1000);
        vehicle_ = &car_->AddComponent<VehiclePhysics>();
        for (float x : {-0.9f, 0.9f}) {
            for (float z : {-1.4f, 1.4f}) {
                WheelSettings w;
                // The front wheels (z > 0) steer, while the rear ones drive and take the hand
                // brake. Mounts start at y = 1.2 - 0.3 = 0.9 and a wheel reaches 0.3 + 0.4 = 0.7
                // below that, so the car first drops about 0.2.
                w.connectionPoint = {x, -0.3f, z};
                w.radius = 0.4f;
                w.suspensionRestLength = 0.3f;
                w.steers = z > 0;
                w.driven = z < 0;
                w.handBrake = z < 0;
                vehicle_->AddWheel(w);
            }
        }
        Steps(100);  // settle on the springs
    }
    Rigidbody& body() { return *car_->GetComponent<Rigidbody>(); }

    GameObject* car_ = nullptr;
    VehiclePhysics* vehicle_ = nullptr;
};

TEST_F(VehicleTest, RestsOnItsWheels) {
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(vehicle_->IsWheelGrounded(i));
    EXPECT_NEAR(vehicle_->currentSpeedKmh(), 0.0f, 0.2f);
    const float y = car_->transform().position().y;
    // Lying on its 0.6 high box the chassis would sit at y = 0.3. With unloaded springs it would
    // sit near 0.4 + 0.3 + 0.3 = 1.0, so the range accepts only partly compressed ones.
    EXPECT_GT(y, 0.75f);  // chassis above the ground, held by the springs
    EXPECT_LT(y, 1.05f);
    EXPECT_NEAR(vehicle_->WheelPosition(0).y, 0.4f, 0.05f);
}

TEST_F(VehicleTest, AcceleratesBrakesAndReverses) {
    vehicle_->SetInputs(1, 0, 0, 0);
    Steps(150);
    const float fast = vehicle_->currentSpeedKmh();
    EXPECT_GT(fast, 15.0f);
    EXPECT_GT(car_->transform().position().z, 5.0f);
    EXPECT_NEAR(car_->transform().position().x, 0.0f, 0.2f);
    EXPECT_NEAR(vehicle_->speed() * 3.6f, fast, 1e-3f);
    EXPECT_NEAR(vehicle_->sqrSpeed(), vehicle_->speed() * vehicle_->speed(), 1e-3f);

    vehicle_->SetInputs(0, 1, 0, 0);
    Steps(150);
    EXPECT_LT(std::fabs(vehicle_->currentSpeedKmh()), 1.0f);
    EXPECT_NEAR(car_->transform().up().y, 1.0f, 0.05f) << "stays on its wheels";

    vehicle_->SetInputs(-1, 0, 0, 0);
    Steps(100);

    EXPECT_LT(vehicle_->currentSpeedKmh(), -5.0f);

    // Inputs are clamped.
    vehicle_->SetInputs(7, -3, 2, 0.5f);
    EXPECT_EQ(vehicle_->throttle(), 1.0f);
    // The brake keeps its sign: -3 becomes -1, not 0.
    EXPECT_EQ(vehicle_->brake(), -1.0f);
    EXPECT_EQ(vehicle_->steering(), 1.0f);
    EXPECT_EQ(vehicle_->handBrake(), 0.5f);
}

TEST_F(VehicleTest, HandBrakeStopsTheCar) {
    vehicle_->SetInputs(1, 0, 0, 0);
    Steps(100);
    ASSERT_GT(vehicle_->currentSpeedKmh(), 10.0f);
    vehicle_->SetInputs(0, 0, 0, 1);
    Steps(200);
    EXPECT_LT(std::fabs(vehicle_->currentSpeedKmh()), 1.0f);
}

TEST_F(VehicleTest, SteersRightWithPositiveInput) {
    vehicle_->SetInputs(0.6f, 0, 1, 0);
    Steps(150);
    EXPECT_GT(car_->transform().position().x, 1.0f);
    const float yaw = car_->transform().eulerAngles().y;
    EXPECT_GT(yaw, 10.0f);
    // The upper bound keeps the heading within a right-hand half turn.
    EXPECT_LT(yaw, 180.0f);
}

TEST_F(VehicleTest, DisabledFacilityLeavesTheBodyAlone) {
    vehicle_->SetEnabled(false);
    vehicle_->SetInputs(1, 0, 0, 0);
    Steps(50);
    // No springs: the chassis drops onto the ground.
    EXPECT_LT(car_->transform().position().y, 0.4f);
    EXPECT_EQ(vehicle_->currentSpeedKmh(), 0.0f);
    // Back to the starting height, so the wheels have room below the chassis again.
    car_->transform().SetPosition({0, 1.2f, 0});
    vehicle_->SetEnabled(true);
    Steps(60);
    EXPECT_TRUE(vehicle_->IsWheelGrounded(0));
}

}  // namespace
}  // namespace sk::physics_test
