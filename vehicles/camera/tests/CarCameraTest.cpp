// The chase camera behind a stand-in car: a body with the vehicle physics on
// it, floating without gravity so a test can set its speed and its tilt.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/media/Camera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/VehiclePhysics.h"
#include "vehicles/camera/CarCamera.h"

namespace sk {
namespace {

class CarCameraTest : public ::testing::Test {
protected:
    // Builds a fresh scene for each test; the camera has its target but has not stepped yet, so a
    // test must call Hold() before it measures a settled position.
    void SetUp() override {
        h.Run(0, [&] {
            car = &GameObject::Create("Car");
            car->transform().SetPosition(Vector3(3, 1, -4));
            car->transform().SetRotation(Quaternion::Euler(0, 30, 0));
            car->AddComponent<BoxCollider>().SetSize(Vector3(2, 1, 4));
            body = &car->AddComponent<Rigidbody>();
            body->SetUseGravity(false);
            car->AddComponent<VehiclePhysics>();
            GameObject& eye = GameObject::Create("Main Camera");
            eye.AddComponent<Camera>();
            camera = &eye.AddComponent<CarCamera>();
            camera->Enable();
            camera->SetTarget(&car->transform());
        });
    }
    // Steps with the car panel's look input held.
    void Hold(bool back, int steps) {
        for (int s = 0; s < steps; ++s) {
            // The input is set before the step, so that the same step's FixedUpdate() reads it.
            back ? camera->LookBack() : camera->LookForward();
            h.StepFrames(1);
        }
    }
    Vector3 Eye() const { return camera->transform().position(); }
    // The camera's offset from the car, in the car's own frame.
    Vector3 Offset() const {
        return car->transform().InverseTransformDirection(Eye() - car->transform().position());
    }

    // One world with physics steps of 0.02 s.
    testing::WorldHarness h{1, 0.02f};
    GameObject* car = nullptr;
    Rigidbody* body = nullptr;
    CarCamera* camera = nullptr;
};

TEST_F(CarCameraTest, AtRestItIsItsDistanceBehindAndItsHeightAbove) {
    // The look direction starts at zero and covers a tenth of the gap per step, so the camera
    // needs many steps to draw back to its full distance.
    Hold(false, 150);
    const Vector3 offset = Offset();
    EXPECT_NEAR(offset.x, 0.0f, 0.02f);
    EXPECT_NEAR(offset.y, camera->camParams.height, 0.02f);
    EXPECT_NEAR(offset.z, -camera->camParams.diastance, 0.02f);
    // Looking along the car.
    const Vector3 look = camera->transform().forward();
    EXPECT_GT(Vector3::Dot(look, car->transform().forward()), 0.99f);
}

TEST_F(CarCameraTest, AtAHundredMetresASecondItIsHalfAsFarAgainBehind) {
    h.Run(0, [&] { body->SetVelocity(car->transform().forward() * 100.0f); });
    // Lets the physics take up the new velocity before speed() is checked.
    h.StepFrames(2);
    ASSERT_NEAR(car->GetComponent<VehiclePhysics>()->speed(), 100.0f, 1.0f);
    Hold(false, 150);
    // Measured from the car's point at the camera's step: the car moves 2 m
    // a step after it.
    const Transform& frame = *camera->looker;
    const Vector3 behind = frame.InverseTransformDirection(Eye() - frame.position());
    // The factor is 1 + speedDistanceK * 100 / 100, which comes to 1.5 for a speedDistanceK of
    // 0.5.
    EXPECT_NEAR(-behind.z, 1.5f * camera->camParams.diastance, 0.05f);
    EXPECT_NEAR(behind.y, camera->camParams.height, 0.02f);
}

TEST_F(CarCameraTest, LookingBackSwingsToTheFrontOverSeveralStepsAndBack) {
    Hold(false, 150);
    // Three steps cover 1 - 0.9^3, about 27% of the half turn or 49 degrees, so the camera has not
    // yet passed the car's side.
    Hold(true, 3);
    EXPECT_LT(Offset().z, 0.0f) << "not at once";
    Hold(true, 150);
    EXPECT_NEAR(Offset().z, camera->camParams.diastance, 0.05f) << "in front, looking back";
    EXPECT_LT(Vector3::Dot(camera->transform().forward(), car->transform().forward()), -0.99f);
    Hold(false, 150);
    EXPECT_NEAR(Offset().z, -camera->camParams.diastance, 0.05f);
}

TEST_F(CarCameraTest, StayingFlatItIgnoresTheCarsPitchAndRollAndKeepsItsAngle) {
    camera->stayFlat = true;
    camera->camParams.angle = 12.0f;
    // Pitch and roll change but the heading stays at 30 degrees, which is all that the flattened
    // forward direction keeps.
    h.Run(0, [&] { car->transform().SetRotation(Quaternion::Euler(25, 30, -15)); });
    Hold(false, 200);
    const Vector3 euler = camera->transform().eulerAngles();
    EXPECT_NEAR(euler.x, 12.0f, 0.01f);
    EXPECT_NEAR(euler.z, 0.0f, 0.01f);
    EXPECT_NEAR(euler.y, 30.0f, 0.2f) << "the car's heading alone";
    // Level behind the car's point.
    const Vector3 away = Eye() - car->transform().position();
    // Measured along the world's up axis; Offset() would use the tilted car's frame and mix the
    // distance behind into the height.
    EXPECT_NEAR(away.y, camera->camParams.height, 0.02f);
}

TEST_F(CarCameraTest, AnInactiveOrMissingTargetFreezesTheCamera) {
    Hold(false, 50);
    h.Run(0, [&] { car->SetActive(false); });
    const Vector3 before = Eye();
    // Moves the car far off while it is inactive, so a camera that still followed it would show a
    // clear change.
    h.Run(0, [&] { car->transform().SetPosition(Vector3(40, 1, 40)); });
    Hold(false, 20);
    // Exact equality is right here, because a frozen camera returns before it writes its position.
    EXPECT_EQ(Eye(), before);
    // Destroying the car covers the other way out of FixedUpdate(): the handles to it become
    // empty, and the camera must neither move nor touch the car that is gone.
    h.Run(0, [&] { Object::Destroy(*car); });
    Hold(false, 20);
    EXPECT_EQ(Eye(), before);
}

}  // namespace
}  // namespace sk
