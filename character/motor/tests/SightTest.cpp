#include <gtest/gtest.h>

#include <cmath>

#include "character/motor/CharacterMotor.h"
#include "character/testing/CombatBed.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider.h"

namespace sk {
namespace {

struct SightCase {
    GameMode mode;
    bool mateBehindTheWallTagged;
};

// Player 0 looks at 1 in the open and at 2 (on its team in a team fight)
// behind a wall that stands on player 0's client.
TEST(SightTest, OnlyPlayersInSightOrTeamMatesInATeamFightGetTheirNameTagTime) {
    const SightCase cases[] = {{GameMode::PvP, false}, {GameMode::TeamFight, true}};
    for (const SightCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        testing::CombatBed bed(3);
        ASSERT_TRUE(bed.Start(c.mode));
        ASSERT_TRUE(bed.PlaceAll({{-3, 0, 0}, {3, 0, 0}, {-3, 0, 8}}));
        bed.On(0, [&] {
            GameObject& wall = GameObject::Create("Wall");
            wall.transform().SetPosition({-3, 1.5f, 4});
            wall.AddComponent<BoxCollider>().SetSize({4, 3, 0.5f});
            bed.Copy(0, 1).lastAtGunPointTime = -10.0f;
            bed.Copy(0, 2).lastAtGunPointTime = -10.0f;
        });
        bed.Step(3);
        bed.On(0, [&] {
            const float now = Time::time();
            EXPECT_NEAR(bed.Copy(0, 1).lastAtGunPointTime, now, 0.1f) << "in the open";
            EXPECT_EQ(bed.Copy(0, 2).lastAtGunPointTime > 0.0f, c.mateBehindTheWallTagged);
        });
    }
}

// Every copy's blob shadow lies on the ground under it, and goes while the
// character is more than 10 m up.
TEST(SightTest, TheBlobShadowLiesOnTheGroundUnderEveryCopyAndGoesHighUp) {
    testing::CombatBed bed(2);
    ASSERT_TRUE(bed.Start());
    ASSERT_TRUE(bed.PlaceAll({{0, 0, 0}, {4, 0, 0}}));
    auto shadows = [&](bool shown) {
        for (std::size_t i = 0; i < bed.size(); ++i) {
            const GameObject* shadow = bed.Copy(i, 0).shadowPlane.Get();
            if (shadow == nullptr || shadow->activeSelf() != shown)
                return false;
            if (shown && std::abs(shadow->transform().position().y - 0.02f) > 0.01f)
                return false;
        }
        return true;
    };
    ASSERT_TRUE(bed.StepUntil([&] { return shadows(true); }, 30));
    bed.On(0, [&] {
        bed.Ours(0).transform().SetPosition({15, 40, 0});
        bed.Ours(0).vertVelocity = 0.0f;
    });
    EXPECT_TRUE(bed.StepUntil([&] { return shadows(false); }, 30));
    EXPECT_TRUE(bed.StepUntil([&] { return shadows(true); }, 300)) << "landed";
}

}  // namespace
}  // namespace sk
