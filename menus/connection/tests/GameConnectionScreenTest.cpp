/*
 * Tests the room list screen in a small hand-built scene: its status line, its loading panel and
 * its reaction to the maintenance switch. MakeScreen creates the objects and returns plain
 * pointers to them, and the tests drive the screen inside a harness Run. The first two tests use a
 * bare world, while the last uses a connected room client that has to be stepped.
 */
#include "menus/connection/GameConnectionScreen.h"

#include <gtest/gtest.h>

#include "core/moderation/ServerMaintenance.h"
#include "platform/roomclient/testing/RoomTestBed.h"

namespace sk {
namespace {

// The label and both panels are objects of their own, not children of the screen, so a test can
// still read them after destroying the screen.
struct ScreenFixture {
    GameConnectionScreen* screen = nullptr;
    GameObject* loading = nullptr;
    GameObject* maintenance = nullptr;
    Text* status = nullptr;
};

ScreenFixture MakeScreen(World& world) {
    ScreenFixture f;
    World::BuildScope build(world);
    GameObject& root = world.CreateGameObject("GameConnectionScreen");
    f.loading = &world.CreateGameObject("Loading");
    f.maintenance = &world.CreateGameObject("Maintenance");
    // Starts hidden, so an active panel later proves that the screen showed it.
    f.maintenance->SetActive(false);
    f.status = &world.CreateGameObject("Status").AddComponent<Text>();
    f.screen = &root.AddComponent<GameConnectionScreen>();
    f.screen->LoadingPanel = f.loading;
    f.screen->maintenancePanel = f.maintenance;
    f.screen->networkStatusLabel = f.status;
    return f;
}

TEST(GameConnectionScreenTest, StatusLineReachesTheWidgetOnlyWhileTheScreenExists) {
    testing::WorldHarness h(1);
    h.Run(0, [&] {
        GameConnectionScreen::WriteStatus("nobody listens");  // no screen: no effect, no crash
        ScreenFixture f = MakeScreen(h[0]);
        GameConnectionScreen::WriteStatus("Connecting...");
        EXPECT_EQ(f.status->text(), "Connecting...");
        EXPECT_EQ(f.screen->networkLog(), "Connecting...");
        Object::DestroyImmediate(&f.screen->gameObject());
        EXPECT_FALSE(*GameConnectionScreen::instance);
        GameConnectionScreen::WriteStatus("after");
    });
}

TEST(GameConnectionScreenTest, JoinedLobbyHidesLoadingPanelOnlyWhileShown) {
    testing::WorldHarness h(1);
    h.Run(0, [&] {
        ScreenFixture f = MakeScreen(h[0]);
        f.screen->OnJoinedLobby();
        EXPECT_TRUE(f.loading->activeSelf());
        f.screen->OnShow();  // no controller: nothing to connect
        // Switched on by hand, so the check below does not depend on what OnShow did to the panel.
        f.loading->SetActive(true);
        f.screen->OnJoinedLobby();
        EXPECT_FALSE(f.loading->activeSelf());
    });
}

TEST(GameConnectionScreenTest, MaintenanceShowsPanelAndDropsTheRoomConnection) {
    testing::RoomTestBed bed(1);
    ASSERT_TRUE(bed.Connect(0));
    ScreenFixture f;
    bed.harness.Run(0, [&] { f = MakeScreen(bed.world(0)); });
    bed.Step();  // the screen starts and listens to the maintenance switch
    bed.harness.Run(0, [&] { ServerMaintenance::MaintenanceStatusChanged.Invoke(true); });
    EXPECT_TRUE(f.maintenance->activeSelf());
    // The disconnect may need several steps after the event, so the test waits for the state
    // instead of checking it at once.
    ASSERT_TRUE(bed.StepUntil([&] { return bed.client(0).state() == ClientState::Disconnected; }));
    bed.harness.Run(0, [&] { ServerMaintenance::MaintenanceStatusChanged.Invoke(false); });
    EXPECT_FALSE(f.maintenance->activeSelf());
    // A destroyed screen no longer listens.
    bed.harness.Run(0, [&] { Object::DestroyImmediate(&f.screen->gameObject()); });
    bed.harness.Run(0, [&] { ServerMaintenance::MaintenanceStatusChanged.Invoke(true); });
    EXPECT_FALSE(f.maintenance->activeSelf());
}

}  // namespace
}  // namespace sk
