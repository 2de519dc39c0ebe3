/*
 * Tests the JSON form of animator controllers from both sides. One valid text is parsed, checked
 * field by field, written out, parsed again and then played on a game object in a test world, so
 * reader, writer and runtime must agree on the same data. A table of broken texts then checks the
 * refusals: Parse has to return null and leave a message in the error string that contains the
 * expected fragment, usually with the path of the offending element.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerJson.h"
#include "platform/engine/Engine.h"
#include "platform/engine/testing/WorldHarness.h"

namespace sk {
namespace {

// The values are picked so that a wrong reading shows. Run is listed before Idle although Idle is
// the default state, so taking the first state would fail. The Speed_f default of 0.5 lies between
// the two thresholds, 0.4 and 0.6, so neither speed transition can fire and disturb the later jump
// check. The two Footstep events carry different parameter types, and the transitions cover
// conditions alone, exit time alone and a missing duration.
const char* const kCharacter = R"({
  "name": "Character",
  "parameters": [
    {"name": "Speed_f", "type": "float", "default": 0.5},
    {"name": "WeaponIndex", "type": "int", "default": 2000000001},
    {"name": "Death_b", "type": "bool"},
    {"name": "Jump", "type": "trigger"}
  ],
  "layers": [
    {"name": "Base Layer", "defaultState": "Idle",
     "states": [
       {"name": "Run", "clip": {"name": "run", "length": 0.8, "loop": true,
                                "events": [{"time": 0.2, "function": "Footstep", "float": 1.5},
                                           {"time": 0.6, "function": "Footstep", "string": "left"}]},
        "transitions": [{"to": "Idle", "conditions": [{"parameter": "Speed_f", "mode": "less", "threshold": 0.4}]}]},
       {"name": "Idle", "tag": "calm", "clip": {"name": "idle", "length": 2, "loop": true},
        "transitions": [{"to": "Run", "duration": 0.1,
                         "conditions": [{"parameter": "Speed_f", "mode": "greater", "threshold": 0.6}]}]},
       {"name": "Jump", "clip": {"name": "jump", "length": 0.5},
        "transitions": [{"to": "Idle", "exitTime": 1.0, "duration": 0.25, "fixedDuration": false}]}
     ],
     "anyState": [{"to": "Jump", "canTransitionToSelf": false,
                   "conditions": [{"parameter": "Jump", "mode": "if"}]}]},
    {"name": "TopMovement", "weight": 0.5,
     "states": [{"name": "Idle", "clip": {"name": "top_idle", "length": 1, "loop": true}}]}
  ]
})";

// The steps build on each other: the controller parsed from the written text, not the first one,
// is what the Animator plays, so a loss in Write can also show up as wrong behaviour at runtime.
TEST(ControllerJsonTest, AControllerReadsBackAsItWasWrittenAndRuns) {
    std::string error;
    auto c = AnimatorControllerJson::Parse(kCharacter, &error);
    // ASSERT rather than EXPECT, because the lines below dereference the pointer; the parser's
    // message is printed on failure.
    ASSERT_NE(c, nullptr) << error;
    EXPECT_EQ(c->name(), "Character");
    ASSERT_EQ(c->layerCount(), 2);
    // The text names the default state, the controller holds its index: Run is 0, so Idle is 1.
    EXPECT_EQ(c->layer(0).defaultStateIndex(), 1);
    EXPECT_FLOAT_EQ(c->layer(1).defaultWeight, 0.5f);
    const AnimatorState* run = c->layer(0).FindState("Run");
    ASSERT_NE(run, nullptr);
    ASSERT_EQ(run->motion.events.size(), 2u);
    // any_cast to a value needs the exact stored type and throws std::bad_any_cast otherwise, so
    // this checks that the event holds a float and not, say, a double, as well as its value.
    EXPECT_FLOAT_EQ(std::any_cast<float>(run->motion.events[0].parameter), 1.5f);
    EXPECT_EQ(std::any_cast<std::string>(run->motion.events[1].parameter), "left");
    const AnimatorStateTransition& jumpBack = c->layer(0).FindState("Jump")->transitions[0];
    // The presence of "exitTime" in the text turns the flag on. Run's transition has only a
    // condition, so its flag must be off.
    EXPECT_TRUE(jumpBack.hasExitTime);
    EXPECT_FALSE(jumpBack.hasFixedDuration);
    EXPECT_FALSE(run->transitions[0].hasExitTime);
    // A float cannot hold this number: near two billion its steps are 128 wide, so a detour
    // through float would give 2000000000.
    EXPECT_EQ(c->FindParameter("WeaponIndex")->defaultInt, 2000000001) << "not rounded";

    // Written out and read again, it is the same controller.
    const std::string text = AnimatorControllerJson::Write(*c);
    auto again = AnimatorControllerJson::Parse(text, &error);
    ASSERT_NE(again, nullptr) << error;
    // Comparing the two texts covers whatever Write emits without a field-by-field comparison of
    // controllers. It needs Write to give the same order and number format for equal content.
    EXPECT_EQ(AnimatorControllerJson::Write(*again), text);

    // And it runs: the defaults apply and the any-state jump fires.
    testing::WorldHarness harness;
    // Set inside the callback and used after Run returns, so the callback must have run by then
    // and the object must still exist. The harness stays in scope to the end of the test for that
    // reason.
    Animator* a = nullptr;
    harness.Run(0, [&] {
        a = &GameObject::Create("hero").AddComponent<Animator>();
        a->SetRuntimeAnimatorController(again);
    });
    EXPECT_FLOAT_EQ(a->GetFloat("Speed_f"), 0.5f);
    // The tag belongs to Idle on layer 0, so this also shows that play began in the default state
    // and not in Run.
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsTag("calm"));
    a->SetTrigger("Jump");
    // One frame is enough for the trigger to be seen and the state to change, as the any-state
    // transition gives no duration to blend over.
    harness.StepFrames(1);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "Jump") << "no duration given: at once";
}

TEST(ControllerJsonTest, BadControllersAreRefusedWithTheirPlace) {
    // The text is a std::string because some cases are built at run time; the error is only a
    // fragment to look for, so the wording around it may change freely.
    struct Case {
        const char* label;
        std::string text;
        const char* error;
    };
    const std::string longName(200, 'x');
    // Apart from the fault it is meant to show, a case should be valid, or another check could
    // answer first. The unknown destination, for example, has an exit time so that it is not
    // refused for lacking conditions. The last text is blanks, one byte over the limit, and must
    // be reported as too large rather than as invalid JSON.
    const Case cases[] = {
        {"not json", "{\"layers\": [", "not valid JSON"},
        {"not an object", "[1, 2]", "controller: must be an object"},
        {"no layers", R"({"name": "x"})", "\"layers\" is missing or empty"},
        {"unknown type",
         R"({"parameters": [{"name": "p", "type": "double"}], "layers": [{"name": "L"}]})",
         "parameters[0]: unknown parameter type 'double'"},
        {"twice",
         R"({"parameters": [{"name": "p", "type": "int"}, {"name": "p", "type": "int"}], "layers": [{"name": "L"}]})",
         "parameters[1]: parameter 'p' appears twice"},
        {"state twice", R"({"layers": [{"name": "L", "states": [{"name": "A"}, {"name": "A"}]}]})",
         "layers[0].states[1]: state 'A' appears twice"},
        {"unknown destination",
         R"({"layers": [{"name": "L", "states": [{"name": "A", "transitions": [{"to": "B", "exitTime": 1}]}]}]})",
         "layers[0].states[0].transitions[0]: unknown state 'B'"},
        {"unknown parameter",
         R"({"layers": [{"name": "L", "states": [{"name": "A"}], "anyState": [{"to": "A", "conditions": [{"parameter": "q", "mode": "if"}]}]}]})",
         "layers[0].anyState[0].conditions[0]: unknown parameter 'q'"},
        {"mode against kind",
         R"({"parameters": [{"name": "s", "type": "float"}], "layers": [{"name": "L", "states": [{"name": "A"}], "anyState": [{"to": "A", "conditions": [{"parameter": "s", "mode": "if"}]}]}]})",
         "mode 'if' does not fit the float 's'"},
        {"never fires",
         R"({"layers": [{"name": "L", "states": [{"name": "A", "transitions": [{"to": "A"}]}]}]})",
         "a transition needs conditions or an exit time"},
        {"negative length",
         R"({"layers": [{"name": "L", "states": [{"name": "A", "clip": {"name": "a", "length": -1}}]}]})",
         "layers[0].states[0].clip: \"length\" is out of range"},
        {"wrong kind of value",
         R"({"layers": [{"name": "L", "states": [{"name": "A", "clip": {"name": "a", "loop": "yes"}}]}]})",
         "\"loop\" must be true or false"},
        {"long name", "{\"layers\": [{\"name\": \"" + longName + "\"}]}",
         "\"name\" is longer than 128 bytes"},
        {"two event parameters",
         R"({"layers": [{"name": "L", "states": [{"name": "A", "clip": {"name": "a", "events": [{"function": "F", "int": 1, "float": 2}]}}]}]})",
         "an event takes one parameter at most"},
        {"fractional int default",
         R"({"parameters": [{"name": "n", "type": "int", "default": 1.5}], "layers": [{"name": "L"}]})",
         "\"default\" must be a whole number"},
        {"unknown default",
         R"({"layers": [{"name": "L", "defaultState": "Z", "states": [{"name": "A"}]}]})",
         "layers[0]: unknown default state 'Z'"},
        {"too big", std::string(AnimatorControllerJson::kMaxTextBytes + 1, ' '), "larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh string for each case, so a message left by an earlier one cannot satisfy the
        // search below.
        std::string error;
        EXPECT_EQ(AnimatorControllerJson::Parse(c.text, &error), nullptr);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace sk
