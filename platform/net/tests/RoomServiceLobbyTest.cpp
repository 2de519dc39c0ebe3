// Room lists: a lobby client is sent the whole list once and then, at most
// once per interval, only the rooms that changed; what it holds is always
// the whole current list.

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/RoomService.h"
#include "platform/net/tests/TestClient.h"

namespace sk {
namespace {

using testing::ServiceFixture;
using testing::TestClient;

// A client end that only counts what the service sends it.
class CountingConnection : public Connection {
public:
    ConnectionState state() const override { return ConnectionState::Connected; }
    void Send(Channel, std::vector<std::uint8_t> bytes) override {
        ++sent;
        sentBytes += bytes.size();
    }
    std::optional<Packet> Receive() override {
        if (inbox.empty()) {
            return std::nullopt;
        }
        Packet p = std::move(inbox.front());
        inbox.pop_front();
        return p;
    }
    void Close() override {}
    std::string remoteAddress() const override { return address; }

    void Push(const Message& m) {
        inbox.push_back(Packet{Channel::Reliable, MessageCodec::Encode(m)});
    }

    std::deque<Packet> inbox;
    std::string address;
    std::uint64_t sent = 0;
    std::uint64_t sentBytes = 0;
};

RoomOptions Listed(ValueTable props, std::int32_t maxPlayers = 10) {
    RoomOptions o;
    o.maxPlayers = maxPlayers;
    o.properties = std::move(props);
    o.lobbyKeys = {"mode", "map"};
    return o;
}

// Lists compared whole: names, counts, flags and listed properties, in order.
std::vector<std::uint8_t> Encoded(const std::vector<RoomInfo>& rooms) {
    return MessageCodec::Encode(RoomListEvent{rooms, 0});
}

std::string NamesOf(const std::vector<RoomInfo>& rooms) {
    std::string out;
    for (const auto& r : rooms) {
        out += r.name + "(" + std::to_string(r.playerCount) + ") ";
    }
    return out;
}

// The list a client joining `lobby` now is sent whole.
std::vector<RoomInfo> WholeList(ServiceFixture& f, const std::string& lobby) {
    static int observers = 0;
    TestClient& fresh = f.Connect("observer" + std::to_string(observers++));
    fresh.Send(JoinLobbyRequest{lobby});
    f.Pump(2);
    auto list = fresh.Last<RoomListEvent>();
    fresh.Send(LeaveLobbyRequest{});
    return list ? list->rooms : std::vector<RoomInfo>{};
}

TEST(RoomServiceLobby, LobbyClientsHoldTheWholeListWhileOnlyChangesAreSent) {
    ServiceFixture f;
    TestClient& watcher = f.Connect("watcher");
    TestClient& typed = f.Connect("typed");
    watcher.Send(JoinLobbyRequest{});
    typed.Send(JoinLobbyRequest{"Tarnwicks"});
    f.Pump();
    TestClient& a = f.CreateRoom("a", "A", Listed({{"mode", 1}}));
    TestClient& b = f.CreateRoom("b", "B", Listed({{"mode", 2}}));
    f.CreateRoom("c", "C", Listed({{"mode", 3}}));
    TestClient& later = f.Connect("later");
    later.Send(JoinLobbyRequest{});

    struct Step {
        const char* what;
        std::function<void()> act;
        bool defaultListChanges;
    };
    const std::vector<Step> steps = {
        {"rooms created", [] {}, true},
        {"a listed key changes",
         [&] {
             a.Send(SetRoomPropertiesRequest{{{"mode", 7}}, {}});
         },
         true},
        {"a key that is not listed changes",
         [&] {
             b.Send(SetRoomPropertiesRequest{{{"secret", 1}}, {}});
         },
         false},
        {"a player joins", [&] { f.JoinRoom("d", "C"); }, true},
        {"the first room is hidden",
         [&] {
             a.Send(SetRoomStateRequest{std::nullopt, false, std::nullopt});
         },
         true},
        {"and shown again at its place",
         [&] {
             a.Send(SetRoomStateRequest{std::nullopt, true, std::nullopt});
         },
         true},
        {"a room closes", [&] { b.Send(LeaveRoomRequest{}); }, true},
        {"and is made again under its name", [&] { f.CreateRoom("e", "B", Listed({})); }, true},
        {"a room of a named lobby",
         [&] {
             TestClient& t = f.Connect("t");
             t.Send(CreateRoomRequest{"T", "Tarnwicks", Listed({{"map", 5}})});
         },
         true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        const std::size_t before = watcher.ListMessages();
        step.act();
        f.Pump(25);  // past the lobby list interval
        EXPECT_EQ(watcher.ListMessages(), before + (step.defaultListChanges ? 1 : 0));
        for (auto [client, lobby] :
             {std::pair{&watcher, ""}, std::pair{&later, ""}, std::pair{&typed, "Tarnwicks"}}) {
            const auto whole = WholeList(f, lobby);
            EXPECT_EQ(Encoded(client->roomList.rooms()), Encoded(whole))
                << "lobby '" << lobby << "': " << NamesOf(client->roomList.rooms()) << "against "
                << NamesOf(whole);
            EXPECT_EQ(client->listChangesRefused, 0u);
        }
    }
    // Of three rooms and more, a single change is smaller than the list.
    EXPECT_GE(watcher.All<RoomListChangedEvent>().size(), 5u);
    EXPECT_EQ(NamesOf(watcher.roomList.rooms()), "A(1) C(2) B(1) T(1) ");
    EXPECT_EQ(NamesOf(typed.roomList.rooms()), "T(1) ");
}

// 2,000 idle lobby clients and 1,024 rooms: a room change costs each client
// one small message (the changed room), however long the list.
TEST(RoomServiceLobby, OneRoomChangeSendsEachIdleClientOnlyThatRoom) {
    constexpr int kClients = 2000;
    constexpr int kRooms = 1024;
    constexpr std::uint64_t kChangeBytes = 128;  // one room's listing and the change's frame
    RoomServiceConfig config;
    config.maxClients = kClients + 100;
    config.maxRooms = kRooms;
    ServiceFixture f(config);
    for (int i = 0; i < kRooms; ++i) {
        ASSERT_TRUE(f.service->CreateRoomAsOperator(
            "Room number " + std::to_string(i),
            Listed({{"mode", 1}, {"map", i % 46}, {"starttime", "0"}}, 20), "v1"));
    }
    // The idle clients and the watcher all join the lobby in the same turn.
    TestClient& watcher = f.Connect("watcher");
    watcher.Send(JoinLobbyRequest{});
    std::vector<std::shared_ptr<CountingConnection>> idle;
    for (int i = 0; i < kClients; ++i) {
        auto c = std::make_shared<CountingConnection>();
        c->address = "10.1." + std::to_string(i / 250) + "." + std::to_string(i % 250);
        ASSERT_TRUE(f.service->Attach(c));
        c->Push(ConnectRequest{"v1", "tok:idle" + std::to_string(i), "n"});
        c->Push(JoinLobbyRequest{});
        idle.push_back(c);
    }
    f.Pump(2);
    ASSERT_EQ(watcher.roomList.rooms().size(), static_cast<std::size_t>(kRooms));
    for (auto& c : idle) {
        ASSERT_EQ(c->sent, 3u);  // connected, lobby joined, the whole list
        c->sent = 0;
    }

    constexpr int kChanges = 3;
    const std::uint64_t messagesBefore = f.service->stats().messagesOut;
    std::uint64_t mostInATurn = 0;
    for (int change = 0; change < kChanges; ++change) {
        f.service->SetRoomPropertyAsOperator("Room number 7", "map", Value(100 + change));
        for (int turn = 0; turn < 21; ++turn) {  // a little over the interval
            const std::uint64_t before = f.service->stats().bytesOut;
            f.Pump(1);
            mostInATurn = std::max(mostInATurn, f.service->stats().bytesOut - before);
        }
    }
    f.Pump(1);
    EXPECT_LE(mostInATurn, (kClients + 1) * kChangeBytes);
    EXPECT_EQ(f.service->stats().messagesOut - messagesBefore, kChanges * (kClients + 1u));
    for (auto& c : idle) {
        ASSERT_EQ(c->sent, static_cast<std::uint64_t>(kChanges));
    }
    ASSERT_EQ(watcher.roomList.rooms().size(), static_cast<std::size_t>(kRooms));
    EXPECT_EQ(watcher.roomList.rooms()[7].properties.at("map"), Value(100 + kChanges - 1));
    EXPECT_EQ(watcher.All<RoomListEvent>().size(), 1u);
    EXPECT_EQ(watcher.All<RoomListChangedEvent>().size(), static_cast<std::size_t>(kChanges));
    EXPECT_EQ(Encoded(watcher.roomList.rooms()), Encoded(WholeList(f, "")));
    EXPECT_EQ(watcher.listChangesRefused, 0u);
}

// A change that would be larger than the list itself goes out as the list.
TEST(RoomServiceLobby, ManyChangesAtOnceGoOutAsTheWholeList) {
    ServiceFixture f;
    for (int i = 0; i < 20; ++i) {
        f.service->CreateRoomAsOperator("r" + std::to_string(i), Listed({{"mode", 1}}), "v1");
    }
    TestClient& watcher = f.Connect("watcher");
    watcher.Send(JoinLobbyRequest{});
    f.Pump(25);
    ASSERT_EQ(watcher.All<RoomListEvent>().size(), 1u);
    // Every room closes and twenty others open.
    for (int i = 0; i < 20; ++i) {
        f.service->RemoveRoom("r" + std::to_string(i));
        f.service->CreateRoomAsOperator("s" + std::to_string(i), Listed({{"mode", 2}}), "v1");
    }
    f.Pump(25);
    EXPECT_EQ(watcher.All<RoomListEvent>().size(), 2u);
    EXPECT_TRUE(watcher.All<RoomListChangedEvent>().empty());
    EXPECT_EQ(Encoded(watcher.roomList.rooms()), Encoded(WholeList(f, "")));
}

}  // namespace
}  // namespace sk
