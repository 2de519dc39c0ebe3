/*
 * Checks the templates that BotTemplates adds to a world's library and the animator controller the
 * bots share. The fixture fills the library before each test and looks templates up by name inside
 * the harness. The first test walks the creature templates and their wiring; the second inspects
 * the attack state and its event.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/bots/BotTemplates.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/roomclient/NetworkTransformSync.h"
#include "platform/roomclient/NetworkView.h"
#include "vehicles/bots/BotAnimEvents.h"
#include "vehicles/bots/InvZombie.h"

namespace sk {
namespace {

class BotTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override { BotTemplates::AddTo(h_.world().templates()); }
    GameObject* Template(const char* name) {
        GameObject* found = nullptr;
        // The lookup runs inside the harness, and the lambda passes its result out through
        // `found`, which stays null if the name is unknown.
        h_.Run(0, [&] { found = h_.world().templates().Find(name); });
        return found;
    }
    sk::testing::WorldHarness h_{1};
};

TEST_F(BotTemplatesTest, EveryCreatureIsANetworkedBotWhoseStrikeReachesIt) {
    std::vector<const char*> names{BotTemplates::kMeleeBot};
    names.insert(names.end(), BotTemplates::kZombies.begin(), BotTemplates::kZombies.end());
    // Holds the previous zombie's health, so the loop proves that it rises strictly: 60, 90, 160,
    // 320. The melee bot's 100 is left out of the comparison.
    float lastHp = 0;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        GameObject* root = Template(name);
        ASSERT_NE(root, nullptr);
        BotController* bot = root->GetComponent<BotController>();
        ASSERT_NE(bot, nullptr);
        EXPECT_NE(root->GetComponent<NetworkView>(), nullptr);
        EXPECT_NE(root->GetComponent<NetworkTransformSync>(), nullptr);
        ASSERT_TRUE(bot->animator);
        ASSERT_TRUE(bot->agent);
        ASSERT_TRUE(bot->hitCapsule);
        EXPECT_TRUE(bot->hitCapsule->isTrigger());
        // The attack clip's event has its handler on the animated model.
        BotAnimEvents* events = bot->animator->GetComponent<BotAnimEvents>();
        ASSERT_NE(events, nullptr);
        EXPECT_TRUE(events->messages().Has("AttackEvent"));
        // Wrapping the name in std::string compares the text; two const char pointers would
        // compare addresses.
        const bool zombie = std::string(name) != BotTemplates::kMeleeBot;
        // Works both ways: zombies must have the derived controller, and the melee bot must not.
        EXPECT_EQ(dynamic_cast<InvZombie*>(bot) != nullptr, zombie);
        if (zombie) {
            EXPECT_GT(bot->hp, lastHp);
            lastHp = bot->hp;
        }
    }
    EXPECT_NE(Template(BotTemplates::kFortification)->GetComponent<NetworkView>(), nullptr);
    EXPECT_NE(Template(BotTemplates::kRescueHelicopter), nullptr);
}

TEST_F(BotTemplatesTest, TheAnimatorStrikesOnceEveryAttackCycle) {
    const auto controller = BotTemplates::Controller();
    ASSERT_NE(controller->FindParameter("Attack"), nullptr);
    const AnimatorState* attack = controller->layer(0).FindState("Attack");
    ASSERT_NE(attack, nullptr);
    // Exactly one event in a looping clip means one strike per cycle; a second event would double
    // the damage calls.
    ASSERT_EQ(attack->motion.events.size(), 1u);
    EXPECT_EQ(attack->motion.events[0].functionName, "AttackEvent");
    EXPECT_TRUE(attack->motion.loop);
    EXPECT_NE(controller->layer(0).FindState("Die"), nullptr);
}

}  // namespace
}  // namespace sk
