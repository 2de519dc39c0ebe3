// The helicopter seen by several clients of one room: take-off, flight and
// landing, damage and the wreck, a second pilot, the gun's camera kick and
// forged calls; and its flight step alone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "character/damage/DamageReciver2.h"
#include "character/seats/CharacterSeat.h"
#include "content/controls/PlayerViewScene.h"
#include "content/vehicles/AircraftTemplates.h"
#include "platform/device/Preferences.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/roomclient/NetworkView.h"
#include "vehicles/helicopter/HeliController.h"
#include "vehicles/helicopter/HelicopterController.h"
#include "vehicles/testing/VehicleBed.h"

namespace sk {
namespace {

using testing::VehicleBed;

// Well away from the characters, which SetUp lines up at z = -10.
const Vector3 kPad(6, 0.05f, 6);

// Three clients in one match, with one catalogue helicopter made by client 0, which owns it until
// somebody boards. Each client has its own copy, found through the shared view id `heli`. Changes
// to a client's world go through bed.On(i), and a change made on one client needs frames of the
// bed before the others show it.
class HelicopterTest : public ::testing::Test {
protected:
    HelicopterTest() : bed(3) {
        PlayerViewScene::RegisterMapPart();
        // The minimal helicopter, which no catalogue template uses.
        for (std::size_t i = 0; i < bed.size(); ++i)
            bed.world(i).templates().AddBuilder(kMinimal, [](GameObject& root) {
                // The builder is added to each client's world, so that every client can build its
                // own copy.
                root.AddComponent<NetworkView>();
                root.AddComponent<DamageReciver2>();
                root.AddComponent<HeliController>().vehicleType = VehicleType::Heli;
            });
    }
    static constexpr const char* kMinimal = "TestMinimalHeli";

    void SetUp() override {
        ASSERT_TRUE(bed.StartMatch(GameMode::FreeMode, MapID::Dust2));
        bed.On(0, [&] {
            GameObject* object = bed.client(0).Instantiate(
                AircraftTemplates::TemplateName("helicopter"), kPad, Quaternion::identity, 0, {});
            // A failed ASSERT returns from this lambda alone; SetUp itself goes on.
            ASSERT_NE(object, nullptr);
            heli = object->GetComponent<NetworkView>()->viewId();
        });
        // The other clients get their copies some frames later. Everyone counts a missing copy as
        // a failure, so this also waits for the copies to exist.
        ASSERT_TRUE(bed.StepUntil(
            [&] { return Everyone([](HelicopterController& h) { return h.started(); }); }));
        for (std::size_t i = 0; i < bed.size(); ++i)
            bed.On(i, [&] {
                // The characters stand at x = -8, -4 and 0, clear of each other and of the
                // helicopter.
                bed.Ours(i)->transform().SetPosition(
                    Vector3(-8.0f + 4.0f * static_cast<float>(i), 0.1f, -10.0f));
            });
        bed.Step(10);
    }

    // Gives nullptr while client i has no such view: before its copy arrives and after the wreck
    // is removed.
    HelicopterController* Copy(std::size_t i) {
        NetworkView* view = bed.client(i).FindView(heli);
        return view != nullptr ? view->GetComponent<HelicopterController>() : nullptr;
    }
    // Dereferences without a check, so use it only while client i is known to have its copy.
    HelicopterController& H(std::size_t i) { return *Copy(i); }
    bool Everyone(const std::function<bool(HelicopterController&)>& test) {
        for (std::size_t i = 0; i < bed.size(); ++i) {
            // A client without a copy makes the whole answer false, so this cannot be used to ask
            // whether the helicopter is gone.
            HelicopterController* h = Copy(i);
            if (h == nullptr || !test(*h))
                return false;
        }
        return true;
    }
    // Every client shows the helicopter within `tolerance` of the pilot's.
    bool SeenAlike(std::size_t pilot, float tolerance = 0.15f) {
        const Vector3 at = H(pilot).transform().position();
        const float yaw = H(pilot).transform().eulerAngles().y;
        return Everyone([&](HelicopterController& h) {
            // The remainder folds the difference into -180 to 180: headings 359 and 1 differ by
            // 358, which becomes -2, so they count as 2 degrees apart.
            const float dyaw =
                std::fabs(std::remainder(h.transform().eulerAngles().y - yaw, 360.0f));
            return Vector3::Distance(h.transform().position(), at) < tolerance && dyaw < 1.0f;
        });
    }
    CharacterSeat& Seat(std::size_t i) { return *bed.Ours(i)->GetComponent<CharacterSeat>(); }
    // Client i's character gets in through its seat, as the get-in button does.
    void Board(std::size_t i) {
        bed.On(i, [&] {
            Seat(i).myCar = &H(i);
            ASSERT_TRUE(Seat(i).EnterCar(H(i)));
        });
        const int pilot = bed.Ours(i)->GetViewId();
        // Boarding is done only when client i owns the helicopter and every copy names it as the
        // pilot. The tests steer or check the physics right after this, which would be too early
        // before the ownership has moved.
        ASSERT_TRUE(bed.StepUntil([&] {
            return H(i).IsMine() && Everyone([&](HelicopterController& h) {
                       return h.isBusyByPlayer && h.myDriver && h.myDriver->GetViewId() == pilot;
                   });
        }));
    }
    void GetOut(std::size_t i) {
        bed.On(i, [&] { Seat(i).LeaveCar(H(i)); });
        // Waits for the seat to be free on every copy; the freeze 7 seconds after leaving is still
        // to come.
        ASSERT_TRUE(bed.StepUntil(
            [&] { return Everyone([](HelicopterController& h) { return !h.isBusyByPlayer; }); }));
    }
    // Client i holds the stick and the engine for `frames` frames.
    void Fly(std::size_t i, Vector2 stick, float engine, int frames) {
        // The helicopter stores its input, so one call holds the stick until the second block
        // below clears it.
        bed.On(i, [&] {
            H(i).SetMoveInput(stick);
            H(i).SetEngineInput(engine);
        });
        // The bed runs at 30 frames a second, so 60 frames are two seconds.
        bed.Step(frames);
        bed.On(i, [&] {
            H(i).SetMoveInput(Vector2::zero);
            H(i).SetEngineInput(0.0f);
        });
    }
    bool Kinematic(std::size_t i) { return H(i).heliRigidbody->isKinematic(); }

    VehicleBed bed;
    std::int32_t heli = 0;
};

TEST_F(HelicopterTest, ItTakesOffFliesAndLandsSeenAlikeByEveryClient) {
    // Client 1 boards a helicopter that client 0 made, so the ownership has to move for it to fly.
    Board(1);
    EXPECT_FALSE(Kinematic(1)) << "the pilot's client flies it";
    EXPECT_TRUE(Kinematic(0));
    EXPECT_TRUE(Kinematic(2));
    EXPECT_TRUE(Everyone([](HelicopterController& h) { return h.HelicopterSound->isPlaying(); }));
    // Heights are measured from where it stands now, not from 0.
    const float ground = H(1).transform().position().y;

    // Climb for two seconds at 5 m/s.
    Fly(1, Vector2::zero, 1.0f, 60);
    const float height = H(1).transform().position().y - ground;
    // The metre of slack is about six frames of climb at 5 m/s.
    EXPECT_NEAR(height, 10.0f, 1.0f);
    ASSERT_TRUE(bed.StepUntil([&] { return SeenAlike(1); }, 90)) << "everyone sees it up there";
    bed.Step(30);
    // With the engine at 0 each flight step writes a vertical speed of 0, so a second later the
    // height must be the same.
    EXPECT_NEAR(H(1).transform().position().y - ground, height, 0.05f) << "it hovers in place";

    // Turn, then fly forward for a second; letting go stops it at once.
    Fly(1, Vector2(1, 0), 0.0f, 15);
    // Half a second of turning at 100 degrees a second leaves it near heading 50, so the flight
    // below runs along no world axis.
    const Vector3 before = H(1).transform().position();
    Fly(1, Vector2(0, 1), 0.0f, 30);
    const Vector3 after = H(1).transform().position();
    // The stick was already cleared when `after` was read, so these two frames show any drift that
    // is left.
    bed.Step(2);
    EXPECT_LT(Vector3::Distance(H(1).transform().position(), after), 0.01f);
    const Vector3 moved = after - before;
    // A second at horizSpeed should cover that many metres; the height is left out.
    EXPECT_NEAR(Vector3(moved.x, 0, moved.z).magnitude(), H(1).horizSpeed, 1.5f);
    const Vector3 nose = H(1).transform().forward();
    // The dot product of two unit vectors is the cosine of the angle between them, so 0.99 allows
    // about 8 degrees.
    EXPECT_GT(Vector3::Dot(moved.normalized(), nose), 0.99f) << "along the nose";
    EXPECT_NEAR(H(1).transform().eulerAngles().x, 0.0f, 0.01f) << "upright";
    ASSERT_TRUE(bed.StepUntil([&] { return SeenAlike(1); }, 90));

    // Down until the skids touch the ground.
    Fly(1, Vector2::zero, -1.0f, 90);
    // Three seconds down at 5 m/s would be 15 m, more than the 10 m climbed, so it is the ground
    // that stops it.
    EXPECT_NEAR(H(1).transform().position().y, ground, 0.2f) << "landed";
    ASSERT_TRUE(bed.StepUntil([&] { return SeenAlike(1); }, 90)) << "everyone sees it landed";
}

TEST_F(HelicopterTest, HitsBurnAndWreckItOnceForEveryoneAndPutThePilotOut) {
    Board(1);
    Fly(1, Vector2::zero, 1.0f, 20);
    const float full = H(1).maxHP;
    const auto hit = [&](std::size_t i, float damage) {
        // The hit is dealt on client i's own copy and in the name of its player, yet it must show
        // on every copy.
        bed.On(i, [&] { H(i).damageReciver->Damage(damage, bed.Ours(i)->GetViewId()); });
    };
    hit(2, 40.0f);
    ASSERT_TRUE(bed.StepUntil(
        [&] { return Everyone([&](HelicopterController& h) { return h.GetHp() == full - 40; }); }));
    EXPECT_TRUE(Everyone([](HelicopterController& h) { return !h.fireEffect; }));

    // Exactly 30 % left: the fire shows once on every client.
    hit(0, H(0).GetHp() - 0.3f * full);
    ASSERT_TRUE(bed.StepUntil([&] {
        return Everyone([](HelicopterController& h) { return static_cast<bool>(h.fireEffect); });
    }));
    // Remembered so that a later hit below the limit can be shown to keep this same object.
    const GameObject* fire = H(2).fireEffect.Get();
    hit(0, 5.0f);
    ASSERT_TRUE(bed.StepUntil([&] {
        return Everyone([&](HelicopterController& h) { return h.GetHp() == 0.3f * full - 5; });
    }));
    EXPECT_EQ(H(2).fireEffect.Get(), fire) << "no second fire";

    // Client 2 destroys it: the wreck runs everywhere, the pilot is put out,
    // only client 2 is paid, and hits after that change nothing.
    const auto xp = [&](std::size_t i) {
        return bed.world(i).preferences().GetInt("PlayerExp_u" + std::to_string(i), 0);
    };
    // Taken before the destroying hit, since only the gain counts.
    const int xpBefore[] = {xp(0), xp(1), xp(2)};
    // Copied now, because H(0) has nothing to dereference once the wreck is removed.
    const int paid = H(0).expPoints;
    // Far more than is left, yet the hit points must read exactly 0, the value that starts the
    // wreck.
    hit(2, 1000.0f);
    ASSERT_TRUE(bed.StepUntil(
        [&] { return Everyone([](HelicopterController& h) { return h.isDestroyed; }); }));
    EXPECT_TRUE(Everyone([](HelicopterController& h) { return h.GetHp() == 0.0f; }));
    // A hit on the running wreck must neither start it again nor pay client 0.
    hit(0, 1000.0f);
    ASSERT_TRUE(bed.StepUntil([&] { return !bed.Ours(1)->isInCar; }, 30)) << "the pilot is out";
    ASSERT_TRUE(bed.StepUntil(
        [&] {
            // Everyone cannot ask this, as it is false for a missing copy. The wreck lasts 2.7 s,
            // and the 150 frames allowed are 5 s.
            for (std::size_t i = 0; i < bed.size(); ++i) {
                if (bed.client(i).FindView(heli) != nullptr)
                    return false;
            }
            return true;
        },
        150))
        << "the wreck is removed on every client";
    // Clients 0 and 1 must gain nothing, although client 0 dealt the hit that lit the fire.
    for (std::size_t i = 0; i < bed.size(); ++i)
        EXPECT_EQ(xp(i) - xpBefore[i], i == 2 ? paid : 0) << "client " << i;
}

TEST_F(HelicopterTest, ALateJoinerSeesHowHurtItIs) {
    const float full = H(0).maxHP;
    bed.On(1, [&] { H(1).damageReciver->Damage(40.0f, bed.Ours(1)->GetViewId()); });
    // Waits until the owner has counted the first hit before the second one is worked out.
    ASSERT_TRUE(bed.StepUntil([&] { return H(0).GetHp() == full - 40; }));
    bed.On(2, [&] {
        // Leaves a quarter of the full points, below the 30 % at which the fire shows.
        H(2).damageReciver->Damage(H(2).GetHp() - 0.25f * full, bed.Ours(2)->GetViewId());
    });
    ASSERT_TRUE(bed.StepUntil([&] {
        return Everyone([](HelicopterController& h) { return static_cast<bool>(h.fireEffect); });
    }));
    // Read from the owner's copy, the value that the newcomer has to match.
    const float left = H(0).GetHp();

    std::size_t late = 0;
    // The newcomer joins after both hits, so it must be brought the hit points and the fire rather
    // than see them happen. Its index is handed back in `late`.
    ASSERT_TRUE(bed.JoinLate(heli, late));
    ASSERT_TRUE(bed.StepUntil([&] {
        return Copy(late)->started() && Copy(late)->GetHp() == left && Copy(late)->fireEffect;
    })) << "the newcomer's copy has "
        << Copy(late)->GetHp() << " of " << left;
}

TEST_F(HelicopterTest, APilotWhoBoardsSoonAfterAnotherLeftKeepsFlying) {
    Board(1);
    Fly(1, Vector2::zero, 1.0f, 20);
    // Let go of the stick on the way out: the empty helicopter stays put.
    bed.On(1, [&] { H(1).SetMoveInput(Vector2(0, 1)); });
    GetOut(1);
    // The first pilot walks off (standing on the roof, it would hold it down).
    bed.On(1, [&] { bed.Ours(1)->transform().SetPosition(Vector3(-8, 0.1f, -10)); });
    bed.Step(30);
    // The stick was at 1 when the pilot got out; leaving has cleared it on this copy.
    EXPECT_EQ(H(1).moveInput.y, 0.0f);
    // Only about a second has passed, so the leave routine of the first pilot is still waiting.
    Board(2);
    EXPECT_FALSE(Kinematic(2));
    bed.Step(8 * 30);  // past the first pilot's 7-second freeze
    // When that wait ended, each copy found the seat taken. Client 2 owns the helicopter and was
    // left alone, while the other two froze their bodies.
    EXPECT_FALSE(Kinematic(2)) << "the new pilot still flies";
    EXPECT_TRUE(Kinematic(0));
    EXPECT_TRUE(Kinematic(1));
    const float y = H(2).transform().position().y;
    Fly(2, Vector2::zero, 1.0f, 30);
    // A second at 5 m/s climbs 5 m, so 4 leaves some slack.
    EXPECT_GT(H(2).transform().position().y, y + 4.0f);
}

TEST_F(HelicopterTest, AnEmptyHelicopterIsFrozenAndLevelledSevenSecondsAfterItsPilotLeft) {
    Board(1);
    // The sideways stick rolls the body, so there is a tilt to level later.
    Fly(1, Vector2(0.5f, 0), 1.0f, 20);
    GetOut(1);
    bed.Step(6 * 30);
    // Six seconds after leaving, the wait of 7 seconds still runs; the next step takes it to
    // eight.
    EXPECT_FALSE(Kinematic(1)) << "not yet";
    bed.Step(2 * 30);
    EXPECT_TRUE(Everyone([](HelicopterController& h) { return h.heliRigidbody->isKinematic(); }));
    const Vector3 body = H(1).heliBody->transform().eulerAngles();
    // An angle just under 360 is level too: the remainder turns 359.995 into -0.005.
    EXPECT_NEAR(std::remainder(body.x, 360.0f), 0.0f, 0.01f);
    EXPECT_NEAR(std::remainder(body.z, 360.0f), 0.0f, 0.01f);
}

TEST_F(HelicopterTest, AShotKicksTheCameraPivotBackAndItReturnsExactly) {
    const Vector3 rest = H(0).camPivot->localPosition();
    bed.On(0, [&] { H(0).StartShooting(1.0f); });
    // No frame has run yet: the owner's copy takes the call, and its kick runs up to the first
    // wait, within StartShooting.
    EXPECT_NEAR(H(0).camPivot->localPosition().z, rest.z - 0.4f, 1e-4f) << "at once on the owner";
    // The lowest z seen so far on each client, since the kick need not fall on the same frame
    // everywhere.
    float deepest[3] = {rest.z, rest.z, rest.z};
    for (int frame = 0; frame < 12; ++frame) {
        // A second shot during the first one's kick.
        if (frame == 2)
            bed.On(0, [&] { H(0).StartShooting(1.0f); });
        // The second shot comes two frames, about 0.07 s, after the first, well within the kick's
        // 0.15 s. The frames after it leave time for the new kick to end.
        bed.Step(1);
        for (std::size_t i = 0; i < bed.size(); ++i)
            deepest[i] = std::fmin(deepest[i], H(i).camPivot->localPosition().z);
    }
    // Sampled after a frame, when the pivot may already be returning: after 1/30 s, 0.4 has shrunk
    // by 22 % to about 0.31. Hence the limit of 0.2.
    for (std::size_t i = 0; i < bed.size(); ++i)
        EXPECT_LT(deepest[i], rest.z - 0.2f) << "client " << i << " kicked";
    // Compared exactly, because a kick ends by writing the rest place itself. A rest place taken
    // in mid-kick would fail here.
    EXPECT_TRUE(Everyone([&](HelicopterController& h) {
        return h.camPivot->localPosition() == rest;
    })) << "back at its exact place, shot after shot";
}

TEST_F(HelicopterTest, ForgedCallsFromAnotherClientChangeNothing) {
    const float full = H(0).maxHP;
    const Vector3 rest = H(0).camPivot->localPosition();
    struct Forgery {
        const char* what;
        std::function<void(NetworkView&)> send;
    };
    // Client 2 sends these straight through its view while client 0 owns the helicopter. Hit
    // points of 0 would wreck it, and a shot would move the camera pivot.
    const Forgery forgeries[] = {
        {"hit points", [](NetworkView& v) { v.RPC("UpdateHp", RpcTarget::All, 0.0f, 0); }},
        {"a shot", [](NetworkView& v) { v.RPC("StartShootRPC", RpcTarget::All); }},
        {"bullets",
         [](NetworkView& v) {
             v.RPC("PushBulletRPC", RpcTarget::All, Vector3(0, 1, 0), Vector3(0, 0, 0), 0.0f);
         }},
    };
    for (const Forgery& forgery : forgeries) {
        SCOPED_TRACE(forgery.what);
        bed.On(2, [&] { forgery.send(*bed.client(2).FindView(heli)); });
        // Three frames are 0.1 s, so a kick of 0.15 s that had started would still show in the
        // pivot's place.
        bed.Step(3);
        // This takes in client 2's own copy, so a forged call may not work even for its sender.
        EXPECT_TRUE(Everyone([&](HelicopterController& h) {
            return h.GetHp() == full && !h.isDestroyed && h.camPivot->localPosition() == rest;
        }));
    }
}

// The flight step of the pilot's copy, with the default tuning.
TEST_F(HelicopterTest, TheFlightStepSetsTheVelocityFromTheStickAndTheEngine) {
    HelicopterController& h = H(0);
    struct Case {
        const char* what;
        float heading;
        Vector2 stick;
        float engine;
        Vector3 velocity;
    };
    // Heading 90 points the nose along +x, so full forward at 5 m/s gives (5, 0, 0); heading 0
    // points it along +z.
    const Case cases[] = {
        {"full forward, heading 90", 90, Vector2(0, 1), 0, Vector3(5, 0, 0)},
        {"back, heading 0", 0, Vector2(0, -1), 0, Vector3(0, 0, -5)},
        {"engine up alone", 30, Vector2::zero, 1, Vector3(0, 5, 0)},
        {"engine down alone", 30, Vector2::zero, -1, Vector3(0, -5, 0)},
        {"nothing held", 30, Vector2::zero, 0, Vector3::zero},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bed.On(0, [&] {
            // Set by hand, so that the velocities in the table hold whatever the template's tuning
            // is.
            h.horizSpeed = 5;
            h.vertSpeed = 5;
            // FlightStep leaves a kinematic body alone, so it is made live first.
            h.heliRigidbody->SetIsKinematic(false);
            h.transform().SetRotation(Quaternion::Euler(0, c.heading, 0));
            h.SetMoveInput(c.stick);
            h.SetEngineInput(c.engine);
            // A step of 0 s turns and tilts nothing, but the velocity does not depend on the
            // step's length and is still written.
            h.FlightStep(0.0f);
            EXPECT_LT(Vector3::Distance(h.heliRigidbody->velocity(), c.velocity), 1e-4f);
        });
    }
    // A full sideways stick for one second turns it by 100 degrees.
    bed.On(0, [&] {
        h.transform().SetRotation(Quaternion::identity);
        h.SetMoveInput(Vector2(1, 0));
        // 50 steps of 0.02 s make the second, at 2 degrees each.
        for (int i = 0; i < 50; ++i)
            h.FlightStep(0.02f);
        EXPECT_NEAR(h.transform().eulerAngles().y, 100.0f, 0.05f);
        // A kinematic copy is not flown.
        h.heliRigidbody->SetIsKinematic(true);
        // The stick is still held, so a live body would turn by 50 degrees more here.
        h.FlightStep(0.5f);
        EXPECT_NEAR(h.transform().eulerAngles().y, 100.0f, 0.05f);
    });
}

TEST_F(HelicopterTest, TheBodySwaysOnlyWhileHovering) {
    HelicopterController& h = H(0);
    ASSERT_TRUE(h.heliBody);
    const auto run = [&](Vector2 stick) {
        float highest = -1e9f;
        bed.On(0, [&] {
            // Place and phase start afresh in each run, but currentRoll carries over from the run
            // before.
            h.heliBody->transform().SetLocalPosition(h.bodyRestPosition);
            h.swayPhase = 0;
            h.SetMoveInput(stick);
            h.SetEngineInput(0);
            // These steps make 1.2 s. With the default hoverSwaySpeed of 2 the phase reaches 2.4,
            // past the sine's peak at about 1.57, so a full upward swing is seen.
            for (int i = 0; i < 60; ++i) {
                h.AnimateBodyTilt(0.02f);
                highest = std::fmax(
                    highest, h.heliBody->transform().localPosition().y - h.bodyRestPosition.y);
            }
        });
        return highest;
    };
    EXPECT_GT(run(Vector2(0.05f, 0.05f)), 0.05f) << "a nearly still stick sways";
    // The dead zone is compared with a strict less-than, so a stick at its very limit no longer
    // hovers.
    EXPECT_NEAR(run(Vector2(0.1f, 0)), 0.0f, 1e-4f) << "0.1 is flying: back to rest";
    // With a maxRollAngle of 15, a stick of 0.1 aims at -1.5 degrees. The roll eases toward that
    // without passing it; the 0.5 is slack.
    EXPECT_GT(h.currentRoll, -h.maxRollAngle * 0.1f - 0.5f);
    EXPECT_LT(h.currentRoll, 0.0f) << "a right stick rolls the body right";
}

TEST_F(HelicopterTest, TheMinimalHelicopterOnlyTakesDamageOnItsOwnersCopy) {
    std::int32_t id = 0;
    bed.On(0, [&] {
        GameObject* object =
            bed.client(0).Instantiate(kMinimal, Vector3(-6, 0.05f, 6), Quaternion::identity, 0, {});
        ASSERT_NE(object, nullptr);
        id = object->GetComponent<NetworkView>()->viewId();
    });
    // The fixture's Copy looks up the other helicopter and the other class, so this test needs its
    // own lookup.
    const auto copy = [&](std::size_t i) {
        NetworkView* view = bed.client(i).FindView(id);
        return view != nullptr ? view->GetComponent<HeliController>() : nullptr;
    };
    ASSERT_TRUE(bed.StepUntil([&] {
        return copy(0) && copy(1) && copy(2) && copy(0)->started() && copy(1)->started() &&
               copy(2)->started();
    }));
    const float full = copy(0)->maxHP;
    // Client 1 deals the hit, but only the copy of client 0, which owns this one, is expected to
    // count it.
    bed.On(1, [&] { copy(1)->damageReciver->Damage(30.0f, bed.Ours(1)->GetViewId()); });
    ASSERT_TRUE(bed.StepUntil([&] { return copy(0)->GetHp() == full - 30; }));
    bed.On(1, [&] { copy(1)->damageReciver->Damage(500.0f, bed.Ours(1)->GetViewId()); });
    ASSERT_TRUE(bed.StepUntil([&] { return copy(0)->GetHp() == 0.0f; }));
    // The override has an empty body, so this shot must leave no trace on the other clients.
    bed.On(0, [&] { copy(0)->SendPushBullet(Vector3(0, 1, 0), Vector3::zero, 0.0f); });
    // Four seconds, longer than a wreck of the flyable helicopter would take to disappear.
    bed.Step(120);
    // Still full after hits that took the owner's copy to 0.
    EXPECT_EQ(copy(1)->GetHp(), full) << "never announced";
    EXPECT_EQ(copy(2)->GetHp(), full);
    EXPECT_FALSE(copy(0)->isDestroyed) << "never wrecked";
    EXPECT_TRUE(bed.DroppedCallWarnings(1).empty());
}

}  // namespace
}  // namespace sk
