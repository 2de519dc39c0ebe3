/*
 * Runs whole games inside the test process and checks what they print, which scene they reach and
 * what their worlds hold. Add builds a program with an account and records its output; the test
 * then calls Start, which gives an exit code on failure, and StepUntil moves the games on by turns
 * until a condition holds. Games meet through a shared cloud store or server and through the room
 * service embedded in the first one. Operator actions are made from outside the game, on the same
 * store. Since several worlds exist at once, lookups of managers either name a world or open a
 * World::Scope.
 */
#include "app/game/GameProgram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <sstream>
#include <vector>

#include "app/game/GameWiring.h"
#include "app/game/SignInMonitors.h"
#include "character/motor/CharacterMotor.h"
#include "core/catalogue/DataModel.h"
#include "core/catalogue/LocalStore.h"
#include "core/localization/LocalizationManager.h"
#include "core/moderation/BanManager.h"
#include "core/moderation/NewVersionChecker.h"
#include "core/moderation/SecurityManager.h"
#include "core/moderation/ServerMaintenance.h"
#include "core/screens/ScreenManager.h"
#include "core/services/AudioContainer.h"
#include "core/session/GameSession.h"
#include "core/shop/CloudLoadoutSave.h"
#include "core/shop/CloudShopSave.h"
#include "core/shop/OutfitManager.h"
#include "match/controller/GameController.h"
#include "match/rooms/MultiplayerController.h"
#include "platform/base/Mathf.h"
#include "platform/cloud/CloudAdmin.h"
#include "platform/cloud/CloudHttpServer.h"
#include "platform/cloud/CloudServiceCore.h"
#include "platform/cloud/CloudServices.h"
#include "platform/engine/Engine.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/roomclient/RoomClient.h"

namespace sk {
namespace {

constexpr const char* kPassword = "Secret#123x";

// Games of the program in one process, stepped in turn on this thread.
class GameProgramTest : public ::testing::Test {
protected:
    // Scenes are registered before a program is made, in the same order as in main. The random
    // number in the folder name keeps test runs that overlap from sharing accounts and stores.
    GameProgramTest() {
        GameWiring::RegisterScenes();
        std::random_device rd;
        root_ =
            std::filesystem::temp_directory_path() / ("sk-program-test-" + std::to_string(rd()));
    }
    ~GameProgramTest() override {
        // The games go first, so that they no longer use their files when the folder is removed.
        // The error_code form reports a failed removal without throwing, which a destructor must
        // not do.
        games_.clear();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    GameOptions Options(const std::string& user) {
        GameOptions o;
        o.headless = true;
        o.dataFolder = root_ / user;
        std::filesystem::create_directories(o.dataFolder);
        o.frames = 20000;
        // Port 0 asks the system for a free port, so several games can each embed a room service.
        // Tests read the port that was chosen from embeddedRoomAddress.
        o.roomPort = 0;
        return o;
    }
    struct Game {
        // Declared before the program and therefore destroyed after it: the program's print
        // callback writes into this vector for as long as the program lives.
        std::vector<std::string> lines;
        std::unique_ptr<GameProgram> program;
        std::optional<int> exitCode;
        bool Said(const std::string& part) const {
            // Looks for the text anywhere within a single line, so callers can pass just the part
            // that matters.
            return std::ranges::any_of(
                lines, [&](const std::string& l) { return l.find(part) != std::string::npos; });
        }
        World& world() { return program->world(); }
    };
    Game& Add(GameOptions options, const std::string& user, bool registering = true) {
        auto game = std::make_unique<Game>();
        // The callback keeps this raw pointer and callers keep the returned reference. Both
        // survive growth of games_, because the vector holds pointers and the Game itself stays
        // where it is on the heap; clearing games_ ends them.
        Game* g = game.get();
        game->program = std::make_unique<GameProgram>(
            std::move(options), SignInDriver::Account{user, kPassword, registering, false},
            [g](const std::string& l) { g->lines.push_back(l); });
        games_.push_back(std::move(game));
        return *g;
    }
    // Steps every started game in turn until `done` or one of them ends.
    bool StepUntil(const std::function<bool()>& done, int maxRounds = 20000) {
        // The condition is tested before a round, so one that already holds costs no step, and
        // once more after the last round. Games are stepped as soon as they are in games_, so a
        // test must call Start on a new game before it waits again.
        for (int i = 0; i < maxRounds; ++i) {
            if (done())
                return true;
            for (auto& g : games_) {
                // A game that has ended is not stepped again; its exit code stays for the test to
                // read.
                if (!g->exitCode)
                    g->exitCode = g->program->StepOnce();
                // The end of one game ends the whole wait, so a failed run shows up at once and
                // does not use up the remaining rounds.
                if (g->exitCode)
                    return done();
            }
        }
        return done();
    }
    // Builds a text such as "Room 'x' players: alice bob" from the room client's own state, or an
    // empty one outside a room. Names are separated by spaces here, while the line the program
    // prints puts commas between them.
    static std::string PlayersLine(Game& g) {
        const RoomClient* rooms = g.world().FindService<RoomClient>();
        if (rooms == nullptr || !rooms->InRoom())
            return {};
        std::string line = "Room '" + rooms->CurrentRoom()->name + "' players:";
        for (const Player& p : rooms->PlayerList())
            line += " " + p.nickName;
        return line;
    }
    static std::string Scene(Game& g) { return g.world().scenes().activeSceneName(); }

    std::filesystem::path root_;
    std::vector<std::unique_ptr<Game>> games_;
};

TEST_F(GameProgramTest, SecondGameJoinsTheRoomOfTheFirstOverItsEmbeddedRoomService) {
    // The second game shares the first one's embedded cloud store, or both
    // use one cloudserver (the first game's room service then asks it about
    // session tokens).
    CloudCoreSettings settings;
    // The constructor has chosen the folder's name but not created it, and the server's store is
    // opened before Options makes a folder below it.
    std::filesystem::create_directories(root_);
    settings.databasePath = root_ / "server-cloud.db";
    settings.hashing = PasswordHashSettings::Minimum();
    auto core = CloudServiceCore::Open(settings);
    ASSERT_TRUE(core.ok());
    CloudHttpServer server(core.value());
    ASSERT_TRUE(server.Start());
    const ServiceAddress cloudServer{"127.0.0.1", server.port()};

    for (const bool overHttp : {false, true}) {
        SCOPED_TRACE(overHttp ? "one cloudserver" : "one embedded store");
        // Ends the games of the previous round. Their folders stay until the fixture goes, which
        // is why the second round uses other player names and so gets fresh folders.
        games_.clear();
        const std::string a = overHttp ? "anna" : "alice";
        const std::string b = overHttp ? "boris" : "bob";
        GameOptions first = Options(a);
        first.quickPlay = GameMode::TeamFight;
        first.map = MapID::MiniCity;
        first.connect = true;
        if (overHttp)
            first.cloud = cloudServer;
        // Add receives a copy, so first keeps its data folder for the second game's store path and
        // for the check on the embedded file below.
        Game& alice = Add(first, a);
        ASSERT_EQ(alice.program->Start(), std::nullopt);
        const std::string address = alice.program->embeddedRoomAddress();
        ASSERT_FALSE(address.empty());
        EXPECT_TRUE(alice.Said("rooms: embedded room service listening at " + address +
                               (overHttp ? ", tokens checked by the cloudserver" : "")));
        // The first game creates the room before the second looks for one.
        ASSERT_TRUE(StepUntil([&] {
            return Scene(alice) == "MiniCity" && !PlayersLine(alice).empty();
        })) << alice.lines.back();

        GameOptions second = Options(b);
        // The two games must look in the same place for accounts: either the one server, or the
        // very file that the first game's embedded cloud has created in its data folder.
        if (overHttp)
            second.cloud = cloudServer;
        else
            second.cloudDatabase = first.dataFolder / CloudServices::kEmbeddedFileName;
        second.room = ServiceAddress::Parse(address);
        second.quickPlay = GameMode::TeamFight;
        second.connect = true;
        Game& bob = Add(second, b);
        ASSERT_EQ(bob.program->Start(), std::nullopt);
        EXPECT_TRUE(bob.Said("rooms: the room service at " + address));
        // Given an outside room service, the second game embeds none and has no address of its own
        // to report.
        EXPECT_EQ(bob.program->embeddedRoomAddress(), "");
        // Waits until both clients agree. The first game must list its own player and then the
        // newcomer, and equal lines also prove the same room name, since the name is part of the
        // text.
        ASSERT_TRUE(StepUntil([&] {
            return PlayersLine(alice).ends_with("players: " + a + " " + b) &&
                   PlayersLine(bob) == PlayersLine(alice);
        })) << PlayersLine(alice)
            << " | " << PlayersLine(bob);

        for (Game* g : {&alice, &bob}) {
            EXPECT_TRUE(g->Said("main menu reached, signed in: yes"));
            EXPECT_TRUE(g->Said("rooms: in the lobby"));
            EXPECT_TRUE(g->Said("rooms: quick play TeamFight"));
            EXPECT_EQ(Scene(*g), "MiniCity");
            // The first game's service knows each player by the verified cloud id.
            const std::string& id = g->world().Service<CloudServices>().Auth().PlayerId();
            EXPECT_FALSE(id.empty());
            EXPECT_EQ(g->world().Service<RoomClient>().LocalPlayer().userId, id);
        }
        // Both print the room as it changes; bob found alice's room by quick play.
        const std::string name = alice.world().Service<RoomClient>().CurrentRoom()->name;
        // With the names of the first round, the expected end of the line is "players: alice,
        // bob".
        EXPECT_TRUE(alice.Said("Room '" + name + "' players: " + a + ", " + b));
        EXPECT_TRUE(bob.Said("Room '" + name + "' players: " + a + ", " + b));
        // A room that the second game had made for itself would have been printed with its own
        // name first, as in "players: bob". The list of the joined room starts with the other
        // player, so this text must be missing.
        EXPECT_FALSE(bob.Said("players: " + b));
        if (overHttp) {
            // The accounts live on the cloudserver, not in the games' folders.
            EXPECT_TRUE(core.value()->FindPlayerId(a).ok());
            EXPECT_TRUE(core.value()->FindPlayerId(b).ok());
            EXPECT_FALSE(
                std::filesystem::exists(first.dataFolder / CloudServices::kEmbeddedFileName));
        }
    }
    // The games are destroyed while the server still runs, so that none of them is left talking to
    // a stopped one.
    games_.clear();
    server.Stop();
}

// Follows one new account from registration to the menu, then checks the monitors, the managers,
// the promo-code screen and the update panel in the same world.
TEST_F(GameProgramTest, SignInBuildsTheManagersAndStartsTheAccountMonitors) {
    Game& game = Add(Options("carol"), "carol");
    ASSERT_EQ(game.program->Start(), std::nullopt);
    // The operators publish a newer version: the menu's update panel shows it.
    auto* embedded =
        dynamic_cast<EmbeddedCloudBackend*>(&game.world().Service<CloudServices>().backend());
    ASSERT_NE(embedded, nullptr);
    ASSERT_TRUE(embedded->core()->SetConfig("latestVersion", CloudValue("99.0")));
    ASSERT_TRUE(embedded->core()->SetConfig("updateMessage", CloudValue("Update now")));
    ASSERT_TRUE(StepUntil([&] {
        // Names the world directly, since no scope is open yet. The null test covers the frames
        // before the monitors' object exists.
        const SignInMonitors* m = SignInMonitors::instance.Get(game.world()).Get();
        return m != nullptr && !m->monitoredPlayer().empty();
    }));
    World& w = game.world();
    // Makes this world the current one for the lookups below that take no world, such as
    // BanManager::Instance().
    World::Scope scope(w);
    const std::string& id = w.Service<CloudServices>().Auth().PlayerId();
    EXPECT_EQ(SignInMonitors::instance.Get(w)->monitoredPlayer(), id);
    EXPECT_EQ(Scene(game), "MainMenu");
    // The ban monitor wrote the signed-in player's id to the device file.
    EXPECT_EQ(BanManager::Instance()->ReadDeviceFile(), id);

    struct Case {
        const char* name;
        bool present;
    };
    // The lookups run while the table is being built, and the loop after it reports a missing
    // manager by name without stopping at the first.
    const Case managers[] = {
        {"LocalizationManager", LocalizationManager::instance.Get().Get() != nullptr},
        {"BanManager", BanManager::Instance() != nullptr},
        {"SecurityManager", SecurityManager::GetInstance() != nullptr},
        {"ServerMaintenance", ServerMaintenance::GetInstance() != nullptr},
        {"AudioContainer", AudioContainer::instance.Get().Get() != nullptr},
        {"CloudShopSave", CloudShopSave::instance.Get().Get() != nullptr},
        {"CloudLoadoutSave", CloudLoadoutSave::instance.Get().Get() != nullptr},
        {"OutfitManager", OutfitManager::instance.Get().Get() != nullptr},
        {"MultiplayerController", MultiplayerController::instance.Get().Get() != nullptr},
        {"ScreenManager", ScreenManager::instance.Get().Get() != nullptr},
        {"NewVersionChecker", Object::FindObjectOfType<NewVersionChecker>() != nullptr},
        {"LocalStore", Object::FindObjectOfType<LocalStore>() != nullptr},
        {"DataModel", Object::FindObjectOfType<DataModel>() != nullptr},
    };
    for (const Case& c : managers)
        EXPECT_TRUE(c.present) << c.name;
    NewVersionChecker* checker = Object::FindObjectOfType<NewVersionChecker>();
    ASSERT_NE(checker, nullptr);
    ASSERT_TRUE(checker->updatePanel);
    // The promo-code screen waits hidden until the menu opens it.
    ScreenManager* screens = ScreenManager::instance.Get().Get();
    ASSERT_NE(screens, nullptr);
    ASSERT_TRUE(screens->PromocodesScreen);
    // Checked before the screen is opened, so that the active state found afterwards must come
    // from OpenScreen.
    EXPECT_FALSE(screens->PromocodesScreen->gameObject().activeSelf());
    screens->OpenScreen(screens->PromocodesScreen);
    EXPECT_TRUE(screens->PromocodesScreen->gameObject().activeSelf());
    EXPECT_EQ(screens->currentScreen.Get(), screens->PromocodesScreen.Get());

    // At 60 frames a second, 600 rounds give the version check ten seconds of game time to show
    // its panel.
    ASSERT_TRUE(StepUntil([&] { return checker->updatePanel->activeSelf(); }, 600));
    EXPECT_EQ(checker->updateText->text(), "Update now");
}

TEST_F(GameProgramTest, OperatorSwitchesMaintenanceOnAndTheRunningGameSeesItWithinAPoll) {
    GameOptions options = Options("erin");
    // The store has a path outside the game's own folder. The options are copied into the game, so
    // the same path can be used below to open the store a second time.
    options.cloudDatabase = root_ / "shared-cloud.db";
    Game& game = Add(options, "erin");
    ASSERT_EQ(game.program->Start(), std::nullopt);
    ASSERT_TRUE(StepUntil([&] { return Scene(game) == "MainMenu"; }));
    ServerMaintenance* maintenance = nullptr;
    {
        // The scope is needed for the lookup alone; the pointer is read later without it.
        World::Scope scope(game.world());
        maintenance = ServerMaintenance::GetInstance();
    }
    ASSERT_NE(maintenance, nullptr);
    // Fixes the starting state. If the servers already counted as closed, the wait below would
    // succeed without a poll.
    EXPECT_FALSE(maintenance->IsServersClosed());

    // The operator's command opens the same store from a process of its own.
    CloudCoreSettings admin;
    // This must be the file the game uses, since the change reaches the game through the store and
    // not through a call.
    admin.databasePath = options.cloudDatabase;
    admin.hashing = PasswordHashSettings::Minimum();
    auto core = CloudServiceCore::Open(admin);
    ASSERT_TRUE(core);
    std::ostringstream out, err;
    ASSERT_EQ(CloudAdmin::Run(*core.value(), {"config-set", "maintenance", "true"}, out, err), 0)
        << err.str();

    // One poll is 60 s of game time; allow a little more than one.
    const int framesPerPoll = 61 * 60;
    // With one game, a round is one frame: 61 * 60 = 3660 frames, or 61 s at 60 frames a second,
    // which leaves one second to spare after the poll.
    ASSERT_TRUE(StepUntil([&] { return maintenance->IsServersClosed(); }, framesPerPoll));
    EXPECT_TRUE(game.world().log().Contains("[ServerMaintenance]"));
}

// The account is revoked while its game sits in the menu. The game has to find this out from the
// cloud by itself and go back to the sign-in scene.
TEST_F(GameProgramTest, OperatorRevokesTheSessionAndTheGameInTheMenuReturnsToSignInWithinAPoll) {
    GameOptions options = Options("fay");
    options.cloudDatabase = root_ / "shared-cloud.db";
    Game& game = Add(options, "fay");
    ASSERT_EQ(game.program->Start(), std::nullopt);
    // The revocation must come after the menu is reached; earlier it would disturb the sign-in and
    // not test the menu's checks.
    ASSERT_TRUE(StepUntil([&] { return Scene(game) == "MainMenu"; }));

    CloudCoreSettings admin;
    admin.databasePath = options.cloudDatabase;
    admin.hashing = PasswordHashSettings::Minimum();
    auto core = CloudServiceCore::Open(admin);
    ASSERT_TRUE(core);
    std::ostringstream out, err;
    ASSERT_EQ(CloudAdmin::Run(*core.value(), {"revoke", "fay"}, out, err), 0) << err.str();

    // The menu's checks call the cloud every 30 s of game time; allow a little more than one.
    const int framesPerPoll = 31 * 60;
    // The limit is 31 * 60 = 1860 frames, or 31 s of game time, against a check every 30 s.
    ASSERT_TRUE(StepUntil([&] { return Scene(game) == "Login"; }, framesPerPoll));
    // The two warnings tell this return apart from an ordinary sign-out, which would lead to the
    // same scene.
    EXPECT_TRUE(game.world().log().Contains("Session expired or revoked", LogLevel::Warning));
    EXPECT_TRUE(
        game.world().log().Contains(SecurityManager::kSessionEndedMessage, LogLevel::Warning));
}

TEST_F(GameProgramTest, ReturnToSignInKeepsOneOfEachManagerAndStopsTheMonitors) {
    Game& game = Add(Options("dave"), "dave");
    ASSERT_EQ(game.program->Start(), std::nullopt);
    // Reads through the instance without a null test, so the waits below compare the scene first:
    // && keeps this from being called before the named scene is active.
    auto monitored = [&] { return SignInMonitors::instance.Get(game.world())->monitoredPlayer(); };
    ASSERT_TRUE(StepUntil([&] { return Scene(game) == "MainMenu" && !monitored().empty(); }));
    // Loads the sign-in scene a second time in the same world, where managers that survive scene
    // loads are still present. A second copy of one has to give way, as SignInMonitors does in its
    // Awake.
    game.world().scenes().LoadSceneNow("Login");
    // Without "remember me" the sign-in scene signs the account out.
    ASSERT_TRUE(StepUntil([&] { return Scene(game) == "Login" && monitored().empty(); }));
    // A few more frames let objects that were marked for destruction go before they are counted.
    for (int i = 0; i < 3; ++i)
        game.program->StepOnce();
    World::Scope scope(game.world());
    EXPECT_FALSE(GameSession::GetInstance()->isLoggedIn);
    const std::size_t counts[] = {
        Object::FindObjectsOfType<LocalizationManager>(true).size(),
        Object::FindObjectsOfType<BanManager>(true).size(),
        Object::FindObjectsOfType<SecurityManager>(true).size(),
        Object::FindObjectsOfType<ServerMaintenance>(true).size(),
        Object::FindObjectsOfType<AudioContainer>(true).size(),
        Object::FindObjectsOfType<CloudShopSave>(true).size(),
        Object::FindObjectsOfType<SignInMonitors>(true).size(),
        Object::FindObjectsOfType<MultiplayerController>(true).size(),
    };
    // The number in a failure message is the position in the list above: 0 is LocalizationManager,
    // 6 is SignInMonitors and 7 is MultiplayerController.
    for (std::size_t i = 0; i < std::size(counts); ++i)
        EXPECT_EQ(counts[i], 1u) << "manager " << i;
}

TEST_F(GameProgramTest, ServicesThatCannotStartEndTheRunWithAClearLine) {
    Game& first = Add(Options("erin"), "erin");
    ASSERT_EQ(first.program->Start(), std::nullopt);
    const std::string address = first.program->embeddedRoomAddress();
    ASSERT_FALSE(address.empty());

    // A second embedded service on the port the first one holds.
    GameOptions taken = Options("frank");
    // Takes the digits after the last colon, so an address ending in ":50560" gives port 50560.
    // The first game stays in games_ and so keeps the port occupied.
    taken.roomPort = std::stoi(address.substr(address.rfind(':') + 1));
    Game& second = Add(taken, "frank");
    // Start returns the exit code itself when a service fails, so the game is not stepped at all.
    EXPECT_EQ(second.program->Start(), 1);
    EXPECT_TRUE(second.Said("rooms: cannot start the room service at " + address));
    EXPECT_TRUE(second.Said("--room HOST:PORT"));

    // An embedded cloud store that cannot be opened.
    GameOptions badStore = Options("gina");
    // The parent folder does not exist and is left that way, so there is no place for the store's
    // file.
    badStore.cloudDatabase = root_ / "no-such-folder" / "cloud.db";
    Game& third = Add(badStore, "gina");
    EXPECT_EQ(third.program->Start(), 1);
    EXPECT_TRUE(third.Said("cloud: cannot open the embedded store"));
    // The cloud comes before the rooms at start, and its failure ends the run before a line about
    // rooms is printed.
    EXPECT_FALSE(third.Said("rooms:"));
}

TEST_F(GameProgramTest, UnreachableCloudServerFailsTheSignIn) {
    GameOptions o = Options("hank");
    // Nothing is expected to listen on port 1 of the local machine, so the connection fails
    // without a server having to be set up for it.
    o.cloud = ServiceAddress::Parse("127.0.0.1:1");
    o.exitOnMenu = true;
    Game& game = Add(o, "hank", false);
    // Start still succeeds, because naming an outside server does not require an answer from it.
    // The failure appears later, in the sign-in.
    ASSERT_EQ(game.program->Start(), std::nullopt);
    EXPECT_TRUE(game.Said("cloud: the cloudserver at 127.0.0.1:1"));
    // The result is not used: the next check covers both outcomes, since an exit code that was
    // never set does not equal 3 either.
    StepUntil([&] { return game.exitCode.has_value(); });
    EXPECT_EQ(game.exitCode, 3);
    EXPECT_FALSE(game.Said("main menu reached"));
}

}  // namespace
}  // namespace sk

namespace sk {
namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class GameProgramConnectTest : public GameProgramTest {};

// The connection waits for the menu and only when asked for; without a mode
// the game stays in the lobby.
TEST_F(GameProgramConnectTest, ConnectsFromTheMenuOnlyWhenAsked) {
    for (const bool connect : {false, true}) {
        SCOPED_TRACE(connect ? "--connect" : "no flag");
        games_.clear();
        GameOptions o = Options(connect ? "ivy" : "jack");
        o.connect = connect;
        Game& game = Add(o, connect ? "ivy" : "jack");
        ASSERT_EQ(game.program->Start(), std::nullopt);
        RoomClient& rooms = game.world().Service<RoomClient>();
        ASSERT_TRUE(StepUntil([&] { return Scene(game) == "MainMenu"; }));
        if (connect) {
            ASSERT_TRUE(StepUntil([&] { return rooms.InLobby(); }));
            // The game is connected to its own freshly started room service, where no one has made
            // a room yet, hence the count of 0.
            EXPECT_TRUE(game.Said("rooms: in the lobby, 0 rooms listed"));
            // The room client was idle through the whole sign-in.
            auto at = [&](const std::string& part) {
                // Gives the position of the first line that holds the text. Positions in one
                // vector can be compared, so a smaller one means printed earlier.
                return std::ranges::find_if(game.lines, [&](const std::string& l) {
                    return l.find(part) != std::string::npos;
                });
            };
            EXPECT_LT(at("main menu reached"), at("rooms: connecting"));
        } else {
            // Runs two seconds of game time in the menu, so that a connection nobody asked for
            // would have time to show.
            for (int i = 0; i < 120; ++i)
                game.program->StepOnce();
            EXPECT_EQ(rooms.state(), ClientState::Disconnected);
            EXPECT_FALSE(game.Said("rooms: connecting"));
        }
        // Neither round names a mode, so even the connected game must stay out of rooms.
        EXPECT_FALSE(rooms.InRoom());
        EXPECT_FALSE(game.Said("rooms: quick play"));
    }
}

}  // namespace
}  // namespace sk

namespace sk {
namespace {

class GameProgramAutoplayTest : public GameProgramTest {
protected:
    // Finds the viewer's copy of the owner's character. The view id of the owner's own character
    // is looked up in the viewer's room client, as both clients know a networked object by the
    // same id. Gives null until the owner has a character and the viewer has received it, so it
    // can serve as a wait condition.
    static CharacterMotor* CopyOf(Game& viewer, Game& owner) {
        GameController* mine = GameController::instance.Get(owner.world()).Get();
        CharacterMotor* original = mine != nullptr ? mine->OurPlayer.Get() : nullptr;
        if (original == nullptr)
            return nullptr;
        NetworkView* view = viewer.world().Service<RoomClient>().FindView(original->GetViewId());
        return view != nullptr ? view->GetComponent<CharacterMotor>() : nullptr;
    }
};

// Two autoplaying games in one room: each picks its team, and each sees the
// other's character walk, turn and jump.
TEST_F(GameProgramAutoplayTest, TwoGamesPlayTheirCharactersAndSeeEachOther) {
    GameOptions first = Options("kim");
    first.autoplay = true;
    first.quickPlay = GameMode::TeamFight;
    first.connect = true;
    Game& kim = Add(first, "kim");
    ASSERT_EQ(kim.program->Start(), std::nullopt);
    // The second game is added after the first one's character is in the match, so there is a room
    // for quick play to find. This order also makes the first game actor 1 and the one to choose
    // TeamA.
    ASSERT_TRUE(StepUntil([&] { return kim.Said("autoplay: our character is in the match"); }));
    GameOptions second = Options("lee");
    second.autoplay = true;
    second.quickPlay = GameMode::TeamFight;
    second.connect = true;
    second.cloudDatabase = first.dataFolder / CloudServices::kEmbeddedFileName;
    second.room = ServiceAddress::Parse(kim.program->embeddedRoomAddress());
    Game& lee = Add(second, "lee");
    ASSERT_EQ(lee.program->Start(), std::nullopt);
    // Both directions are awaited, because each game receives the other's character in its own
    // time.
    ASSERT_TRUE(
        StepUntil([&] { return CopyOf(kim, lee) != nullptr && CopyOf(lee, kim) != nullptr; }));
    EXPECT_TRUE(kim.Said("autoplay: choosing TeamA"));
    EXPECT_TRUE(lee.Said("autoplay: choosing TeamB"));

    // Watch each copy until it has walked, jumped and turned: one cycle of the pattern is six
    // seconds of game time, and up to three are allowed, since the copies' states come over
    // the network on the wall clock while these frames are stepped as fast as the machine goes.
    struct Track {
        // The start values are taken once, and the others keep the greatest amount seen so far, so
        // walking, jumping and turning need not happen in the same frame. The height is the plain
        // world y, not a difference from the start.
        Vector3 start;
        float farthest = 0;
        float highest = 0;
        float widestTurn = 0;
        float startYaw = 0;
    };
    Track tracks[2];
    // The two arrays are read with the same index: at 0 kim watches lee's character, at 1 lee
    // watches kim's.
    Game* viewers[2] = {&kim, &lee};
    Game* owners[2] = {&lee, &kim};
    for (int k = 0; k < 2; ++k) {
        const Transform& t = CopyOf(*viewers[k], *owners[k])->transform();
        tracks[k].start = t.position();
        tracks[k].startYaw = t.eulerAngles().y;
    }
    auto seen = [&](const Track& track) {
        return track.farthest > 3.0f && track.highest > 1.0f && track.widestTurn > 30.0f;
    };
    // The limit is 3 * 6 * 60 = 1080 frames, three cycles of six seconds at 60 frames a second.
    // The loop ends earlier once both copies have done everything.
    for (int frame = 0; frame < 3 * 6 * 60 && !(seen(tracks[0]) && seen(tracks[1])); ++frame) {
        // A condition that is never true and a limit of one round step both games exactly once.
        StepUntil([] { return false; }, 1);
        for (int k = 0; k < 2; ++k) {
            // Looked up anew in each frame, so a copy that disappears during the watch fails the
            // test here and no stale pointer is used.
            CharacterMotor* copy = CopyOf(*viewers[k], *owners[k]);
            ASSERT_NE(copy, nullptr);
            const Transform& t = copy->transform();
            Track& track = tracks[k];
            track.farthest = std::max(track.farthest, Vector3::Distance(t.position(), track.start));
            track.highest = std::max(track.highest, t.position().y);
            // DeltaAngle takes the shorter way round, so a turn from 350 to 10 degrees counts as
            // 20 and not 340.
            track.widestTurn = std::max(
                track.widestTurn, std::abs(Mathf::DeltaAngle(track.startYaw, t.eulerAngles().y)));
        }
    }
    // Repeats the limits one at a time, so a failure tells which movement was missing and in which
    // game.
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k == 0 ? "kim sees lee" : "lee sees kim");
        EXPECT_GT(tracks[k].farthest, 3.0f);
        EXPECT_GT(tracks[k].highest, 1.0f);
        EXPECT_GT(tracks[k].widestTurn, 30.0f);
    }
    for (Game* g : {&kim, &lee}) {
        EXPECT_TRUE(g->Said("autoplay: 2 characters: actor 1 "));
        // A remote call that the other side refused or did not know would appear in the output, so
        // the whole record of both games is searched for such lines.
        for (const std::string& line : g->lines) {
            EXPECT_EQ(line.find("Forged remote call"), std::string::npos) << line;
            EXPECT_EQ(line.find("Unknown remote call"), std::string::npos) << line;
        }
    }
}

}  // namespace
}  // namespace sk
