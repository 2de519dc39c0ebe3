// Zombies: on the navigation mesh, or straight at the target on a character
// controller in arenas without one.
#include <gtest/gtest.h>

#include <cmath>

#include "content/bots/BotTemplates.h"
#include "match/rooms/ArenaScript.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/CharacterController.h"
#include "vehicles/bots/InvZombie.h"
#include "vehicles/bots/testing/BotBed.h"

namespace sk {
namespace {

using testing::BotBed;

class InvZombieTest : public ::testing::Test {
protected:
    // Makes a new two-client match, replacing the bed of an earlier call. The arena flag is set in
    // both worlds before a test spawns its zombies, since it decides how they move.
    void Start(bool navMesh) {
        bed = std::make_unique<BotBed>(2);
        ASSERT_TRUE(bed->StartMatch(GameMode::ZombieKill, MapID::Dust2));
        for (std::size_t i = 0; i < bed->size(); ++i)
            ArenaScript::instance.Get(bed->world(i))->isNavMeshArena = navMesh;
    }
    // Gives nullptr both when world i has no copy and when the copy is some other kind of bot.
    InvZombie* Zombie(std::size_t i, std::int32_t id) {
        return dynamic_cast<InvZombie*>(bed->Bot(i, id));
    }
    std::unique_ptr<BotBed> bed;
};

TEST_F(InvZombieTest, EachArenaKeepsOneWayOfMovingOnTheMasterOnly) {
    // Each pass starts its own match, so nothing from the mesh arena is left over in the arena
    // without one.
    for (bool navMesh : {true, false}) {
        SCOPED_TRACE(navMesh);
        Start(navMesh);
        const std::int32_t id = bed->SpawnBot(BotTemplates::kZombies[0], {-10, 0, -10});
        ASSERT_TRUE(bed->StepUntil([&] { return bed->EveryoneHasBot(id); }));
        for (std::size_t i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            InvZombie& z = *Zombie(i, id);
            EXPECT_EQ(z.useNavMesh, navMesh);
            // The mover that is not used must be absent, not just switched off, and this holds on
            // both copies. Which copy moves is then told by the enabled flag: on for world 0, the
            // master, and off for world 1.
            EXPECT_EQ(z.GetComponent<NavMeshAgent>() != nullptr, navMesh);
            CharacterController* controller = z.GetComponent<CharacterController>();
            EXPECT_EQ(controller != nullptr, !navMesh);
            if (navMesh)
                EXPECT_EQ(z.agent->enabled(), i == 0);
            else
                EXPECT_EQ(controller->enabled(), i == 0);
        }
    }
}

TEST_F(InvZombieTest, WithoutAMeshItWalksStraightAtFourMetresASecondAndStopsToAttack) {
    Start(false);
    ASSERT_TRUE(bed->Place(1, {7, 0, -5}));
    // Puts the master's own character about 19.8 m from the spawn point, against 14 m for player
    // 1, so that player 1 becomes the target.
    ASSERT_TRUE(bed->Place(0, {-20, 0, -20}));
    const std::int32_t id = bed->SpawnBot(BotTemplates::kZombies[1], {-7, 0, -5});
    ASSERT_TRUE(bed->StepUntil([&] { return bed->EveryoneHasBot(id); }));
    InvZombie& z = *Zombie(0, id);
    ASSERT_TRUE(bed->StepUntil([&] { return z.targetPlayer.Get() == bed->CopyOf(0, 1); }));
    bed->Step(10);
    const Vector3 a = z.transform().position();
    // Thirty steps are one second, so the distance covered reads directly as metres a second.
    bed->Step(30);
    const Vector3 b = z.transform().position();
    EXPECT_NEAR(Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}), 4.0f, 0.3f);
    EXPECT_NEAR(z.moveVelocity.y, -1.0f, 1e-6f);
    EXPECT_GT(b.x, a.x);
    // Zombie and target both stand at z = -5, so a straight walk changes x alone.
    EXPECT_NEAR(b.z, a.z, 0.05f);

    ASSERT_TRUE(bed->StepUntil([&] { return z.isAttacking; }, 200));
    const Vector3 still = z.transform().position();
    bed->Step(15);
    EXPECT_LT(Vector3::Distance(z.transform().position(), still), 0.05f);
    // Still facing the target, upright.
    const Vector3 forward = z.transform().forward();
    const Vector3 toTarget = (bed->CopyOf(0, 1)->transform().position() - still);
    // A dot product above 0.99 allows about 8 degrees of error. The height difference is dropped
    // first, because the zombie is expected to stay upright while it turns.
    EXPECT_GT(Vector3::Dot(forward, Vector3(toTarget.x, 0, toTarget.z).normalized()), 0.99f);
    EXPECT_NEAR(z.transform().eulerAngles().x, 0.0f, 1e-3f);
    EXPECT_NEAR(z.transform().eulerAngles().z, 0.0f, 1e-3f);
    // The other client sees it there too.
    ASSERT_TRUE(bed->StepUntil(
        [&] { return Vector3::Distance(Zombie(1, id)->transform().position(), still) < 0.2f; }));
}

TEST_F(InvZombieTest, AZombiePlacedFarFromTheMeshStaysWhereItWasCreatedAndSaysSo) {
    Start(true);
    // Eight metres up, out of reach of the mesh. The second of stepping that follows would show a
    // fall or a walk.
    const Vector3 at{0, 8, 0};
    const std::int32_t id = bed->SpawnBot(BotTemplates::kZombies[0], at);
    ASSERT_TRUE(bed->StepUntil([&] { return bed->EveryoneHasBot(id); }));
    bed->Step(30);
    EXPECT_LT(Vector3::Distance(Zombie(0, id)->transform().position(), at), 0.01f);
    bool logged = false;
    // Looks in the master's log, as that is the world whose copy would walk on the mesh.
    for (const LogEntry& entry : bed->world(0).log().Entries())
        logged = logged || entry.text.find("NavMesh") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(InvZombieTest, ZombiesCountAsTheSandboxsZombies) {
    Start(true);
    bed->SpawnBot(BotTemplates::kZombies[0], {-10, 0, -10});
    bed->SpawnBot(BotTemplates::kZombies[3], {-12, 0, -10});
    ASSERT_TRUE(bed->StepUntil([&] {
        // The search covers the current world, and this condition runs outside On(), so the scope
        // selects world 1. The zombies counted are therefore the other client's copies, not the
        // master's.
        World::Scope scope(bed->world(1));
        return Object::FindObjectsOfType<ISandboxZombie>().size() == 2;
    }));
}

}  // namespace
}  // namespace sk
