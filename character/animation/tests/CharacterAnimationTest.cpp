#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "character/animation/BoneAdjusters.h"
#include "character/animation/CharacterAnimation.h"
#include "character/motor/CharacterMotor.h"
#include "character/motor/tests/MotorFixture.h"
#include "match/controller/testing/MatchBed.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"

namespace sk {
namespace {

using testing::MatchBed;

// A pistol that counts its shots and otherwise fires as any weapon does.
class CountingPistol : public BaseWeaponScript {
public:
    int fired = 0;
    void Fire() override {
        ++fired;
        BaseWeaponScript::Fire();
    }
};

// Beside a character's animator: counts the events its clips fire.
class EventProbe : public MonoBehaviour {
public:
    int shootEvents = 0;
    int meleeEvents = 0;
    static void DeclareMessages(MessageTable& t) {
        t.Add("ShootEvent", &EventProbe::Shot);
        t.Add("MeleeAttackEvent", &EventProbe::Strike);
    }
    void Shot() { ++shootEvents; }
    void Strike() { ++meleeEvents; }
};

class CharacterAnimationTest : public ::testing::Test {
protected:
    // `players` worlds in a free-for-all; with `pistols` every character
    // carries only a counting pistol, drawn on every copy.
    void Start(std::size_t players, bool pistols = false, bool loopShooting = false) {
        bed_ = std::make_unique<MatchBed>(players);
        if (pistols) {
            for (std::size_t i = 0; i < players; ++i)
                testing::GiveAPistol<CountingPistol>(*bed_, i).isLoopShooting = loopShooting;
        }
        ASSERT_TRUE(bed_->StartMatch(GameMode::PvP, MapID::Dust2));
        if (pistols)
            testing::DrawPistols(*bed_);
        bed_->Step(10);
        for (std::size_t i = 0; i < players; ++i)
            bed_->controller(i)->cameraMode = CameraMode::FPS;  // shots start at once
        ASSERT_TRUE(bed_->EveryoneSeesEveryone());
    }
    CharacterMotor& Copy(std::size_t i, std::size_t j) { return *bed_->CopyOf(i, j); }
    CharacterAnimation& AnimationOf(std::size_t i, std::size_t j) {
        return *Copy(i, j).GetComponent<CharacterAnimation>();
    }
    Animator& AnimatorOf(std::size_t i, std::size_t j) { return *AnimationOf(i, j).animator; }
    std::string StateOf(std::size_t i, std::size_t j, const char* layer) {
        Animator& animator = AnimatorOf(i, j);
        return animator.GetCurrentAnimatorStateInfo(animator.GetLayerIndex(layer)).name;
    }
    EventProbe& ProbeOn(std::size_t i, std::size_t j) {
        EventProbe* probe = nullptr;
        bed_->On(i, [&] { probe = &AnimatorOf(i, j).gameObject().AddComponent<EventProbe>(); });
        return *probe;
    }
    // Steps until every world's copy of world 0's character has been in
    // `state` of `layer` at the end of some frame.
    bool EveryoneSawState(const char* layer, const char* state, int frames = 60) {
        std::vector<bool> seen(bed_->size(), false);
        for (int f = 0; f < frames; ++f) {
            bed_->Step();
            bool all = true;
            for (std::size_t i = 0; i < bed_->size(); ++i) {
                seen[i] = seen[i] || StateOf(i, 0, layer) == state;
                all = all && seen[i];
            }
            if (all)
                return true;
        }
        return false;
    }

    std::unique_ptr<MatchBed> bed_;
};

// Forward wins over strafe; copies get the input from the owner's stream.
TEST_F(CharacterAnimationTest, SpeedFollowsTheStickOnTheOwnerAndItsCopy) {
    Start(2);
    const struct {
        Vector2 input;
        float speed;
    } cases[] = {{{0, 1}, 1.0f},  {{0, -1}, 0.0f}, {{1, 0}, 1.0f},
                 {{-1, 0}, 0.0f}, {{-1, 1}, 1.0f}, {{0, 0}, 0.5f}};
    CharacterMotor& ours = Copy(0, 0);
    for (const auto& c : cases) {
        ours.moveNormalDir = c.input;
        bed_->Step(12);
        for (std::size_t i = 0; i < 2; ++i)
            EXPECT_EQ(AnimatorOf(i, 0).GetFloat("Speed_f"), c.speed)
                << c.input.ToString() << " on world " << i;
    }
}

TEST_F(CharacterAnimationTest, LettingGoOfTheStickStopsTheStepsWithoutCuttingTheLastOne) {
    Start(1);
    CharacterMotor& ours = Copy(0, 0);
    AudioSource& steps = *ours.footstepsAudio;
    ours.moveNormalDir = Vector2(0, 1);
    bed_->Step(3);
    EXPECT_TRUE(steps.loop());
    EXPECT_TRUE(steps.isPlaying());
    ours.moveNormalDir = Vector2(0, 0);
    bed_->Step();
    EXPECT_FALSE(steps.loop());
    EXPECT_TRUE(steps.isPlaying()) << "the step under way plays out";
}

// One press, one attack cycle, one shoot event on every client, and each
// event fires the drawn weapon once there; the owner spends a round per shot.
TEST_F(CharacterAnimationTest, EachShootEventFiresTheWeaponOnceOnEveryClient) {
    Start(3, true);
    std::vector<EventProbe*> probes;
    for (std::size_t i = 0; i < 3; ++i)
        probes.push_back(&ProbeOn(i, 0));
    CharacterMotor& ours = Copy(0, 0);
    auto* pistol = dynamic_cast<CountingPistol*>(ours.playerWeaponManager->CurrentWeapon());
    ASSERT_NE(pistol, nullptr);
    const int full = pistol->ammo;

    bed_->On(0, [&] { ours.StartShooting(0.0f); });
    bed_->Step(20);
    bed_->On(0, [&] { ours.StopShooting(); });
    bed_->Step(20);
    for (std::size_t i = 0; i < 3; ++i) {
        auto* weapon =
            dynamic_cast<CountingPistol*>(Copy(i, 0).playerWeaponManager->CurrentWeapon());
        ASSERT_NE(weapon, nullptr);
        EXPECT_EQ(probes[i]->shootEvents, 1) << "world " << i;
        EXPECT_EQ(weapon->fired, 1) << "world " << i;
        EXPECT_EQ(StateOf(i, 0, "TopMovement"), "Idle") << "world " << i;
    }
    EXPECT_EQ(pistol->ammo, full - 1);
}

// A loop-shooting weapon keeps its attack going while the trigger is held:
// a shot per shot interval, each one event and one shot on every client.
TEST_F(CharacterAnimationTest, ALoopShootingWeaponFiresAShotPerIntervalWhileHeld) {
    Start(2, true, true);
    std::vector<EventProbe*> probes{&ProbeOn(0, 0), &ProbeOn(1, 0)};
    CharacterMotor& ours = Copy(0, 0);
    auto* pistol = dynamic_cast<CountingPistol*>(ours.playerWeaponManager->CurrentWeapon());
    ASSERT_NE(pistol, nullptr);
    const int full = pistol->ammo;
    const float interval = pistol->shootDuration;
    ASSERT_GT(interval, 0.0f);

    bed_->On(0, [&] { ours.StartShooting(0.0f); });
    bed_->Step(30);  // one second
    bed_->On(0, [&] { ours.StopShooting(); });
    bed_->Step(20);
    // A cycle ends on the frame that reaches its end: up to a frame later.
    const float frame = 1.0f / 30.0f;
    EXPECT_GE(probes[0]->shootEvents, static_cast<int>(1.0f / (interval + frame)));
    EXPECT_LE(probes[0]->shootEvents, static_cast<int>(1.0f / interval) + 1);
    EXPECT_EQ(pistol->fired, probes[0]->shootEvents);
    EXPECT_EQ(pistol->ammo, full - pistol->fired);
    auto* copy = dynamic_cast<CountingPistol*>(Copy(1, 0).playerWeaponManager->CurrentWeapon());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->fired, probes[1]->shootEvents);
    EXPECT_NEAR(copy->fired, pistol->fired, 1);
    const int after = probes[0]->shootEvents;
    bed_->Step(30);
    EXPECT_EQ(probes[0]->shootEvents, after) << "no shot after the release";
}

// A jump and a reload, decided by the owner, play on every client in the room.
TEST_F(CharacterAnimationTest, OneShotAnimationsPlayOnEveryClient) {
    Start(3, true);
    CharacterMotor& ours = Copy(0, 0);
    bed_->Step(30);  // on the ground
    ASSERT_TRUE(ours.IsGrounded());
    bed_->On(0, [&] { ours.Jump(); });
    EXPECT_TRUE(EveryoneSawState("Base Layer", "Jump"));

    bed_->Step(60);
    BaseWeaponScript* pistol = ours.playerWeaponManager->CurrentWeapon();
    ASSERT_NE(pistol, nullptr);
    pistol->SetAmmo(2);
    bed_->On(0, [&] { pistol->Reload(); });
    EXPECT_TRUE(EveryoneSawState("TopMovement", "Reload"));
    // The reload clip's end refills the magazine.
    ASSERT_TRUE(bed_->StepUntil([&] { return !pistol->IsReloading(); }, 60));
    EXPECT_EQ(pistol->ammo, pistol->MAX_AMMO);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(bed_->DroppedCallWarnings(i).empty()) << "world " << i;
}

// A reload while the trigger is held keeps the attack for a weapon that
// shoots on after reloading, and ends it for one that does not.
TEST_F(CharacterAnimationTest, AReloadKeepsTheHeldAttackOnlyForWeaponsThatShootOn) {
    Start(1, true, true);
    CharacterMotor& ours = Copy(0, 0);
    BaseWeaponScript& pistol = *ours.playerWeaponManager->CurrentWeapon();
    for (const bool shootOn : {true, false}) {
        pistol.continueSootAfterReload = shootOn;
        bed_->On(0, [&] { ours.StartShooting(0.0f); });
        bed_->Step(3);
        ASSERT_TRUE(AnimationOf(0, 0).IsShootHeld());
        bed_->On(0, [&] { pistol.Reload(); });
        EXPECT_EQ(AnimationOf(0, 0).IsShootHeld(), shootOn);
        bed_->On(0, [&] { ours.StopShooting(); });
        ASSERT_TRUE(bed_->StepUntil([&] { return !pistol.IsReloading(); }, 90));
        bed_->Step(30);
    }
}

// The copies show the owner's spine pitch, from its stream.
TEST_F(CharacterAnimationTest, CopiesBendTheirTopBodyAsTheOwnerDoes) {
    Start(2);
    CharacterAnimation& owner = AnimationOf(0, 0);
    for (int f = 0; f < 30; ++f) {
        bed_->On(0, [&] { owner.SetSpinePitch(25.0f); });
        bed_->Step();
    }
    const Transform& copySpine = *AnimationOf(1, 0).topBody;
    EXPECT_NEAR(Mathf::DeltaAngle(copySpine.localEulerAngles().x, 25.0f), 0.0f, 0.5f);
}

// Death switches the bone adjusters off; a respawn turns the spine's back on
// for copies only (the owner's spine is its camera's).
TEST_F(CharacterAnimationTest, RespawnGivesTheSpineAdjusterBackToCopiesOnly) {
    Start(2);
    const struct {
        std::size_t world;
        bool spineAfterRespawn;
    } cases[] = {{0, false}, {1, true}};
    for (const auto& c : cases) {
        CharacterAnimation& animation = AnimationOf(c.world, 0);
        auto spines = animation.GetComponentsInChildren<SpineRotation>(true);
        ASSERT_FALSE(spines.empty());
        bed_->On(c.world, [&] { animation.PlayDeath(); });
        bed_->Step();
        EXPECT_EQ(StateOf(c.world, 0, "Death"), "Death");
        EXPECT_FALSE(spines.front()->enabled());
        EXPECT_TRUE(AnimatorOf(c.world, 0).GetBool("Death_b"));
        bed_->On(c.world, [&] { animation.OnRespawn(); });
        EXPECT_EQ(StateOf(c.world, 0, "Death"), "Alive") << "evaluated at once";
        EXPECT_EQ(spines.front()->enabled(), c.spineAfterRespawn) << "world " << c.world;
        EXPECT_FALSE(AnimatorOf(c.world, 0).GetBool("Death_b"));
    }
}

// A melee weapon draws the melee clips: its attack strikes, it does not shoot.
TEST_F(CharacterAnimationTest, AMeleeWeaponStrikesInsteadOfShooting) {
    Start(2);
    EventProbe& probe = ProbeOn(1, 0);
    CharacterMotor& ours = Copy(0, 0);
    bed_->On(0, [&] { ours.playerWeaponManager->SelectWeaponByIdRemote("knife"); });
    bed_->Step(10);
    const BaseWeaponScript* knife = Copy(1, 0).playerWeaponManager->CurrentWeapon();
    ASSERT_NE(knife, nullptr);
    ASSERT_TRUE(knife->IsMelee());
    bed_->On(0, [&] { ours.StartShooting(0.0f); });
    bed_->Step(30);
    bed_->On(0, [&] { ours.StopShooting(); });
    bed_->Step(10);
    EXPECT_EQ(probe.meleeEvents, 1);
    EXPECT_EQ(probe.shootEvents, 0);
}

}  // namespace
}  // namespace sk
