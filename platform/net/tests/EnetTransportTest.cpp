#include "platform/net/EnetTransport.h"

#include <gtest/gtest.h>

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
    explicit EnetFixture(RoomServiceConfig config = {})
        : service(std::move(config), std::make_shared<FakeVerifier>(), &log) {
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
