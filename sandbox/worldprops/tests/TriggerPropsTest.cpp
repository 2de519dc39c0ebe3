/*
 * Calls the props' trigger handlers directly with two colliders of world 0, its own character and
 * its copy of the other player's, and checks which of them each prop answers. Doors, lifts and
 * animated objects that accept a character are remembered in the world's TriggerPropTargets, whose
 * Interact picks one of them by priority. Movement takes place over frames, so the tests act
 * inside bed.On, step the bed, and then read angles, heights and flags.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/physics/CharacterController.h"
#include "sandbox/testing/SandboxBed.h"
#include "sandbox/worldprops/AnimatedDuckTrigger.h"
#include "sandbox/worldprops/AnimatedObjectTrigger.h"
#include "sandbox/worldprops/Door.h"
#include "sandbox/worldprops/ElevatorTrigger.h"
#include "sandbox/worldprops/OpenPanelOnTrigger.h"
#include "sandbox/worldprops/TriggerPropTargets.h"
#include "sandbox/worldprops/TriggerSound.h"

namespace sk {
namespace {

// Two players in a sandbox room; world 0 has a door and a lift, and is
// entered by its own character and by its copy of the other player's.
class TriggerPropsTest : public ::testing::Test {
protected:
    // The door and the lift exist in world 0 alone. The step at the end gives the new components a
    // frame before a test uses them.
    TriggerPropsTest() : bed(2) {
        EXPECT_TRUE(bed.Start());
        bed.On(0, [&] {
            GameObject& doorObject = GameObject::Create("Door");
            GameObject& pivot = GameObject::Create("Pivot");
            pivot.transform().SetParent(&doorObject.transform(), false);
            door = &doorObject.AddComponent<Door>();
            door->doorPivot = &pivot.transform();
            GameObject& liftObject = GameObject::Create("Lift");
            lift = &liftObject.AddComponent<ElevatorTrigger>();
            GameObject& platform = GameObject::Create("Platform");
            GameObject& up = GameObject::Create("Up");
            up.transform().SetPosition(Vector3(0, 10, 0));
            GameObject& down = GameObject::Create("Down");
            lift->platform = &platform.transform();
            lift->upPoint = &up.transform();
            lift->downPoint = &down.transform();
            // Both colliders belong to world 0; the second is the body that world shows for player
            // 1, not player 1's own.
            ours = bed.Ours(0)->characterController.Get();
            theirs = bed.CopyOf(0, 1)->characterController.Get();
        });
        bed.Step();
    }
    // Current() depends on the active world, so it is asked inside bed.On; the reference then
    // serves checks made outside it.
    TriggerPropTargets& Targets() {
        TriggerPropTargets* targets = nullptr;
        bed.On(0, [&] { targets = &TriggerPropTargets::Current(); });
        return *targets;
    }
    // The angle from the closed pose has no sign, so it tells how far the door has swung but not
    // to which side.
    float DoorAngle() {
        return Quaternion::Angle(door->doorPivot->localRotation(), Quaternion::identity);
    }

    testing::SandboxBed bed;
    Door* door = nullptr;
    ElevatorTrigger* lift = nullptr;
    Collider* ours = nullptr;
    Collider* theirs = nullptr;
};

TEST_F(TriggerPropsTest, DoorsAndLiftsAnswerOurCharacterOnly) {
    // Checked first, so that a missing character ends the test before the pointers are
    // dereferenced.
    ASSERT_NE(ours, nullptr);
    ASSERT_NE(theirs, nullptr);
    ASSERT_TRUE(ours->CompareTag("Player"));
    bed.On(0, [&] {
        door->OnTriggerEnter(*theirs);
        lift->OnTriggerEnter(*theirs);
    });
    EXPECT_FALSE(Targets().HasTarget());
    // The lift is entered before the door and both stay remembered: each kind has its own place,
    // and the later one does not push out the earlier.
    bed.On(0, [&] {
        lift->OnTriggerEnter(*ours);
        door->OnTriggerEnter(*ours);
    });
    EXPECT_EQ(Targets().door(), door);
    EXPECT_EQ(Targets().elevator(), lift);
    // The other player leaving changes nothing; ours leaving forgets the door.
    bed.On(0, [&] { door->OnTriggerExit(*theirs); });
    EXPECT_EQ(Targets().door(), door);
    bed.On(0, [&] { door->OnTriggerExit(*ours); });
    EXPECT_EQ(Targets().door(), nullptr);
    EXPECT_EQ(Targets().elevator(), lift);
    // The other client never learned of our door.
    bed.On(1, [&] { EXPECT_FALSE(TriggerPropTargets::Current().HasTarget()); });
}

TEST_F(TriggerPropsTest, TheDoorEasesOpenReversesFromWhereItIsAndALockedOneStays) {
    bed.On(0, [&] {
        door->OnTriggerEnter(*ours);
        // True means that a remembered prop took the press.
        EXPECT_TRUE(TriggerPropTargets::Current().Interact());
    });
    EXPECT_TRUE(door->isOpen());
    // Three steps, a tenth of a second, catch the door in mid-swing; the wide bounds of 5 and 85
    // degrees leave room for the easing.
    bed.Step(3);
    const float partly = DoorAngle();
    EXPECT_GT(partly, 5.0f);
    EXPECT_LT(partly, 85.0f);
    // The second press arrives while the door is still moving and must turn it round. A jump to
    // either end before closing would fail the comparison with `partly`, or show there as a wrong
    // angle.
    bed.On(0, [&] { TriggerPropTargets::Current().Interact(); });
    bed.Step();
    EXPECT_LT(DoorAngle(), partly) << "back towards closed from where it stood";
    bed.On(0, [&] { door->Toggle(); });
    // The third toggle opens the door again, and 90 steps, three seconds, let the easing come
    // within half a degree of 90.
    bed.Step(90);
    EXPECT_NEAR(DoorAngle(), 90.0f, 0.5f);
    EXPECT_TRUE(bed.world(0).log().Contains("TOGGLE DOOR CALLED: Door"));
    bed.On(0, [&] {
        // Locked while open: the toggle must change nothing, so the door stays open and only the
        // log line appears.
        door->isLocked = true;
        door->Toggle();
    });
    EXPECT_TRUE(door->isOpen());
    EXPECT_TRUE(bed.world(0).log().Contains(Door::kLockedLine));
    // A destroyed door is forgotten.
    bed.On(0, [&] { Object::DestroyImmediate(&door->gameObject()); });
    EXPECT_EQ(Targets().door(), nullptr);
}

// The lift may be turned round between its end points, and its way back starts at the height it
// has reached.
TEST_F(TriggerPropsTest, ALiftToggledTwiceGoesBackFromThePointItReached) {
    bed.On(0, [&] { lift->Toggle(); });
    bed.Step(30);  // a second at 2 units a second
    const float reached = lift->platform->position().y;
    EXPECT_NEAR(reached, 2.0f, 0.2f);
    bed.On(0, [&] { lift->Toggle(); });
    bed.Step(5);
    EXPECT_LT(lift->platform->position().y, reached);
    // Five steps took it down about a third of a unit, from 2 to some 1.67. Sixty more at 2 units
    // a second could cover 4, so it has time to arrive.
    bed.Step(60);
    // Arrival is judged within a tolerance, so the height need not be exactly zero.
    EXPECT_LE(lift->platform->position().y, ElevatorTrigger::kArrivedDistance);
    EXPECT_FALSE(lift->isUp());
}

// Contrasts two rules: the panel reacts to our character alone, on entry and on exit, while the
// sound accepts the other player's as well.
TEST_F(TriggerPropsTest, APanelOpensForUsOnlyAndASoundPlaysOnceForAnyone) {
    OpenPanelOnTrigger* opener = nullptr;
    TriggerSound* chime = nullptr;
    GameObject* panel = nullptr;
    bed.On(0, [&] {
        panel = &GameObject::Create("Panel");
        GameObject& object = GameObject::Create("Opener");
        opener = &object.AddComponent<OpenPanelOnTrigger>();
        opener->panel = panel;
        GameObject& speaker = GameObject::Create("Chime");
        chime = &speaker.AddComponent<TriggerSound>();
        chime->audioSource = &speaker.AddComponent<AudioSource>();
    });
    // The panel is hidden by the opener's first frame and not by this test, so the step has to
    // come before the check.
    bed.Step();
    EXPECT_FALSE(panel->activeSelf()) << "hidden at start";
    bed.On(0, [&] {
        opener->OnTriggerEnter(*theirs);
        EXPECT_FALSE(panel->activeSelf());
        opener->OnTriggerEnter(*ours);
        EXPECT_TRUE(panel->activeSelf());
        opener->OnTriggerExit(*theirs);
        EXPECT_TRUE(panel->activeSelf());
        opener->OnTriggerExit(*ours);
        EXPECT_FALSE(panel->activeSelf());
        chime->OnTriggerEnter(*theirs);
        EXPECT_TRUE(chime->played());
    });
}

// With door, fan and lift all remembered, the order is door, animated object, lift. The fan's
// animator and sound are switched together.
TEST_F(TriggerPropsTest, TheInteractButtonServesTheDoorFirstAndAnimationsFollowTheirSwitch) {
    AnimatedObjectTrigger* fan = nullptr;
    AnimatedDuckTrigger* duck = nullptr;
    Animator* spin = nullptr;
    Animator* quack = nullptr;
    AudioSource* hum = nullptr;
    bed.On(0, [&] {
        GameObject& fanObject = GameObject::Create("Fan");
        spin = &fanObject.AddComponent<Animator>();
        hum = &fanObject.AddComponent<AudioSource>();
        hum->SetClip(AudioClip("hum", 2.0f));
        fan = &fanObject.AddComponent<AnimatedObjectTrigger>();
        fan->targetAnimator = spin;
        fan->targetAudio = hum;
        GameObject& duckObject = GameObject::Create("Duck");
        quack = &duckObject.AddComponent<Animator>();
        // Turned off beforehand, so finding it enabled at the end proves that the duck's trigger
        // did it.
        quack->SetEnabled(false);
        duck = &duckObject.AddComponent<AnimatedDuckTrigger>();
        duck->targetAnimator = quack;
    });
    bed.Step();
    bed.On(0, [&] {
        TriggerPropTargets& targets = TriggerPropTargets::Current();
        fan->OnTriggerEnter(*ours);
        door->OnTriggerEnter(*ours);
        lift->OnTriggerEnter(*ours);
        targets.Interact();
        EXPECT_TRUE(door->isOpen()) << "the door comes first";
        // The animator was running from the start, so its still being enabled shows that the press
        // did not reach the fan as well.
        EXPECT_TRUE(spin->enabled());
        door->OnTriggerExit(*ours);
        targets.Interact();
        EXPECT_FALSE(spin->enabled()) << "then the animated object";
        EXPECT_FALSE(hum->isPlaying());
        targets.Interact();
        EXPECT_TRUE(spin->enabled());
        EXPECT_TRUE(hum->isPlaying());
        // The lift was remembered throughout, yet none of the three presses reached it: the door
        // took the first and the fan the other two.
        EXPECT_FALSE(lift->isUp());
        // Death forgets them all.
        targets.ForgetAll();
        EXPECT_FALSE(targets.HasTarget());
        // The duck plays for our character, once.
        duck->OnTriggerEnter(*theirs);
        EXPECT_FALSE(duck->played());
        duck->OnTriggerEnter(*ours);
        EXPECT_TRUE(duck->played());
        EXPECT_TRUE(quack->enabled());
    });
}

}  // namespace
}  // namespace sk
