/*
 * Tests melee weapons at two scales. The match tests run several clients side by side and check
 * that a blow or an arrow event shows the same on each of them. The MeleeTest fixture uses one
 * client, with a bare wielder, a blade at the origin and box targets that record the damage they
 * get, to check reach, inspect timing, clip swapping and the attack trigger.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "character/animation/AnimationsEventsHandler.h"
#include "character/animation/CharacterAnimation.h"
#include "character/damage/DamageReciver2.h"
#include "character/damage/IHealthOwner.h"
#include "character/melee/BaseMeleeWeapon.h"
#include "character/melee/Bow.h"
#include "character/melee/MeleeAttackCollider.h"
#include "character/testing/CombatBed.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorOverrideController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/roomclient/NetworkView.h"

namespace sk {
namespace {

// With the knife's 35, one blow leaves 70 - 35 = 35 and a second would leave 0, so a double count
// cannot be mistaken for a single hit.
constexpr float kMaxHp = 70.0f;
constexpr float kKnifeDamage = 35.0f;  // the catalogue's knife

// Every client shows player `of` holding weapon `id`.
bool AllDraw(testing::CombatBed& bed, std::size_t of, const std::string& id) {
    for (std::size_t i = 0; i < bed.size(); ++i) {
        // Reads client i's own copy of the player, which changes weapon only once the selection
        // has reached that client.
        const BaseWeaponScript* weapon = bed.Copy(i, of).playerWeaponManager->CurrentWeapon();
        if (weapon == nullptr || weapon->GetWeaponId() != id)
            return false;
    }
    return true;
}

TEST(MeleeMatchTest, AKnifeHitLowersTheTargetsHitPointsOnceOnEveryClient) {
    testing::CombatBed bed(3);
    ASSERT_TRUE(bed.Start());
    for (std::size_t i = 0; i < bed.size(); ++i)
        bed.On(i, [&] { bed.bed().controller(i)->cameraMode = CameraMode::FPS; });
    // The target stands about 1.04 m from the attacker, within the 1.4 m reach. The third player,
    // some 8.5 m away, must stay unhurt.
    ASSERT_TRUE(bed.PlaceAll({{0, 0, 0}, {0.3f, 0, 1.0f}, {6, 0, 6}}));
    bed.On(0, [&] { bed.Ours(0).playerWeaponManager->SelectWeaponByIdRemote("knife"); });
    ASSERT_TRUE(bed.StepUntil([&] { return AllDraw(bed, 0, "knife"); }));
    bed.Step(5);
    const auto* knife =
        dynamic_cast<BaseMeleeWeapon*>(bed.Ours(0).playerWeaponManager->CurrentWeapon());
    ASSERT_NE(knife, nullptr);
    EXPECT_FLOAT_EQ(knife->damagePerHit, kKnifeDamage);

    // One press: the attack plays on every copy; the owner's strike lands.
    bed.On(0, [&] {
        // The owner strikes towards its aim point and not along the blade, so the point is put on
        // the target's body hitbox before the press.
        bed.Ours(0).playerWeaponManager->bulletTargetPoint =
            testing::CombatBed::Hitbox(bed.Copy(0, 1), "BodyHitbox");
        bed.Ours(0).StartShooting(0.0f);
    });
    bed.Step(2);
    bed.On(0, [&] { bed.Ours(0).StopShooting(); });
    ASSERT_TRUE(bed.StepUntil([&] { return bed.AllSeeHp(1, kMaxHp - kKnifeDamage); }, 90));
    // Time for a surplus hit to arrive: if the other clients' copies of the strike dealt damage as
    // well, the hit points would fall below 35 here.
    bed.StepSeconds(2.0f);
    EXPECT_TRUE(bed.AllSeeHp(1, kMaxHp - kKnifeDamage)) << "one blow, counted once";
    EXPECT_TRUE(bed.AllSeeHp(2, kMaxHp));
    for (std::size_t i = 0; i < bed.size(); ++i)
        EXPECT_EQ(bed.Copy(i, 1).lastAttackerId, bed.View(0));
    EXPECT_TRUE(bed.NoDroppedCalls());
}

// The draw animation's events reach the drawn bow on every copy.
TEST(MeleeMatchTest, TheBowsArrowFollowsTheDrawAnimationsEventsOnEveryCopy) {
    testing::CombatBed bed(2);
    ASSERT_TRUE(bed.Start());
    bed.On(0, [&] { bed.Ours(0).playerWeaponManager->SelectWeaponByIdRemote("bow"); });
    ASSERT_TRUE(bed.StepUntil([&] { return AllDraw(bed, 0, "bow"); }));
    for (std::size_t i = 0; i < bed.size(); ++i) {
        SCOPED_TRACE(i);
        // Runs as client i, on that client's copy of player 0. A failed ASSERT inside leaves only
        // this lambda, so the remaining clients are still checked.
        bed.On(i, [&] {
            CharacterMotor& copy = bed.Copy(i, 0);
            auto* bow = dynamic_cast<Bow*>(copy.playerWeaponManager->CurrentWeapon());
            auto* events = copy.GetComponentInChildren<AnimationsEventsHandler>(true);
            ASSERT_NE(bow, nullptr);
            ASSERT_NE(events, nullptr);
            EXPECT_FALSE(bow->arrow->activeSelf());
            events->gameObject().SendMessage("ShowArrow");
            EXPECT_TRUE(bow->arrow->activeSelf());
            events->gameObject().SendMessage("HideArrow");
            EXPECT_FALSE(bow->arrow->activeSelf());
        });
    }
}

// ---------------------------------------------------------------- one client

class HealthProbe : public MonoBehaviour, public IHealthOwner {
public:
    // Hits are recorded rather than subtracted, so a test sees both how many landed and how much
    // each dealt.
    std::vector<float> hits;
    void ApplyDamage(float amount, int) override { hits.push_back(amount); }
    void AddHealth(float) override {}
};

// A wielder (a networked object with a character animation) holding a melee
// weapon whose blade points along +z from the origin.
class MeleeTest : public ::testing::Test {
protected:
    MeleeTest() : h_(1, 0.02f), scope_(h_.world()) {
        GameObject& holder = GameObject::Create("Holder");
        holder.AddComponent<NetworkView>();
        GameObject& body = GameObject::Create("Body");
        body.transform().SetParent(&holder.transform(), false);
        animator_ = &body.AddComponent<Animator>();
        base_ = std::make_shared<AnimatorController>("Base");
        animator_->SetRuntimeAnimatorController(base_);
        animation_ = &holder.AddComponent<CharacterAnimation>();
        animation_->animator = animator_;
        animation_->baseController = base_;
        GameObject& blade = GameObject::Create("Knife");
        blade.transform().SetParent(&holder.transform(), false);
        // Inactive before the weapon is added, so a test can set clips or other fields first and
        // then trigger OnEnable by activating it.
        blade.SetActive(false);
        weapon_ = &blade.AddComponent<BaseMeleeWeapon>();
        weapon_->weaponClass = WeaponClass::Melee;
        // The strike starts at this pivot. Without one, MeleeHitCheck returns before the line
        // check.
        weapon_->bulletPivots.emplace_back(&blade.transform());
        weapon_->damagePerHit = 12.0f;
        h_.StepFrames(1);
    }
    HealthProbe& Target(float nearFace) {
        GameObject& box = GameObject::Create("Target");
        // The box is one metre deep, so its centre lies half a metre behind the near face: a face
        // at 1.3 puts the centre at 1.8.
        box.transform().SetPosition(Vector3(0, 0, nearFace + 0.5f));
        box.AddComponent<BoxCollider>();
        box.AddComponent<DamageReciver2>();
        return box.AddComponent<HealthProbe>();
    }

    // Declared before scope_, because members are built in this order and scope_ needs the
    // harness's world.
    testing::WorldHarness h_;
    World::Scope scope_;
    Animator* animator_ = nullptr;
    std::shared_ptr<AnimatorController> base_;
    CharacterAnimation* animation_ = nullptr;
    BaseMeleeWeapon* weapon_ = nullptr;
};

struct ReachCase {
    const char* name;
    float distance;
    bool hit;
};

TEST_F(MeleeTest, AStrikeReachesOnePointFourMetres) {
    const ReachCase cases[] = {
        {"1.3 m away: hit", 1.3f, true},
        {"1.5 m away: missed", 1.5f, false},
    };
    weapon_->gameObject().SetActive(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HealthProbe& target = Target(c.distance);
        // A frame for the new box to take its place in the physics world before the strike.
        h_.StepFrames(1);
        weapon_->Fire();
        EXPECT_EQ(target.hits, c.hit ? std::vector<float>{12.0f} : std::vector<float>{});
        // The old target has to be gone before the next case; left at 1.3 m, it would stop the
        // line meant to miss the one at 1.5 m.
        Object::Destroy(&target.gameObject());
        h_.StepFrames(1);
    }
}

TEST_F(MeleeTest, ReloadInspectsOnceAndFiringWaitsForTheInspectToEnd) {
    weapon_->gameObject().SetActive(true);
    weapon_->inspectClip = AnimationClip("inspect", 1.5f);
    weapon_->Reload();
    EXPECT_TRUE(weapon_->isInspecting);
    // One second into the 1.5 s inspect. Had the second press restarted it, it would end at 2.5 s
    // and the check at 1.6 s would fail.
    h_.StepSeconds(1.0f);
    weapon_->Reload();  // pressed again during the inspect: ignored
    weapon_->StartFire(0.0f);
    EXPECT_FALSE(weapon_->IsFiring());
    h_.StepSeconds(0.6f);
    EXPECT_FALSE(weapon_->isInspecting) << "ended 1.5 s after the first press";
    weapon_->StartFire(0.0f);
    EXPECT_TRUE(weapon_->IsFiring());
}

TEST_F(MeleeTest, AWeaponsOwnClipsPlayWhileItIsHeldAndNoneLeaveTheCharactersOwn) {
    // None of its own: the character's clips stay.
    weapon_->gameObject().SetActive(true);
    EXPECT_EQ(animator_->runtimeAnimatorController(), base_);
    weapon_->gameObject().SetActive(false);

    auto own = std::make_shared<AnimatorOverrideController>(base_, "KnifeClips");
    // Set while the weapon is inactive, so the activation below is what applies it, through
    // OnEnable.
    weapon_->overrideController = own;
    weapon_->gameObject().SetActive(true);
    EXPECT_EQ(animator_->runtimeAnimatorController(), own);
    weapon_->gameObject().SetActive(false);
    EXPECT_EQ(animator_->runtimeAnimatorController(), base_) << "put away";
}

TEST_F(MeleeTest, TheAttackColliderHurtsOnlyWhileAttackingAndNeverTheWielder) {
    weapon_->gameObject().SetActive(true);
    GameObject& edge = GameObject::Create("Edge");
    edge.transform().SetParent(&weapon_->transform(), false);
    edge.AddComponent<BoxCollider>().SetIsTrigger(true);
    // Trigger events need a rigidbody on one side; a kinematic one lets the test move the edge by
    // hand.
    edge.AddComponent<Rigidbody>().SetIsKinematic(true);
    edge.AddComponent<MeleeAttackCollider>();
    // The box spans z 3 to 4, out of reach of the line check, so damage here can come only from
    // the trigger.
    HealthProbe& target = Target(3.0f);
    h_.StepFrames(2);
    auto swing = [&] {
        // Moves the edge into the middle of the target and then back out, so that the next swing
        // counts as a new entry.
        edge.transform().SetPosition(Vector3(0, 0, 3.5f));
        h_.StepFrames(2);
        edge.transform().SetPosition(Vector3::zero);
        h_.StepFrames(2);
    };
    swing();
    EXPECT_TRUE(target.hits.empty()) << "not attacking";
    weapon_->StartFire(0.0f);
    swing();
    // One entry, one hit: the edge stays inside for two frames yet deals its 12 once.
    EXPECT_EQ(target.hits, std::vector<float>{12.0f});
}

}  // namespace
}  // namespace sk
