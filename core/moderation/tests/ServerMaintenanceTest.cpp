/*
 * Checks that a switch of the maintenance key in the cloud reaches IsMaintenance and its listeners
 * through start-up, later polls and fetches made by other code. In the fixture tests Make adds a
 * listener that records values in events_, SetSwitch writes the key on the core and NextPoll steps
 * past one period. The parameterised test at the end builds its own world and database and flips
 * the key with the admin command. The recorded sequence matters as much as the flag, because a
 * repeated value must add nothing to it.
 */
#include "core/moderation/ServerMaintenance.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/moderation/tests/ModerationTestSupport.h"
#include "platform/cloud/CloudAdmin.h"
#include "platform/cloud/CloudHttpServer.h"

namespace sk {
namespace {

class ServerMaintenanceTest : public testing::ModerationFixture {
protected:
    // Call it once per test: each call adds another recorder, and two would store every change
    // twice. The recorder has no owner, so it stays subscribed after the component is destroyed.
    ServerMaintenance& Make() {
        auto& maintenance =
            world().CreateGameObject("ServerMaintenance").AddComponent<ServerMaintenance>();
        ServerMaintenance::AddStatusListener([this](bool value) { events_.push_back(value); });
        return maintenance;
    }
    void SetSwitch(bool on) { ASSERT_TRUE(core_->SetConfig("maintenance", CloudValue(on)).ok()); }
    // One poll period and a little more.
    void NextPoll() { StepSeconds(ServerMaintenance::kPollPeriod + 0.5f); }

    std::vector<bool> events_;
};

TEST_F(ServerMaintenanceTest, SwitchChangesRaiseOneEventEach) {
    ServerMaintenance& maintenance = Make();
    StepSeconds(1);
    // Only the start-up fetch has run; the first poll comes a full period later.
    EXPECT_EQ(faults_->CallCount(CloudCall::FetchConfig), 1);
    EXPECT_FALSE(maintenance.IsMaintenance);
    EXPECT_TRUE(events_.empty());  // off at start: no change from false

    SetSwitch(true);
    NextPoll();
    EXPECT_TRUE(maintenance.IsMaintenance);
    EXPECT_TRUE(maintenance.IsServersClosed());
    EXPECT_EQ(events_, std::vector<bool>{true});
    EXPECT_TRUE(
        world().log().Contains("[ServerMaintenance] Режим тех. обслуживания изменен на: True"));

    NextPoll();  // same value again
    // The poll fetched true again, and OnConfigFetched returned before raising the event.
    EXPECT_EQ(events_, std::vector<bool>{true});

    SetSwitch(false);
    NextPoll();
    EXPECT_FALSE(maintenance.IsMaintenance);
    EXPECT_EQ(events_, (std::vector<bool>{true, false}));
    EXPECT_TRUE(
        world().log().Contains("[ServerMaintenance] Режим тех. обслуживания изменен на: False"));
}

TEST_F(ServerMaintenanceTest, FailedFirstFetchStillSeesALaterSwitch) {
    // Only one call fails: the start-up fetch is lost and the next poll gets through.
    faults_->Fail(CloudCall::FetchConfig, CloudErrorCode::Unreachable, "no network", 1);
    ServerMaintenance& maintenance = Make();
    StepSeconds(1);
    EXPECT_TRUE(world().log().Contains("no network", LogLevel::Warning));
    SetSwitch(true);
    NextPoll();
    EXPECT_TRUE(maintenance.IsMaintenance);
    EXPECT_EQ(events_, std::vector<bool>{true});

    // A failed poll keeps the last value and says why.
    faults_->Fail(CloudCall::FetchConfig, CloudErrorCode::Unreachable, "poll down", 1);
    NextPoll();
    // Reading a failure as "off" would clear the flag here and add a false to events_.
    EXPECT_TRUE(maintenance.IsMaintenance);
    EXPECT_TRUE(world().log().Contains("[ServerMaintenance] Ошибка обновления конфига: poll down",
                                       LogLevel::Warning));
    EXPECT_EQ(events_, std::vector<bool>{true});
}

TEST_F(ServerMaintenanceTest, FailedStartUpPollsOnceTheCloudIsUp) {
    faults_->Fail(CloudCall::Initialize, CloudErrorCode::Unreachable, "cloud down", 1);
    // On from the beginning, so a false flag further down means that nothing was read, not that
    // "off" was read.
    SetSwitch(true);
    ServerMaintenance& maintenance = Make();
    StepSeconds(1);
    EXPECT_TRUE(world().log().Contains("cloud down", LogLevel::Warning));
    NextPoll();  // not initialised: the poll does not fetch
    // Start-up gave up before its fetch, and the poll returned at its IsInitialized check.
    EXPECT_EQ(faults_->CallCount(CloudCall::FetchConfig), 0);
    EXPECT_FALSE(maintenance.IsMaintenance);

    Initialize();  // the sign-in starts the services later
    // Initialising does not fetch the configuration; the poll scheduled despite the failed start
    // does.
    NextPoll();
    EXPECT_TRUE(maintenance.IsMaintenance);
    EXPECT_EQ(events_, std::vector<bool>{true});
}

TEST_F(ServerMaintenanceTest, AnyFetchUpdatesTheSwitch) {
    ServerMaintenance& maintenance = Make();
    StepSeconds(1);
    SetSwitch(true);
    // Another reader of the configuration fetches: the switch follows at once.
    Await(cloud().RemoteConfig().Fetch());
    // Only about a second of the 60 s period has passed, so the value came through the
    // FetchCompleted subscription and not from a poll.
    EXPECT_TRUE(maintenance.IsMaintenance);
    EXPECT_EQ(events_, std::vector<bool>{true});
}

TEST_F(ServerMaintenanceTest, ListenersComeAndGo) {
    Make();
    StepSeconds(1);
    std::vector<bool> removed;
    // Two ways to leave are tried: this listener goes by its token, the next one with its owner.
    auto token = ServerMaintenance::AddStatusListener([&](bool v) { removed.push_back(v); });
    GameObject& screen = world().CreateGameObject("Screen");
    std::vector<bool> owned;
    ServerMaintenance::AddStatusListener(screen, [&](bool v) { owned.push_back(v); });
    ServerMaintenance::RemoveStatusListener(token);
    // No token was kept for the second listener, so destroying its owner is what ends it.
    Object::DestroyImmediate(&screen);
    SetSwitch(true);
    NextPoll();
    EXPECT_TRUE(removed.empty());
    EXPECT_TRUE(owned.empty());
    // Shows that the event was raised, so the two empty lists mean removed listeners and not a
    // missing event.
    EXPECT_EQ(events_, std::vector<bool>{true});
}

TEST_F(ServerMaintenanceTest, SingleInstanceAndDestroyStopsPolling) {
    ServerMaintenance& first = Make();
    world().CreateGameObject("Second").AddComponent<ServerMaintenance>();
    StepSeconds(1);
    EXPECT_EQ(world().Find("Second"), nullptr);
    EXPECT_EQ(ServerMaintenance::GetInstance(), &first);
    EXPECT_EQ(faults_->CallCount(CloudCall::FetchConfig), 1);  // the copy fetched nothing

    Object::DestroyImmediate(&first.gameObject());
    EXPECT_EQ(ServerMaintenance::GetInstance(), nullptr);
    SetSwitch(true);
    // A poll still scheduled would raise the fetch count to 2.
    NextPoll();
    EXPECT_EQ(faults_->CallCount(CloudCall::FetchConfig), 1);
    Await(cloud().RemoteConfig().Fetch());  // no handler of the destroyed one runs
    // The recorder from Make is still subscribed, so an event from a handler left behind would
    // show up here.
    EXPECT_TRUE(events_.empty());
}

// The operator's command line ("cloudserver admin --db FILE config-set ...")
// opens its own core on the cloud's database file and switches maintenance; a
// running device sees it at its next poll, whether it talks to a cloudserver
// over HTTP or embeds the cloud on that same file.
enum class DeviceCloud { Http, EmbeddedSameFile };

// Takes nothing from the shared fixture, because the test needs a database path that it can open a
// second time and a choice of backend.
class ServerMaintenanceAdminTest : public ::testing::TestWithParam<DeviceCloud> {};

TEST_P(ServerMaintenanceAdminTest, AdminCommandSwitchIsSeenWithinAPoll) {
    testing::TempFolder folder;
    const auto database = folder.path() / "cloud.db";
    auto serving = testing::OpenCore(testing::QuickCoreSettings(database));
    ASSERT_TRUE(serving);
    // Declared before the harness, so it is destroyed after it and the device never outlives its
    // server.
    std::unique_ptr<CloudHttpServer> server;

    sk::testing::WorldHarness h(1, 0.25f);
    World::Scope scope(h.world());
    CloudServices& cloud = h.world().Service<CloudServices>();
    if (GetParam() == DeviceCloud::Http) {
        server = std::make_unique<CloudHttpServer>(serving);
        ASSERT_TRUE(server->Start().ok());
        // The port is read from the running server, so Start has to come first.
        cloud.UseHttp(HttpCloudSettings{"127.0.0.1", server->port()});
    } else {
        cloud.UseEmbedded(serving, EmbeddedCloudMode::Inline);
    }
    auto step = [&](float seconds) {
        // Cuts off instead of rounding: step(2) gives 8 frames of 0.25 s and step(61) gives 244.
        for (int i = 0; i < static_cast<int>(seconds / h.frameTime()); ++i) {
            cloud.backend().WaitUntilIdle();
            h.StepFrames(1);
        }
    };
    // Created after the backend is chosen, since its start-up initialises the cloud.
    auto& maintenance =
        h.world().CreateGameObject("ServerMaintenance").AddComponent<ServerMaintenance>();
    std::vector<bool> events;
    ServerMaintenance::AddStatusListener([&](bool v) { events.push_back(v); });
    step(2);
    ASSERT_TRUE(cloud.IsInitialized());
    // The start-up fetch is over before the operator acts, so the new value can only come with a
    // poll.
    ASSERT_TRUE(cloud.RemoteConfig().fetched());

    auto admin = [&](std::vector<std::string> args) {
        // A separate core on the same file, as the admin command's own process has.
        auto operatorCore = testing::OpenCore(testing::QuickCoreSettings(database));
        // Inside a lambda this returns from the lambda alone; the test goes on to its own checks.
        ASSERT_TRUE(operatorCore);
        std::ostringstream out, err;
        // Exit code 0 means the command succeeded; otherwise its error text is printed with the
        // failure.
        EXPECT_EQ(CloudAdmin::Run(*operatorCore, args, out, err), 0) << err.str();
    };
    admin({"config-set", "maintenance", "true"});
    step(ServerMaintenance::kPollPeriod + 1);
    EXPECT_TRUE(maintenance.IsMaintenance);
    EXPECT_EQ(events, std::vector<bool>{true});

    admin({"config-set", "maintenance", "false"});
    // The return to false has to add exactly one more event.
    step(ServerMaintenance::kPollPeriod + 1);
    EXPECT_FALSE(maintenance.IsMaintenance);
    EXPECT_EQ(events, (std::vector<bool>{true, false}));
    // The listener holds a reference to the local events, so the component goes while that list
    // still exists. The wait then lets the backend finish what was sent before the world and the
    // server are torn down.
    Object::DestroyImmediate(&maintenance.gameObject());
    cloud.backend().WaitUntilIdle();
}

INSTANTIATE_TEST_SUITE_P(Devices, ServerMaintenanceAdminTest,
                         ::testing::Values(DeviceCloud::Http, DeviceCloud::EmbeddedSameFile),
                         [](const ::testing::TestParamInfo<DeviceCloud>& info) {
                             // Gives the two runs readable names in place of 0 and 1; googletest
                             // allows no spaces or dashes in them.
                             return info.param == DeviceCloud::Http
                                        ? std::string("Http")
                                        : std::string("EmbeddedSameFile");
                         });

}  // namespace
}  // namespace sk
