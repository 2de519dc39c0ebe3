// Cars seen by several clients of one room: driving, damage and wreck, late
// joiners, forged calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "character/projectiles/WeaponsPoolManager.h"
#include "platform/base/Format.h"
#include "platform/device/Preferences.h"
#include "platform/roomclient/NetworkView.h"
#include "vehicles/cars/CarCloneAssist.h"
#include "vehicles/testing/VehicleBed.h"

namespace sk {
namespace {

using testing::VehicleBed;

// Where the test cars stand: the middle of the arena, facing a clear run.
const Vector3 kStart(0, 0.05f, 0);

// Client 0 owns the car and the others hold copies. The view id in `car` names it on all of them,
// and each test gets a fresh room.
class CarNetworkTest : public ::testing::Test {
protected:
    explicit CarNetworkTest(std::size_t clients = 3) : bed(clients) {}

    void SetUp() override {
        ASSERT_TRUE(bed.StartMatch(GameMode::FreeMode, MapID::Dust2));
        car = bed.SpawnCar(0, "sedan", kStart, kYaw);
        // Zero stands for no car. A fatal failure in SetUp keeps the test body from running, so
        // the tests can use Car(i) without checking it.
        ASSERT_NE(car, 0);
        ASSERT_TRUE(bed.StepUntil([&] { return bed.EveryoneHasCar(car); }));
        bed.Step(20);  // settle on the wheels
    }

    // Dereferences without a check, so the car must still exist on client i. Everyone below takes
    // the pointer instead, because a copy may be gone.
    CarController& Car(std::size_t i) { return *bed.Car(i, car); }
    // A client without the car counts as a failure, so this can't hold for any condition once the
    // wreck has been removed somewhere.
    bool Everyone(const std::function<bool(CarController&)>& test) {
        for (std::size_t i = 0; i < bed.size(); ++i) {
            CarController* c = bed.Car(i, car);
            if (c == nullptr || !test(*c))
                return false;
        }
        return true;
    }
    // Client 0 holds the throttle for `frames` frames.
    void Drive(int frames, float throttle = 1.0f, float steering = 0.0f) {
        // The brake is left alone, and the inputs stay as last set when the loop ends; a coast is
        // therefore a Drive with zero throttle.
        for (int f = 0; f < frames; ++f) {
            Car(0).accel = throttle;
            Car(0).steer = steering;
            Car(0).ebrake = 0;
            bed.Step();
        }
    }
    void SeatClient0() {
        bed.SitVehicleSide(0, car);
        // A fatal assertion in a helper leaves only the helper. The calling test goes on, but is
        // already marked as failed.
        ASSERT_TRUE(bed.StepUntil(
            [&] { return Everyone([](CarController& c) { return c.isBusyByPlayer; }); }));
    }

    static constexpr float kYaw = 20.0f;
    VehicleBed bed;
    std::int32_t car = 0;
};

TEST_F(CarNetworkTest, ADrivenCarGlidesOnEveryClientWithItsWheelsTurning) {
    SeatClient0();
    Drive(30);
    ASSERT_GT(Car(0).vp->speed(), 3.0f) << "the owner's car drives off";

    std::vector<std::vector<Vector3>> seen(bed.size());
    // Holds the copies only, so client i is found at i - 1.
    std::vector<Quaternion> wheelBefore;
    for (std::size_t i = 1; i < bed.size(); ++i)
        wheelBefore.push_back(Car(i).cloneAssist->BackWheelBodies.at(0)->rotation());
    // One frame at a time, with all clients sampled after the same frame, so that positions with
    // equal index can be compared directly.
    for (int f = 0; f < 30; ++f) {
        Drive(1);
        for (std::size_t i = 0; i < bed.size(); ++i)
            seen[i].push_back(Car(i).transform().position());
    }
    // Measured from the start, so the 30 frames driven before the sampling count too.
    const Vector3 travelled = seen[0].back() - kStart;
    EXPECT_GT(travelled.magnitude(), 8.0f);
    for (std::size_t i = 1; i < bed.size(); ++i) {
        SCOPED_TRACE("client " + std::to_string(i));
        const CarController& copy = Car(i);
        EXPECT_FALSE(copy.vp->isActiveAndEnabled()) << "a copy runs no physics";
        EXPECT_TRUE(copy.cloneAssist->isActiveAndEnabled());
        // It follows the owner a fifth of a second behind.
        const float lag = Vector3::Distance(seen[i].back(), seen[0].back());
        // Allows 0.35 seconds at top speed where 0.2 are expected. With a top speed of 20 m/s, for
        // example, the copy would trail by 4 m and the bound would be 7 m.
        EXPECT_LT(lag, copy.carInfo.maxSpeed * 0.35f);
        EXPECT_GT(Vector3::Distance(seen[i].back(), kStart), 5.0f);
        // Smoothly: every frame a step, none much longer than the others.
        std::vector<float> steps;
        // Starts at 1 because each step needs the sample before it: 30 samples give 29 steps.
        for (std::size_t f = 1; f < seen[i].size(); ++f)
            steps.push_back(Vector3::Distance(seen[i][f], seen[i][f - 1]));
        const float mean = [&] {
            float sum = 0;
            for (float s : steps)
                sum += s;
            return sum / static_cast<float>(steps.size());
        }();
        // A copy that stood still for one frame and caught up in the next would have a step of
        // zero, and one of about twice the mean. The band is this wide because the car is still
        // gaining speed.
        EXPECT_GT(*std::min_element(steps.begin(), steps.end()), mean * 0.3f);
        EXPECT_LT(*std::max_element(steps.begin(), steps.end()), mean * 2.0f);
        // Its wheel models stand at the wheel pivot's height, beside the body.
        const float height =
            copy.transform().InverseTransformPoint(copy.cloneAssist->wheelPivot->position()).y;
        // Measured in the car's own space, where the car's place and heading drop out and x is the
        // distance to the side.
        for (const Handle<Transform>& wheel : copy.cloneAssist->BackWheelBodies) {
            const Vector3 local = copy.transform().InverseTransformPoint(wheel->position());
            EXPECT_NEAR(local.y, height, 0.01f);
            EXPECT_GT(std::fabs(local.x), 0.3f);
        }
        // Its wheels turn with the streamed speed.
        EXPECT_GT(copy.cloneAssist->speed, 9.0f);
        const Quaternion now = copy.cloneAssist->BackWheelBodies.at(0)->rotation();
        EXPECT_GT(Quaternion::Angle(now, wheelBefore[i - 1]), 1.0f);
    }
}

TEST_F(CarNetworkTest, HitsLowerTheHitPointsOnceOnEveryClientAndTheWreckIsSeenByAll) {
    const float full = Car(0).maxHP;
    ASSERT_TRUE(Everyone([&](CarController& c) { return c.GetHp() == full; }));

    // A real shot from client 1's gun at the car's body.
    bed.On(1, [&] {
        WeaponsPoolManager* pool = WeaponsPoolManager::Instance();
        ASSERT_NE(pool, nullptr);
        const Vector3 target = Car(1).transform().TransformPoint(Vector3(0, 0.6f, 0));
        // Eight metres off along the world's z axis, whatever way the car faces; the shot is aimed
        // by the rotation towards the target.
        const Vector3 from = target + Vector3(0, 0, -8);
        BaseBulletScript* bullet =
            pool->Shoot(BulletType::GunBullet, from, Quaternion::LookRotation(target - from),
                        bed.Ours(1)->networkView(), true);
        ASSERT_NE(bullet, nullptr);
        // Set before any frame has run, so the bullet carries this damage when it arrives.
        bullet->SetDamage(30.9f);
    });
    ASSERT_TRUE(bed.StepUntil([&] {
        return Everyone([&](CarController& c) { return c.GetHp() == full - 30; });
    })) << "30.9 arrives as 30, on every client";
    // Clients may each see the same bullet hit. Ten more frames give a second report of it time to
    // arrive and show up as full - 60.
    bed.Step(10);
    EXPECT_TRUE(Everyone([&](CarController& c) { return c.GetHp() == full - 30; })) << "once";

    // Hits reported by two clients at once both count, once each.
    const auto hit = [&](std::size_t i, float damage) {
        // Deals the damage on client i's own copy of the car, in the name of that client's
        // character, as a local hit would.
        bed.On(i, [&] { Car(i).damageReciver->Damage(damage, bed.Ours(i)->GetViewId()); });
    };
    hit(1, 10.0f);
    hit(2, 0.9f);  // sent as 0: nothing
    ASSERT_TRUE(bed.StepUntil(
        [&] { return Everyone([&](CarController& c) { return c.GetHp() == full - 40; }); }));

    // Down to 30 %: the fire shows once on every client.
    hit(2, Car(2).GetHp() - 0.3f * full);
    // The damage was computed to leave exactly 30 %. With 200 hit points, for example, 160 are
    // left and 160 - 60 = 100 are taken. Reaching the mark is enough; it need not be passed.
    ASSERT_TRUE(bed.StepUntil([&] {
        return Everyone([](CarController& c) { return static_cast<bool>(c.fireEffect); });
    }));
    // Keeps the object's address, so that a fire put out and lit again would be noticed as well as
    // a second one.
    const GameObject* fire = Car(1).fireEffect.Get();
    hit(1, 5.0f);
    ASSERT_TRUE(bed.StepUntil(
        [&] { return Everyone([&](CarController& c) { return c.GetHp() == 0.3f * full - 5; }); }));
    EXPECT_EQ(Car(1).fireEffect.Get(), fire) << "no second fire";

    // Client 2 destroys it: every client runs the wreck, only client 2 is paid.
    const int xpBefore[] = {bed.world(0).preferences().GetInt("PlayerExp_u0", 0),
                            bed.world(1).preferences().GetInt("PlayerExp_u1", 0),
                            bed.world(2).preferences().GetInt("PlayerExp_u2", 0)};
    // More than what is left; the hit points are expected to stop at zero and not go below.
    hit(2, 500.0f);
    ASSERT_TRUE(
        bed.StepUntil([&] { return Everyone([](CarController& c) { return c.isDestroyed; }); }));
    EXPECT_TRUE(Everyone([](CarController& c) { return c.GetHp() == 0.0f; }));
    // More hits after the wreck change nothing and send nothing.
    hit(1, 50.0f);
    // Kept short, because Everyone needs the wreck to be still there on each client.
    bed.Step(3);
    EXPECT_TRUE(Everyone([](CarController& c) { return c.GetHp() == 0.0f; }));
    ASSERT_TRUE(bed.StepUntil(
        [&] {
            for (std::size_t i = 0; i < bed.size(); ++i) {
                // The view is looked up by id, since the car itself may no longer be there to ask.
                if (bed.client(i).FindView(car) != nullptr)
                    return false;
            }
            return true;
        },
        150))
        << "the wreck is removed on every client";
    // Compares the gain, not the total. Clients 0 and 1 must gain nothing, although client 1 did
    // damage too; the final hit earns client 2 its 10.
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string key = "PlayerExp_u" + std::to_string(i);
        EXPECT_EQ(bed.world(i).preferences().GetInt(key, 0) - xpBefore[i], i == 2 ? 10 : 0) << key;
    }
}

// Client j's character sits on the seat of every client's copy, alone, and
// every client's copy belongs to client j.
bool DrivenByOnEveryClient(VehicleBed& bed, std::int32_t car, std::size_t j) {
    // The driver is known by its character's view id and the control of the car by the actor
    // number, so both are taken from client j and looked for on each client.
    const int driver = bed.Ours(j)->GetViewId();
    const std::int32_t actor = bed.client(j).localActor();
    for (std::size_t i = 0; i < bed.size(); ++i) {
        // The order matters: the copy and its driver are tested for null before they are used. All
        // of these can lag behind by some frames, so callers poll this function.
        CarController* copy = bed.Car(i, car);
        if (copy == nullptr || !copy->isBusyByPlayer || !copy->myDriver ||
            copy->myDriver->GetViewId() != driver ||
            copy->networkView()->controllerActor() != actor)
            return false;
        // Looks at who is really on the seat, apart from the recorded driver, so a second
        // character left sitting there makes the check fail.
        const std::vector<CharacterMotor*> seated = copy->SeatedCharacters();
        if (seated.size() != 1 || seated.front()->GetViewId() != driver)
            return false;
    }
    return true;
}

TEST_F(CarNetworkTest, ASeatAnotherPlayerHoldsIsTakenForAllAndARaceOfTwoEntriesGivesOneDriver) {
    // Whoever is told to get out gets out, as the seat switcher does.
    std::vector<int> toldToLeave(bed.size(), 0);
    for (std::size_t i = 0; i < bed.size(); ++i) {
        // The index is captured by value because the handler is called long after this loop has
        // ended, while the counters are shared by reference.
        bed.On(i, [&, i] {
            Vehicle::LocalDriverMustLeave.Subscribe([&, i](Vehicle*) { ++toldToLeave[i]; });
        });
    }
    // The way out is taken here between frames, not inside the event. The parent check keeps a
    // character that is already out from being taken out again on the next frame.
    const auto stepAndGetOut = [&](const std::function<bool()>& done) {
        return bed.StepUntil([&] {
            for (std::size_t i = 0; i < bed.size(); ++i) {
                if (toldToLeave[i] > 0 && bed.Ours(i)->transform().parent() != nullptr)
                    bed.UnseatVehicleSide(i, car);
            }
            return done();
        });
    };

    // Client 1 gets into client 0's car: it takes the car over, and the seat
    // is taken on every client, client 2's included.
    bed.SitVehicleSide(1, car);
    ASSERT_TRUE(stepAndGetOut([&] { return DrivenByOnEveryClient(bed, car, 1); }));
    EXPECT_FALSE(Car(2).IsFreeToEnter());
    EXPECT_FALSE(Car(0).IsFreeToEnter());
    bed.Step(10);
    EXPECT_TRUE(DrivenByOnEveryClient(bed, car, 1)) << "and it stays so";
    // Nobody sat in the car before client 1, so taking it over must not tell anyone to get out.
    EXPECT_EQ(toldToLeave, std::vector<int>(bed.size(), 0));

    // It gets out: free for everyone again.
    bed.UnseatVehicleSide(1, car);
    ASSERT_TRUE(bed.StepUntil([&] {
        return Everyone(
            [](CarController& c) { return c.IsFreeToEnter() && !c.isBusyByPlayer && !c.myDriver; });
    }));

    // Clients 0 and 2 get in within the same frame: one of them drives, on
    // every client; the other is told to get out and is seen out by all.
    bed.SitVehicleSide(2, car);
    bed.SitVehicleSide(0, car);
    // An index past the last client means that there is no winner yet.
    std::size_t winner = bed.size();
    ASSERT_TRUE(stepAndGetOut([&] {
        // Either may win; the test does not fix which one, just that all clients agree on it.
        for (std::size_t j : {std::size_t{0}, std::size_t{2}}) {
            if (DrivenByOnEveryClient(bed, car, j))
                winner = j;
        }
        return winner != bed.size();
    }));
    const std::size_t loser = winner == 0 ? 2 : 0;
    bed.Step(15);
    EXPECT_TRUE(DrivenByOnEveryClient(bed, car, winner));
    // Told exactly once: a repeated event would be counted here even though the loser is already
    // out.
    EXPECT_EQ(toldToLeave[loser], 1);
    EXPECT_EQ(toldToLeave[winner], 0);
    EXPECT_EQ(bed.Ours(loser)->transform().parent(), nullptr);
    // The loser's own character was checked just above; these are the copies of it on the other
    // clients.
    for (std::size_t i = 0; i < bed.size(); ++i) {
        if (i != loser) {
            EXPECT_EQ(bed.CopyOf(i, loser)->transform().parent(), nullptr)
                << "client " << i << " sees the loser out";
        }
    }
    // The winner drives the car away; nobody else's physics moves it.
    EXPECT_TRUE(Car(winner).vp->isActiveAndEnabled());
    EXPECT_FALSE(Car(loser).vp->isActiveAndEnabled());
}

TEST_F(CarNetworkTest, ALateJoinerSeesTheCarWhereItIsAndHowHurt) {
    SeatClient0();
    Drive(45);
    // Coasting and then braking brings the car to rest, so that the newcomer's view can be
    // compared with one fixed position.
    Drive(45, 0.0f);  // coast
    Car(0).brake = 1;
    bed.Step(40);
    const Vector3 at = Car(0).transform().position();
    // Far enough from the start that a newcomer who was merely shown the spawn place would fail
    // the check below.
    ASSERT_GT(Vector3::Distance(at, kStart), 5.0f);
    // Two hits, the second down to a quarter: the newcomer is told the last hit points only.
    const float full = Car(0).maxHP;
    bed.On(1, [&] { Car(1).damageReciver->Damage(10.0f, bed.Ours(1)->GetViewId()); });
    ASSERT_TRUE(bed.StepUntil([&] { return Car(0).GetHp() == full - 10; }));
    bed.On(2, [&] {
        // Worked out to leave a quarter. With 200 hit points, for example, 190 are left after the
        // first hit and 190 - 50 = 140 are taken.
        Car(2).damageReciver->Damage(Car(2).GetHp() - 0.25f * full, bed.Ours(2)->GetViewId());
    });
    ASSERT_TRUE(bed.StepUntil([&] {
        return Everyone([](CarController& c) { return static_cast<bool>(c.fireEffect); });
    }));
    const float left = Car(0).GetHp();

    std::size_t late = 0;
    // Fills in the newcomer's index, which the checks below use. They dereference its car at once,
    // so the join has to be complete with the car in place.
    ASSERT_TRUE(bed.JoinLate(car, late));
    // Polled, because the newcomer's copy may need some frames to reach the place. The car stands
    // still, so the target does not move meanwhile.
    ASSERT_TRUE(bed.StepUntil(
        [&] { return Vector3::Distance(bed.Car(late, car)->transform().position(), at) < 0.3f; }));
    EXPECT_LT(Quaternion::Angle(bed.Car(late, car)->transform().rotation(),
                                Car(0).transform().rotation()),
              2.0f);
    EXPECT_EQ(bed.Car(late, car)->GetHp(), left);
    EXPECT_TRUE(bed.Car(late, car)->fireEffect) << "it burns for the newcomer too";
    // With its driver on the seat.
    ASSERT_TRUE(bed.StepUntil([&] { return DrivenByOnEveryClient(bed, car, 0); }));
    const CarController& seen = *bed.Car(late, car);
    // Being recorded as the driver is not enough: the character must also stand at the seat,
    // within a centimetre.
    EXPECT_LT(
        Vector3::Distance(seen.myDriver->transform().position(), seen.PlayerPlacePivot->position()),
        0.01f);
    EXPECT_FALSE(bed.Car(late, car)->IsFreeToEnter());
}

TEST_F(CarNetworkTest, ForgedCallsFromAnotherClientChangeNothing) {
    const float full = Car(0).maxHP;
    const int ours0 = bed.Ours(0)->GetViewId();
    const int ours1 = bed.Ours(1)->GetViewId();
    struct Forgery {
        const char* what;
        std::function<void(NetworkView&)> send;
    };
    // All are sent by client 2, which does not own the car, and go to every client, the sender
    // included.
    const std::vector<Forgery> forgeries{
        {"hit points", [](NetworkView& v) { v.RPC("UpdateHp", RpcTarget::All, 0.0f, 0); }},
        {"negative damage",
         [](NetworkView& v) { v.RPC("ApplyDamageRPC", RpcTarget::All, -500, 0); }},
        {"boost", [](NetworkView& v) { v.RPC("OnBoostRPC", RpcTarget::All); }},
        {"horn", [](NetworkView& v) { v.RPC("SetHornRPC", RpcTarget::All, true); }},
        {"headlights", [](NetworkView& v) { v.RPC("ToggleHeadlightsRPC", RpcTarget::All); }},
        {"shots",
         [](NetworkView& v) {
             v.RPC("PushBulletRPC", RpcTarget::All, Vector3(0, 1, 0), Vector3(0, 0, 0), 0.0f);
         }},
        {"someone else's driver",
         [ours0](NetworkView& v) { v.RPC("OnPlayerSitMeRPC", RpcTarget::All, ours0); }},
        {"a view that is no character",
         [this](NetworkView& v) { v.RPC("OnPlayerSitMeRPC", RpcTarget::All, car); }},
    };
    for (const Forgery& forgery : forgeries) {
        SCOPED_TRACE(forgery.what);
        // Counts the warnings before each call, because those from earlier forgeries remain in the
        // list.
        std::vector<std::size_t> warned;
        for (std::size_t i = 0; i < bed.size(); ++i)
            warned.push_back(bed.DroppedCallWarnings(i).size());
        bed.On(2, [&] { forgery.send(*bed.client(2).FindView(car)); });
        bed.Step(5);
        // Checks the whole state after each forgery, so a call with an unexpected side effect is
        // caught too.
        EXPECT_TRUE(Everyone([&](CarController& c) {
            return c.GetHp() == full && !c.isBoosting && !c.boostVisualOn && !c.headlightsOn &&
                   !c.isBusyByPlayer && !c.myDriver && !c.hornAudioSource->isPlaying() &&
                   !c.isDestroyed;
        }));
        // Without this the test would also pass if the calls never arrived; a new warning on each
        // client shows that they did and were dropped.
        for (std::size_t i = 0; i < bed.size(); ++i)
            EXPECT_GT(bed.DroppedCallWarnings(i).size(), warned[i]) << "client " << i << " says so";
    }
    // The same calls from the owner do take effect.
    bed.On(0, [&] {
        // The counterpart to the forgeries: the same names and arguments work when the owner sends
        // them, so it was the sender that got them refused.
        NetworkView& v = *bed.client(0).FindView(car);
        v.RPC("ToggleHeadlightsRPC", RpcTarget::All);
        v.RPC("SetHornRPC", RpcTarget::All, true);
    });
    ASSERT_TRUE(bed.StepUntil([&] {
        return Everyone([](CarController& c) {
            return c.headlightsOn && c.hornAudioSource->isPlaying() &&
                   c.headlights.at(0)->activeSelf();
        });
    }));
    // A character announces only itself.
    bed.On(1, [&] { bed.client(1).FindView(car)->RPC("OnPlayerSitMeRPC", RpcTarget::All, ours1); });
    ASSERT_TRUE(bed.StepUntil([&] {
        return Everyone(
            [&](CarController& c) { return c.myDriver && c.myDriver->GetViewId() == ours1; });
    }));
}

}  // namespace
}  // namespace sk
