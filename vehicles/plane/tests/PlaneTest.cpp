// The plane seen by several clients of one room: take-off, flight and
// landing, damage and the wreck, late joiners; its speed cap and panel.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "character/seats/CharacterSeat.h"
#include "content/controls/PlayerViewScene.h"
#include "content/vehicles/AircraftTemplates.h"
#include "platform/device/Preferences.h"
#include "platform/engine/GameObject.h"
#include "platform/roomclient/NetworkView.h"
#include "vehicles/plane/PlaneController.h"
#include "vehicles/plane/PlaneInputController.h"
#include "vehicles/testing/VehicleBed.h"

namespace sk {
namespace {

using testing::VehicleBed;

// The south strip of the widest arena, facing its length: no cover on it.
constexpr MapID kMap = MapID::Trench;
const Vector3 kRunway(-40, 0.05f, -32);
constexpr float kYaw = 90.0f;

// Three clients share one match and one plane, which client 0 spawns and so owns until somebody
// boards. Tests act as client i inside bed.On(i, ...) and reach that client's own copy through
// P(i); what one client does shows on the other copies only after the bed has stepped.
class PlaneTest : public ::testing::Test {
protected:
    PlaneTest() : bed(3) { PlayerViewScene::RegisterMapPart(); }

    void SetUp() override {
        ASSERT_TRUE(bed.StartMatch(GameMode::FreeMode, kMap));
        bed.On(0, [&] {
            GameObject* object =
                bed.client(0).Instantiate(AircraftTemplates::TemplateName("plane"), kRunway,
                                          Quaternion::Euler(0, kYaw, 0), 0, {});
            ASSERT_NE(object, nullptr);
            // Only the view id is kept: each client has its own object for the plane, and Copy
            // finds it by this shared id.
            plane = object->GetComponent<NetworkView>()->viewId();
        });
        // Until the spawn has reached a client its Copy is null, so nothing may use P(i) before
        // this wait is over.
        ASSERT_TRUE(bed.StepUntil(
            [&] { return Everyone([](PlaneController& p) { return p.started(); }); }));
        for (std::size_t i = 0; i < bed.size(); ++i)
            bed.On(i, [&] {
                // The players stand 4 apart at x = -8, -4 and 0 on z = -10, which is 22 away from
                // the runway's z = -32 and so clear of the plane's run.
                bed.Ours(i)->transform().SetPosition(
                    Vector3(-8.0f + 4.0f * static_cast<float>(i), 0.1f, -10.0f));
            });
        bed.Step(10);
    }

    // Null while client i has no view with the plane's id, as before the spawn arrives or after
    // the wreck is removed.
    PlaneController* Copy(std::size_t i) {
        NetworkView* view = bed.client(i).FindView(plane);
        return view != nullptr ? view->GetComponent<PlaneController>() : nullptr;
    }
    // Dereferences without a check, so it is for moments when the copy is known to exist; Everyone
    // and the removal check look for null themselves.
    PlaneController& P(std::size_t i) { return *Copy(i); }
    bool Everyone(const std::function<bool(PlaneController&)>& test) {
        for (std::size_t i = 0; i < bed.size(); ++i) {
            PlaneController* p = Copy(i);
            // A client without a copy counts as a failure, so waiting on Everyone also waits for
            // the plane to exist everywhere.
            if (p == nullptr || !test(*p))
                return false;
        }
        return true;
    }
    CharacterSeat& Seat(std::size_t i) { return *bed.Ours(i)->GetComponent<CharacterSeat>(); }
    void Board(std::size_t i) {
        bed.On(i, [&] {
            // The seat's myCar is set by hand here, standing in for the player having walked up to
            // the plane.
            Seat(i).myCar = &P(i);
            ASSERT_TRUE(Seat(i).EnterCar(P(i)));
        });
        // Boarding is complete only when client i owns the plane and every copy shows it occupied.
        // Flying sooner would set inputs on a copy that its client does not yet own.
        ASSERT_TRUE(bed.StepUntil([&] {
            return P(i).IsMine() && Everyone([](PlaneController& p) { return p.isBusyByPlayer; });
        }));
    }
    // The inputs are set once and stay on the plane after the call, so a later Fly has to pass a
    // zero stick to centre it.
    void Fly(std::size_t i, Vector2 stick, float engine, int frames) {
        bed.On(i, [&] {
            P(i).SetMoveInput(stick);
            P(i).SetEngineInput(engine);
        });
        for (int f = 0; f < frames; ++f) {
            bed.Step(1);
            // Sampled after each single step, so a short peak in the middle of a manoeuvre still
            // counts against the cap.
            topSpeed = std::fmax(topSpeed, P(i).planeRigidbody->velocity().magnitude());
        }
    }
    float Speed(std::size_t i) { return P(i).planeRigidbody->velocity().magnitude(); }

    VehicleBed bed;
    std::int32_t plane = 0;
    float topSpeed = 0.0f;
};

// Client 1 flies although client 0 spawned the plane, so the test also covers the handover of
// ownership. The checks read the pilot's copy for the flight itself and all copies for what the
// others see.
TEST_F(PlaneTest, ItTakesOffFliesAndLandsSeenAlikeByEveryClient) {
    Board(1);
    EXPECT_FALSE(P(1).planeRigidbody->isKinematic()) << "the pilot's client flies it";
    EXPECT_TRUE(P(1).planeRigidbody->useGravity());
    EXPECT_TRUE(P(0).planeRigidbody->isKinematic());
    EXPECT_TRUE(P(2).planeRigidbody->isKinematic());
    // Height of the parked plane, against which take-off and landing are both measured.
    const float ground = P(1).transform().position().y;

    // The take-off run, then the nose up.
    Fly(1, Vector2::zero, -1.0f, 25);
    EXPECT_GT(Speed(1), 8.0f) << "the engine pushed it along the nose";
    EXPECT_NEAR(P(1).transform().position().y, ground, 0.5f) << "still rolling";
    // Half stick lifts the nose for 10 frames, then the centred stick of the next call lets the
    // plane climb on at the angle it has reached.
    Fly(1, Vector2(0, 0.5f), -1.0f, 10);
    Fly(1, Vector2::zero, -1.0f, 15);
    const float up = P(1).transform().position().y - ground;
    EXPECT_GT(up, 2.0f) << "airborne";
    EXPECT_LE(topSpeed, P(1).maxSpeed + 0.5f) << "never past the cap";
    EXPECT_TRUE(Everyone([&](PlaneController& p) {
        // The other copies trail the pilot's pose, so half the height is enough: with the pilot 4
        // up, each must be more than 2 up.
        return p.transform().position().y - ground > 0.5f * up;
    })) << "everyone sees it in the air";

    // A bank turns it; the opposite stick rolls it level again.
    const float heading = P(1).transform().eulerAngles().y;
    Fly(1, Vector2(0.5f, 0), 0.0f, 6);
    Fly(1, Vector2::zero, 0.0f, 6);
    // The remainder folds the difference into -180 to 180, so a turn across north keeps its sign:
    // from 359 to 2 degrees gives 3, not -357.
    EXPECT_GT(std::remainder(P(1).transform().eulerAngles().y - heading, 360.0f), 1.0f)
        << "a right bank turns it right";
    // The same half stick for the same 6 frames as the bank, with the sign reversed, takes the
    // roll back out.
    Fly(1, Vector2(-0.5f, 0), 0.0f, 6);

    // Engine closed, nose level: it slows, sinks and rolls out.
    bed.On(1, [&] {
        // Keeps the heading but zeroes pitch and roll, so the landing starts level whatever tilt
        // the manoeuvres left behind.
        const Vector3 e = P(1).transform().eulerAngles();
        P(1).transform().SetRotation(Quaternion::Euler(0, e.y, 0));
    });
    Fly(1, Vector2::zero, 1.0f, 240);
    EXPECT_NEAR(P(1).transform().position().y, ground, 0.5f) << "landed";
    EXPECT_LT(Speed(1), 0.5f) << "and stopped";
    const Vector3 at = P(1).transform().position();
    // The pilot's plane has stopped, but the followers may still be closing in on its pose, so
    // they get up to 90 frames to come within 0.2.
    ASSERT_TRUE(bed.StepUntil(
        [&] {
            return Everyone([&](PlaneController& p) {
                return Vector3::Distance(p.transform().position(), at) < 0.2f;
            });
        },
        90))
        << "everyone sees it where it stopped";
}

// Leaving sets engineInput to -1, the same value that means full thrust in flight. The test shows
// that it moves nothing while the seat is empty, and that the body is frozen later.
TEST_F(PlaneTest, AnEmptyPlaneGetsNoThrustAndLeavingOpensTheEngineAtOnce) {
    Board(1);
    bed.On(1, [&] { Seat(1).LeaveCar(P(1)); });
    // Read before the test steps the bed again, so the value must come from the leave itself and
    // not from a later frame.
    bed.On(1, [&] { EXPECT_EQ(P(1).engineInput, -1.0f) << "at once"; });
    ASSERT_TRUE(bed.StepUntil(
        [&] { return Everyone([](PlaneController& p) { return !p.isBusyByPlayer; }); }));
    // Moves the pilot who has just got out away from the plane, so that contact with the character
    // cannot account for any drift measured below.
    bed.On(1, [&] { bed.Ours(1)->transform().SetPosition(Vector3(-8, 0.1f, -10)); });
    const Vector3 at = P(1).transform().position();
    bed.Step(60);
    EXPECT_LT(Vector3::Distance(P(1).transform().position(), at), 0.3f) << "no thrust while free";
    // The freeze comes kLeaveFreezeDelay, 4 seconds, after the leave, so it is checked only after
    // this second stretch.
    bed.Step(60);
    EXPECT_TRUE(P(1).planeRigidbody->isKinematic()) << "frozen four seconds after the leave";
}

TEST_F(PlaneTest, TheSpeedIsCappedAt45) {
    struct Case {
        Vector3 in;
        Vector3 out;
    };
    // (60, 0, 80) has length 100, so the cap scales it by 45 / 100 to (27, 0, 36) and keeps its
    // direction. A speed of 30 is below the cap, and a fall at exactly 45 sits on it; both stay as
    // they are.
    const Case cases[] = {{Vector3(60, 0, 80), Vector3(27, 0, 36)},
                          {Vector3(30, 0, 0), Vector3(30, 0, 0)},
                          {Vector3(0, -45, 0), Vector3(0, -45, 0)}};
    bed.On(0, [&] {
        for (const Case& c : cases) {
            P(0).planeRigidbody->SetIsKinematic(false);
            P(0).planeRigidbody->SetVelocity(c.in);
            // Called directly with no step in between, so neither gravity nor the flight model can
            // alter the velocity before it is compared.
            P(0).ClampToMaxSpeed();
            EXPECT_LT(Vector3::Distance(P(0).planeRigidbody->velocity(), c.out), 1e-3f);
        }
    });
}

TEST_F(PlaneTest, ThePanelsEngineUpButtonOpensTheEngineAndEngineDownClosesIt) {
    Board(1);
    bed.On(1, [&] {
        GameObject& object = GameObject::Create("Panel");
        PlaneInputController& panel = object.AddComponent<PlaneInputController>();
        // The panel takes its plane in OnEnable, which has run by the time AddComponent returns.
        // Boarding therefore has to come before the panel is created.
        ASSERT_EQ(panel.myHeli.Get(), &P(1));
        panel.OnEngineUpBtnDown();
        EXPECT_EQ(P(1).engineInput, -1.0f);
        panel.OnEngineUpBtnUp();
        EXPECT_EQ(P(1).engineInput, 0.0f);
        panel.OnEngineDownBtnDown();
        EXPECT_EQ(P(1).engineInput, 1.0f);
        panel.SetMoveInput(Vector2(0.3f, -0.5f));
        EXPECT_EQ(P(1).moveInput, Vector2(0.3f, -0.5f));
        EXPECT_EQ(panel.joystickDelta, Vector2(0.3f, -0.5f));
    });
    // With our player on foot, the panel does nothing.
    bed.On(0, [&] {
        GameObject& object = GameObject::Create("Panel");
        PlaneInputController& panel = object.AddComponent<PlaneInputController>();
        // Client 0's player never boarded, so the handle is empty and the button calls below end
        // at their null checks.
        EXPECT_FALSE(panel.myHeli);
        panel.OnEngineUpBtnDown();
        panel.ShootBtnDown();
        EXPECT_EQ(P(0).engineInput, 0.0f) << "untouched";
    });
}

// Client 1 sits in the plane, client 2 hurts it, a fourth client joins, and client 0 deals the
// fatal hit. The order matters: the newcomer must learn of the seat and the damage from calls made
// before it arrived.
TEST_F(PlaneTest, HitsBurnAndWreckItOnceAndALateJoinerSeesItOccupiedAndHurt) {
    Board(1);
    const float full = P(0).maxHP;
    const auto hit = [&](std::size_t i, float damage) {
        // The damage goes in at the shooter's own copy, with that client's player as its source,
        // and has to reach the other copies from there.
        bed.On(i, [&] { P(i).damageReciver->Damage(damage, bed.Ours(i)->GetViewId()); });
    };
    ASSERT_EQ(full, 400.0f);
    // 400 - 280 leaves 120, which is 30 % of the full hit points.
    hit(2, 280.0f);
    ASSERT_TRUE(bed.StepUntil([&] {
        return Everyone([&](PlaneController& p) {
            return p.GetHp() == 120.0f && static_cast<bool>(p.fireEffect);
        });
    })) << "30 % left: burning everywhere";

    std::size_t late = 0;
    ASSERT_TRUE(bed.JoinLate(plane, late));
    ASSERT_TRUE(bed.StepUntil([&] {
        return Copy(late)->started() && Copy(late)->isBusyByPlayer &&
               Copy(late)->GetHp() == 120.0f && Copy(late)->fireEffect;
    })) << "the buffered seat and hit points reach the newcomer";

    const auto xp = [&](std::size_t i) {
        return bed.world(i).preferences().GetInt("PlayerExp_u" + std::to_string(i), 0);
    };
    // Taken before the fatal hit, so that only the experience gained from the wreck is compared at
    // the end.
    const int before[] = {xp(0), xp(1), xp(2)};
    const int paid = P(0).expPoints;
    hit(0, 1000.0f);
    ASSERT_TRUE(
        bed.StepUntil([&] { return Everyone([](PlaneController& p) { return p.isDestroyed; }); }));
    // A second heavy hit from another client on the finished wreck: it must neither pay client 2
    // nor pay client 0 again.
    hit(2, 1000.0f);
    ASSERT_TRUE(bed.StepUntil([&] { return !bed.Ours(1)->isInCar; }, 30)) << "the pilot is out";
    ASSERT_TRUE(bed.StepUntil(
        [&] {
            for (std::size_t i = 0; i < bed.size(); ++i) {
                if (bed.client(i).FindView(plane) != nullptr)
                    return false;
            }
            return true;
        },
        150))
        << "the wreck is removed on every client";
    // Covers the three clients that have a value in before; the late joiner has none. Client 0
    // made the kill and gains exactly expPoints, the others nothing.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(xp(i) - before[i], i == 0 ? paid : 0) << "client " << i;
}

// Nobody has boarded, so client 0 still owns the plane and each call below comes from client 2,
// which does not. The plane must stay whole on every client, and the owner must log a warning for
// each case.
TEST_F(PlaneTest, ForgedCallsFromAnotherClientAreDroppedWithAWarning) {
    const float full = P(0).maxHP;
    struct Forgery {
        const char* what;
        std::function<void(NetworkView&)> send;
    };
    const Forgery forgeries[] = {
        {"hit points", [](NetworkView& v) { v.RPC("UpdateHp", RpcTarget::AllBuffered, 0.0f, 0); }},
        {"a shot", [](NetworkView& v) { v.RPC("StartShootRPC", RpcTarget::All); }},
        {"bullets",
         [](NetworkView& v) {
             v.RPC("PushBulletRPC", RpcTarget::All, Vector3(0, 1, 0), Vector3(0, 0, 0), 0.0f);
         }},
        {"negative damage",
         [](NetworkView& v) { v.RPC("ApplyDamageRPC", RpcTarget::All, -50, 0); }},
    };
    for (const Forgery& forgery : forgeries) {
        SCOPED_TRACE(forgery.what);
        // Warnings pile up over the cases, so each one is measured against the count just before
        // it.
        const std::size_t warned = bed.DroppedCallWarnings(0).size();
        bed.On(2, [&] { forgery.send(*bed.client(2).FindView(plane)); });
        bed.Step(3);
        EXPECT_TRUE(
            Everyone([&](PlaneController& p) { return p.GetHp() == full && !p.isDestroyed; }));
        EXPECT_GT(bed.DroppedCallWarnings(0).size(), warned) << "the owner says so";
    }
}

}  // namespace
}  // namespace sk
