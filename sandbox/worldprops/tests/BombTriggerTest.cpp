// A bomb armed in a room hurts only what the arming client controls.
#include "sandbox/worldprops/BombTrigger.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateLibrary.h"
#include "sandbox/testing/SandboxBed.h"
#include "sandbox/worldprops/TriggerPropTargets.h"

namespace sk {
namespace {

TEST(BombTriggerTest, ArmedTwiceItExplodesOnceAndHurtsOnlyWhatThisClientControls) {
    testing::SandboxBed bed(2);
    ASSERT_TRUE(bed.Start());
    // Both characters stand together; world 0's bomb lies at their feet.
    bed.On(1, [&] { bed.Ours(1)->transform().SetPosition(bed.Ours(0)->transform().position()); });
    // Gives world 0's copy of the other player time to follow the move before the distance is
    // checked.
    bed.Step(20);
    ASSERT_LT(Vector3::Distance(bed.CopyOf(0, 1)->transform().position(),
                                bed.Ours(0)->transform().position()),
              2.0f)
        << "the other player's copy is within the blast";
    const float oursBefore = bed.Ours(0)->GetHitPoints();
    const float theirsBefore = bed.Ours(1)->GetHitPoints();
    BombTrigger* bomb = nullptr;
    // Runs with world 0 current, so the bomb and the target set used here are that world's.
    bed.On(0, [&] {
        bed.world(0).templates().Create("TestBlast");
        GameObject& object = GameObject::Create("Bomb");
        object.transform().SetPosition(bed.Ours(0)->transform().position());
        bomb = &object.AddComponent<BombTrigger>();
        bomb->timer = 1.0f;
        bomb->explosionFX = bed.world(0).templates().Find("TestBlast");
        TriggerPropTargets::Current().SetBombTarget(*bomb);
        bomb->Arm();
        // The second call must neither add a blast nor spoil the first.
        bomb->Arm();
    });
    // The timer of 1 s ends after 30 of these steps, which leaves 15 to spare.
    bed.Step(45);  // 1.5 s
    auto blasts = [&] {
        int count = 0;
        bed.On(0, [&] {
            // Find would keep returning the same blast, so each one is renamed once counted; that
            // is also what ends the loop.
            while (GameObject* blast = GameObject::Find("TestBlast(Clone)")) {
                blast->SetName("Counted");
                ++count;
            }
        });
        return count;
    };
    EXPECT_EQ(blasts(), 1);
    bed.On(0, [&] {
        EXPECT_EQ(GameObject::Find("Bomb"), nullptr);
        EXPECT_EQ(TriggerPropTargets::Current().bomb(), nullptr);
    });
    // Leaves time for damage to travel between the worlds, so that a wrong hit on the other player
    // would show.
    bed.Step(10);
    // A second blast would take more than this 50.
    EXPECT_FLOAT_EQ(bed.Ours(0)->GetHitPoints(), oursBefore - 50.0f);
    EXPECT_FLOAT_EQ(bed.Ours(1)->GetHitPoints(), theirsBefore) << "the other client's own player";
}

}  // namespace
}  // namespace sk
