#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "character/animation/AnimationsEventsHandler.h"
#include "character/animation/StandInPose.h"
#include "content/animation/CharacterAnimationContent.h"
#include "content/models/StandInModels.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorOverrideController.h"
#include "platform/engine/MonoBehaviour.h"

namespace sk {
namespace {

// Every clip the character can play: the controller's and its clip sets'.
std::vector<AnimationClip> EveryClip() {
    // The overrides are looked up on the controller's own clips, apart from the list they are
    // added to: a reference into that list would not survive its growth.
    const std::vector<AnimationClip> base =
        CharacterAnimationContent::Controller()->animationClips();
    std::vector<AnimationClip> clips = base;
    for (const char* set :
         {CharacterAnimationContent::kMeleeClips, CharacterAnimationContent::kLoopShootingClips}) {
        auto overrides = CharacterAnimationContent::ClipSet(set);
        EXPECT_NE(overrides, nullptr) << set;
        if (overrides == nullptr)
            continue;
        for (const AnimationClip& original : base) {
            if (const AnimationClip* replacement = overrides->GetOverride(original.name))
                clips.push_back(*replacement);
        }
    }
    return clips;
}

TEST(CharacterAnimationContentTest, TheDataReadsWholeAndHasTheStatesTheCodePlays) {
    for (const std::string& error : CharacterAnimationContent::DataErrors())
        ADD_FAILURE() << error;
    auto controller = CharacterAnimationContent::Controller();
    ASSERT_NE(controller, nullptr);
    const struct {
        const char* layer;
        const char* state;
    } played[] = {{"TopMovement", "Attack"}, {"TopMovement", "Idle"},
                  {"TopMovement", "Reload"}, {"TopMovement", "GrenadeThrow"},
                  {"Death", "Death"},        {"Death", "Alive"}};
    for (const auto& p : played) {
        const int layer = controller->LayerIndex(p.layer);
        ASSERT_GE(layer, 0) << p.layer;
        EXPECT_NE(controller->layer(layer).FindState(p.state), nullptr)
            << p.layer << "." << p.state;
    }
    for (const char* parameter :
         {"Speed_f", "IsAttack", "Death_b", "WeaponIndex", "Jump", "IsGrounded_b", "Land_t",
          "Fall_f", "Hit", "Deploy", "Inspect", "InspectKnife", "AttackSpeed_f"})
        EXPECT_NE(controller->FindParameter(parameter), nullptr) << parameter;
}

// A clip event nobody handles would be a shot, a strike or a throw that
// never happens.
TEST(CharacterAnimationContentTest, EveryClipEventHasItsHandler) {
    MessageTable handlers;
    AnimationsEventsHandler::DeclareMessages(handlers);
    for (const AnimationClip& clip : EveryClip()) {
        for (const AnimationEvent& event : clip.events) {
            EXPECT_TRUE(handlers.Has(event.functionName))
                << clip.name << ": " << event.functionName;
            EXPECT_GE(event.time, 0.0f) << clip.name;
            EXPECT_LE(event.time, clip.length) << clip.name << ": " << event.functionName;
        }
    }
}

// Poses move bones the stand-in figure has, and belong to clips that play.
TEST(CharacterAnimationContentTest, PosesMoveTheFiguresBonesOfClipsThatPlay) {
    const std::vector<std::string> bones = StandInModels::BoneNames("humanoid");
    std::set<std::string> clipNames;
    for (const AnimationClip& clip : EveryClip())
        clipNames.insert(clip.name);
    auto poses = CharacterAnimationContent::Poses();
    ASSERT_NE(poses, nullptr);
    ASSERT_FALSE(poses->clips.empty());
    for (const StandInClipPoses::Clip& pose : poses->clips) {
        EXPECT_EQ(clipNames.count(pose.name), 1u) << "pose of no clip: " << pose.name;
        for (const StandInClipPoses::Track& track : pose.tracks)
            EXPECT_NE(std::find(bones.begin(), bones.end(), track.bone), bones.end())
                << pose.name << ": " << track.bone;
    }
    // The clips that move the figure most have their poses.
    for (const char* moving : {"attack", "attack_loop", "melee_attack", "hold", "run", "death"})
        EXPECT_NE(poses->Find(moving), nullptr) << moving;
}

}  // namespace
}  // namespace sk
