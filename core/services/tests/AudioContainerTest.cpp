/*
 * Checks two things about the audio container: how a family, a sound id and a hit index select a
 * clip, and that a single instance survives repeated scene loads. Clips are told apart by name
 * alone, so no real audio is needed.
 */
#include "core/services/AudioContainer.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/testing/WorldHarness.h"

namespace sk {
namespace {

// Each clip is named after its family and slot, so a wrong pack and a wrong sound both show up in
// the name: Pack("truck") gives "truck_accel" for acceleration.
SoundsPack Pack(const std::string& family) {
    SoundsPack p;
    p.engineStart = AudioClip(family + "_start");
    p.endineIdle = AudioClip(family + "_idle");
    p.acceleration = AudioClip(family + "_accel");
    p.stableMaxSpeedSound = AudioClip(family + "_max");
    p.deceleration = AudioClip(family + "_decel");
    p.drift = AudioClip(family + "_drift");
    p.brake = AudioClip(family + "_brake");
    // explosion left empty
    return p;
}

TEST(AudioContainerTest, GetClipPicksThePackThenTheSound) {
    testing::WorldHarness h;
    World::Scope scope(h.world());
    auto& audio = h.world().CreateGameObject("Audio").AddComponent<AudioContainer>();
    audio.ClassicSoundsPack = Pack("classic");
    audio.TruckSoundsPack = Pack("truck");
    audio.HitSounds = {AudioClip("hit0"), AudioClip("hit1")};

    struct Case {
        int family;
        int id;
        int hit;
        const char* clip;  // empty: no clip
    };
    // Only families 0 and 3 have packs here. Id 8 takes its clip from HitSounds by the hit index,
    // so {3, 8, 1} gives "hit1", while 2 and -1 fall outside the two entries and give no clip. Id
    // 7 is the slot Pack leaves empty.
    const Case cases[] = {
        {0, 0, 0, "classic_start"},
        {0, 1, 0, "classic_idle"},
        {3, 2, 0, "truck_accel"},
        {3, 3, 0, "truck_max"},
        {3, 4, 0, "truck_decel"},
        {3, 5, 0, "truck_drift"},
        {3, 6, 0, "truck_brake"},
        {3, 7, 0, ""},
        {3, 8, 1, "hit1"},
        {0, 8, 0, "hit0"},
        {1, 8, 0, ""},  // no muscle pack, so no hit either
        {7, 0, 0, ""},
        {3, 8, 2, ""},
        {3, 8, -1, ""},
        {0, 42, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.family << "/" << c.id << "/" << c.hit);
        AudioClip got =
            audio.GetClip(static_cast<CarSoundFamily>(c.family), static_cast<SoundID>(c.id), c.hit);
        EXPECT_EQ(got.name, c.clip);
    }
}

TEST(AudioContainerTest, TheFirstInstanceStaysThroughSceneLoads) {
    testing::WorldHarness h;
    World::Scope scope(h.world());
    h.world().scenes().AddBuilder(
        "MainMenu", [](World& w) { w.CreateGameObject("Audio").AddComponent<AudioContainer>(); });
    h.world().scenes().LoadSceneNow("MainMenu");
    // The handle is kept across the second load to tell whether this very object survived, not
    // merely some container.
    Handle<AudioContainer> first = *AudioContainer::instance;
    ASSERT_TRUE(first);
    h.world().scenes().LoadSceneNow("MainMenu");  // the scene brings a second copy
    // A frame is stepped before counting, so that the surplus copy's destruction has taken effect.
    h.StepFrames(1);
    EXPECT_TRUE(first);
    EXPECT_EQ(AudioContainer::instance.Get().Get(), first.Get());
    EXPECT_EQ(h.world().FindComponents<AudioContainer>().size(), 1u);
}

}  // namespace
}  // namespace sk
