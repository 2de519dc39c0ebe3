#include <gtest/gtest.h>

#include <string>

#include "character/footsteps/FootstepSurfaceController.h"
#include "character/testing/CombatBed.h"
#include "platform/engine/GameObject.h"

namespace sk {
namespace {

// What our character's surface footsteps played since the last look, as the
// clip names' surface part ("grass" of "step_grass_2"); "" when mixed or none.
std::string HeardSurface(CharacterMotor& character) {
    AudioSource* audio = character.GetComponent<FootstepSurfaceController>()->footstepAudio.Get();
    std::string surface;
    for (const AudioPlayRecord& record : audio->playLog()) {
        const std::string name = record.clip.substr(5, record.clip.rfind('_') - 5);
        if (!surface.empty() && surface != name)
            return "";
        surface = name;
    }
    audio->ClearPlayLog();
    return surface;
}

// In a map scene our walking character sounds like the ground it walks on:
// the arena's floor, then the battle-royale lobby's platform above it.
TEST(GearTemplatesTest, FootstepsInAMapChangeWithTheGroundsSurface) {
    testing::CombatBed bed(1);
    ASSERT_TRUE(bed.Start());
    struct Case {
        Vector3 at;
        const char* heard;
    };
    const Case cases[] = {{{0, 0.1f, 0}, "grass"}, {{0, 40.1f, 0}, "metal"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heard);
        bed.On(0, [&] {
            CharacterMotor& ours = bed.Ours(0);
            ours.moveNormalDir = Vector2();
            ours.transform().SetPosition(c.at);
            ours.vertVelocity = 0.0f;
        });
        bed.StepSeconds(0.5f);
        bed.On(0, [&] {
            HeardSurface(bed.Ours(0));
            bed.Ours(0).moveNormalDir = Vector2(0, 1);
        });
        bed.StepSeconds(1.0f);
        bed.On(0, [&] { EXPECT_EQ(HeardSurface(bed.Ours(0)), c.heard); });
    }
}

}  // namespace
}  // namespace sk
