/*
 * Checks the character's motor frame by frame in an in-process match: falling and landing,
 * buffered jumps, running, turning to the aim, shooting and grenade throws. Each test calls Start,
 * which builds the match, then uses Place to put world 0's character in a known state and steps
 * the bed while reading the motor's public fields. Input is given by setting those fields or by
 * calling the motor inside On(0), so that it runs as client 0. Tests with more than one player
 * also look at the copies of that character in the other worlds, which catch up only after further
 * steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "character/explosives/ArmGrenade.h"
#include "character/motor/CharacterMotor.h"
#include "character/motor/tests/MotorFixture.h"
#include "character/projectiles/WeaponsPoolManager.h"
#include "platform/base/Mathf.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/physics/Rigidbody.h"

namespace sk {
namespace {

using testing::MatchBed;
using testing::RecordingWeapon;

// A match with `players` players in free-for-all, each with a pistol drawn on
// every copy; `ours` is world 0's character, standing still.
class MovementTest : public ::testing::Test {
protected:
    void Start(std::size_t players = 1) {
        bed_ = std::make_unique<MatchBed>(players);
        testing::GiveEveryoneAPistol(*bed_);
        ASSERT_TRUE(bed_->StartMatch(GameMode::PvP, MapID::Dust2));
        testing::DrawPistols(*bed_);
        bed_->Step(10);
        ours_ = bed_->Ours(0);
        ASSERT_NE(ours_, nullptr);
    }

    // Clears the fall speed and air time together with the move. Otherwise a case would inherit
    // the fall of the one before it, and both the landing sound and the landing frame would
    // change.
    void Place(Vector3 at, float yaw = 0.0f) {
        ours_->transform().SetPositionAndRotation(at, Quaternion::Euler(0, yaw, 0));
        ours_->vertVelocity = 0.0f;
        ours_->timeInAir = 0.0f;
    }
    void SetCamera(CameraMode mode) { bed_->controller(0)->cameraMode = mode; }
    // Steps until our character touches ground; the frames it took.
    int FramesToLand(int most = 300) {
        // Steps before it looks, so a grounded state left from before Place is not taken for a
        // landing. The result is the number of steps made, starting at 1.
        for (int f = 1; f <= most; ++f) {
            bed_->Step();
            if (ours_->IsGrounded())
                return f;
        }
        // Never landed within the limit. Callers assert a result above 0, so this fails the test
        // instead of being used as a frame count.
        return -1;
    }
    int Played(const char* clip) const {
        const auto& log = ours_->footstepsAudio->playLog();
        return static_cast<int>(std::count_if(
            log.begin(), log.end(), [&](const AudioPlayRecord& r) { return r.clip == clip; }));
    }

    std::unique_ptr<MatchBed> bed_;
    // Points into the match that bed_ holds, so it is of use only after Start and while bed_
    // lives.
    CharacterMotor* ours_ = nullptr;
};

// Ground is y = 0 inside the walls. The middle of the map is clear for a few
// metres (the battle-royale lobby floats 40 m above it); (15, y, 0) is clear of
// cover and of the lobby, for falls.
const Vector3 kOpen(0, 0, 0);
const Vector3 kDrop(15, 0, 0);

// At 20 m/s² the cap of 30 m/s is reached after 1.5 s, about 45 of the 90 frames. The whole fall
// is then some 67 m, so a start at 300 m leaves the body in the air for the second half of the
// test.
TEST_F(MovementTest, FallingIsCappedAt30AndJetFlightHasNoGravity) {
    Start();
    Place(kDrop + Vector3(0, 300, 0));
    // Holds the most negative vertical speed seen. The exact comparison below requires the cap to
    // be reached and never passed.
    float slowest = 0;
    for (int f = 0; f < 90; ++f) {
        bed_->Step();
        slowest = std::min(slowest, ours_->vertVelocity);
    }
    EXPECT_EQ(slowest, -30.0f);
    EXPECT_FALSE(ours_->IsGrounded());
    // Jet flight keeps whatever vertical speed it finds: at -5 m/s, 30 frames (one second) lower
    // the body by 5 m and leave the speed at exactly -5.
    ours_->isJetFlying = true;
    ours_->vertVelocity = -5.0f;
    const float height = ours_->transform().position().y;
    bed_->Step(30);
    EXPECT_EQ(ours_->vertVelocity, -5.0f);
    EXPECT_NEAR(ours_->transform().position().y, height - 5.0f, 0.1f);
}

TEST_F(MovementTest, ALandingIsHeardOnlyAfterHalfASecondInTheAir) {
    Start();
    struct Case {
        float height;  // fall time sqrt(2 h / 20): 0.22, 0.39, 0.63, 0.89 s
        int sounds;
    };
    // The heights lie on both sides of the half second: 1.5 m takes 0.39 s and is silent, 4 m
    // takes 0.63 s and is heard once.
    for (const Case& c : {Case{0.5f, 0}, Case{1.5f, 0}, Case{4.0f, 1}, Case{8.0f, 1}}) {
        SCOPED_TRACE("from " + std::to_string(c.height) + " m");
        // The log gathers over the whole match, so it is emptied to count this landing alone.
        ours_->footstepsAudio->ClearPlayLog();
        Place(kDrop + Vector3(0, c.height, 0));
        ASSERT_GT(FramesToLand(), 0);
        bed_->Step(3);
        EXPECT_EQ(Played("grounded"), c.sounds);
        EXPECT_EQ(ours_->timeInAir, 0.0f);
    }
}

TEST_F(MovementTest, JumpPressedUpToNineFramesBeforeTouchingDownStillJumps) {
    Start();
    Place(kDrop + Vector3(0, 4, 0));
    // The landing frame is measured instead of computed, and the same drop is then repeated for
    // each case. A fall of 4 m takes about 0.63 s, or some 19 frames.
    const int landing = FramesToLand();
    // The earliest press comes 12 frames before landing, so the fall must be longer than that for
    // the step count below to stay positive.
    ASSERT_GT(landing, 12);
    struct Case {
        int framesBefore;
        bool jumps;
    };
    // The window's edge lies between 9 and 10 frames: a press 9 frames early is still remembered
    // at touchdown, one 10 frames early is forgotten. Zero is a press on the landing frame itself.
    for (const Case& c :
         {Case{9, true}, Case{5, true}, Case{0, true}, Case{10, false}, Case{12, false}}) {
        SCOPED_TRACE(std::to_string(c.framesBefore) + " frames before landing");
        Place(kDrop + Vector3(0, 4, 0));
        bed_->Step(landing - c.framesBefore);
        ours_->footstepsAudio->ClearPlayLog();
        bed_->On(0, [&] { ours_->Jump(); });
        // From the landing on: a jump lifts the body well off the ground.
        ASSERT_TRUE(bed_->StepUntil([&] { return ours_->IsGrounded(); }, 40));
        // Tracked only from the landing on, since the fall from 4 m would itself pass the 1 m mark
        // that tells a jump from standing.
        float highest = 0;
        for (int f = 0; f < 30; ++f) {
            bed_->Step();
            highest = std::max(highest, ours_->transform().position().y);
        }
        bed_->Step(30);  // back on the ground for the next case
        EXPECT_EQ(highest > 1.0f, c.jumps) << "highest " << highest;
        EXPECT_EQ(Played("jump"), c.jumps ? 1 : 0);
    }
}

TEST_F(MovementTest, TheBodyRunsAlongItsFacingAtTheWeaponsSpeed) {
    Start();
    SetCamera(CameraMode::FPS);  // no turn toward the aim when the stick moves
    struct Case {
        float yaw;
        Vector2 input;
        float multiplier;
        Vector3 direction;
    };
    // The stick is read relative to the body: at yaw 90 the body faces +x, so pushing right moves
    // it along -z. At yaw 180, pulling back moves it along +z, here at half speed because of the
    // weapon's multiplier.
    const Case cases[] = {
        {0, {0, 1}, 1.0f, {0, 0, 1}},
        {90, {0, 1}, 1.0f, {1, 0, 0}},
        {90, {1, 0}, 1.0f, {0, 0, -1}},
        {180, {0, -1}, 0.5f, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("yaw " + std::to_string(c.yaw));
        testing::WeaponOf(*ours_)->moveSpeedMultiplier = c.multiplier;
        Place(kOpen, c.yaw);
        // Lets the body settle on the ground before the start point is read, so that settling is
        // not counted as movement.
        bed_->Step(3);
        const Vector3 from = ours_->transform().position();
        ours_->moveNormalDir = c.input;
        bed_->Step(30);
        // Releases the stick, or the next case would already be running while it settles.
        ours_->moveNormalDir = Vector2();
        const Vector3 moved = ours_->transform().position() - from;
        const float expected = ours_->SpeedValue * c.multiplier * 30 * bed_->harness.frameTime();
        EXPECT_NEAR(Vector3::Dot(moved, c.direction), expected, 0.1f);
        // Along the ground: no sideways drift, and it stays on the floor.
        EXPECT_NEAR(Vector3::Distance(moved, c.direction * Vector3::Dot(moved, c.direction)), 0.0f,
                    0.1f);
        EXPECT_TRUE(ours_->IsGrounded());
    }
}

// The body turns toward the aim point along the shorter arc and the turn ends,
// also across 0/360.
TEST_F(MovementTest, ATurnAcrossNorthFinishesTheShortWay) {
    Start();
    SetCamera(CameraMode::TPS);
    struct Case {
        float from;
        float to;
    };
    // Several pairs cross north, where plain subtraction gives the wrong arc: 350 to 10 is +20,
    // and 40 to 359.5 is -40.5. From 270 to 100 the short way is -170, close to the half turn
    // where the direction flips.
    for (const Case& c : {Case{350, 10}, Case{10, 350}, Case{0, 90}, Case{270, 100}, Case{350, 0},
                          Case{20, 0}, Case{40, 359.5f}}) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        Place(kOpen, c.from);
        // Puts the aim point 10 m away in the direction of the target yaw.
        ours_->aimPoint = kOpen + Quaternion::Euler(0, c.to, 0) * Vector3(0, 0, 10);
        // How far off the aim is, along the shorter arc (350 to 10 is 20, not 340).
        EXPECT_NEAR(ours_->GetAimAngleOffset(), std::abs(Mathf::DeltaAngle(c.from, c.to)), 0.1f);
        bool done = false;
        bed_->On(0, [&] { ours_->TurnToAimThen([&] { done = true; }); });
        // The farthest the body strays from its starting yaw. Going 350 to 10 the short way stays
        // within 20 degrees plus 1 of tolerance, while the long way round would pass 180.
        float widest = 0;
        // Ends as soon as the callback has run. A turn that circles the target without settling
        // uses up the 30 frames and fails on done.
        for (int f = 0; f < 30 && !done; ++f) {
            bed_->Step();
            widest = std::max(
                widest, std::abs(Mathf::DeltaAngle(c.from, ours_->transform().eulerAngles().y)));
        }
        EXPECT_TRUE(done);
        EXPECT_FALSE(ours_->isTurningToAim);
        EXPECT_LE(std::abs(Mathf::DeltaAngle(ours_->transform().eulerAngles().y, c.to)), 1.0f);
        EXPECT_LE(widest, std::abs(Mathf::DeltaAngle(c.from, c.to)) + 1.0f);
        EXPECT_LE(ours_->GetAimAngleOffset(), 1.0f);
    }
}

TEST_F(MovementTest, AShotWaitsForTheTurnInThirdPersonAndStartsAtOnceInFirstPerson) {
    Start(2);
    RecordingWeapon& gun = *testing::WeaponOf(*ours_);
    RecordingWeapon& copyGun = *testing::WeaponOf(*bed_->CopyOf(1, 0));
    // Half a second is about 15 frames, long enough for the repeated shot below to fall inside it.
    gun.shootDuration = 0.5f;

    SetCamera(CameraMode::TPS);
    Place(kOpen, 0);
    ours_->aimPoint = kOpen + Vector3(10, 0, 0);  // 90 degrees to the right
    bed_->On(0, [&] { ours_->StartShooting(0.0f); });
    // The call has only begun the turn: nothing fires until the body faces the aim, within 1
    // degree.
    EXPECT_EQ(gun.starts, 0);
    EXPECT_FALSE(ours_->isNowShooting);
    ASSERT_TRUE(bed_->StepUntil([&] { return gun.starts == 1; }, 30));
    EXPECT_LE(ours_->GetAimAngleOffset(), 1.0f);
    EXPECT_TRUE(ours_->isNowShooting);
    // The copy starts later than the owner, because the shot has to travel to the other client
    // first.
    ASSERT_TRUE(bed_->StepUntil([&] { return copyGun.starts == 1; }));

    bed_->On(0, [&] { ours_->StopShooting(); });
    EXPECT_EQ(gun.stops, 1);
    EXPECT_FALSE(ours_->isNowShooting);
    ASSERT_TRUE(bed_->StepUntil([&] { return copyGun.stops == 1; }));
    // Within the weapon's shot duration a new shot is ignored.
    bed_->On(0, [&] { ours_->StartShooting(0.0f); });
    EXPECT_EQ(gun.starts, 1);

    SetCamera(CameraMode::FPS);
    // Twenty frames are about 0.67 s, which outlasts the 0.5 s shot duration, so the next shot is
    // not ignored.
    bed_->Step(20);
    Place(kOpen, 0);
    bed_->On(0, [&] { ours_->StartShooting(0.0f); });
    // Read straight after the call with no step between, so in first person the shot starts inside
    // StartShooting itself, and the yaw is still 0.
    EXPECT_EQ(gun.starts, 2);
    EXPECT_EQ(ours_->transform().eulerAngles().y, 0.0f);
    ASSERT_TRUE(bed_->StepUntil([&] { return copyGun.starts == 2; }));
    EXPECT_TRUE(bed_->DroppedCallWarnings(1).empty());
}

TEST_F(MovementTest, ShotsReachEveryCopysWeapon) {
    Start(3);
    const Vector3 muzzle(1, 2, 3);
    bed_->On(0, [&] {
        ours_->SendPushBullet(muzzle, Vector3(0, 90, 0), 0.0f);
        ours_->SendThrowBullet(muzzle, Vector3(0, 90, 0), 13.0f);
    });
    bed_->Step(5);
    // World 0 is included: the sender's own weapon gets each bullet through the same path, and
    // exactly once.
    for (std::size_t i = 0; i < 3; ++i) {
        RecordingWeapon& gun = *testing::WeaponOf(*bed_->CopyOf(i, 0));
        EXPECT_EQ(gun.remoteBullets, 1) << "world " << i;
        EXPECT_EQ(gun.thrown, 1) << "world " << i;
    }
}

TEST_F(MovementTest, GrenadesAreThrownOnEveryClientAndAnEmptyCounterSendsNothing) {
    Start(2);
    // Each client's projectile pool with a grenade and a present.
    for (std::size_t i = 0; i < 2; ++i) {
        // Templates and pool are made inside On(i) so that they belong to that client's world.
        // Each client builds its own grenade from its own pool.
        bed_->On(i, [&] {
            GameObject& grenade = bed_->world(i).templates().Create("TestGrenade");
            grenade.AddComponent<Rigidbody>();
            grenade.AddComponent<ArmGrenade>().isCollider = true;
            GameObject& present = bed_->world(i).templates().Create("TestPresent");
            WeaponsPoolManager& pool =
                GameObject::Create("WeaponsPoolManager").AddComponent<WeaponsPoolManager>();
            pool.grenade = &grenade;
            pool.present = &present;
        });
    }
    bed_->Step(2);
    SetCamera(CameraMode::FPS);
    PlayerWeaponManager& weapons = *ours_->playerWeaponManager;
    weapons.grenadesCount = 2;
    weapons.presentCount = 0;
    CharacterMotor& copy = *bed_->CopyOf(1, 0);

    // With presentCount at 0 the throw ends before it stops a reload, on the owner as well as on
    // the copy.
    bed_->On(0, [&] { ours_->ThrowGrenade(CharacterMotor::kPresent); });
    bed_->Step(5);
    EXPECT_EQ(testing::WeaponOf(*ours_)->reloadsStopped, 0);
    EXPECT_EQ(testing::WeaponOf(copy)->reloadsStopped, 0);

    // A throw has two halves. ThrowGrenade stops the reload and sets the pending type on every
    // client; ReleaseGrenade then spends one from the counter, 2 to 1, and makes the grenade fly.
    bed_->On(0, [&] { ours_->ThrowGrenade(CharacterMotor::kFragGrenade); });
    ASSERT_TRUE(bed_->StepUntil([&] { return testing::WeaponOf(copy)->reloadsStopped == 1; }));
    EXPECT_EQ(copy.pendingGrenadeType, CharacterMotor::kFragGrenade);
    EXPECT_EQ(testing::WeaponOf(*ours_)->reloadsStopped, 1);
    bed_->On(0, [&] { ours_->ReleaseGrenade(); });
    EXPECT_EQ(weapons.grenadesCount, 1);
    ASSERT_TRUE(bed_->StepUntil([&] { return copy.thrownGrenade.Get() != nullptr; }));
    // Thrown from the pivot along the body's forward at 13 m/s.
    const Vector3 forward = ours_->grenagePivot->forward();
    for (CharacterMotor* thrower : {ours_, &copy}) {
        GameObject* grenade = thrower->thrownGrenade.Get();
        ASSERT_NE(grenade, nullptr);
        const Rigidbody* body = grenade->GetComponent<Rigidbody>();
        ASSERT_NE(body, nullptr);
        // Only the horizontal part is compared, since gravity has already changed v.y by the time
        // the copy's grenade exists.
        const Vector3 v = body->velocity();
        EXPECT_NEAR(
            Vector3::Dot(Vector3(v.x, 0, v.z), Vector3(forward.x, 0, forward.z).normalized()),
            13.0f, 0.5f);
        // Each copy belongs to the thrower, whose client alone deals its damage.
        EXPECT_EQ(grenade->GetComponent<ArmGrenade>()->parentView.Get(), thrower->networkView());
    }
    // A type byte that is no grenade makes none anywhere.
    copy.thrownGrenade = nullptr;
    const int view = ours_->GetViewId();
    bed_->On(0, [&] {
        // Sends the call directly, past the checks in ThrowGrenade, so the receiving side has to
        // turn down the type by itself.
        bed_->client(0).FindView(view)->RPC("ThrowGrenadeEvR", RpcTarget::All, Vector3(20, 1, 20),
                                            Vector3(0, 0, 1), std::uint8_t{3});
    });
    bed_->Step(5);
    EXPECT_EQ(copy.thrownGrenade.Get(), nullptr);
    EXPECT_TRUE(bed_->DroppedCallWarnings(1).empty());
}

}  // namespace
}  // namespace sk
