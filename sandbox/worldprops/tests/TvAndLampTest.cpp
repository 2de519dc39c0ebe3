/*
 * Builds a TV set and a lamp in a harness world and checks how they answer their public calls.
 * Each test runs inside one callback given to the harness and wires its components by hand before
 * the first call that needs them. The steps build on each other: the channel index, the power
 * state and the light's state carry over from one check to the next, so their order matters.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/testing/WorldHarness.h"
#include "sandbox/worldprops/LampTrigger.h"
#include "sandbox/worldprops/TVTrigger.h"
#include "sandbox/worldprops/TriggerPropTargets.h"

namespace sk {
namespace {

TEST(TVTriggerTest, ChannelsWrapBothWaysOnlyWhileOnAndASetWithoutChannelsStaysSilent) {
    testing::WorldHarness h;
    h.Run(0, [&] {
        GameObject& object = GameObject::Create("TV");
        VideoPlayer& player = object.AddComponent<VideoPlayer>();
        TVTrigger& tv = object.AddComponent<TVTrigger>();
        tv.videoPlayer = &player;
        tv.channels = {VideoClip{"news"}, VideoClip{"sport"}, VideoClip{"cartoons"}};
        // The set has not been switched on yet, so this step must leave the index at 0, where the
        // counting below starts.
        tv.NextChannel();
        EXPECT_EQ(tv.channel(), 0) << "off: nothing changes";
        tv.TogglePower();
        EXPECT_TRUE(player.isPlaying());
        EXPECT_EQ(player.clip().name, "news");
        tv.NextChannel();
        tv.NextChannel();
        EXPECT_EQ(tv.channel(), 2);
        // Index 2 is the last of three clips: one step forward gives 0, and one step back from 0
        // gives 2 again.
        tv.NextChannel();
        EXPECT_EQ(tv.channel(), 0);
        tv.PrevChannel();
        EXPECT_EQ(tv.channel(), 2);
        EXPECT_EQ(player.clip().name, "cartoons");
        tv.TogglePower();
        EXPECT_FALSE(player.isPlaying());
        tv.PrevChannel();
        EXPECT_EQ(tv.channel(), 2);

        // The window forgets a destroyed set.
        TriggerPropTargets::Current().SetTVTarget(tv);
        Object::DestroyImmediate(&object);
        EXPECT_EQ(TriggerPropTargets::Current().tv(), nullptr);

        GameObject& silent = GameObject::Create("Silent");
        VideoPlayer& quiet = silent.AddComponent<VideoPlayer>();
        TVTrigger& empty = silent.AddComponent<TVTrigger>();
        empty.videoPlayer = &quiet;
        // With no channels, neither power nor a channel step may start the player.
        empty.TogglePower();
        empty.NextChannel();
        EXPECT_FALSE(quiet.isPlaying());
    });
}

TEST(LampTriggerTest, TheLampMakesItsTriggerSphereAndItsButtonsActOnItsLight) {
    testing::WorldHarness h;
    h.Run(0, [&] {
        GameObject& object = GameObject::Create("Lamp");
        // Inactive while it is put together, so that the light and the radius of 3.5 are set
        // before activation, after which the sphere is checked.
        object.SetActive(false);
        Light& light = object.AddComponent<Light>();
        LampTrigger& lamp = object.AddComponent<LampTrigger>();
        lamp.targetLight = &light;
        lamp.triggerRadius = 3.5f;
        object.SetActive(true);
        ASSERT_NE(lamp.triggerSphere(), nullptr);
        EXPECT_TRUE(lamp.triggerSphere()->isTrigger());
        EXPECT_FLOAT_EQ(lamp.triggerSphere()->radius(), 3.5f);
        lamp.ToggleLight();
        EXPECT_FALSE(light.enabled());
        lamp.ToggleLight();
        EXPECT_TRUE(light.enabled());
        lamp.SetLightColor(Color::green);
        EXPECT_EQ(light.color(), Color::green);
        lamp.SetLightIntensity(2.5f);
        // Not a number must be refused, leaving the 2.5 of the call before.
        lamp.SetLightIntensity(std::nanf(""));
        EXPECT_FLOAT_EQ(light.intensity(), 2.5f);
        // Disabled, it is forgotten; an unset light is skipped.
        TriggerPropTargets::Current().SetLampTarget(lamp);
        lamp.SetEnabled(false);
        EXPECT_EQ(TriggerPropTargets::Current().lamp(), nullptr);
        lamp.targetLight = Handle<Light>();
        lamp.ToggleLight();
    });
}

}  // namespace
}  // namespace sk
