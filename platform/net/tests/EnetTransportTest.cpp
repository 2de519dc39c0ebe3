#include "platform/net/EnetTransport.h"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/net/RoomService.h"
#include "platform/net/tests/TestClient.h"

namespace sk {
namespace {

using testing::FakeVerifier;
using testing::TestClient;

// A service behind ENet on 127.0.0.1 and clients over real sockets. Every
// loop is bounded; the only waiting is ENet's own service timeout of 2 ms.
class EnetFixture {
public:
    explicit EnetFixture(RoomServiceConfig config = {}, EnetLimits limits = {},
                         std::shared_ptr<UserVerifier> verifier = std::make_shared<FakeVerifier>())
        : server(limits), service(std::move(config), std::move(verifier), &log) {
        listening = server.Listen("127.0.0.1:0");
        address = "127.0.0.1:" + std::to_string(server.boundPort());
    }

    TestClient& Open() {
        transports.push_back(std::make_unique<EnetTransport>());
        clients.push_back(std::make_unique<TestClient>(transports.back()->Connect(address)));
        return *clients.back();
    }

    void Step() {
        server.Pump(2);
        service.AcceptFrom(server);
        time += 0.01;
        service.Update(time);
        server.Pump(0);
        for (auto& t : transports) {
            t->Pump(0);
        }
        for (auto& c : clients) {
            c->Drain();
        }
    }

    template <class Pred>
    bool RunUntil(Pred done, int maxSteps = 1500) {
        for (int i = 0; i < maxSteps; ++i) {
            Step();
            if (done()) {
                return true;
            }
        }
        return false;
    }

    TestClient& Join(const std::string& user, const std::string& room, bool create) {
        TestClient& c = Open();
        EXPECT_TRUE(RunUntil([&] { return c.connection().state() == ConnectionState::Connected; }));
        c.Send(ConnectRequest{"v1", "tok:" + user, user});
        if (create) {
            c.Send(CreateRoomRequest{room, "", RoomOptions{}});
        } else {
            c.Send(JoinRoomRequest{room, ""});
        }
        EXPECT_TRUE(RunUntil([&] { return c.Last<JoinedRoomEvent>().has_value(); }));
        return c;
    }

    Log log;
    EnetTransport server;
    bool listening = false;
    std::string address;
    RoomService service;
    std::vector<std::unique_ptr<EnetTransport>> transports;
    std::vector<std::unique_ptr<TestClient>> clients;
    double time = 0;
};

TEST(EnetTransport, RoomTrafficOverLoopbackSockets) {
    EnetFixture f;
    ASSERT_TRUE(f.listening);
    ASSERT_NE(f.server.boundPort(), 0);
    TestClient& a = f.Join("alice", "R", true);
    TestClient& b = f.Join("bob", "R", false);
    EXPECT_EQ(a.Last<JoinedRoomEvent>()->localActor, 1);
    EXPECT_EQ(b.Last<JoinedRoomEvent>()->localActor, 2);
    EXPECT_EQ(a.Last<ConnectedEvent>()->userId, "alice");

    InstantiateRequest spawn;
    spawn.templateName = "Player";
    spawn.viewIds = {1001};
    a.Send(spawn);
    for (int i = 0; i < 10; ++i) {
        a.Send(RpcRequest{1001, "Seq", {i}, RpcTarget::Others, 0});
    }
    a.Send(StateUpdateRequest{{ViewState{1001, {Vector3{1, 2, 3}}}}});
    ASSERT_TRUE(f.RunUntil([&] {
        return b.All<RpcDeliveredEvent>().size() == 10 && !b.All<StateDeliveredEvent>().empty();
    }));
    auto calls = b.All<RpcDeliveredEvent>();
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(*calls[static_cast<std::size_t>(i)].args[0].AsInt(), i);
        EXPECT_EQ(calls[static_cast<std::size_t>(i)].sender, 1);
    }
    EXPECT_EQ(b.Last<StateDeliveredEvent>()->views.at(0).values.at(0), Value(Vector3{1, 2, 3}));

    // A message far above one datagram goes through whole on the reliable channel.
    ValueArray big(10, Value(std::string(3000, 'x')));
    a.Send(RpcRequest{1001, "Big", big, RpcTarget::Others, 0});
    ASSERT_TRUE(f.RunUntil([&] { return b.Last<RpcDeliveredEvent>()->method == "Big"; }));
    EXPECT_EQ(b.Last<RpcDeliveredEvent>()->args, big);

    // Leaving closes the socket; the other player is told.
    a.connection().Close();
    ASSERT_TRUE(f.RunUntil([&] { return b.Last<PlayerLeftEvent>().has_value(); }));
    EXPECT_EQ(b.Last<MasterChangedEvent>()->newMaster, 2);
}

TEST(EnetTransport, OversizedAndGarbagePacketsAreDroppedNotFatal) {
    EnetFixture f;
    TestClient& a = f.Join("alice", "R", true);
    a.SendRaw(std::vector<std::uint8_t>(200, 0xEE));
    a.SendRaw(std::vector<std::uint8_t>(100 * 1024, static_cast<std::uint8_t>(MessageKind::Rpc)));
    a.Send(PingRequest{1.0});
    ASSERT_TRUE(f.RunUntil([&] { return a.Last<PongEvent>().has_value(); }));
    EXPECT_EQ(f.service.stats().malformed, 2u);
    EXPECT_EQ(a.connection().state(), ConnectionState::Connected);
}

TEST(EnetTransport, ConnectionsPerHostCountEveryPortOfIt) {
    RoomServiceConfig config;
    config.maxConnectionsPerAddress = 2;
    EnetFixture f(config);
    std::vector<TestClient*> clients;
    for (int i = 0; i < 3; ++i) {
        clients.push_back(&f.Open());
    }
    // Which of the three comes last is up to the sockets; exactly one is refused.
    auto refused = [&] {
        std::vector<ConnectFailedEvent> out;
        for (TestClient* c : clients) {
            if (auto e = c->Last<ConnectFailedEvent>()) {
                out.push_back(*e);
            }
        }
        return out;
    };
    ASSERT_TRUE(f.RunUntil([&] { return !refused().empty(); }));
    ASSERT_EQ(refused().size(), 1u);
    EXPECT_EQ(refused()[0].cause, DisconnectCause::TooManyConnections);
    EXPECT_EQ(f.service.clientCount(), 2u);
    EXPECT_EQ(f.service.stats().refusedConnections, 1u);
}

// Two bare transports on loopback, no service: what arrives is read only when
// the test says so.
class RawPair {
public:
    explicit RawPair(EnetLimits serverLimits) : server(serverLimits) {
        listening = server.Listen("127.0.0.1:0");
        toServer = client.Connect("127.0.0.1:" + std::to_string(server.boundPort()));
        for (int i = 0; i < 1000 && !(atServer && toServer->state() == ConnectionState::Connected);
             ++i) {
            Pump();
            if (!atServer) {
                atServer = server.Accept();
            }
        }
    }
    void Pump() {
        client.Pump(0);
        server.Pump(1);
    }
    // Sends `count` numbered reliable packets, `perPump` at a time.
    void SendNumbered(int count, int perPump) {
        for (int i = 0; i < count; ++i) {
            toServer->Send(Channel::Reliable,
                           {static_cast<std::uint8_t>(i & 0xFF), static_cast<std::uint8_t>(i >> 8),
                            0xAB, 0xCD, 0xEF, 0x01});
            if ((i + 1) % perPump == 0) {
                Pump();
            }
        }
    }
    bool connected() const {
        return atServer && atServer->state() == ConnectionState::Connected &&
               toServer->state() == ConnectionState::Connected;
    }

    EnetTransport server;
    EnetTransport client;
    bool listening = false;
    std::shared_ptr<Connection> toServer;
    std::shared_ptr<Connection> atServer;
};

int Number(const Packet& p) {
    return p.bytes.size() == 6 ? p.bytes[0] | (p.bytes[1] << 8) : -1;
}

// A peer whose inbox is full is not read further (its sender's ENet waits and
// resends) instead of losing packets or being dropped; once the inbox is read,
// every reliable packet arrives, once and in order. Sent in one burst, what
// ENet took in at once goes past the cap and is kept whole.
TEST(EnetTransport, AFullInboxPausesItsPeerAndLosesNothingReliable) {
    struct Case {
        const char* what;
        bool burst;
    };
    for (const Case& c : {Case{"paced", false}, Case{"burst", true}}) {
        SCOPED_TRACE(c.what);
        EnetLimits limits;
        limits.maxInboxPackets = 64;
        limits.maxInboxFullSeconds = 60;  // never reached here
        RawPair pair(limits);
        ASSERT_TRUE(pair.listening);
        ASSERT_TRUE(pair.connected());
        constexpr int kCount = 1500;
        pair.SendNumbered(kCount, c.burst ? kCount : 8);
        for (int i = 0; i < 300; ++i) {
            pair.Pump();
        }
        std::vector<int> got;
        while (auto p = pair.atServer->Receive()) {
            got.push_back(Number(*p));
        }
        EXPECT_GE(got.size(), limits.maxInboxPackets);
        if (!c.burst) {
            EXPECT_LE(got.size(), 2 * limits.maxInboxPackets);
            EXPECT_GT(pair.server.pausedDatagramsDropped(), 0u);
        }
        for (int i = 0; i < 20000 && got.size() < kCount && pair.connected(); ++i) {
            pair.Pump();
            while (auto p = pair.atServer->Receive()) {
                got.push_back(Number(*p));
            }
        }
        ASSERT_TRUE(pair.connected());
        ASSERT_EQ(got.size(), static_cast<std::size_t>(kCount));
        for (int i = 0; i < kCount; ++i) {
            ASSERT_EQ(got[static_cast<std::size_t>(i)], i);
        }
        EXPECT_FALSE(pair.atServer->flooded());
    }
}

// Answers no token check until the test says so.
class HeldVerifier : public UserVerifier {
public:
    std::optional<std::string> Verify(std::string_view token) override {
        return std::string(token);
    }
    void VerifyAsync(std::string token, Done done, Cancelled) override {
        waiting.emplace_back(std::move(token), std::move(done));
    }
    std::vector<std::pair<std::string, Done>> waiting;
};

// The service reads nothing of a client whose token is being checked: one
// that floods meanwhile is held to its inbox's cap and, staying over it,
// dropped as flooding; an honest client beside it is served.
TEST(EnetTransport, AClientFloodingWhileItsTokenIsCheckedIsHeldBackThenDropped) {
    EnetLimits limits;
    limits.maxInboxPackets = 64;
    limits.maxInboxFullSeconds = 0.3;
    auto held = std::make_shared<HeldVerifier>();
    EnetFixture f({}, limits, held);
    TestClient& flooder = f.Open();
    ASSERT_TRUE(
        f.RunUntil([&] { return flooder.connection().state() == ConnectionState::Connected; }));
    flooder.Send(ConnectRequest{"v1", "tok:flooder", "f"});
    ASSERT_TRUE(f.RunUntil([&] { return !held->waiting.empty(); }));
    const std::uint64_t read = f.service.stats().messagesIn;
    for (int i = 0;
         i < 3000 &&
         f.service.stats().disconnects[static_cast<std::size_t>(DisconnectCause::Flooding)] == 0;
         ++i) {
        for (int k = 0; k < 8; ++k) {
            flooder.Send(PingRequest{1.0});
        }
        f.Step();
    }
    EXPECT_EQ(f.service.stats().disconnects[static_cast<std::size_t>(DisconnectCause::Flooding)],
              1u);
    EXPECT_GT(f.server.pausedDatagramsDropped(), 0u);
    EXPECT_EQ(f.service.stats().messagesIn, read);  // nothing more was read
    held->waiting.front().second(UserVerifier::Result("flooder"));

    TestClient& honest = f.Open();
    ASSERT_TRUE(
        f.RunUntil([&] { return honest.connection().state() == ConnectionState::Connected; }));
    honest.Send(ConnectRequest{"v1", "tok:honest", "h"});
    ASSERT_TRUE(f.RunUntil([&] { return held->waiting.size() == 2; }));
    held->waiting.back().second(UserVerifier::Result("honest"));
    ASSERT_TRUE(f.RunUntil([&] { return honest.Last<ConnectedEvent>().has_value(); }));
    EXPECT_FALSE(flooder.Last<ConnectedEvent>().has_value());
}

// A paused peer whose inbox is not read within the grace time is flooding.
TEST(EnetTransport, AnInboxThatStaysFullIsFlooding) {
    EnetLimits limits;
    limits.maxInboxPackets = 16;
    limits.maxInboxFullSeconds = 0.2;
    RawPair pair(limits);
    ASSERT_TRUE(pair.connected());
    pair.SendNumbered(64, 8);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!pair.atServer->flooded() && std::chrono::steady_clock::now() < until) {
        pair.Pump();
    }
    EXPECT_TRUE(pair.atServer->flooded());
}

TEST(EnetTransport, RefusesBadAddresses) {
    EnetTransport t;
    EXPECT_EQ(t.Connect("no-port"), nullptr);
    EXPECT_EQ(t.Connect("127.0.0.1:99999"), nullptr);
    EnetTransport s;
    EXPECT_FALSE(s.Listen("127.0.0.1:abc"));
    EXPECT_TRUE(s.Listen(":0"));
    EXPECT_FALSE(s.Listen(":0"));  // one host per transport
}

}  // namespace
}  // namespace sk
