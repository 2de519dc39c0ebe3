#include "hud/window/GameWindow.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/testing/WorldHarness.h"

namespace sk {
namespace {

class GameWindowTest : public ::testing::Test {
protected:
    GameWindowTest() : scope_(h_.world()) {}

    GameObject& Panel(const char* name) { return GameObject::Create(name); }
    Text& Counter(const char* name) { return GameObject::Create(name).AddComponent<Text>(); }

    testing::WorldHarness h_;
    World::Scope scope_;
};

TEST_F(GameWindowTest, PanelsFollowTheCallsAndMissingPiecesAreSkipped) {
    GameWindow& window = GameObject::Create("GameWindow").AddComponent<GameWindow>();
    ASSERT_EQ(GameWindow::Get(), &window);
    // Nothing set: every call is a no-op.
    window.OpenTeamSelection();
    window.HideConnectionPanel();
    window.HideWaitingPlayersPanel(0);
    window.SetThrowablesCounts(1, 2, 3, 4);

    GameObject& connection = Panel("Connection");
    GameObject& waiting = Panel("Waiting");
    GameObject& teams = Panel("Teams");
    teams.SetActive(false);
    window.connectionPanel = &connection;
    window.waitingPlayersPanel = &waiting;
    window.teamSelectionPanel = &teams;
    window.OpenTeamSelection();
    window.HideConnectionPanel();
    window.HideWaitingPlayersPanel(7);
    EXPECT_TRUE(teams.activeSelf());
    EXPECT_FALSE(connection.activeSelf());
    EXPECT_FALSE(waiting.activeSelf());
}

TEST_F(GameWindowTest, ThrowableCountersHideAtZero) {
    GameWindow& window = GameObject::Create("GameWindow").AddComponent<GameWindow>();
    Text& grenades = Counter("Grenades");
    Text& smoke = Counter("Smoke");
    Text& molotov = Counter("Molotov");
    Text& presents = Counter("Presents");
    window.grenadesCountText = &grenades;
    window.smokeCountText = &smoke;
    window.molotovCountText = &molotov;
    window.presentsCountText = &presents;

    window.SetThrowablesCounts(3, 0, 1, 0);
    EXPECT_EQ(grenades.text(), "3");
    EXPECT_TRUE(grenades.gameObject().activeSelf());
    EXPECT_FALSE(smoke.gameObject().activeSelf());
    EXPECT_EQ(molotov.text(), "1");
    EXPECT_FALSE(presents.gameObject().activeSelf());

    window.SetThrowablesCounts(0, 2, 1, 5);
    EXPECT_FALSE(grenades.gameObject().activeSelf());
    EXPECT_TRUE(smoke.gameObject().activeSelf());
    EXPECT_EQ(presents.text(), "5");
}

TEST_F(GameWindowTest, ASecondWindowGivesWayAndTheSlotEmptiesWithTheFirst) {
    GameWindow& first = GameObject::Create("GameWindow").AddComponent<GameWindow>();
    GameObject::Create("Second").AddComponent<GameWindow>();
    h_.StepFrames(1);
    EXPECT_EQ(GameWindow::Get(), &first);
    Object::Destroy(&first.gameObject());
    h_.StepFrames(1);
    EXPECT_EQ(GameWindow::Get(), nullptr);
}

}  // namespace
}  // namespace sk
