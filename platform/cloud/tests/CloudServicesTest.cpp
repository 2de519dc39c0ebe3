/*
 * Drives the cloud client through whole scenarios in simulated worlds and checks both what the
 * caller's futures deliver and what the service core recorded. A call returns a future at once,
 * and its result is read after the backend has worked and frames have been stepped. One fixture
 * repeats its scenarios over three backends, with two worlds sharing a single core, and often
 * calls that core directly to act as the service or its operator. A second fixture uses one
 * in-process world where replies can be failed or delayed and frames counted. The remaining tests
 * cover the default on-disk store, its reuse by a later run, and stores that fail to open.
 */
#include "platform/cloud/CloudServices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/cloud/CloudHttpServer.h"
#include "platform/cloud/SessionCache.h"
#include "platform/cloud/tests/CloudTestSupport.h"
#include "platform/engine/testing/WorldHarness.h"

namespace sk {
namespace {

using testing::kGoodPassword;

// The test parameter. A new value needs a case in Configure, or its worlds stay on their default
// backend, as well as one in KindName and an entry in the Values list at the instantiation.
enum class BackendKind { EmbeddedInline, EmbeddedWorker, Http };

std::string KindName(const ::testing::TestParamInfo<BackendKind>& info) {
    switch (info.param) {
        case BackendKind::EmbeddedInline:
            return "EmbeddedInline";
        case BackendKind::EmbeddedWorker:
            return "EmbeddedWorker";
        case BackendKind::Http:
            return "Http";
    }
    return "Unknown";
}

// Two devices (worlds) on one cloud: the embedded core shared in process, or a cloudserver core
// behind HTTP on a loopback port.
class CloudServicesTest : public ::testing::TestWithParam<BackendKind> {
protected:
    // The order matters: the server is built on the open core, and Configure needs the port of a
    // started server. Both worlds get their backend here, but neither is initialized, so a test
    // can still see how calls behave before start-up.
    void SetUp() override {
        core_ = testing::OpenCore(testing::QuickCoreSettings(folder_.path() / "cloud.db"));
        // A fatal failure in SetUp makes GoogleTest skip the test body, so tests can use core_
        // without checking it.
        ASSERT_TRUE(core_);
        if (GetParam() == BackendKind::Http) {
            server_ = std::make_unique<CloudHttpServer>(core_);
            ASSERT_TRUE(server_->Start().ok());
        }
        for (std::size_t i = 0; i < harness_.size(); ++i)
            Configure(Cloud(i));
    }

    // Both worlds are given the same core, or the same server in front of it. That is why an
    // account made on one device can sign in on the other.
    void Configure(CloudServices& cloud) {
        switch (GetParam()) {
            case BackendKind::EmbeddedInline:
                cloud.UseEmbedded(core_, EmbeddedCloudMode::Inline);
                break;
            case BackendKind::EmbeddedWorker:
                cloud.UseEmbedded(core_, EmbeddedCloudMode::Worker);
                break;
            case BackendKind::Http:
                // server_ is set for the Http kind alone, so the port may be read in this case and
                // not in the others.
                cloud.UseHttp(HttpCloudSettings{"127.0.0.1", server_->port()});
                break;
        }
    }

    CloudServices& Cloud(std::size_t device = 0) {
        return harness_.world(device).Service<CloudServices>();
    }

    // Lets the backends finish what was sent, then steps frames until the result is in.
    template <class T>
    const T& Await(const Future<T>& future) {
        // Both devices are drained, not just the one that was called, because the future doesn't
        // say which world it belongs to. The wait covers work done off the main thread, and the
        // frame after it lets the reply be delivered. A future that is already ready costs no
        // frame, and one that stays pending ends the loop after 8.
        for (int frame = 0; frame < 8 && !future.IsReady(); ++frame) {
            for (std::size_t i = 0; i < harness_.size(); ++i)
                Cloud(i).backend().WaitUntilIdle();
            harness_.StepFrames(1);
        }
        // EXPECT rather than ASSERT, since the ASSERT macros return without a value and can't be
        // used in a function that returns one. The result is a reference, and callers often pass a
        // temporary future, so they copy what they need within the same statement.
        EXPECT_TRUE(future.IsReady());
        return future.Value();
    }

    // A failed ASSERT here leaves this helper but not the test that called it; the test is marked
    // as failed and goes on.
    void Start(std::size_t device) {
        auto status = Await(Cloud(device).Initialize());
        ASSERT_TRUE(status.ok()) << status.error().message;
    }

    // Starts the device as well, so a test that calls this must not need the state before start-up
    // afterwards. The player id is read once the sign-up has been awaited, because it is an empty
    // string while nobody is signed in.
    std::string SignUp(std::size_t device, const std::string& user) {
        Start(device);
        auto status = Await(Cloud(device).Auth().SignUp(user, kGoodPassword));
        EXPECT_TRUE(status.ok()) << (status.ok() ? "" : status.error().message);
        return Cloud(device).Auth().PlayerId();
    }

    // Members are destroyed in reverse order: the worlds first, then the server, then this
    // reference to the core, and last the folder holding cloud.db. Moving them would take the core
    // or its file away from under their users.
    testing::TempFolder folder_;
    std::shared_ptr<CloudServiceCore> core_;
    std::unique_ptr<CloudHttpServer> server_;
    sk::testing::WorldHarness harness_{2};
};

TEST_P(CloudServicesTest, SignUpSignOutAndSignInAgainWithTheCachedSession) {
    auto& auth = Cloud().Auth();
    std::string playerId = SignUp(0, "cacher");
    ASSERT_FALSE(playerId.empty());
    EXPECT_TRUE(auth.IsSignedIn());
    EXPECT_EQ(auth.UserName(), "cacher");
    EXPECT_TRUE(auth.SessionTokenExists());
    std::string firstToken = auth.AccessToken();
    // Asks the core directly, which proves that the service knows the token and not just that the
    // client holds one.
    EXPECT_EQ(core_->VerifySession(firstToken), playerId);

    // With false the sign-out is local: the player id is cleared, but the cached token and the
    // session on the service remain. The resume below therefore gets the same token back.
    auth.SignOut(false);
    EXPECT_FALSE(auth.IsSignedIn());
    EXPECT_EQ(auth.PlayerId(), "");
    EXPECT_TRUE(auth.SessionTokenExists());
    auto resumed = Await(auth.SignInWithCachedSession());
    ASSERT_TRUE(resumed.ok()) << resumed.error().message;
    EXPECT_EQ(auth.PlayerId(), playerId);
    EXPECT_EQ(auth.AccessToken(), firstToken);

    // With true the cached token goes at once, while the service is told through the backend. The
    // core is checked after the backends are idle, or the session might still be found there.
    auth.SignOut(true);
    EXPECT_FALSE(auth.SessionTokenExists());
    for (std::size_t i = 0; i < harness_.size(); ++i)
        Cloud(i).backend().WaitUntilIdle();
    EXPECT_FALSE(core_->VerifySession(firstToken).has_value());  // revoked on the service
    auto none = Await(auth.SignInWithCachedSession());
    ASSERT_FALSE(none.ok());
    EXPECT_TRUE(none.error().Is(CloudErrorCode::NotSignedIn));

    auto again = Await(auth.SignIn("cacher", kGoodPassword));
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(auth.PlayerId(), playerId);
    // A sign-in with a password opens a new session, so the token differs although the player id
    // is the same.
    EXPECT_NE(auth.AccessToken(), firstToken);
}

TEST_P(CloudServicesTest, FailuresReachTheCallerWithTheirClassifyingCodeAndText) {
    SignUp(0, "owner");
    // The account must exist for the cases below, but nobody may be signed in, or the IsSignedIn
    // check in the loop would fail for the wrong reason.
    Cloud().Auth().SignOut(true);
    struct Case {
        bool signUp;
        const char* user;
        const char* password;
        int code;
        const char* fragment;
    };
    // A wrong password and an unknown user share code 10000 and the same wording, so the caller
    // can't tell which it was. "OWNER" clashes with the existing "owner", which shows that names
    // are compared without regard to case. The last two rows break the password rule and the user
    // name rule.
    const Case cases[] = {
        {false, "owner", "Wr0ng!Pass", 10000, "Invalid"},
        {false, "ghost", kGoodPassword, 10000, "Invalid"},
        {true, "OWNER", kGoodPassword, 10001, "already exists"},
        {true, "newbie", "password", 10002, "INVALID_PASSWORD"},
        {true, "x", kGoodPassword, 10003, "user name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        auto& auth = Cloud().Auth();
        auto status =
            Await(c.signUp ? auth.SignUp(c.user, c.password) : auth.SignIn(c.user, c.password));
        ASSERT_FALSE(status.ok());
        EXPECT_EQ(status.error().code, c.code);
        // Looks for a fragment, so the rest of the message may be reworded without breaking the
        // test.
        EXPECT_NE(status.error().message.find(c.fragment), std::string::npos)
            << status.error().message;
        EXPECT_FALSE(auth.IsSignedIn());
    }
}

TEST_P(CloudServicesTest, CallsBeforeStartUpOrWithoutASessionAreRefused) {
    auto& cloud = Cloud();
    // Two separate gates are tested in turn. Before Initialize the answer is NotInitialized; after
    // it, store calls without a session give NotSignedIn.
    auto early = Await(cloud.Auth().SignIn("anyone", kGoodPassword));
    ASSERT_FALSE(early.ok());
    EXPECT_TRUE(early.error().Is(CloudErrorCode::NotInitialized));
    EXPECT_TRUE(Await(cloud.RemoteConfig().Fetch()).error().Is(CloudErrorCode::NotInitialized));
    Start(0);
    EXPECT_TRUE(cloud.IsInitialized());
    EXPECT_TRUE(Await(cloud.Store().Load({"coins"})).error().Is(CloudErrorCode::NotSignedIn));
    EXPECT_TRUE(Await(cloud.Store().Save({{"coins", CloudValue(1)}}))
                    .error()
                    .Is(CloudErrorCode::NotSignedIn));
    EXPECT_TRUE(Await(cloud.Store().Delete("coins")).error().Is(CloudErrorCode::NotSignedIn));
}

TEST_P(CloudServicesTest, TypedValuesRoundTripToTheOtherDeviceOfTheAccount) {
    SignUp(0, "traveller");
    // The second device needs its own start-up and sign-in. The first one stays signed in, and
    // both sessions are used side by side below.
    Start(1);
    ASSERT_TRUE(Await(Cloud(1).Auth().SignIn("traveller", kGoodPassword)).ok());
    EXPECT_EQ(Cloud(1).Auth().PlayerId(), Cloud(0).Auth().PlayerId());

    const std::string outfits = R"({"outfits":[{"name":"Red","hat":"2"}]})";
    // The values are picked for what a round trip could damage: outer spaces and non-Latin
    // letters, a short fraction, a number inside quote marks, and the same JSON text once as a
    // string and once as a JSON value. The last two must come back as different kinds.
    CloudValues written{
        {"isOnline", CloudValue(true)},
        {"coins", CloudValue(1250)},
        {"playHours", CloudValue(0.016666668f)},
        {"nickname", CloudValue("  Спринтер  ")},
        {"kills", CloudValue("\"12\"")},
        {"boughtItems", CloudValue(std::vector<std::string>{"hat_1", "car_3"})},
        {"outfits", CloudValue(outfits)},
        {"layout", *CloudValue::FromJson(outfits)},
    };
    ASSERT_TRUE(Await(Cloud(0).Store().Save(written)).ok());
    auto loaded = Await(Cloud(1).Store().LoadAll());
    ASSERT_TRUE(loaded.ok());
    const CloudValues& values = loaded.value();
    EXPECT_EQ(values, written);
    EXPECT_EQ(values.at("isOnline").TryBool(), true);
    EXPECT_EQ(values.at("coins").TryInt(), 1250);
    EXPECT_FLOAT_EQ(values.at("playHours").AsFloat(), 0.016666668f);
    EXPECT_EQ(values.at("nickname").AsString(), "  Спринтер  ");
    // The Try accessors don't convert, while the As accessors do. The stored text is "12" with its
    // quote marks, so TryInt gives nothing and AsInt reads 12.
    EXPECT_FALSE(values.at("kills").TryInt().has_value());
    EXPECT_EQ(values.at("kills").AsInt(), 12);
    EXPECT_EQ(values.at("boughtItems").AsStringList(),
              (std::vector<std::string>{"hat_1", "car_3"}));
    EXPECT_EQ(values.at("outfits").TryString(), outfits);
    EXPECT_EQ(values.at("layout").kind(), CloudValue::Kind::Json);

    // And back: the second device's change is what the first one loads.
    ASSERT_TRUE(Await(Cloud(1).Store().Save({{"coins", CloudValue(10)}})).ok());
    ASSERT_TRUE(Await(Cloud(1).Store().Delete("nickname")).ok());
    // A key without a value is left out of the result and doesn't fail the load. Three keys are
    // asked for, one was just deleted and one was not written, so a single entry comes back.
    auto some = Await(Cloud(0).Store().Load({"coins", "nickname", "missing"}));
    ASSERT_TRUE(some.ok());
    EXPECT_EQ(some.value(), (CloudValues{{"coins", CloudValue(10)}}));
}

TEST_P(CloudServicesTest, SavesIssuedWithoutWaitingLandInTheirOrder) {
    SignUp(0, "hasty");
    auto& store = Cloud().Store();
    std::vector<Future<CloudStatus>> pending;
    // Each save overwrites "counter", so it ends at 29 only if the last save is applied last. At i
    // = 9, 19 and 29 a delete follows for the step saved one round earlier (8, 18 and 28). If it
    // overtook that save, the key would be back at the end.
    for (int i = 0; i < 30; ++i) {
        pending.push_back(
            store.Save({{"counter", CloudValue(i)}, {"step" + std::to_string(i), CloudValue(i)}}));
        if (i % 10 == 9)
            pending.push_back(store.Delete("step" + std::to_string(i - 1)));
    }
    for (const auto& future : pending)
        ASSERT_TRUE(Await(future).ok());
    auto values = Await(store.LoadAll());
    ASSERT_TRUE(values.ok());
    EXPECT_EQ(values.value().at("counter"), CloudValue(29));
    // One counter plus thirty steps less the three deleted ones makes 28 keys.
    EXPECT_EQ(values.value().size(), 1u + 30u - 3u);
    for (int deleted : {8, 18, 28})
        EXPECT_EQ(values.value().count("step" + std::to_string(deleted)), 0u);
}

TEST_P(CloudServicesTest, OperatorKeysRefuseThePlayerExceptItsOwnBan) {
    SignUp(0, "rebel");
    auto& store = Cloud().Store();
    auto badge = Await(store.Save({{"badge", CloudValue("developer")}}));
    ASSERT_FALSE(badge.ok());
    EXPECT_TRUE(badge.error().Is(CloudErrorCode::ReadOnlyKey));
    EXPECT_NE(badge.error().message.find("badge"), std::string::npos);
    // This player has no secretItems stored, so the refusal depends on the key and not on whether
    // there is anything to delete.
    EXPECT_TRUE(Await(store.Delete("secretItems")).error().Is(CloudErrorCode::ReadOnlyKey));
    // The ban is a one-way switch for the player: setting it to true with a reason is accepted,
    // while setting it back to false is refused below.
    ASSERT_TRUE(Await(store.Save({{"isBanned", CloudValue(true)},
                                  {"banReason", CloudValue("Нарушение правил")}}))
                    .ok());
    auto unban = Await(store.Save({{"isBanned", CloudValue(false)}}));
    ASSERT_FALSE(unban.ok());
    // The session still works after a ban the player saved itself, unlike a ban made through the
    // core. The refused badge left nothing behind, so it is missing from the result.
    auto state = Await(store.Load({"isBanned", "banReason", "badge"}));
    EXPECT_EQ(state.value(), (CloudValues{{"isBanned", CloudValue(true)},
                                          {"banReason", CloudValue("Нарушение правил")}}));
}

TEST_P(CloudServicesTest, RemoteConfigurationFetchesNotifiesAndReadsWithDefaults) {
    ASSERT_TRUE(core_->SetConfig("maintenance", CloudValue(true)).ok());
    ASSERT_TRUE(core_->SetConfig("latestVersion", CloudValue("1.20")).ok());
    ASSERT_TRUE(core_->SetConfig("maxPlayers", CloudValue("\"12\"")).ok());
    Start(0);
    auto& config = Cloud().RemoteConfig();
    std::vector<bool> notified;
    // Starts as true so that a handler that did not run can't pass the check below.
    bool readyWhenNotified = true;
    // Declared ahead of the handler, which captures it by reference and looks at it while the
    // first fetch is being completed. Later fetches aren't assigned to it, so readyWhenNotified
    // has meaning for the first one alone.
    Future<CloudStatus> fetch;
    config.FetchCompleted += [&](const CloudStatus& status) {
        notified.push_back(status.ok());
        readyWhenNotified = fetch.IsReady();
    };
    EXPECT_FALSE(config.GetBool("maintenance"));
    fetch = config.Fetch();
    ASSERT_TRUE(Await(fetch).ok());
    EXPECT_EQ(notified, std::vector<bool>{true});
    EXPECT_FALSE(readyWhenNotified);  // handlers run before the awaiting code resumes
    EXPECT_TRUE(config.GetBool("maintenance"));
    EXPECT_EQ(config.GetString("latestVersion", "1.0"), "1.20");
    EXPECT_EQ(config.GetString("updateMessage", "Доступно новое обновление!"),
              "Доступно новое обновление!");
    // The stored text has quote marks around the number, and GetInt still reads 12 instead of
    // falling back to 5.
    EXPECT_EQ(config.GetInt("maxPlayers", 5), 12);
    EXPECT_FLOAT_EQ(config.GetFloat("missing", 2.5f), 2.5f);

    // A failed fetch notifies too but keeps the last good values.
    ASSERT_TRUE(core_->SetConfig("maintenance", CloudValue(false)).ok());
    Cloud().Faults().SetOffline(true);
    auto failed = Await(config.Fetch());
    ASSERT_FALSE(failed.ok());
    EXPECT_TRUE(failed.error().Is(CloudErrorCode::Unreachable));
    EXPECT_EQ(notified, (std::vector<bool>{true, false}));
    EXPECT_TRUE(config.GetBool("maintenance"));
    Cloud().Faults().SetOffline(false);
    ASSERT_TRUE(Await(config.Fetch()).ok());
    // The default passed is true, so false can only come from the fetched value.
    EXPECT_FALSE(config.GetBool("maintenance", true));
}

TEST_P(CloudServicesTest, AnalyticsEventsQueueUntilStartUpAndSurviveAFailedFlush) {
    auto& analytics = Cloud().Analytics();
    // Events are accepted before start-up and wait in the queue. The next one has a space and an
    // exclamation mark in its name; it is dropped with a warning and the count stays at 1.
    analytics.CustomEvent("Currency", {{"Currency", CloudValue(250)}});
    analytics.CustomEvent("bad name!", {});
    EXPECT_EQ(analytics.QueuedEvents(), 1u);
    EXPECT_TRUE(harness_.world(0).log().Contains("analytics event dropped", LogLevel::Warning));
    EXPECT_TRUE(Await(analytics.Flush()).error().Is(CloudErrorCode::NotInitialized));
    EXPECT_EQ(analytics.QueuedEvents(), 1u);

    std::string playerId = SignUp(0, "reporter");  // start-up sends what was queued
    // The test holds no future for the sending done at start-up, so it gives the backend and the
    // world three rounds instead of awaiting a result.
    for (int i = 0; i < 3; ++i) {
        Cloud().backend().WaitUntilIdle();
        harness_.StepFrames(1);
    }
    EXPECT_EQ(analytics.QueuedEvents(), 0u);
    auto stored = core_->ListEvents();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].name, "Currency");
    EXPECT_EQ(stored[0].parameters.at("Currency"), CloudValue(250));

    // Offline, a flush fails and both events stay queued. The next flush delivers them, and the
    // single report found afterwards shows that the failed attempt left no duplicate.
    Cloud().Faults().SetOffline(true);
    analytics.CustomEvent("player_report", {{"reporter_id", CloudValue(playerId)},
                                            {"target_id", CloudValue("someone")},
                                            {"report_reason", CloudValue("")}});
    analytics.CustomEvent("BuyGood", {{"goodId", CloudValue("hat_1")}});
    EXPECT_FALSE(Await(analytics.Flush()).ok());
    EXPECT_EQ(analytics.QueuedEvents(), 2u);
    Cloud().Faults().SetOffline(false);
    ASSERT_TRUE(Await(analytics.Flush()).ok());
    EXPECT_EQ(analytics.QueuedEvents(), 0u);
    auto reports = core_->ListEvents(std::string("player_report"));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].playerId, playerId);  // stamped by the service from the session
    EXPECT_EQ(reports[0].parameters.at("report_reason"), CloudValue(""));
    // The last event stored is the one queued last, so a flush keeps the order of the events.
    EXPECT_EQ(core_->ListEvents().back().name, "BuyGood");
}

TEST_P(CloudServicesTest, ACachedSessionTheServiceNoLongerKnowsIsForgotten) {
    SignUp(0, "expiring");
    std::string token = Cloud().Auth().AccessToken();
    // Keeps the token in the cache, so the resume below has something to offer the service.
    Cloud().Auth().SignOut(false);
    ASSERT_TRUE(core_->SignOut(token).ok());  // revoked elsewhere
    auto resumed = Await(Cloud().Auth().SignInWithCachedSession());
    ASSERT_FALSE(resumed.ok());
    // The code tells the two cases apart: SessionExpired for a token the service refuses,
    // NotSignedIn when there is none in the cache. The refused token is also removed, so it is not
    // offered again.
    EXPECT_TRUE(resumed.error().Is(CloudErrorCode::SessionExpired));
    EXPECT_FALSE(Cloud().Auth().SessionTokenExists());
    EXPECT_FALSE(Cloud().Auth().IsSignedIn());
}

// The sign-in's profile steps as the game takes them: create the record when "coins" is
// missing, read the ban state, badge and hidden items; a ban by the operator is seen next time.
TEST_P(CloudServicesTest, ANewProfileIsCreatedInOneSaveAndTheOperatorsBanIsSeen) {
    SignUp(0, "newcomer");
    auto& store = Cloud().Store();
    auto coins = Await(store.Load({"coins"}));
    ASSERT_TRUE(coins.ok());
    // A load that finds nothing succeeds with an empty map. That, and not an error, marks a new
    // profile.
    ASSERT_TRUE(coins.value().empty());
    // A named, typed empty vector makes these values empty string lists.
    const std::vector<std::string> none;
    // badge, isBanned and secretItems are in this save although the service guards them. They pass
    // here with their neutral values: "none", false and an empty list.
    CloudValues profile{
        {"nickname", CloudValue("Player")},
        {"login", CloudValue("newcomer")},
        {"hwid", CloudValue("0123abcd")},
        {"coins", CloudValue(0)},
        {"level", CloudValue(1)},
        {"badge", CloudValue("none")},
        {"playHours", CloudValue(0.0f)},
        {"registerDate", CloudValue("30.12.2026")},
        {"isBanned", CloudValue(false)},
        {"banReason", CloudValue("")},
        {"boughtItems", CloudValue(none)},
        {"friends", CloudValue(none)},
        {"incomingRequests", CloudValue(none)},
        {"outgoingRequests", CloudValue(none)},
        {"isOnline", CloudValue(true)},
        {"secretItems", CloudValue(none)},
        {"kills", CloudValue(0)},
        {"deaths", CloudValue(0)},
        {"assists", CloudValue(0)},
    };
    auto created = Await(store.Save(profile));
    ASSERT_TRUE(created.ok()) << created.error().message;
    auto state = Await(store.Load({"isBanned", "badge", "secretItems"}));
    ASSERT_TRUE(state.ok());
    EXPECT_EQ(state.value().at("isBanned").TryBool(), false);
    EXPECT_EQ(CloudValue::StripQuotes(state.value().at("badge").Text()), "none");
    // An empty list comes back as a present value, which is different from a missing key.
    EXPECT_TRUE(state.value().at("secretItems").TryStringList()->empty());

    ASSERT_TRUE(core_->Ban("newcomer", "toxic").ok());
    // The ban ends the session: the next call is told so, with the reason.
    auto refused = Await(store.Save({{"isOnline", CloudValue(true)}}));
    ASSERT_FALSE(refused.ok());
    EXPECT_TRUE(refused.error().Is(CloudErrorCode::AccountBanned));
    EXPECT_NE(refused.error().message.find("toxic"), std::string::npos);
}

// Runs each TEST_P of the fixture once per kind listed here.
INSTANTIATE_TEST_SUITE_P(Backends, CloudServicesTest,
                         ::testing::Values(BackendKind::EmbeddedInline, BackendKind::EmbeddedWorker,
                                           BackendKind::Http),
                         KindName);

// The game's default: the embedded store in the device's data folder, kept across runs together
// with the cached session.
TEST(CloudServicesDefaultTest, EmbeddedStoreAndCachedSessionOutliveTheRun) {
    // Lives outside both runs, so whatever the second run finds must have come from the files in
    // it.
    testing::TempFolder folder;
    std::string playerId;
    // Each call builds a fresh harness with one world on the same data folder and destroys it when
    // the body returns. Nothing in memory passes from one run to the next except the locals
    // captured here.
    auto run = [&](const std::function<void(sk::testing::WorldHarness&, CloudServices&)>& body) {
        sk::testing::WorldHarness harness(0);
        WorldOptions options;
        options.dataFolder = folder.path() / "device";
        World& world = harness.AddWorld(options);
        body(harness, world.Service<CloudServices>());
    };
    // decltype(auto) passes on exactly what Value() returns, so a reference stays a reference.
    auto await = [](sk::testing::WorldHarness& harness, const auto& future) -> decltype(auto) {
        EXPECT_TRUE(harness.StepUntil([&] { return future.IsReady(); }, 10));
        return future.Value();
    };
    // No backend is chosen in either run, so this uses the default store. An ASSERT that fails
    // inside the body ends the body alone, and the checks after it still run.
    run([&](auto& harness, CloudServices& cloud) {
        ASSERT_TRUE(await(harness, cloud.Initialize()).ok());
        EXPECT_FALSE(cloud.Auth().SessionTokenExists());
        ASSERT_TRUE(await(harness, cloud.Auth().SignUp("homebody", kGoodPassword)).ok());
        playerId = cloud.Auth().PlayerId();
        ASSERT_TRUE(await(harness, cloud.Store().Save({{"coins", CloudValue(42)}})).ok());
    });
    EXPECT_TRUE(
        std::filesystem::exists(folder.path() / "device" / CloudServices::kEmbeddedFileName));
    auto cached = SessionCache(folder.path() / "device" / SessionCache::kFileName);
    ASSERT_TRUE(cached.Load().has_value());
    // The mask drops bits outside the read, write and execute permissions. What is left must be
    // 0600: the owner may read and write, and group and others get nothing from a file that holds
    // a session token.
    auto mode = std::filesystem::status(cached.file()).permissions() & std::filesystem::perms::all;
    EXPECT_EQ(mode, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    run([&](auto& harness, CloudServices& cloud) {
        ASSERT_TRUE(await(harness, cloud.Initialize()).ok());
        EXPECT_TRUE(cloud.Auth().SessionTokenExists());
        ASSERT_TRUE(await(harness, cloud.Auth().SignInWithCachedSession()).ok());
        EXPECT_EQ(cloud.Auth().PlayerId(), playerId);
        auto coins = await(harness, cloud.Store().Load({"coins"}));
        ASSERT_TRUE(coins.ok());
        EXPECT_EQ(coins.value().at("coins"), CloudValue(42));
    });
}

TEST(CloudServicesDefaultTest, AStoreThatCannotBeOpenedFailsStartUpWithItsReason) {
    sk::testing::WorldHarness harness(1);
    World& world = harness.world();
    // A folder with the name of the store file stands in its place, so opening the file must fail.
    // It has to be there before Initialize runs.
    std::filesystem::create_directories(world.dataFolder() / CloudServices::kEmbeddedFileName);
    auto& cloud = world.Service<CloudServices>();
    auto start = cloud.Initialize();
    ASSERT_TRUE(harness.StepUntil([&] { return start.IsReady(); }, 5));
    // The failure arrives through the future and in the log, both with the reason, and the service
    // stays uninitialized.
    ASSERT_FALSE(start.Value().ok());
    EXPECT_NE(start.Value().error().message.find("cannot open the store"), std::string::npos);
    EXPECT_FALSE(cloud.IsInitialized());
    EXPECT_TRUE(world.log().Contains("cannot open the store", LogLevel::Error));
}

TEST(CloudServicesDefaultTest, AStoreFileOfItsOwnCanAnswerFromAWorker) {
    sk::testing::WorldHarness harness(1);
    testing::TempFolder folder;
    auto& cloud = harness.world().Service<CloudServices>();
    // A file chosen by hand is tried at once, and the status says that the parent folder is
    // missing; the default store reports its failure through Initialize. A failed choice does not
    // prevent the next one.
    ASSERT_FALSE(cloud.UseEmbeddedFile(folder.path() / "missing" / "x.db").ok());
    ASSERT_TRUE(cloud.UseEmbeddedFile(folder.path() / "own.db", EmbeddedCloudMode::Worker).ok());
    auto start = cloud.Initialize();
    // Once the worker is idle its reply is waiting, and one frame is enough to deliver it.
    cloud.backend().WaitUntilIdle();
    harness.StepFrames(1);
    ASSERT_TRUE(start.IsReady() && start.Value().ok());
    auto signUp = cloud.Auth().SignUp("worker_user", kGoodPassword);
    cloud.backend().WaitUntilIdle();
    harness.StepFrames(1);
    ASSERT_TRUE(signUp.IsReady() && signUp.Value().ok());
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "own.db"));
    // Choosing a file replaces the default store, so none is created in the data folder.
    EXPECT_FALSE(
        std::filesystem::exists(harness.world().dataFolder() / CloudServices::kEmbeddedFileName));
}

// The test doubles on the deterministic in-process backend: frames are counted exactly.
class CloudFaultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        core_ = testing::OpenCore(testing::QuickCoreSettings(folder_.path() / "cloud.db"));
        ASSERT_TRUE(core_);
        cloud().UseEmbedded(core_);
        // A borrowed pointer to an object reached through the world's service; the fixture does
        // not own it.
        faults_ = &cloud().Faults();
        auto start = cloud().Initialize();
        harness_.StepFrames(1);
        ASSERT_TRUE(start.IsReady() && start.Value().ok());
    }
    CloudServices& cloud() { return harness_.world().Service<CloudServices>(); }

    // Frames until the future is ready (at most 20).
    template <class T>
    int FramesUntilReady(const Future<T>& future) {
        // Returns 0 for a future that is already ready. At 20 it gives up without a failure, so
        // callers must check the result themselves.
        int frames = 0;
        while (!future.IsReady() && frames < 20) {
            harness_.StepFrames(1);
            ++frames;
        }
        return frames;
    }

    testing::TempFolder folder_;
    std::shared_ptr<CloudServiceCore> core_;
    sk::testing::WorldHarness harness_{1};
    FaultInjectingBackend* faults_ = nullptr;
};

TEST_F(CloudFaultsTest, AnyCallFailsOnDemandWithTheGivenCodeAndMessage) {
    // The final 1 limits the fault to one call, so the second sign-up goes through.
    faults_->Fail(CloudCall::SignUp, 10000, "Invalid credentials (test)", 1);
    auto first = cloud().Auth().SignUp("faulty", kGoodPassword);
    EXPECT_EQ(FramesUntilReady(first), 1);
    ASSERT_FALSE(first.Value().ok());
    EXPECT_EQ(first.Value().error().code, 10000);
    EXPECT_EQ(first.Value().error().message, "Invalid credentials (test)");
    EXPECT_FALSE(core_->FindPlayerId("faulty").ok());  // it never reached the service

    auto second = cloud().Auth().SignUp("faulty", kGoodPassword);
    FramesUntilReady(second);
    ASSERT_TRUE(second.Value().ok());
    // Calls that were made to fail are counted too: one failed and one good.
    EXPECT_EQ(faults_->CallCount(CloudCall::SignUp), 2);

    // Without a count the fault stays until Clear. It affects saves alone, so the load in between
    // works, and its empty result shows that the failed saves stored nothing.
    faults_->Fail(CloudCall::Save, CloudErrorCode::Internal, "disk on fire");
    for (int i = 0; i < 2; ++i) {
        auto save = cloud().Store().Save({{"coins", CloudValue(i)}});
        FramesUntilReady(save);
        EXPECT_EQ(save.Value().error().message, "disk on fire");
    }
    auto load = cloud().Store().Load({"coins"});
    FramesUntilReady(load);
    EXPECT_TRUE(load.Value().value().empty());
    faults_->Clear(CloudCall::Save);
    auto save = cloud().Store().Save({{"coins", CloudValue(3)}});
    FramesUntilReady(save);
    EXPECT_TRUE(save.Value().ok());
    // Two failed saves and the one after Clear.
    EXPECT_EQ(faults_->CallCount(CloudCall::Save), 3);
    EXPECT_EQ(faults_->CallCount(CloudCall::Delete), 0);
    EXPECT_NE(faults_->LastBody(CloudCall::Save).find("coins"), std::string::npos);
}

TEST_F(CloudFaultsTest, DelayedRepliesArriveExactlyThatManyFramesLater) {
    auto signUp = cloud().Auth().SignUp("patient", kGoodPassword);
    EXPECT_EQ(FramesUntilReady(signUp), 1);
    for (int delay : {0, 1, 5}) {
        SCOPED_TRACE(delay);
        faults_->Delay(CloudCall::Load, delay);
        auto load = cloud().Store().Load({"coins"});
        // A reply takes one frame even without a delay, so a delay of 5 is ready after 6 frames.
        EXPECT_EQ(FramesUntilReady(load), delay + 1);
        EXPECT_TRUE(load.Value().ok());
    }
    // A delayed save still applies in order before later requests are answered.
    faults_->Delay(CloudCall::Save, 3);
    auto save = cloud().Store().Save({{"coins", CloudValue(7)}});
    faults_->Delay(CloudCall::Load, 0);
    auto load = cloud().Store().Load({"coins"});
    EXPECT_EQ(FramesUntilReady(load), 1);
    EXPECT_FALSE(save.IsReady());
    EXPECT_EQ(load.Value().value().at("coins"), CloudValue(7));
    EXPECT_EQ(faults_->HeldReplies(), 1u);
    EXPECT_EQ(FramesUntilReady(save), 3);
}

TEST_F(CloudFaultsTest, SigningOutWhileASignInIsUnderWayWins) {
    // Created through the core so that the client has no session of its own yet.
    ASSERT_TRUE(core_->SignUp("changed_mind", kGoodPassword).ok());
    // Keeps the sign-in open long enough for the sign-out to come first. The service still accepts
    // the sign-in, but the caller gets NotSignedIn when the reply arrives.
    faults_->Delay(CloudCall::SignIn, 2);
    auto signIn = cloud().Auth().SignIn("changed_mind", kGoodPassword);
    cloud().Auth().SignOut(false);
    FramesUntilReady(signIn);
    ASSERT_FALSE(signIn.Value().ok());
    EXPECT_TRUE(signIn.Value().error().Is(CloudErrorCode::NotSignedIn));
    EXPECT_FALSE(cloud().Auth().IsSignedIn());
    EXPECT_EQ(faults_->CallCount(CloudCall::SignOut), 1);  // the late session is revoked
}

TEST_F(CloudFaultsTest, ARoutineAwaitingACloudCallResumesOnTheMainThread) {
    auto signUp = cloud().Auth().SignUp("awaiter", kGoodPassword);
    FramesUntilReady(signUp);
    std::vector<std::string> steps;
    // A coroutine lambda reads its captures from the closure object, so task must outlive the
    // routine. It is declared before running and is therefore destroyed after it.
    auto task = [&]() -> Task<void> {
        // (Arguments built before the awaits: g++ 12 mishandles literals inside them.)
        const std::string key = "level";
        CloudValues values{{key, CloudValue(3)}};
        std::vector<std::string> keys{key};
        steps.push_back(std::string("start"));
        auto saved = co_await cloud().Store().Save(values);
        steps.push_back(saved.ok() ? std::string("saved") : std::string("failed"));
        auto loaded = co_await cloud().Store().Load(keys);
        steps.push_back(std::string("level ") + loaded.value().at(key).Text());
    };
    // Declared outside the callback so that the routine is still held after Run returns.
    Task<void> running;
    harness_.Run(0, [&] { running = task(); });
    // The routine has run up to its first co_await and is suspended there; the other two steps
    // need further frames.
    EXPECT_EQ(steps, std::vector<std::string>{"start"});
    EXPECT_TRUE(harness_.StepUntil([&] { return running.IsReady(); }, 20));
    EXPECT_EQ(steps, (std::vector<std::string>{"start", "saved", "level 3"}));
}

}  // namespace
}  // namespace sk
