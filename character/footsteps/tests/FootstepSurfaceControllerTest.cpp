/*
 * Runs a footstep component on a character that walks over a tagged box and reads the audio
 * source's play log to see which clips sounded, when and at what pitch. The fixture builds ground,
 * body and component in a simulated world, and the tests then change the tag, speed or interval
 * and step the world. The play log is shared by all steps of a test, so it is cleared before each
 * stretch that is measured. A last test adds the component to objects that lack a needed
 * neighbour.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "character/footsteps/FootstepSurfaceController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/physics/BoxCollider.h"

namespace sk {
namespace {

// Walks its character controller at a set speed every frame.
class Walker : public MonoBehaviour {
public:
    Vector3 speed;
    void Update() override { GetComponent<CharacterController>()->SimpleMove(speed); }
};

FootstepClip Clip(const char* name, float pitch = 1.0f) {
    return {AudioClip(name, 0.2f), pitch, 0.7f};
}

class FootstepsTest : public ::testing::Test {
protected:
    // The scope has to be in place before the body runs, because the objects are created without
    // naming a world.
    FootstepsTest() : scope_(h_.world()) {
        ground_ = &GameObject::Create("Ground");
        // The box is 1 high and centred at -0.5, so its top lies at y = 0.
        ground_->transform().SetPosition({0, -0.5f, 0});
        ground_->AddComponent<BoxCollider>().SetSize({40, 1, 40});
        GameObject& body = GameObject::Create("Walker");
        body.transform().SetPosition({0, 0.05f, 0});
        auto& capsule = body.AddComponent<CharacterController>();
        capsule.SetRadius(0.3f);
        capsule.SetHeight(1.2f);
        // The centre is half the height, which puts the capsule's bottom at the object's origin.
        // The feet thus start 0.05 above the ground and drop onto it in the first frames.
        capsule.SetCenter({0, 0.6f, 0});
        audio_ = &body.AddComponent<AudioSource>();
        audio_->SetPlayOnAwake(false);
        walker_ = &body.AddComponent<Walker>();
        steps_ = &body.AddComponent<FootstepSurfaceController>();
        // A tagless entry is skipped, an entry without clips falls back.
        steps_->surfaces = {{"", {Clip("never")}},
                            {"Grass", {Clip("grass", 1.2f)}},
                            {"Metal", {}},
                            {"Metal", {Clip("metal_second")}}};
        steps_->defaultClips = {Clip("default")};
        h_.StepFrames(5);  // settle on the ground
    }
    std::vector<std::string> Played() const {
        std::vector<std::string> names;
        for (const AudioPlayRecord& record : audio_->playLog())
            names.push_back(record.clip);
        return names;
    }

    // Declared before the scope, which is built from this harness's world; members are destroyed
    // in reverse, so the scope ends first.
    testing::WorldHarness h_;
    World::Scope scope_;
    GameObject* ground_ = nullptr;
    AudioSource* audio_ = nullptr;
    Walker* walker_ = nullptr;
    FootstepSurfaceController* steps_ = nullptr;
};

struct SurfaceCase {
    const char* groundTag;
    const char* heard;
};

TEST_F(FootstepsTest, TheStepSoundFollowsTheTagOfTheGroundUnderTheFeet) {
    // The second "Metal" entry has clips, yet "default" is expected: the first entry with the tag
    // decides, even when it is empty.
    const SurfaceCase cases[] = {
        {"Grass", "grass"},
        {"Metal", "default"},    // its first entry has no clips
        {"Plastic", "default"},  // no entry
        {"", "default"},         // untagged: the tagless entry never matches
    };
    // Four cases of 0.5 s at speed 2 cover about 4 units, well inside the 20 the ground reaches
    // from the centre.
    walker_->speed = {2, 0, 0};
    for (const SurfaceCase& c : cases) {
        SCOPED_TRACE(c.groundTag);
        ground_->SetTag(c.groundTag);
        audio_->ClearPlayLog();
        h_.StepSeconds(0.5f);
        const std::vector<std::string> played = Played();
        // Without this check a silent walk would pass, as the loop below would have nothing to
        // compare.
        ASSERT_FALSE(played.empty());
        for (const std::string& clip : played)
            EXPECT_EQ(clip, c.heard);
    }
}

TEST_F(FootstepsTest, StepsKeepTheirIntervalStartAtOnceAndStopWithTheWalk) {
    // A template's interval of 0 is raised to 0.05 s when it is created.
    GameObject& other = GameObject::Create("Other");
    other.transform().SetPosition({-15, 0, 15});  // out of the walker's way
    // Inactive while it is put together, so the interval of 0 is already set when activation wakes
    // the component.
    other.SetActive(false);
    other.AddComponent<CharacterController>();
    other.AddComponent<AudioSource>();
    auto& quick = other.AddComponent<FootstepSurfaceController>();
    quick.stepInterval = 0.0f;
    other.SetActive(true);
    EXPECT_FLOAT_EQ(quick.stepInterval, 0.05f);

    walker_->speed = {2, 0, 0};

    steps_->stepInterval = 0.1f;
    ground_->SetTag("Grass");
    audio_->ClearPlayLog();
    h_.StepFrames(1);
    EXPECT_EQ(audio_->playLog().size(), 1u) << "the first step of a walk at once";
    h_.StepSeconds(1.0f);
    // One step at once plus 1.0 / 0.1 = 10 more make 11; the tolerance of 1 allows for frames that
    // don't fall exactly on the interval.
    EXPECT_NEAR(static_cast<double>(audio_->playLog().size()), 11.0, 1.0);
    // The clip's pitch for the step only.
    EXPECT_FLOAT_EQ(audio_->playLog().front().pitch, 1.2f);
    EXPECT_FLOAT_EQ(audio_->pitch(), 1.0f);

    walker_->speed = Vector3::zero;
    // Lets the component notice the stop before the log is cleared, so a last step of the walk
    // isn't counted as standing.
    h_.StepFrames(2);
    audio_->ClearPlayLog();
    h_.StepSeconds(0.5f);
    EXPECT_TRUE(audio_->playLog().empty()) << "standing still";
}

TEST_F(FootstepsTest, WithoutItsControllerOrAudioItLogsAndSwitchesOff) {
    struct Case {
        bool controller;
        bool audio;
        const char* line;
    };
    const Case cases[] = {
        {false, true, "[Bare] CharacterController not found!"},
        {true, false, "[Bare] AudioSource not found!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        GameObject& bare = GameObject::Create("Bare");
        if (c.controller)
            bare.AddComponent<CharacterController>();
        if (c.audio)
            bare.AddComponent<AudioSource>();
        auto& steps = bare.AddComponent<FootstepSurfaceController>();
        // Checked before any frame has run, so the lookup must happen while the component is being
        // added.
        EXPECT_TRUE(h_.world().log().Contains(c.line, LogLevel::Error));
        EXPECT_FALSE(steps.enabled());
        // A frame with the component switched off must pass without it reaching for the missing
        // neighbour.
        h_.StepFrames(1);
        Object::Destroy(&bare);
    }
}

}  // namespace
}  // namespace sk
