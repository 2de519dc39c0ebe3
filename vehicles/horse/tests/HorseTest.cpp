// The horse seen by several clients of one room: riding, the animation that
// follows the motion, death, late joiners; and its steps and camera alone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "character/seats/CharacterSeat.h"
#include "content/controls/PlayerViewScene.h"
#include "content/vehicles/HorseTemplates.h"
#include "platform/device/Preferences.h"
#include "platform/engine/GameObject.h"
#include "platform/roomclient/NetworkView.h"
#include "vehicles/horse/HorseCamera.h"
#include "vehicles/horse/HorseController.h"
#include "vehicles/testing/VehicleBed.h"

namespace sk {
namespace {

using testing::VehicleBed;

// The middle of the arena, facing a clear run.
const Vector3 kStable(0, 0.05f, 0);
constexpr float kYaw = 20.0f;

// Three clients share one room and one horse, created by client 0, which therefore owns it at
// first. Each client holds its own HorseController for it; the view id kept in `horse` is what
// ties the copies together.
class HorseTest : public ::testing::Test {
protected:
    HorseTest() : bed(3) { PlayerViewScene::RegisterMapPart(); }

    void SetUp() override {
        ASSERT_TRUE(bed.StartMatch(GameMode::FreeMode, MapID::Dust2));
        bed.On(0, [&] {
            GameObject* object =
                bed.client(0).Instantiate(HorseTemplates::TemplateName("horse_brown"), kStable,
                                          Quaternion::Euler(0, kYaw, 0), 0, {});
            ASSERT_NE(object, nullptr);
            horse = object->GetComponent<NetworkView>()->viewId();
        });
        // The copies appear on the other clients some frames later, so the tests begin once each
        // has run its start.
        ASSERT_TRUE(bed.StepUntil(
            [&] { return Everyone([](HorseController& h) { return h.started(); }); }));
        for (std::size_t i = 0; i < bed.size(); ++i)
            bed.On(i, [&] {
                // Puts the players at x = -8, -4 and 0, all at z = -10, out of the way of the
                // horse at the origin.
                bed.Ours(i)->transform().SetPosition(
                    Vector3(-8.0f + 4.0f * static_cast<float>(i), 0.1f, -10.0f));
            });
        bed.Step(10);
    }

    // Null before the horse has reached client i and again after its removal. Use this where
    // either can happen, and H where the copy must exist.
    HorseController* Copy(std::size_t i) {
        NetworkView* view = bed.client(i).FindView(horse);
        return view != nullptr ? view->GetComponent<HorseController>() : nullptr;
    }
    HorseController& H(std::size_t i) { return *Copy(i); }
    // A missing copy counts as a failure, so waiting on this also waits for the horse to arrive.
    bool Everyone(const std::function<bool(HorseController&)>& test) {
        for (std::size_t i = 0; i < bed.size(); ++i) {
            HorseController* h = Copy(i);
            if (h == nullptr || !test(*h))
                return false;
        }
        return true;
    }
    CharacterSeat& Seat(std::size_t i) { return *bed.Ours(i)->GetComponent<CharacterSeat>(); }
    void Mount(std::size_t i) {
        bed.On(i, [&] {
            // The seat is told which vehicle it is at before it is asked to enter it.
            Seat(i).myCar = &H(i);
            ASSERT_TRUE(Seat(i).EnterCar(H(i)));
        });
        // Boarding has two results that travel separately: ownership passes to the rider and the
        // busy flag reaches each copy. Riding before both are in would test a half-finished state.
        ASSERT_TRUE(bed.StepUntil([&] {
            return H(i).IsMine() && Everyone([](HorseController& h) { return h.isBusyByPlayer; });
        }));
    }
    // Client i rides with the given inputs for `frames` frames.
    void Ride(std::size_t i, float throttle, float steer, int frames) {
        // The inputs are set again before each frame, but they also stay on the horse afterwards,
        // so a test that wants it to stop must ride on with zeros.
        for (int f = 0; f < frames; ++f) {
            bed.On(i, [&] {
                H(i).SetThrottle(throttle);
                H(i).SetSteer(steer);
            });
            bed.Step(1);
        }
    }
    float MoveK(std::size_t i) { return H(i).animator->GetFloat(HorseController::kMoveK); }
    bool Gone() {
        for (std::size_t i = 0; i < bed.size(); ++i) {
            if (bed.client(i).FindView(horse) != nullptr)
                return false;
        }
        return true;
    }

    VehicleBed bed;
    std::int32_t horse = 0;
};

TEST_F(HorseTest, AHorseRiddenByOnePlayerMovesOnEveryOtherScreen) {
    Mount(1);
    const Vector3 start = H(1).transform().position();
    Ride(1, 1.0f, 0.0f, 30);
    const Vector3 rode = H(1).transform().position();
    // maxSpeed is 11 per second and 30 frames make one second here, so about 11 units are
    // expected. Height is left out, since settling on the ground is not riding.
    EXPECT_NEAR(Vector3(rode.x - start.x, 0, rode.z - start.z).magnitude(), 11.0f, 1.0f)
        << "a second at full throttle";
    // The others see it run: moving, and animated from what they see.
    bool othersAnimated = true;
    for (std::size_t i : {std::size_t{0}, std::size_t{2}}) {
        // The bound is well below 11 because the other copies trail behind the owner's pose.
        EXPECT_GT(Vector3::Distance(H(i).transform().position(), start), 5.0f) << "client " << i;
        othersAnimated = othersAnimated && MoveK(i) == 1.0f;
    }
    EXPECT_TRUE(othersAnimated);
    // A second and a half of no input lets the trailing copies catch up and their measured speed
    // fall to zero.
    Ride(1, 0.0f, 0.0f, 45);
    const Vector3 at = H(1).transform().position();
    EXPECT_TRUE(Everyone([&](HorseController& h) {
        return Vector3::Distance(h.transform().position(), at) < 0.15f;
    })) << "and stop where the rider stopped";
    EXPECT_TRUE(Everyone(
        [](HorseController& h) { return h.animator->GetFloat(HorseController::kMoveK) == 0.0f; }));
}

TEST_F(HorseTest, SteeringTurnsByAFixedAngleEachFrameAndTheOtherWayBackwards) {
    Mount(1);
    struct Case {
        const char* what;
        float throttle;
        float steer;
        float degreesPerFrame;
    };
    const Case cases[] = {
        {"forward, right", 1, 1, 2.1f},
        {"standing, left", 0, -1, -2.1f},
        {"backward, right turns left", -1, 1, -2.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float before = H(1).transform().eulerAngles().y;
        Ride(1, c.throttle, c.steer, 10);
        // The remainder brings the difference into -180 to 180. The cases run on from yaw 20 to
        // 41, back to 20 and then past zero: read as 359, the last difference of 339 becomes -21.
        const float turned = std::remainder(H(1).transform().eulerAngles().y - before, 360.0f);
        EXPECT_NEAR(turned, 10 * c.degreesPerFrame, 0.05f);
    }
    // Values outside the range are held to it.
    bed.On(1, [&] {
        H(1).SetThrottle(5.0f);
        H(1).SetSteer(-7.0f);
        EXPECT_EQ(H(1).throttleInput, 1.0f);
        EXPECT_EQ(H(1).steerInput, -1.0f);
    });
}

TEST_F(HorseTest, TheAnimationRunsFromAMeasuredSpeedOf0Point03) {
    HorseController& h = H(0);
    struct Case {
        float step;
        float measured;
        float moveK;
    };
    const Case cases[] = {{0.02f, 0.028f, 0.0f}, {0.021f, 0.03087f, 1.0f}, {0.0f, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        bed.On(0, [&] {
            // Setting lastPosition by hand makes the step the whole measured motion. No frame runs
            // in between, so Update cannot measure or animate on its own.
            h.lastPosition = h.transform().position();
            h.transform().SetPosition(h.lastPosition + Vector3(c.step, 0, 0));
            h.MeasureSpeed();
            h.UpdateAnimation();
            EXPECT_NEAR(h.measuredSpeed, c.measured, 1e-5f);
            EXPECT_EQ(h.animator->GetFloat(HorseController::kMoveK), c.moveK);
        });
    }
}

TEST_F(HorseTest, ItDiesOnceForEveryoneThrowsItsRiderAndIsRemoved) {
    Mount(1);
    // Reads the experience stored in client i's own preferences, under a key that carries its
    // number.
    const auto xp = [&](std::size_t i) {
        return bed.world(i).preferences().GetInt("PlayerExp_u" + std::to_string(i), 0);
    };
    const int before[] = {xp(0), xp(1), xp(2)};
    // Read now, because the horse is gone by the time the payout is checked.
    const int paid = H(0).expPoints;
    // The first hit only wounds, which shows that damage from a client that does not own the horse
    // still reaches every copy. The second is far above what is left and kills.
    bed.On(2, [&] { H(2).damageReciver->Damage(50.0f, bed.Ours(2)->GetViewId()); });
    ASSERT_TRUE(bed.StepUntil(
        [&] { return Everyone([&](HorseController& h) { return h.GetHp() == h.maxHP - 50; }); }));
    bed.On(2, [&] { H(2).damageReciver->Damage(1000.0f, bed.Ours(2)->GetViewId()); });
    ASSERT_TRUE(
        bed.StepUntil([&] { return Everyone([](HorseController& h) { return h.isDead; }); }));
    ASSERT_TRUE(bed.StepUntil([&] { return !bed.Ours(1)->isInCar; }, 30)) << "the rider is out";
    // After death: damage, hit points, inputs and boarding are ignored.
    bed.On(0, [&] { H(0).damageReciver->Damage(10.0f, bed.Ours(0)->GetViewId()); });
    bed.On(1, [&] {
        // Called straight on the dead copy: without the isDead test it would bring the hit points
        // back to 80, and the check for 0 below would fail.
        H(1).UpdateHp(80.0f, 0);
        H(1).SetThrottle(1.0f);
        H(1).SitPlayer(*bed.Ours(1));
    });
    bed.Step(3);
    EXPECT_TRUE(Everyone([](HorseController& h) { return h.GetHp() == 0.0f; }));
    EXPECT_EQ(H(1).throttleInput, 0.0f);
    // The death lasts 1.7 seconds, about 51 frames at 30 a second, so 90 leaves room for the
    // removal to reach the others.
    ASSERT_TRUE(bed.StepUntil([&] { return Gone(); }, 90)) << "removed after its death";
    // Only client 2, which dealt the last blow, gains, and by exactly one payout.
    for (std::size_t i = 0; i < bed.size(); ++i)
        EXPECT_EQ(xp(i) - before[i], i == 2 ? paid : 0) << "client " << i;
}

TEST_F(HorseTest, NegativeHitPointsKillItLikeZero) {
    // Client 0 created the horse and nobody has mounted it, so it may send the owner's call.
    bed.On(0, [&] { bed.client(0).FindView(horse)->RPC("UpdateHp", RpcTarget::All, -5.0f, 0); });
    ASSERT_TRUE(
        bed.StepUntil([&] { return Everyone([](HorseController& h) { return h.isDead; }); }));
    // The value is stored as received and not raised to zero.
    EXPECT_TRUE(Everyone([](HorseController& h) { return h.GetHp() == -5.0f; }));
}

TEST_F(HorseTest, APlayerWhoJoinsLaterSeesItRiddenAndHurt) {
    Mount(1);
    bed.On(0, [&] { H(0).damageReciver->Damage(30.0f, bed.Ours(0)->GetViewId()); });
    ASSERT_TRUE(bed.StepUntil(
        [&] { return Everyone([](HorseController& h) { return h.GetHp() == h.maxHP - 30; }); }));
    // A second hit makes two hit point updates. The newcomer must end at maxHP - 50, the latest,
    // and not at the maxHP - 30 of the first.
    bed.On(0, [&] { H(0).damageReciver->Damage(20.0f, bed.Ours(0)->GetViewId()); });
    ASSERT_TRUE(bed.StepUntil(
        [&] { return Everyone([](HorseController& h) { return h.GetHp() == h.maxHP - 50; }); }));
    std::size_t late = 0;
    ASSERT_TRUE(bed.JoinLate(horse, late));
    ASSERT_TRUE(bed.StepUntil([&] {
        // Checked for null because the newcomer's copy may not exist yet while this is being
        // polled.
        HorseController* h = Copy(late);
        return h != nullptr && h->started() && h->isBusyByPlayer && h->GetHp() == h->maxHP - 50;
    })) << "the seat and the last hit points reach the newcomer";
}

TEST_F(HorseTest, ForgedHitPointsFromAnotherClientChangeNothing) {
    // Client 2 does not own the horse, and the call is declared for the owner alone, so each
    // receiver has to drop it.
    bed.On(2, [&] { bed.client(2).FindView(horse)->RPC("UpdateHp", RpcTarget::All, 0.0f, 0); });
    // There is no change to wait for, so a fixed few frames give the call time to arrive before
    // the check.
    bed.Step(5);
    EXPECT_TRUE(Everyone([](HorseController& h) { return !h.isDead && h.GetHp() == h.maxHP; }));
}

TEST_F(HorseTest, TheCameraHoldsCloseToItsSettingsDistanceAndFollowsTheHeading) {
    bed.On(0, [&] {
        GameObject& object = GameObject::Create("HorseCam");
        HorseCamera& cam = object.AddComponent<HorseCamera>();
        cam.SetTarget(&H(0).transform());
        // Set after SetTarget, which copies the horse's own settings over camParams.
        cam.camParams.diastance = 6.0f;
        cam.targetDistance = 8.0f;
        cam.stepTime = 0.02f;
        cam.FollowTarget();
        // The share is 0.02 * 2 = 0.04, so the distance is 6 + (8 - 6) * 0.04 = 6.08. A blend that
        // built on its last result would move further on the second call.
        EXPECT_NEAR(cam.currentDistance, 6.08f, 1e-4f);
        cam.FollowTarget();
        EXPECT_NEAR(cam.currentDistance, 6.08f, 1e-4f) << "every frame from the settings' distance";
        // Behind the horse it rides toward.
        H(0).transform().SetRotation(Quaternion::Euler(0, 90, 0));
        // At a follow rate of 5.5 each call closes 0.11 of the remaining angle, so after 200 calls
        // practically nothing is left.
        for (int i = 0; i < 200; ++i)
            cam.FollowTarget();
        const Vector3 offset = H(0).transform().position() - cam.transform().position();
        // At yaw 90 the horse faces along x, so a camera 6.08 behind it gives an offset of about
        // that much in x.
        EXPECT_GT(offset.x, 5.0f);
        // The pitch has to be the settings' angle and not the one LookAt worked out.
        EXPECT_NEAR(cam.transform().localEulerAngles().x, cam.camParams.angle, 0.01f);
    });
}

TEST_F(HorseTest, AHorseWithoutItsPartsSaysWhichAreMissing) {
    bed.On(0, [&] {
        bed.world(0).log().Clear();
        GameObject& object = GameObject::Create("BareHorse");
        // Adding the component runs its Awake at once, so the messages are in the log without
        // stepping a frame.
        object.AddComponent<HorseController>();
        int errors = 0;
        for (const LogEntry& entry : bed.world(0).log().Entries()) {
            // Counts only errors that begin with the class's name, so those logged by other code
            // do not disturb the expected two.
            if (entry.level == LogLevel::Error && entry.text.rfind("HorseController", 0) == 0)
                ++errors;
        }
        EXPECT_EQ(errors, 2);
        EXPECT_TRUE(bed.world(0).log().Contains("character controller"));
        EXPECT_TRUE(bed.world(0).log().Contains("animation state machine"));
    });
}

}  // namespace
}  // namespace sk
