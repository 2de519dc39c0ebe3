/*
 * Exercises the animators and the simpler clip player inside a small test world. A test builds a
 * controller in code, hands it to MakeAnimator, changes parameters or calls Play, and then checks
 * the state after time has moved. Time moves in two ways: Update on one animator for an exact
 * step, or StepFrames on the harness to go through the world's own stepping. Clip events land in
 * an EventSink on the same object, so tests can compare which handlers ran and in what order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorOverrideController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/testing/WorldHarness.h"

namespace sk {
namespace {

using Kind = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;

// Receives clip events by name and records them.
class EventSink : public MonoBehaviour {
public:
    // Binds the function names used in clip events to these handlers. An event in a test clip
    // needs its name listed here to be recorded.
    static void DeclareMessages(MessageTable& t) {
        t.Add("Footstep", &EventSink::Footstep);
        t.Add("Shoot", &EventSink::Shoot);
        t.Add("Amount", &EventSink::Amount);
        t.Add("Hit", &EventSink::Hit);
    }
    void Footstep() { calls.push_back("Footstep"); }
    void Shoot() { calls.push_back("Shoot"); }
    void Amount(float value) {
        // The value is cut to an int to keep the recorded text short, so 7.0 is stored as "Amount
        // 7".
        calls.push_back("Amount " + std::to_string(static_cast<int>(value)));
    }
    void Hit() { calls.push_back("Hit"); }
    int Count(const std::string& name) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), name));
    }
    std::vector<std::string> calls;
};

// Owns the world for one test, and with it the objects that MakeAnimator creates.
class AnimatorTest : public ::testing::Test {
protected:
    // Frames last 0.125 s, which a float holds exactly, so sums such as eight frames to 1 s carry
    // no rounding error and switch times can be compared directly.
    AnimatorTest() : harness_(1, 0.125f) {}

    World& world() { return harness_.world(); }
    // Builds a new object with a sink and an animator and returns a reference to the animator,
    // which the world keeps. sink_ points to the sink of the latest call only, so a test that
    // makes several animators can read just the last one's events.
    Animator& MakeAnimator(std::shared_ptr<RuntimeAnimatorController> controller) {
        Animator* a = nullptr;
        harness_.Run(0, [&] {
            GameObject& go = GameObject::Create("body");
            sink_ = &go.AddComponent<EventSink>();
            a = &go.AddComponent<Animator>();
            a->SetRuntimeAnimatorController(std::move(controller));
        });
        return *a;
    }
    // While a blend runs this is still the state being left; the incoming one is read through
    // GetNextAnimatorStateInfo.
    std::string Current(const Animator& a, int layer = 0) {
        return a.GetCurrentAnimatorStateInfo(layer).name;
    }

    testing::WorldHarness harness_;
    EventSink* sink_ = nullptr;
};

// Every row runs a two-state controller with a single A to B transition on parameter "p". The rows
// at the threshold itself pin down that Greater and Less are strict: 0.5 against 0.5 fires
// neither.
TEST_F(AnimatorTest, EachConditionKindDecidesTheTransition) {
    struct Case {
        const char* label;
        Kind kind;
        Mode mode;
        float threshold;
        float value;  // bools and triggers: nonzero sets
        bool fires;
    };
    const Case cases[] = {
        {"greater above", Kind::Float, Mode::Greater, 0.5f, 0.6f, true},
        {"greater equal", Kind::Float, Mode::Greater, 0.5f, 0.5f, false},
        {"less below", Kind::Float, Mode::Less, 0.5f, 0.4f, true},
        {"less equal", Kind::Float, Mode::Less, 0.5f, 0.5f, false},
        {"int greater", Kind::Int, Mode::Greater, 2.0f, 3.0f, true},
        {"int less", Kind::Int, Mode::Less, 2.0f, 2.0f, false},
        {"int equals", Kind::Int, Mode::Equals, 4.0f, 4.0f, true},
        {"int equals other", Kind::Int, Mode::Equals, 4.0f, 5.0f, false},
        {"int not equal", Kind::Int, Mode::NotEqual, 4.0f, 5.0f, true},
        {"int not equal same", Kind::Int, Mode::NotEqual, 4.0f, 4.0f, false},
        {"float equals", Kind::Float, Mode::Equals, 1.0f, 1.0f, true},
        {"if true", Kind::Bool, Mode::If, 0.0f, 1.0f, true},
        {"if false", Kind::Bool, Mode::If, 0.0f, 0.0f, false},
        {"if not false", Kind::Bool, Mode::IfNot, 0.0f, 0.0f, true},
        {"if not true", Kind::Bool, Mode::IfNot, 0.0f, 1.0f, false},
        {"trigger set", Kind::Trigger, Mode::If, 0.0f, 1.0f, true},
        {"trigger unset", Kind::Trigger, Mode::If, 0.0f, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto controller = std::make_shared<AnimatorController>();
        controller->AddParameter("p", c.kind);
        // AddCondition returns the transition, which is what allows the duration to be set at the
        // end of the chain. Zero makes B current in the same Update that fires; with a blend A
        // would still be reported.
        controller->AddState("A", {"a", 1.0f, true})
            .AddTransition("B")
            .AddCondition(c.mode, c.threshold, "p")
            .duration = 0.0f;
        controller->AddState("B", {"b", 1.0f, true});
        Animator& a = MakeAnimator(controller);
        switch (c.kind) {
            case Kind::Float:
                a.SetFloat("p", c.value);
                break;
            case Kind::Int:
                a.SetInteger("p", static_cast<int>(c.value));
                break;
            case Kind::Bool:
                a.SetBool("p", c.value != 0.0f);
                break;
            case Kind::Trigger:
                // A trigger has no false value to set, so the unset case leaves the parameter
                // alone.
                if (c.value != 0.0f)
                    a.SetTrigger("p");
                break;
        }
        EXPECT_EQ(Current(a), "A") << "a parameter change waits for the next evaluation";
        // A step of zero evaluates the transitions without moving clip time, so only the condition
        // can cause the switch.
        a.Update(0.0f);
        EXPECT_EQ(Current(a), c.fires ? "B" : "A");
    }
}

TEST_F(AnimatorTest, DampedFloatsEaseTowardTheirTarget) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddParameter("Speed_f", Kind::Float);
    controller->AddState("A", {"a", 1.0f, true});
    Animator& a = MakeAnimator(controller);
    float last = 0.0f;
    for (int i = 0; i < 10; ++i) {
        // Arguments are target, damp time and time step. The easing happens inside the setter, so
        // no Update is needed, and ten calls of 0.05 s add up to 0.5 s.
        a.SetFloat("Speed_f", 1.0f, 0.2f, 0.05f);
        const float now = a.GetFloat("Speed_f");
        EXPECT_GT(now, last);
        EXPECT_LT(now, 1.0f);
        last = now;
    }
    EXPECT_GT(last, 0.8f) << "most of the way after 0.5 s with a 0.2 s damp";
    a.SetFloat("Speed_f", 0.25f, 0.0f, 0.05f);
    EXPECT_FLOAT_EQ(a.GetFloat("Speed_f"), 0.25f) << "no damping sets at once";
}

// Exit times are fractions of the clip, and the clips here last 1 s, so fractions and seconds
// match. For a looping state an exit time below 1 comes round again in each loop, while 2.0 means
// two full loops from the start.
TEST_F(AnimatorTest, ExitTimeHoldsTheTransitionUntilTheStateHasPlayedThatFar) {
    struct Case {
        const char* label;
        bool loop;
        float exitTime;
        bool needsBool;   // the transition also needs "go"
        float boolSetAt;  // seconds (when needsBool)
        float switchAt;   // expected seconds of the switch
    };
    const Case cases[] = {
        {"one shot, exit at half", false, 0.5f, false, 0.0f, 0.5f},
        {"one shot, exit at end", false, 1.0f, false, 0.0f, 1.0f},
        // Condition true early: waits for the last part of the loop.
        {"loop, exit 0.75 with condition", true, 0.75f, true, 0.25f, 0.75f},
        // Condition true after the exit point of the first loop: fires at once.
        {"loop, condition late in the loop", true, 0.5f, true, 0.875f, 0.875f},
        // Past the exit point but the loop restarted: waits for the next loop's point.
        {"loop, condition after the wrap", true, 0.5f, true, 1.25f, 1.5f},
        {"loop, exit beyond one loop", true, 2.0f, false, 0.0f, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto controller = std::make_shared<AnimatorController>();
        controller->AddParameter("go", Kind::Bool);
        AnimatorStateTransition& t =
            controller->AddState("A", {"a", 1.0f, c.loop}).AddExitTimeTransition("B", c.exitTime);
        if (c.needsBool)
            t.AddCondition(Mode::If, 0, "go");
        controller->AddState("B", {"b", 1.0f, true});
        Animator& a = MakeAnimator(controller);
        float now = 0.0f;
        float switched = -1.0f;
        for (int frame = 0; frame < 40 && switched < 0.0f; ++frame) {
            // The bool is set before the Update of the same frame, so a condition that becomes
            // true at 0.875 s can already fire at 0.875 s.
            if (c.needsBool && now >= c.boolSetAt)
                a.SetBool("go", true);
            // The first step is zero so that after each Update the clip time equals now. The 40
            // frames reach 4.875 s, well past the latest expected switch at 2 s; if none happens,
            // switched stays at -1 and the check fails.
            a.Update(now == 0.0f ? 0.0f : 0.125f);
            if (Current(a) == "B")
                switched = now;
            now += 0.125f;
        }
        EXPECT_FLOAT_EQ(switched, c.switchAt);
    }
}

TEST_F(AnimatorTest, AnyStateTransitionLeavesEveryStateAndMayRefuseItsOwn) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddParameter("Dead", Kind::Bool);
    controller->AddParameter("Hit", Kind::Trigger);
    controller->AddState("Idle", {"idle", 1.0f, true});
    controller->AddState("Run", {"run", 1.0f, true});
    controller->AddState("Death", {"death", 2.0f});
    controller->AddState("Flinch", {"flinch", 0.5f}).AddExitTimeTransition("Idle", 1.0f);
    AnimatorStateTransition& death =
        controller->AddAnyStateTransition("Death").AddCondition(Mode::If, 0, "Dead");
    // The Dead bool stays true after the switch, so without this the any-state transition could
    // fire again from Death itself and restart it.
    death.canTransitionToSelf = false;
    death.duration = 0.0f;
    controller->AddAnyStateTransition("Flinch").AddCondition(Mode::If, 0, "Hit").duration = 0.0f;
    for (const char* start : {"Idle", "Run"}) {
        SCOPED_TRACE(start);
        // Both passes share one controller, yet the second starts with Dead unset, because
        // parameter values belong to the animator and not to the controller.
        Animator& a = MakeAnimator(controller);
        a.Play(start);
        a.Update(0.0f);
        ASSERT_EQ(Current(a), start);
        a.SetTrigger("Hit");
        a.Update(0.1f);
        EXPECT_EQ(Current(a), "Flinch");
        a.SetBool("Dead", true);
        // Flinch lasts 0.5 s and has only just begun, so it is the any-state transition that
        // leaves it here, not its exit time.
        a.Update(0.1f);
        ASSERT_EQ(Current(a), "Death");
        a.Update(0.5f);
        a.Update(0.5f);
        // Not restarted while the bool stays set.
        EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    }
}

// Both directions wait for the same trigger, so a trigger that survived its first use would bounce
// the animator straight back to A.
TEST_F(AnimatorTest, ATriggerIsConsumedByOneTransitionOnly) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddParameter("Jump", Kind::Trigger);
    controller->AddState("A", {"a", 1.0f, true})
        .AddTransition("B")
        .AddCondition(Mode::If, 0, "Jump")
        .duration = 0.0f;
    controller->AddState("B", {"b", 1.0f, true})
        .AddTransition("A")
        .AddCondition(Mode::If, 0, "Jump")
        .duration = 0.0f;
    Animator& a = MakeAnimator(controller);
    a.SetTrigger("Jump");
    // GetBool also reads triggers, which shows whether one is still pending without using it up.
    EXPECT_TRUE(a.GetBool("Jump"));
    a.Update(0.0f);
    EXPECT_EQ(Current(a), "B");
    EXPECT_FALSE(a.GetBool("Jump"));
    a.Update(0.1f);
    EXPECT_EQ(Current(a), "B") << "the used trigger must not fire B -> A";

    // A reset trigger fires nothing; an unused one waits.
    a.SetTrigger("Jump");
    a.ResetTrigger("Jump");
    a.Update(0.1f);
    EXPECT_EQ(Current(a), "B");
    a.SetTrigger("Jump");
    a.Update(0.1f);
    EXPECT_EQ(Current(a), "A");
}

TEST_F(AnimatorTest, CrossFadeBlendsOverAFractionOfTheCurrentStateThenSettles) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Walk", {"walk", 2.0f, true});
    controller->AddState("Die", {"die", 1.0f});
    Animator& a = MakeAnimator(controller);
    a.Update(0.5f);
    a.CrossFade("Die", 0.25f);  // 0.25 of the 2 s walk: 0.5 s
    // CrossFade is only a request until the next evaluation. The zero step starts the fade with
    // none of its 0.5 s used.
    a.Update(0.0f);
    EXPECT_TRUE(a.IsInTransition(0));
    EXPECT_EQ(Current(a), "Walk");
    EXPECT_EQ(a.GetNextAnimatorStateInfo(0).name, "Die");
    a.Update(0.25f);
    EXPECT_TRUE(a.IsInTransition(0));
    // The incoming state plays during the fade: 0.25 s of the 1 s clip gives 0.25.
    EXPECT_FLOAT_EQ(a.GetNextAnimatorStateInfo(0).normalizedTime, 0.25f);
    a.Update(0.25f);
    EXPECT_FALSE(a.IsInTransition(0));
    EXPECT_EQ(Current(a), "Die");
    // Die keeps the time it gained while fading in, 0.5 s here, and does not start over when it
    // becomes current.
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    EXPECT_EQ(a.GetNextAnimatorStateInfo(0).name, "");

    // A fixed-time fade, and a fade of zero length that switches at once.
    a.CrossFadeInFixedTime("Walk", 0.125f);
    // The fade starts and ends within this one step, since 0.125 s is its whole length in seconds.
    // As a fraction of Die the same number would also be 0.125 s, because that clip lasts 1 s.
    a.Update(0.125f);
    EXPECT_EQ(Current(a), "Walk");
    a.CrossFade("Die", 0.0f);
    a.Update(0.0f);
    EXPECT_EQ(Current(a), "Die");
    EXPECT_FALSE(a.IsInTransition(0));
}

TEST_F(AnimatorTest, ClipEventsCallNamedHandlersOncePerLoop) {
    AnimationClip run("run", 1.0f, true);
    run.AddEvent(0.25f, "Footstep").AddEvent(0.75f, "Footstep").AddEvent(0.0f, "Hit");
    AnimationClip shoot("shoot", 0.5f, false);
    // The second event sits exactly at the end of a clip that does not loop, the place where an
    // end check could easily miss it.
    shoot.AddEvent(0.25f, "Shoot").AddEvent(0.5f, "Amount", 7.0f);
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Run", run);
    controller->AddState("Shoot", shoot);
    Animator& a = MakeAnimator(controller);
    harness_.StepFrames(20);  // 2.5 s at 0.125 s
    // Footsteps at 0.25, 0.75, 1.25, 1.75, 2.25; the loop start at 0, 1 and 2.
    EXPECT_EQ(sink_->Count("Footstep"), 5);
    EXPECT_EQ(sink_->Count("Hit"), 3);

    // A one-shot clip fires each event once however long it is held; a handler
    // without a parameter still hears an event that has one.
    sink_->calls.clear();
    a.Play("Shoot");
    // Three seconds is six times the length of the clip, so events repeated while the last frame
    // is held would show up as extra calls.
    harness_.StepFrames(24);
    EXPECT_EQ(sink_->calls, (std::vector<std::string>{"Shoot", "Amount 7"}));

    // Replaying from the start fires them again.
    sink_->calls.clear();
    // The explicit start time matters: the state is already current, and Play without a time would
    // leave it held at its end.
    a.Play("Shoot", 0, 0.0f);
    harness_.StepFrames(8);
    EXPECT_EQ(sink_->Count("Shoot"), 1);
}

TEST_F(AnimatorTest, AnOverrideSetReplacesAClipWithItsLengthAndEvents) {
    AnimationClip attack("attack", 1.0f, false);
    attack.AddEvent(0.5f, "Shoot");
    auto base = std::make_shared<AnimatorController>("Character");
    base->AddParameter("Attack", Kind::Trigger);
    base->AddState("Idle", {"idle", 1.0f, true});
    base->AddState("Attack", attack).AddExitTimeTransition("Idle", 1.0f);
    base->AddAnyStateTransition("Attack").AddCondition(Mode::If, 0, "Attack").duration = 0.0f;

    auto knife = std::make_shared<AnimatorOverrideController>(base, "Knife");
    AnimationClip stab("stab", 2.0f, false);
    stab.AddEvent(1.5f, "Hit");
    // The key is the clip name "attack", not the state name "Attack". The state keeps its name and
    // transitions while its clip changes.
    knife->SetOverride("attack", stab);

    Animator& a = MakeAnimator(knife);
    a.SetTrigger("Attack");
    a.Update(0.0f);
    ASSERT_EQ(Current(a), "Attack");
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).length, 2.0f);
    for (int i = 0; i < 12; ++i)  // 1.5 s: past the original's end, not the stab's
        a.Update(0.125f);
    // Only the stab's own event at 1.5 s is heard. The original's Shoot at 0.5 s has gone along
    // with its clip.
    EXPECT_EQ(sink_->calls, (std::vector<std::string>{"Hit"}));
    EXPECT_EQ(Current(a), "Attack");
    // This brings the clip to 2 s, the end of the replacement. The exit time of 1.0 is a fraction,
    // so it follows the new length; with the original clip it would have been met at 1 s.
    a.Update(0.5f);
    EXPECT_EQ(Current(a), "Idle");

    // Back to the base: same state machine, so parameters and state are kept.
    a.SetBool("Attack", false);  // wrong kind: warned, ignored
    a.SetTrigger("Attack");
    // Both controllers resolve to the same state machine through stateMachineSource, so the
    // pending trigger survives the swap and fires on the next Update, now with the original 1 s
    // clip.
    a.SetRuntimeAnimatorController(knife->runtimeAnimatorController());
    EXPECT_TRUE(a.GetBool("Attack"));
    EXPECT_EQ(Current(a), "Idle");
    a.Update(0.0f);
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).length, 1.0f);
    EXPECT_TRUE(world().log().Contains("'Attack' is a trigger, not a bool", LogLevel::Warning));
}

// Both layers have a state called Idle and only the second has Attack, so a lookup on the wrong
// layer gives a visibly different answer.
TEST_F(AnimatorTest, PlayFindsStatesByNamePathOrHashOnTheirLayer) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Idle", {"idle", 1.0f, true});
    const int top = controller->AddLayer("TopMovement", 1.0f);
    controller->AddState("Idle", {"top_idle", 1.0f, true}, top);
    controller->AddState("Attack", {"top_attack", 0.5f, true}, top);
    Animator& a = MakeAnimator(controller);
    EXPECT_EQ(a.GetLayerIndex("TopMovement"), 1);
    EXPECT_EQ(a.GetLayerIndex("Nope"), -1);

    // No layer is passed; the prefix of the path selects it.
    a.Play("TopMovement.Attack");
    EXPECT_EQ(Current(a, 1), "Idle") << "applies at the next evaluation";
    a.Update(0.0f);
    AnimatorStateInfo info = a.GetCurrentAnimatorStateInfo(1);
    EXPECT_TRUE(info.IsName("Attack"));
    EXPECT_TRUE(info.IsName("TopMovement.Attack"));
    EXPECT_FALSE(info.IsName("Base Layer.Attack"));
    EXPECT_EQ(info.fullPathHash, Animator::StringToHash("TopMovement.Attack"));
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Attack"));

    // Playing the state that plays keeps its time unless a time is given.
    a.Update(0.25f);
    a.Play("Attack", 1);
    a.Update(0.0f);
    // The clip lasts 0.5 s, so the 0.25 s step above gives 0.5, and playing the same state again
    // has not reset it.
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(1).normalizedTime, 0.5f);
    a.Play(Animator::StringToHash("Attack"), 1, 0.0f);
    a.Update(0.0f);
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(1).normalizedTime, 0.0f);
    EXPECT_TRUE(a.HasState(1, Animator::StringToHash("Attack")));
    EXPECT_FALSE(a.HasState(0, Animator::StringToHash("Attack")));

    a.Play("Missing");
    // This controller declares no parameters, so the setter has nothing to write to and warns. The
    // total of two is one warning for the missing state and one for both setter calls.
    a.SetFloat("Speed_f", 1.0f);
    a.SetFloat("Speed_f", 1.0f);
    EXPECT_TRUE(world().log().Contains("state 'Missing' could not be found", LogLevel::Warning));
    EXPECT_EQ(world().log().Count(LogLevel::Warning), 2u) << "a repeated setter warns once";
    EXPECT_EQ(Current(a, 0), "Idle");
}

TEST_F(AnimatorTest, LayerWeightsGateEventsAndTheWorldStepsEnabledAnimators) {
    AnimationClip top("top", 0.5f, true);
    top.AddEvent(0.25f, "Shoot");
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Idle", {"idle", 1.0f, true});
    const int layer = controller->AddLayer("Upper", 0.0f);
    controller->AddState("Aim", top, layer);
    Animator& a = MakeAnimator(controller);
    EXPECT_FLOAT_EQ(a.GetLayerWeight(layer), 0.0f);
    EXPECT_FLOAT_EQ(a.GetLayerWeight(0), 1.0f);
    harness_.StepFrames(8);  // 1 s
    // The clip loops every 0.5 s, so at full weight this one second would have given two shots.
    EXPECT_EQ(sink_->Count("Shoot"), 0) << "a layer of weight 0 fires no events";
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
    // Weights are clamped, so 2 is stored as 1.
    a.SetLayerWeight(layer, 2.0f);
    EXPECT_FLOAT_EQ(a.GetLayerWeight(layer), 1.0f);
    // Four frames make 0.5 s, exactly one loop of the upper clip and so one shot. The base layer
    // moves on to 1.5.
    harness_.StepFrames(4);
    EXPECT_EQ(sink_->Count("Shoot"), 1);

    // Speed scales the step; a disabled animator holds still; a deactivated
    // object comes back at the defaults unless asked to keep its state.
    a.SetSpeed(2.0f);
    harness_.StepFrames(2);
    // Two frames are 0.25 s, doubled by the speed to 0.5, which takes the base layer from 1.5 to
    // 2.0. The value counts loops and does not wrap at 1.
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 2.0f);
    a.SetEnabled(false);
    harness_.StepFrames(2);
    a.SetEnabled(true);
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 2.0f);
    a.gameObject().SetActive(false);
    a.gameObject().SetActive(true);
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    a.SetKeepAnimatorStateOnDisable(true);
    harness_.StepFrames(1);
    a.gameObject().SetActive(false);
    a.gameObject().SetActive(true);
    // The single frame before deactivation adds 0.125 s at speed 2. That 0.25 would read 0 if the
    // state had been reset again.
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
}

// The two animators share the controller but not their playback: neither Play on the copy nor its
// destruction may disturb the original.
TEST_F(AnimatorTest, AnInstantiatedCopyRunsOnItsOwn) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Idle", {"idle", 1.0f, true});
    controller->AddState("Run", {"run", 1.0f, true});
    Animator& a = MakeAnimator(controller);
    Animator* copy = nullptr;
    harness_.Run(0, [&] { copy = &Object::Instantiate(a); });
    copy->Play("Run");
    harness_.StepFrames(2);
    EXPECT_EQ(Current(a), "Idle");
    EXPECT_EQ(Current(*copy), "Run");
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    harness_.Run(0, [&] { Object::Destroy(copy->gameObject()); });
    harness_.StepFrames(2);
    // Four frames in total have reached the original, two of them after the copy was destroyed.
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
}

}  // namespace
}  // namespace sk

namespace sk {
namespace {

TEST(AnimationTest, ClipsPlayOneAtATimeAndOneShotsEnd) {
    testing::WorldHarness harness(1, 0.125f);
    Animation* anim = nullptr;
    harness.Run(0, [&] {
        GameObject& go = GameObject::Create("bot");
        // The object stays inactive while its clips are added, so activation finds the default
        // clip in place and can start it.
        go.SetActive(false);
        anim = &go.AddComponent<Animation>();
        anim->AddClip(AnimationClip("Run", 1.0f, true));
        anim->AddClip(AnimationClip("Attack", 0.5f));
        anim->SetClip(AnimationClip("Idle", 2.0f, true));
        go.SetActive(true);
    });
    EXPECT_TRUE(anim->IsPlaying("Idle")) << "the default clip plays automatically";
    EXPECT_TRUE(anim->Play("Attack"));
    EXPECT_FALSE(anim->IsPlaying("Idle"));
    // Three frames reach 0.375 s of the 0.5 s clip; the fourth lands on its end and stops it.
    harness.StepFrames(3);
    EXPECT_TRUE(anim->IsPlaying("Attack"));
    harness.StepFrames(1);
    EXPECT_FALSE(anim->isPlaying()) << "a one-shot clip ends";

    anim->Play("Run");
    harness.StepFrames(10);
    EXPECT_TRUE(anim->IsPlaying("Run"));
    // Ten frames are 1.25 s, and time() wraps with the 1 s loop, unlike the normalizedTime of an
    // Animator state.
    EXPECT_FLOAT_EQ(anim->time(), 0.25f);
    anim->CrossFade("Idle", 0.25f);
    EXPECT_TRUE(anim->IsPlaying("Run")) << "fading out";
    // Two frames cover the 0.25 s fade exactly, after which the outgoing clip no longer counts as
    // playing.
    harness.StepFrames(2);
    EXPECT_FALSE(anim->IsPlaying("Run"));
    EXPECT_TRUE(anim->IsPlaying("Idle"));

    // A failed Play reports false and leaves the current clip running.
    EXPECT_FALSE(anim->Play("Die"));
    EXPECT_TRUE(harness.world().log().Contains("no clip named 'Die'", LogLevel::Warning));
    EXPECT_TRUE(anim->IsPlaying("Idle"));
}

}  // namespace
}  // namespace sk
