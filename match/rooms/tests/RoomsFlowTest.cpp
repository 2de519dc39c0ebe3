/*
 * Runs two games in one process against one cloud core and checks that they meet in a room, and
 * that an unknown session token is turned away. TwoGames holds the worlds, the core and, where a
 * test needs it, a stand-alone room service. A test signs the games in if it needs accounts,
 * installs the rooms bootstrap and then waits with Step. Frames run only inside Step, so each wait
 * has to go through it.
 */
#include "match/rooms/RoomsBootstrap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/maps/MapSceneBuilder.h"
#include "core/session/GameSession.h"
#include "match/rooms/EmbeddedRoomService.h"
#include "match/rooms/MultiplayerController.h"
#include "platform/cloud/CloudServices.h"
#include "platform/cloud/CloudSessionVerifier.h"
#include "platform/device/Preferences.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneSystem.h"
#include "platform/engine/testing/WorldHarness.h"
#include "platform/roomclient/RoomClient.h"

namespace sk {
namespace {

// Two game worlds with one cloud core, signed in as "player0" and "player1".
class TwoGames {
public:
    // Opens the core once and gives it to both worlds, so an account made in one game is known to
    // the service that checks the other. The database sits in world 0's data folder.
    TwoGames() {
        CloudCoreSettings settings;
        settings.databasePath = h[0].dataFolder() / "shared-cloud.db";
        settings.hashing = PasswordHashSettings::Minimum();
        auto opened = CloudServiceCore::Open(settings);
        // ASSERT macros return from the function and cannot be used in a constructor. A failed
        // open therefore leaves core null, and the tests assert on it before going further.
        EXPECT_TRUE(opened.ok());
        if (opened.ok())
            core = opened.value();
        for (std::size_t i = 0; i < 2; ++i) {
            World& w = h[i];
            h.Run(i, [&] {
                w.Service<CloudServices>().UseEmbedded(core);
                MapSceneBuilder::AddTo(w.scenes());
                w.scenes().AddBuilder("MainMenu", [](World&) {});
                w.preferences().SetString("login", "p" + std::to_string(i));
                w.preferences().SetString("PlayerName", "p" + std::to_string(i));
                (void)w.Service<CloudServices>().Initialize();
            });
        }
    }

    // Needs three things in order: the cloud is initialized, the sign-up has completed, and a
    // GameSession is flagged as logged in. A timeout in either wait returns false and skips the
    // rest.
    bool SignIn(std::size_t i) {
        CloudServices& cloud = h[i].Service<CloudServices>();
        if (!Step([&] { return cloud.IsInitialized(); }))
            return false;
        h.Run(i, [&] { (void)cloud.Auth().SignUp("player" + std::to_string(i), "Secret#123x"); });
        if (!Step([&] { return cloud.Auth().IsSignedIn(); }))
            return false;
        // What the sign-in marks once the profile is loaded.
        h.Run(i, [&] {
            GameObject::Create("GameSession").AddComponent<GameSession>().isLoggedIn = true;
        });
        return true;
    }

    // Frames of both games (and of a stand-alone service when there is one).
    bool Step(const std::function<bool()>& done, int maxFrames = 3000) {
        // The condition is tested before each frame, so one that already holds costs no frames.
        for (int f = 0; f < maxFrames; ++f) {
            if (done())
                return true;
            h.StepFrames(1);
            if (server)
                server->Pump();
        }
        // One more test, so that a condition met by the very last frame still counts.
        return done();
    }

    // Valid only after boot[i] has been set from Install, as the pointer starts out null.
    const std::string& line(std::size_t i) { return boot[i]->playersLine(); }

    // Declared first and so destroyed last: the service and this object's hold on the core go
    // before the worlds do.
    testing::WorldHarness h{2};
    std::shared_ptr<CloudServiceCore> core;
    std::unique_ptr<EmbeddedRoomService> server;
    RoomsBootstrap* boot[2] = {nullptr, nullptr};
    std::vector<std::string> printed[2];
};

TEST(RoomsFlowTest, SecondGameJoinsTheFirstOnesRoomByQuickPlayOverEnet) {
    // Both against one stand-alone service, or the second against the one
    // the first game embeds.
    for (const bool embedded : {false, true}) {
        SCOPED_TRACE(embedded ? "embedded in the first game" : "stand-alone service");
        TwoGames games;
        ASSERT_TRUE(games.core);
        ASSERT_TRUE(games.SignIn(0));
        ASSERT_TRUE(games.SignIn(1));

        RoomsSettings settings;
        settings.quickPlay = true;
        settings.mode = GameMode::TeamFight;
        settings.map = MapID::MiniCity;
        // Port 0 lets the system choose a free port, which is why the tests read the real address
        // back from the service.
        settings.listen = "127.0.0.1:0";
        if (!embedded) {
            games.server = EmbeddedRoomService::Start(CloudSessionVerifier::InProcess(games.core),
                                                      "127.0.0.1:0");
            ASSERT_TRUE(games.server);
            settings.roomServer = games.server->address();
        }
        games.boot[0] = RoomsBootstrap::Install(
            games.h[0], settings, [&](const std::string& l) { games.printed[0].push_back(l); });
        ASSERT_NE(games.boot[0], nullptr);
        RoomClient& first = games.h[0].Service<RoomClient>();
        // The first game must be in its room before the second is installed, or quick play would
        // have no room to find.
        ASSERT_TRUE(games.Step([&] { return first.InRoom(); }));
        EXPECT_EQ(games.h[0].scenes().activeSceneName(), "MiniCity");

        // The settings object is reused: the second game gets the same mode and map, but now
        // points at the service inside the first game.
        if (embedded)
            settings.roomServer = games.boot[0]->embeddedService()->address();
        games.boot[1] = RoomsBootstrap::Install(
            games.h[1], settings, [&](const std::string& l) { games.printed[1].push_back(l); });
        ASSERT_NE(games.boot[1], nullptr);
        const std::string both = "Room 'p0's game' players: p0, p1";
        // Each client learns of the other's arrival in its own time, so both lines are awaited
        // together.
        ASSERT_TRUE(games.Step([&] { return games.line(0) == both && games.line(1) == both; }))
            << games.line(0) << " | " << games.line(1);
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(games.printed[i].back(), both);
            EXPECT_EQ(games.h[i].scenes().activeSceneName(), "MiniCity");
            // The service knows each player by the verified cloud id.
            const Player& me = games.h[i].Service<RoomClient>().LocalPlayer();
            EXPECT_EQ(me.userId, games.h[i].Service<CloudServices>().Auth().PlayerId());
        }
        // The first printed line shows that the first game was alone in the room before the second
        // joined.
        EXPECT_EQ(games.printed[0].front(), "Room 'p0's game' players: p0");
    }
}

TEST(RoomsFlowTest, EmbeddedServiceRefusesTokensTheCloudDoesNotKnow) {
    TwoGames games;
    ASSERT_TRUE(games.core);
    games.server =
        EmbeddedRoomService::Start(CloudSessionVerifier::InProcess(games.core), "127.0.0.1:0");
    ASSERT_TRUE(games.server);
    RoomsSettings settings;
    settings.roomServer = games.server->address();
    games.boot[0] = RoomsBootstrap::Install(games.h[0], settings);
    ASSERT_NE(games.boot[0], nullptr);
    MultiplayerController* mc = MultiplayerController::instance.Get(games.h[0]).Get();
    ASSERT_NE(mc, nullptr);
    int failed = 0;
    mc->ConnectionFailed += [&] { ++failed; };
    // Replaced before any frame is stepped and with world 0 current, so that the source changed is
    // that world's.
    games.h.Run(0, [&] {
        *MultiplayerController::sessionTokenSource = [] { return std::string("not-a-session"); };
    });
    ASSERT_TRUE(games.Step([&] { return failed > 0; }));
    // The refusal is checked from both ends: the client is not connected, and the service holds no
    // client for it.
    EXPECT_FALSE(games.h[0].Service<RoomClient>().IsConnected());
    EXPECT_EQ(games.server->service().clientCount(), 0u);
}

}  // namespace
}  // namespace sk
