/*
 * Drives a RoomService with test clients and checks the messages each client gets, the room state
 * the service reports, its counters and its log. Connect, CreateRoom and JoinRoom pump by
 * themselves and return the client even when its request was refused; after Open or Send a test
 * has to call Pump before it looks at results. One Pump round is 0.05 s of service time, so the
 * tests of intervals, timeouts and refills count rounds. A client keeps what it received until
 * Clear or ClearAll, so a test that looks at "the last" message of a kind clears first when an
 * older one could answer for it.
 */
#include "platform/net/RoomService.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/net/tests/TestClient.h"

namespace sk {
namespace {

using testing::ServiceFixture;
using testing::TestClient;

// Room options as a client would send them. With no arguments the room takes ten players, has no
// properties and lists no keys in the lobby; the remaining fields, such as isOpen and isVisible,
// keep their defaults and are set by the tests that need them.
RoomOptions Options(std::int32_t maxPlayers = 10, ValueTable props = {},
                    std::vector<std::string> lobbyKeys = {}) {
    RoomOptions o;
    o.maxPlayers = maxPlayers;
    o.properties = std::move(props);
    o.lobbyKeys = std::move(lobbyKeys);
    return o;
}

// Returns the code of the newest failure the client holds, or nullopt if it holds none. The
// failure stays there after later successes, so nullopt means that nothing has failed since the
// last clear, and tests compare against nullopt to say "accepted".
std::optional<FailureCode> LastFailure(const TestClient& c) {
    auto f = c.Last<OperationFailedEvent>();
    if (!f) {
        return std::nullopt;
    }
    return f->code;
}

// Searches every message a client got for a key anywhere in its property tables.
bool SawKey(const TestClient& c, const std::string& key) {
    // Room properties reach a client in four kinds of message: the join answer, a change inside
    // the room, the whole lobby list and a list change. A new message kind that carries them needs
    // its own loop here, or a leaked key would go unnoticed.
    for (const auto& j : c.All<JoinedRoomEvent>()) {
        if (j.properties.count(key)) {
            return true;
        }
    }
    for (const auto& ch : c.All<RoomPropertiesChangedEvent>()) {
        if (ch.changes.count(key)) {
            return true;
        }
    }
    for (const auto& l : c.All<RoomListEvent>()) {
        for (const auto& r : l.rooms) {
            if (r.properties.count(key)) {
                return true;
            }
        }
    }
    for (const auto& l : c.All<RoomListChangedEvent>()) {
        for (const auto& e : l.changed) {
            if (e.room.properties.count(key)) {
                return true;
            }
        }
    }
    return false;
}

// Kept log lines that contain `fragment`.
std::size_t Lines(const Log& log, std::string_view fragment) {
    std::size_t n = 0;
    for (const auto& entry : log.Entries()) {
        // An entry counts once, however often the fragment occurs in it. The result is a number of
        // log lines, which is what the tests of log limits compare.
        n += entry.text.find(fragment) != std::string::npos ? 1 : 0;
    }
    return n;
}

// Builds an instantiation request. The first id names the object in later requests and events, and
// further ids are extra views of the same object. A player's ids are actor * 1000 + n with n from
// 1, so 1001 is the first id of actor 1 and 2002 the second of actor 2; small ids such as 5 or 12
// are scene views. Ownership is fixed unless a test passes another mode.
InstantiateRequest Spawn(const std::string& name, std::vector<std::int32_t> ids,
                         ValueArray data = {}, OwnershipMode ownership = OwnershipMode::Fixed) {
    InstantiateRequest r;
    r.templateName = name;
    r.viewIds = std::move(ids);
    r.data = std::move(data);
    r.ownership = ownership;
    return r;
}

// A good token gives the client its user id, which comes from the verifier's answer and not from a
// field of the request. A refused one gets the cause first and is then closed, so the client can
// still read why.
TEST(RoomService, ConnectVerifiesTheToken) {
    ServiceFixture f;
    TestClient& good = f.Connect("alice");
    auto ok = good.Last<ConnectedEvent>();
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->userId, "alice");

    TestClient& bad = f.Open();
    bad.Send(ConnectRequest{"v1", "forged", "Mallory"});
    f.Pump();
    auto refused = bad.Last<ConnectFailedEvent>();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->cause, DisconnectCause::InvalidToken);
    EXPECT_EQ(bad.connection().state(), ConnectionState::Closed);
    EXPECT_FALSE(f.log.Contains("forged"));  // the token is never logged
    // Only alice is left: the refused client must not stay in the count.
    EXPECT_EQ(f.service->clientCount(), 1u);
}

// Holds every check until the test answers it, like a slow cloud server.
class HeldVerifier : public UserVerifier {
public:
    // The service takes the asynchronous path below, so this one has nothing to decide and returns
    // no user.
    std::optional<std::string> Verify(std::string_view) override { return std::nullopt; }
    void VerifyAsync(std::string token, Done done, Cancelled cancelled) override {
        // held and flags grow together and nothing is removed, so index i in both is the i-th
        // check the service started. The tests below rely on that: 0 is slow, 1 gone, 2 bad and 3
        // unlucky.
        held.emplace_back(std::move(token), std::move(done));
        flags.push_back(std::move(cancelled));
    }
    std::vector<std::pair<std::string, Done>> held;
    std::vector<Cancelled> flags;
};

// Token checks may take long and finish in any order. The test keeps each check open, lets a
// client leave in the meantime and answers later, to show that a waiting check holds back its own
// client's requests and nothing else.
TEST(RoomService, ASlowTokenCheckHoldsOnlyThatClient) {
    ServiceFixture f;
    auto verifier = std::make_shared<HeldVerifier>();
    // Replaces the fixture's service before any client is opened, so all clients attach to the one
    // that uses the held verifier. It gets the fixture's log again, and the shared pointer lets
    // the test reach the checks it holds.
    f.service = std::make_unique<RoomService>(RoomServiceConfig{}, verifier, &f.log);
    TestClient& slow = f.Open();
    slow.Send(ConnectRequest{"v1", "tok:slow", "Slow"});
    slow.Send(JoinLobbyRequest{});  // waits behind the check, not refused
    TestClient& gone = f.Open();
    gone.Send(ConnectRequest{"v1", "tok:gone", "Gone"});
    f.Pump();
    ASSERT_EQ(verifier->held.size(), 2u);
    // Not even a failure has arrived: the lobby request sent right behind the connect is kept back
    // until the check ends. Without that, it would be refused as a request made before connecting.
    EXPECT_TRUE(slow.received().empty());

    EXPECT_FALSE(verifier->flags[1]->load());
    // The flag belongs to one check. Closing this connection sets its flag on the service's next
    // rounds and leaves the flag of the other client's check alone.
    gone.connection().Close();
    f.Pump();
    EXPECT_TRUE(verifier->flags[1]->load());  // its check may be dropped
    EXPECT_FALSE(verifier->flags[0]->load());
    verifier->held[1].second(std::string("gone"));  // answer for a client that left
    // Answered in the opposite order to the requests. Each answer has to find its own client, and
    // the one for the closed connection must not bring a client back; the count of 1 below
    // confirms it.
    verifier->held[0].second(std::string("slow-user"));
    f.Pump();
    // The exact sequence shows that the waiting lobby request ran after the connect was confirmed,
    // and ran once.
    EXPECT_EQ(slow.Kinds(),
              (std::vector<MessageKind>{MessageKind::Connected, MessageKind::LobbyJoined,
                                        MessageKind::RoomList}));
    EXPECT_EQ(slow.Last<ConnectedEvent>()->userId, "slow-user");
    EXPECT_EQ(f.service->clientCount(), 1u);

    // A refusal closes the connection.
    TestClient& bad = f.Open();
    bad.Send(ConnectRequest{"v1", "tok:bad", "Bad"});
    f.Pump();
    ASSERT_EQ(verifier->held.size(), 3u);
    // nullopt is the verifier's way of saying that the token is not valid. It arrives rounds after
    // the request, and the client gets the same cause as with an immediate refusal.
    verifier->held[2].second(std::nullopt);
    f.Pump();
    EXPECT_EQ(bad.Last<ConnectFailedEvent>()->cause, DisconnectCause::InvalidToken);
    EXPECT_EQ(bad.connection().state(), ConnectionState::Closed);

    // An overloaded check says so, instead of calling a good token invalid.
    TestClient& unlucky = f.Open();
    unlucky.Send(ConnectRequest{"v1", "tok:unlucky", "Unlucky"});
    f.Pump();
    // Busy is a third result beside a user id and nullopt. The client gets another cause for it,
    // since the same token may be accepted on a later try.
    verifier->held[3].second(UserVerifier::Result::Busy());
    f.Pump();
    ASSERT_TRUE(unlucky.Last<ConnectFailedEvent>());
    EXPECT_EQ(unlucky.Last<ConnectFailedEvent>()->cause, DisconnectCause::ServiceBusy);
    EXPECT_EQ(unlucky.Last<ConnectFailedEvent>()->message, "service busy, try again");
}

// An opened connection has no user yet. A room request on it is answered with a failure rather
// than ignored, and leaves no room behind.
TEST(RoomService, RequestsBeforeConnectAreRefused) {
    ServiceFixture f;
    TestClient& c = f.Open();
    c.Send(CreateRoomRequest{"r", "", Options()});
    f.Pump();
    EXPECT_EQ(LastFailure(c), FailureCode::NotConnected);
    EXPECT_EQ(f.service->roomCount(), 0u);
}

TEST(RoomService, CreatedRoomIsListedWithLobbyKeysOnly) {
    ServiceFixture f;
    TestClient& lobby = f.Connect("watcher");
    lobby.Send(JoinLobbyRequest{});
    f.Pump();
    ASSERT_TRUE(lobby.Last<RoomListEvent>());
    EXPECT_TRUE(lobby.Last<RoomListEvent>()->rooms.empty());

    // Each key tests a different reason to be listed or not. mode and map are set and named as
    // lobby keys, so they show. starttime and isOfficial are named but not set, secret is set but
    // not named, and pass is both and still held back, which leaves exactly mode and map in the
    // listing.
    TestClient& host =
        f.CreateRoom("alice", "Arena",
                     Options(10, {{"mode", 1}, {"map", 4}, {"pass", ""}, {"secret", 5}},
                             {"starttime", "mode", "map", "isOfficial", "pass"}));
    auto joined = host.Last<JoinedRoomEvent>();
    ASSERT_TRUE(joined);
    EXPECT_TRUE(joined->created);
    EXPECT_EQ(joined->localActor, 1);
    EXPECT_EQ(joined->masterActor, 1);

    // 30 rounds are 1.5 s. The watcher already had an empty list, so the new room reaches it with
    // the next list message after the interval, and roomList is the client's list with such
    // messages applied.
    f.Pump(30);  // past the lobby list interval
    EXPECT_EQ(lobby.listChangesRefused, 0u);
    ASSERT_EQ(lobby.roomList.rooms().size(), 1u);
    const RoomInfo& info = lobby.roomList.rooms()[0];
    EXPECT_EQ(info.name, "Arena");
    EXPECT_EQ(info.playerCount, 1);
    EXPECT_EQ(info.maxPlayers, 10);
    EXPECT_TRUE(info.isOpen);
    EXPECT_EQ(info.properties, (ValueTable{{"mode", 1}, {"map", 4}}));
    EXPECT_FALSE(info.hasPassword);  // "" is no password
}

// Thirty rooms do not fit into 600 bytes, so the list has to be cut to what the message limit
// allows. The test leaves the exact number open, between 4 and 29, because it depends on the
// encoding, but checks the encoded size itself.
TEST(RoomService, RoomListAlwaysFitsInOneMessage) {
    RoomServiceConfig config;
    config.limits.maxMessageBytes = 600;
    ServiceFixture f(config);
    for (int i = 0; i < 30; ++i) {
        f.CreateRoom("u" + std::to_string(i), "Room number " + std::to_string(i),
                     Options(10, {{"mode", i}}, {"mode"}));
    }
    TestClient& lobby = f.Connect("watcher");
    lobby.Send(JoinLobbyRequest{});
    f.Pump();
    auto list = lobby.Last<RoomListEvent>();
    ASSERT_TRUE(list);
    EXPECT_GT(list->rooms.size(), 3u);
    EXPECT_LT(list->rooms.size(), 30u);
    EXPECT_LE(MessageCodec::Encode(*list).size(), 600u);
    // The cut falls on the newest rooms: the list starts with the first one created and stops
    // where the message is full.
    EXPECT_EQ(list->rooms.front().name, "Room number 0");  // oldest first

    // Asking again at once does not bring another list.
    lobby.Clear();
    for (int i = 0; i < 5; ++i) {
        lobby.Send(JoinLobbyRequest{});
    }
    // Two rounds are 0.1 s, well inside the list interval. Every one of the five requests is
    // confirmed, but none brings another copy of the list, so asking repeatedly costs the service
    // only small answers.
    f.Pump(1);
    f.Pump(1);
    EXPECT_EQ(lobby.All<LobbyJoinedEvent>().size(), 5u);
    EXPECT_EQ(lobby.ListMessages(), 0u);
}

// A room is left out of the list for either of two reasons: its creator made it invisible, or it
// belongs to clients of another version. The watcher connects with the default version, while Old
// is made by a v0 client.
TEST(RoomService, HiddenRoomsAndOtherVersionsAreNotListed) {
    ServiceFixture f;
    RoomOptions hidden = Options();
    hidden.isVisible = false;
    f.CreateRoom("a", "Hidden", hidden);
    TestClient& old = f.Connect("b", "", "v0");
    old.Send(CreateRoomRequest{"Old", "", Options()});
    TestClient& lobby = f.Connect("c");
    lobby.Send(JoinLobbyRequest{});
    f.Pump();
    ASSERT_TRUE(lobby.Last<RoomListEvent>());
    EXPECT_TRUE(lobby.Last<RoomListEvent>()->rooms.empty());
}

// Each case breaks one limit and keeps the rest valid: the room name, the lobby name, the number
// of lobby keys (40) and the length of one key (200). All of them must be refused before a room
// exists, as the room count after the loop shows.
TEST(RoomService, NamesAndKeyListsAreBounded) {
    ServiceFixture f;
    TestClient& c = f.Connect("a");
    const std::string longName(200, 'n');
    RoomOptions manyKeys = Options();
    for (int i = 0; i < 40; ++i) {
        manyKeys.lobbyKeys.push_back("k" + std::to_string(i));
    }
    RoomOptions longKey = Options();
    longKey.lobbyKeys = {longName};
    const std::vector<CreateRoomRequest> cases = {
        {longName, "", Options()},
        {"r", longName, Options()},
        {"r", "", manyKeys},
        {"r", "", longKey},
    };
    for (const auto& request : cases) {
        // Without this, the failure of the previous case would still be the last one and could
        // stand in for a missing answer.
        c.Clear();
        c.Send(request);
        f.Pump();
        EXPECT_EQ(LastFailure(c), FailureCode::InvalidRequest);
    }
    EXPECT_EQ(f.service->roomCount(), 0u);

    TestClient& v = f.Open();
    // The version string is bounded too. The client is not connected yet, so it gets a failed
    // connect with a cause instead of a failed operation.
    v.Send(ConnectRequest{longName, "tok:v", "V"});
    f.Pump();
    EXPECT_EQ(v.Last<ConnectFailedEvent>()->cause, DisconnectCause::ProtocolError);
}

// A second room with a name in use is refused, and the first stays as it was. An empty name is a
// request for a generated one, which the join answer tells the creator; the two rooms counted at
// the end are "Same" and that one.
TEST(RoomService, RoomNamesAreUnique) {
    ServiceFixture f;
    f.CreateRoom("a", "Same");
    TestClient& b = f.CreateRoom("b", "Same");
    EXPECT_EQ(LastFailure(b), FailureCode::RoomNameTaken);
    TestClient& c = f.CreateRoom("c", "");
    auto joined = c.Last<JoinedRoomEvent>();
    ASSERT_TRUE(joined);
    EXPECT_FALSE(joined->name.empty());
    EXPECT_EQ(f.service->roomCount(), 2u);
}

TEST(RoomService, JoinByNameRefusals) {
    ServiceFixture f;
    // With room for one player, the creator alone fills it.
    f.CreateRoom("owner1", "Full", Options(1));
    RoomOptions closed = Options();
    closed.isOpen = false;
    f.CreateRoom("owner2", "Closed", closed);
    f.CreateRoom("owner3", "Locked", Options(10, {{"pass", "secret"}}));
    f.CreateRoom("owner4", "Banning",
                 Options(10, {{"BannedUsers", ValueArray{"someone", "mallory"}}}));
    f.CreateRoom("owner5", "Open");

    struct Case {
        const char* user;
        const char* room;
        const char* password;
        FailureCode code;
    };
    // One refusal per case, each by a new user, so no case sees another's answer. "Secret" against
    // "secret" shows that the comparison respects upper and lower case, and mallory is refused
    // because the room's BannedUsers property names that user id.
    const Case cases[] = {
        {"x1", "Missing", "", FailureCode::RoomNotFound},
        {"x2", "Full", "", FailureCode::RoomFull},
        {"x3", "Closed", "", FailureCode::RoomClosed},
        {"x4", "Locked", "", FailureCode::WrongPassword},
        {"x5", "Locked", "Secret", FailureCode::WrongPassword},
        {"mallory", "Banning", "", FailureCode::Banned},
    };
    for (const auto& c : cases) {
        TestClient& client = f.JoinRoom(c.user, c.room, c.password);
        EXPECT_EQ(LastFailure(client), c.code) << c.user << " -> " << c.room;
        EXPECT_FALSE(client.Last<JoinedRoomEvent>()) << c.user;
    }
    TestClient& old = f.Connect("y", "", "v2");
    // The room exists and is open, but for a client of another version it is as if it did not: the
    // answer is the same as for a wrong name.
    old.Send(JoinRoomRequest{"Open", ""});
    f.Pump();
    EXPECT_EQ(LastFailure(old), FailureCode::RoomNotFound);

    // The right password (blanks around it do not matter) and a clean user get in.
    EXPECT_TRUE(f.JoinRoom("x6", "Locked", "  secret ").Last<JoinedRoomEvent>());
    EXPECT_TRUE(f.JoinRoom("x7", "Banning").Last<JoinedRoomEvent>());
}

// The password is an ordinary room property to the host, set under the key pass, but the service
// has to filter it from everything it sends. The test takes the hardest case: the key is also
// named as a lobby key, a guest has joined with the password, and the master changes it while a
// watcher is in the lobby.
TEST(RoomService, PasswordNeverReachesAClient) {
    ServiceFixture f;
    TestClient& host = f.CreateRoom(
        "alice", "Locked", Options(10, {{"pass", "hunter2"}, {"mode", 1}}, {"pass", "mode"}));
    TestClient& lobby = f.Connect("watcher");
    lobby.Send(JoinLobbyRequest{});
    TestClient& guest = f.JoinRoom("bob", "Locked", "hunter2");
    ASSERT_TRUE(guest.Last<JoinedRoomEvent>());
    // The master changes it; nobody is told the new value.
    host.Send(SetRoomPropertiesRequest{{{"pass", "other"}, {"mode", 2}}, {}});
    // Long enough for the list message after the change to go out, so the search below also covers
    // what the lobby was told.
    f.Pump(30);

    for (TestClient* c : {&host, &guest, &lobby}) {
        EXPECT_FALSE(SawKey(*c, "pass"));
    }
    ASSERT_TRUE(guest.Last<RoomPropertiesChangedEvent>());
    // The change event keeps the other key of the same request and drops only pass.
    EXPECT_EQ(guest.Last<RoomPropertiesChangedEvent>()->changes, (ValueTable{{"mode", 2}}));
    ASSERT_EQ(lobby.roomList.rooms().size(), 1u);
    EXPECT_TRUE(lobby.roomList.rooms()[0].hasPassword);
    // The value is filtered on the way out, not on the way in: the service itself holds the new
    // password, and the lobby learns only that there is one.
    EXPECT_EQ(f.service->RoomProperties("Locked")->at("pass"), Value("other"));
    EXPECT_FALSE(f.log.Contains("hunter2"));
}

// The rooms hold 1 of 10, 2 of 10, 3 of 4, 4 of 10 and 5 of 10 players. Locked is the fullest with
// mode 1 and must be passed over because of its password, even when the filter does not mention
// pass.
TEST(RoomService, RandomJoinFillsTheFullestMatchingRoomFirst) {
    ServiceFixture f;
    f.CreateRoom("a1", "OneOfTen", Options(10, {{"mode", 1}, {"pass", ""}}));
    f.CreateRoom("b1", "TwoOfTen", Options(10, {{"mode", 1}}));
    f.JoinRoom("b2", "TwoOfTen");
    f.CreateRoom("c1", "ThreeOfFour", Options(4, {{"mode", 1}}));
    f.JoinRoom("c2", "ThreeOfFour");
    f.JoinRoom("c3", "ThreeOfFour");
    f.CreateRoom("d1", "OtherMode", Options(10, {{"mode", 2}}));
    f.JoinRoom("d2", "OtherMode");
    f.JoinRoom("d3", "OtherMode");
    f.JoinRoom("d4", "OtherMode");
    f.CreateRoom("e1", "Locked", Options(10, {{"mode", 1}, {"pass", "x"}}));
    f.JoinRoom("e2", "Locked", "x");
    f.JoinRoom("e3", "Locked", "x");
    f.JoinRoom("e4", "Locked", "x");
    f.JoinRoom("e5", "Locked", "x");

    struct Case {
        ValueTable expected;
        std::int32_t maxPlayers;
        const char* room;  // nullptr: no match
    };
    // A maxPlayers of 0 accepts any size. The first case finds ThreeOfFour although that room has
    // no pass property: an absent password matches the empty one. For other keys absence is a
    // mismatch, as the last case shows.
    const std::vector<Case> cases = {
        {{{"mode", 1}, {"pass", ""}}, 0, "ThreeOfFour"},
        {{{"mode", std::uint8_t{1}}}, 10, "TwoOfTen"},  // integer widths match loosely
        {{{"mode", 2}}, 0, "OtherMode"},
        {{{"mode", 3}}, 0, nullptr},
        {{{"mode", 1}}, 4, nullptr},  // ThreeOfFour filled up by the first case
        {{{"mode", 1}, {"missing", 1}}, 0, nullptr},
    };
    int n = 0;
    // The cases share one set of rooms and the clients stay where they joined, so the order
    // counts. The first case takes ThreeOfFour from 3 to 4 players, and the fifth, which asks for
    // a size of 4, then finds nothing.
    for (const auto& c : cases) {
        TestClient& client = f.Connect("r" + std::to_string(n++));
        client.Send(JoinRandomRoomRequest{c.expected, c.maxPlayers});
        f.Pump();
        auto joined = client.Last<JoinedRoomEvent>();
        if (c.room) {
            ASSERT_TRUE(joined) << c.room;
            EXPECT_EQ(joined->name, c.room);
        } else {
            EXPECT_FALSE(joined) << (joined ? joined->name : "");
            EXPECT_EQ(LastFailure(client), FailureCode::NoMatchFound);
        }
    }
}

// Three levels of keys: some only the operator may set, some only the master, and the rest any
// member. A read-only key among the options makes the whole creation fail, instead of the room
// opening without it.
TEST(RoomService, ReadOnlyAndMasterOnlyKeys) {
    ServiceFixture f;
    TestClient& bad = f.CreateRoom("a", "R1", Options(10, {{"admin_uid", "a"}}));
    EXPECT_EQ(LastFailure(bad), FailureCode::ReadOnlyKey);
    EXPECT_EQ(f.service->roomCount(), 0u);

    TestClient& host = f.CreateRoom("b", "R2");
    TestClient& guest = f.JoinRoom("c", "R2");
    f.ClearAll();
    for (const char* key : {"admin_uid", "inv_spawn_allowed", "lock_all_inv_categories", "maxInv",
                            "maxVeh", "cats"}) {
        host.Send(SetRoomPropertiesRequest{{{key, 1}}, {}});
        f.Pump();
        EXPECT_EQ(LastFailure(host), FailureCode::ReadOnlyKey) << key;
        // An answer alone does not prove that the value was kept out, so the stored table is
        // checked as well.
        EXPECT_FALSE(f.service->RoomProperties("R2")->count(key)) << key;
    }
    // The guest gets NotAllowed here and not ReadOnlyKey: a ban list may be changed by clients,
    // but only by the room's master.
    guest.Send(SetRoomPropertiesRequest{{{"BannedUsers", ValueArray{"b"}}}, {}});
    f.Pump();
    EXPECT_EQ(LastFailure(guest), FailureCode::NotAllowed);
    EXPECT_FALSE(guest.Last<RoomPropertiesChangedEvent>());

    // The operator may set them, and members are told.
    ASSERT_TRUE(f.service->SetRoomPropertyAsOperator("R2", "admin_uid", "c"));
    f.Pump();
    ASSERT_TRUE(guest.Last<RoomPropertiesChangedEvent>());
    EXPECT_EQ(guest.Last<RoomPropertiesChangedEvent>()->changes.at("admin_uid"), Value("c"));
}

TEST(RoomService, PropertyChangesCarryOnlyChangedKeysAndHonourExpectedValues) {
    ServiceFixture f;
    TestClient& host = f.CreateRoom("a", "R", Options(10, {{"starttime", "1.5"}, {"mode", 1}}));
    TestClient& guest = f.JoinRoom("b", "R");
    f.ClearAll();

    // The second table holds the values the sender believes are current. starttime is "1.5" and
    // the guest expects "0", so nothing is changed and nobody else is told; two clients racing to
    // set a key can use this to let only one win.
    guest.Send(SetRoomPropertiesRequest{{{"starttime", "9"}}, {{"starttime", "0"}}});
    f.Pump();
    EXPECT_EQ(LastFailure(guest), FailureCode::ExpectedValueMismatch);
    EXPECT_FALSE(host.Last<RoomPropertiesChangedEvent>());

    // Now the expected value is right and both changes apply together. An empty Value removes the
    // key: the event still carries mode with that empty value, so members know to drop it, while
    // the service's own table no longer has it.
    guest.Send(
        SetRoomPropertiesRequest{{{"starttime", "9"}, {"mode", Value()}}, {{"starttime", "1.5"}}});
    f.Pump();
    auto change = host.Last<RoomPropertiesChangedEvent>();
    ASSERT_TRUE(change);
    EXPECT_EQ(change->sender, guest.actor);
    EXPECT_EQ(change->changes, (ValueTable{{"starttime", "9"}, {"mode", Value()}}));
    EXPECT_EQ(*f.service->RoomProperties("R"), (ValueTable{{"starttime", "9"}}));

    // Player properties: own ones freely, another player's only as master.
    guest.Send(SetPlayerPropertiesRequest{0, {{"badge", "none"}}, {}});
    guest.Send(SetPlayerPropertiesRequest{host.actor, {{"isAdmin", true}}, {}});
    host.Send(SetPlayerPropertiesRequest{guest.actor, {{"team", 1}}, {}});
    f.Pump();
    EXPECT_EQ(LastFailure(guest), FailureCode::NotAllowed);
    // Both accepted changes are about the guest; who sent each is stamped.
    std::map<std::int32_t, ValueTable> bySender;
    for (const auto& ch : host.All<PlayerPropertiesChangedEvent>()) {
        EXPECT_EQ(ch.actor, guest.actor);
        bySender[ch.sender] = ch.changes;
    }
    EXPECT_EQ(bySender, (std::map<std::int32_t, ValueTable>{{guest.actor, {{"badge", "none"}}},
                                                            {host.actor, {{"team", 1}}}}));

    // A late joiner sees the current player properties.
    TestClient& late = f.JoinRoom("c", "R");
    auto joined = late.Last<JoinedRoomEvent>();
    ASSERT_TRUE(joined);
    // The list includes the joiner, so it has three entries, and index 1 is the guest. Both
    // changes, its own and the master's, have been merged into one table.
    ASSERT_EQ(joined->players.size(), 3u);
    EXPECT_EQ(joined->players[1].properties, (ValueTable{{"badge", "none"}, {"team", 1}}));
}

// The delivered form of a call carries the sender and the service time on top of what the request
// held, so a request that just fits can grow past the limit on its way out. The service has to
// measure what it would send, not only what it received.
TEST(RoomService, ARequestJustUnderTheCapIsNotDeliveredOverIt) {
    RoomServiceConfig config;
    config.limits.maxMessageBytes = 200;
    ServiceFixture f(config);
    TestClient& a = f.CreateRoom("a", "R");
    TestClient& b = f.JoinRoom("b", "R");
    RpcRequest call{1, "M", {std::string(150, 'x')}, RpcTarget::Others, 0};
    // Adds one character at a time, because the frame around the text has a size the test does not
    // want to assume. The check below makes sure the loop stopped at exactly 200 and did not step
    // over it.
    while (MessageCodec::Encode(call).size() < 200) {
        call.args[0] = *call.args[0].AsString() + "x";
    }
    ASSERT_EQ(MessageCodec::Encode(call).size(), 200u);  // the request itself fits
    a.Send(call);
    f.Pump();
    EXPECT_EQ(LastFailure(a), FailureCode::InvalidRequest);
    EXPECT_TRUE(b.All<RpcDeliveredEvent>().empty());
    // The receiver got neither the call nor a message it could not decode; the refusal went to the
    // sender, who can act on it.
    EXPECT_EQ(b.undecodable, 0u);
}

// The join answer lists every player with all properties, so it grows with the room. Each client
// brings a text of 200 bytes: five of them alone are 1000 bytes and leave nothing for names and
// frames, so the room is full for the protocol long before its ten places are taken.
TEST(RoomService, AJoinThatWouldNotFitOneMessageIsRefused) {
    RoomServiceConfig config;
    config.limits.maxMessageBytes = 1000;
    ServiceFixture f(config);
    f.CreateRoom("host", "R");
    int joined = 0;
    std::optional<FailureCode> last;
    for (int i = 0; i < 8; ++i) {
        TestClient& c = f.Connect("p" + std::to_string(i));
        // Set before joining. The client carries these properties into the room, and its own are
        // part of the answer that has to fit.
        c.Send(SetPlayerPropertiesRequest{0, {{"bio", std::string(200, 'x')}}, {}});
        c.Send(JoinRoomRequest{"R", ""});
        f.Pump();
        joined += c.Last<JoinedRoomEvent>() ? 1 : 0;
        last = LastFailure(c);
    }
    EXPECT_GT(joined, 1);
    EXPECT_LT(joined, 8);
    EXPECT_EQ(last, FailureCode::RoomFull);
    // One more than the counted joins, for the host. A refused client must not be left in the room
    // as a member without an answer.
    EXPECT_EQ(f.service->RoomActors("R").size(), static_cast<std::size_t>(joined + 1));
}

TEST(RoomService, NamesAndPlayerPropertiesAreCapped) {
    RoomServiceConfig config;
    config.maxNicknameBytes = 9;
    config.maxPlayerPropertyBytes = 100;
    ServiceFixture f(config);
    // A name that is too long is handled in two ways. At connect it is shortened: nine bytes would
    // end in the middle of the fifth two-byte character, so eight bytes, four characters, are
    // kept. A later request for a long nickname is refused and the old name stays.
    TestClient& a = f.Connect("a", "ééééééé");  // 14 bytes; cut between characters
    a.Send(SetPlayerPropertiesRequest{0, {{"big", std::string(200, 'x')}}, {}});
    f.Pump();
    EXPECT_EQ(LastFailure(a), FailureCode::InvalidRequest);
    a.Send(SetNicknameRequest{"much too long"});
    f.Pump();
    EXPECT_EQ(LastFailure(a), FailureCode::InvalidRequest);
    a.Send(CreateRoomRequest{"R", "", Options()});
    f.Pump();
    auto joined = a.Last<JoinedRoomEvent>();
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->players.at(0).nickname, "éééé");
    // The refused property table was not kept in part or for later; the player enters the room
    // with none.
    EXPECT_TRUE(joined->players.at(0).properties.empty());
}

TEST(RoomService, PropertiesAreCappedInSize) {
    RoomServiceConfig config;
    config.maxRoomPropertyBytes = 200;
    ServiceFixture f(config);
    TestClient& host = f.CreateRoom("a", "R");
    // The value alone is 300 bytes against a limit of 200. The request is refused as a whole and
    // the room's table stays as it was.
    host.Send(SetRoomPropertiesRequest{{{"big", std::string(300, 'x')}}, {}});
    f.Pump();
    EXPECT_EQ(LastFailure(host), FailureCode::InvalidRequest);
    EXPECT_FALSE(f.service->RoomProperties("R")->count("big"));
}

// A room keeps buffered calls and objects for those who join later, each under its own byte limit.
// The two behave differently when full: a call still reaches the present members and is merely not
// kept, while an object that does not fit is refused and nobody sees it.
TEST(RoomService, WhatARoomKeepsForLateJoinersIsCapped) {
    RoomServiceConfig config;
    config.maxBufferedBytesPerRoom = 200;
    config.maxObjectBytesPerRoom = 200;
    ServiceFixture f(config);
    TestClient& a = f.CreateRoom("a", "R");
    TestClient& b = f.JoinRoom("b", "R");
    for (int i = 0; i < 10; ++i) {
        // Ten texts of 20 bytes already make 200, so with the method name and ids some of the ten
        // calls cannot be kept.
        a.Send(RpcRequest{1, "RPC_SetText", {std::string(20, 'x')}, RpcTarget::AllBuffered, 0});
    }
    a.Send(Spawn("Small", {1001}));
    a.Send(Spawn("Big", {1002}, {std::string(300, 'y')}));
    f.Pump();
    EXPECT_EQ(b.All<RpcDeliveredEvent>().size(), 10u);  // delivered even when not kept
    EXPECT_EQ(b.All<InstantiatedEvent>().size(), 1u);
    EXPECT_EQ(LastFailure(a), FailureCode::InvalidRequest);
    TestClient& late = f.JoinRoom("c", "R");
    auto kept = late.All<RpcDeliveredEvent>().size();
    EXPECT_GT(kept, 0u);
    EXPECT_LT(kept, 10u);
    EXPECT_EQ(late.All<InstantiatedEvent>().size(), 1u);
    // Destroying frees the room's budget again.
    a.Send(DestroyRequest{1001});
    a.Send(Spawn("Again", {1003}));
    f.Pump();
    EXPECT_EQ(late.Last<InstantiatedEvent>()->templateName, "Again");
}

// Actors 1, 2 and 3 are present, and the one who joined first after the old master takes over. The
// members hear of the departure before the new master, and get nothing else, so they never see a
// master who is still shown beside the one who left.
TEST(RoomService, MasterHandOverGoesToTheLongestPresent) {
    ServiceFixture f;
    TestClient& a = f.CreateRoom("a", "R");
    TestClient& b = f.JoinRoom("b", "R");
    TestClient& c = f.JoinRoom("c", "R");
    f.ClearAll();
    a.Send(LeaveRoomRequest{});
    f.Pump();
    EXPECT_TRUE(a.Last<LeftRoomEvent>());
    for (TestClient* t : {&b, &c}) {
        auto kinds = t->Kinds();
        ASSERT_EQ(kinds.size(), 2u);
        EXPECT_EQ(kinds[0], MessageKind::PlayerLeft);
        EXPECT_EQ(kinds[1], MessageKind::MasterChanged);
        EXPECT_EQ(t->Last<MasterChangedEvent>()->newMaster, b.actor);
        EXPECT_EQ(t->Last<MasterChangedEvent>()->previousMaster, a.actor);
    }
    // Actor numbers are never reused; a newcomer sees the new master.
    TestClient& d = f.JoinRoom("d", "R");
    EXPECT_EQ(d.actor, 4);
    EXPECT_EQ(d.Last<JoinedRoomEvent>()->masterActor, b.actor);
    // A dropped connection hands over the same way.
    f.ClearAll();
    // No leave request this time. The service notices the closed connection by itself, and the
    // master goes to actor 3, who was there before actor 4.
    b.connection().Close();
    f.Pump();
    ASSERT_TRUE(c.Last<MasterChangedEvent>());
    EXPECT_EQ(c.Last<MasterChangedEvent>()->newMaster, c.actor);
}

// A late joiner must have an object before it gets a call on it. The service therefore replays all
// objects first and then all kept calls, each group in the order it was sent, even if an object
// was made after some of the calls.
TEST(RoomService, LateJoinerGetsInstantiationsThenBufferedCallsInOrder) {
    ServiceFixture f;
    TestClient& a = f.CreateRoom("a", "R");
    TestClient& b = f.JoinRoom("b", "R");
    a.Send(Spawn("Player", {1001}, {"nick", 1}));
    a.Send(RpcRequest{1001, "CreateWeaponRPC", {"ak"}, RpcTarget::AllBuffered, 0});
    b.Send(Spawn("Player", {2001, 2002}));
    a.Send(RpcRequest{1001, "RPC_ChangeTeam", {1}, RpcTarget::AllBuffered, 0});
    b.Send(RpcRequest{2001, "CreateWeaponRPC", {"knife"}, RpcTarget::OthersBuffered, 0});
    a.Send(RpcRequest{1001, "NotBuffered", {}, RpcTarget::All, 0});
    f.Pump();
    // Instantiated after the first buffered call, but replayed before every call.
    a.Send(Spawn("Car", {1002}));
    f.Pump();

    TestClient& late = f.JoinRoom("c", "R");
    std::vector<std::string> seen;
    // Walks the messages in the order received and puts both kinds into one list, so a call that
    // came ahead of an object would show. Looking at each kind separately could not reveal that.
    for (const auto& m : late.received()) {
        if (auto* i = std::get_if<InstantiatedEvent>(&m)) {
            seen.push_back("new " + i->templateName + " " + std::to_string(i->viewIds[0]) + " by " +
                           std::to_string(i->creator));
        } else if (auto* r = std::get_if<RpcDeliveredEvent>(&m)) {
            seen.push_back(r->method + " " + r->args[0].ToDebugString() + " from " +
                           std::to_string(r->sender));
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "new Player 1001 by 1",
                        "new Player 2001 by 2",
                        "new Car 1002 by 1",
                        "CreateWeaponRPC \"ak\" from 1",
                        "RPC_ChangeTeam 1 from 1",
                        "CreateWeaponRPC \"knife\" from 2",
                    }));
    auto first = late.All<InstantiatedEvent>().at(0);
    EXPECT_EQ(first.data, (ValueArray{"nick", 1}));
    EXPECT_EQ(first.owner, 1);
}

TEST(RoomService, DestroyedObjectsTakeTheirBufferedCallsWithThem) {
    ServiceFixture f;
    TestClient& a = f.CreateRoom("a", "R");
    TestClient& b = f.JoinRoom("b", "R");
    a.Send(Spawn("Sign", {1001, 1002}));
    a.Send(Spawn("Keep", {1003}));
    f.Pump();
    // Sent to the object's second view. The object is destroyed by its first id, 1001, and calls
    // on any of its views have to go with it; otherwise a late joiner would get a call for a view
    // that was never created for it.
    a.Send(RpcRequest{1002, "RPC_SetText", {"gone"}, RpcTarget::AllBuffered, 0});
    a.Send(RpcRequest{1003, "RPC_SetText", {"kept"}, RpcTarget::AllBuffered, 0});
    f.Pump();
    b.Send(DestroyRequest{1001});  // not b's object
    f.Pump();
    EXPECT_EQ(LastFailure(b), FailureCode::NotAllowed);
    a.Send(DestroyRequest{1001});
    f.Pump();
    ASSERT_TRUE(b.Last<DestroyedEvent>());
    EXPECT_EQ(b.Last<DestroyedEvent>()->viewId, 1001);
    EXPECT_EQ(b.Last<DestroyedEvent>()->sender, a.actor);

    TestClient& late = f.JoinRoom("c", "R");
    auto objects = late.All<InstantiatedEvent>();
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0].templateName, "Keep");
    auto calls = late.All<RpcDeliveredEvent>();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args[0], Value("kept"));
}

// Player b made one object and took over another that a made. When b leaves, the first is
// destroyed and the second stays in the game without an owner, which is written as owner 0.
TEST(RoomService, ALeavingPlayersObjectsAreDestroyedAndBorrowedOnesReturn) {
    ServiceFixture f;
    TestClient& a = f.CreateRoom("a", "R");
    TestClient& b = f.JoinRoom("b", "R");
    TestClient& c = f.JoinRoom("c", "R");
    b.Send(Spawn("Player", {2001}));
    b.Send(RpcRequest{2001, "CreateWeaponRPC", {"ak"}, RpcTarget::AllBuffered, 0});
    a.Send(Spawn("Car", {1001}, {}, OwnershipMode::Takeover));
    f.Pump();
    b.Send(RequestOwnershipRequest{1001});
    f.Pump();
    f.ClearAll();
    b.Send(LeaveRoomRequest{});
    f.Pump();
    auto kinds = c.Kinds();
    // The order matters to clients: first who left, then what that means for the objects. No
    // master change is among them, because b was not the master.
    ASSERT_EQ(kinds, (std::vector<MessageKind>{MessageKind::PlayerLeft, MessageKind::Destroyed,
                                               MessageKind::OwnershipChanged}));
    EXPECT_EQ(c.Last<DestroyedEvent>()->viewId, 2001);
    // Sender 0 is the service itself: no player asked for this object to be destroyed.
    EXPECT_EQ(c.Last<DestroyedEvent>()->sender, 0);
    EXPECT_EQ(c.Last<OwnershipChangedEvent>()->viewId, 1001);
    EXPECT_EQ(c.Last<OwnershipChangedEvent>()->newOwner, 0);

    TestClient& late = f.JoinRoom("d", "R");
    ASSERT_EQ(late.All<InstantiatedEvent>().size(), 1u);
    EXPECT_EQ(late.All<InstantiatedEvent>()[0].owner, 0);
    // The kept call belonged to the destroyed object and went with it.
    EXPECT_TRUE(late.All<RpcDeliveredEvent>().empty());
    // The master now controls the orphaned car and may destroy it.
    a.Send(DestroyRequest{1001});
    f.Pump();
    EXPECT_EQ(late.Last<DestroyedEvent>()->viewId, 1001);
}

TEST(RoomService, SenderStampCannotBeForged) {
    ServiceFixture f;
    TestClient& a = f.CreateRoom("a", "R");
    TestClient& b = f.JoinRoom("b", "R");
    f.ClearAll();
    // A client posing as the service with a delivered call "from" actor 1.
    b.Send(RpcDeliveredEvent{1001, "KickPlayerRPC", {}, a.actor, 0});
    b.Send(RpcRequest{1001, "DamageRPC", {5.0f}, RpcTarget::Others, 0});
    b.Send(RaiseEventRequest{3, Value(1), EventTarget::Others, {}});
    f.Pump();
    auto calls = a.All<RpcDeliveredEvent>();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].method, "DamageRPC");
    EXPECT_EQ(calls[0].sender, b.actor);
    // The stamp is the time at which the service handled the call, three rounds before its clock
    // after the pump. The 3 depends on how many rounds a plain Pump() runs, so it has to change
    // with that default.
    EXPECT_DOUBLE_EQ(calls[0].serviceTime, f.service->time() - 0.05 * 3);
    ASSERT_TRUE(a.Last<EventDeliveredEvent>());
    EXPECT_EQ(a.Last<EventDeliveredEvent>()->sender, b.actor);
    EXPECT_EQ(f.service->stats().malformed, 1u);
}

TEST(RoomService, RpcTargetsReachTheRightPlayers) {
    struct Case {
        RpcTarget target;
        int targetIndex;             // index into the players for RpcTarget::Player
        std::vector<int> receivers;  // indices of players that get the call
    };
    // Player 0 is the master; player 1 sends.
    const std::vector<Case> cases = {
        {RpcTarget::All, 0, {0, 2}},         {RpcTarget::Others, 0, {0, 2}},
        {RpcTarget::AllBuffered, 0, {0, 2}}, {RpcTarget::OthersBuffered, 0, {0, 2}},
        {RpcTarget::MasterClient, 0, {0}},   {RpcTarget::Player, 2, {2}},
        {RpcTarget::Player, 1, {1}},
    };
    for (const auto& c : cases) {
        ServiceFixture f;
        std::vector<TestClient*> p = {&f.CreateRoom("p0", "R"), &f.JoinRoom("p1", "R"),
                                      &f.JoinRoom("p2", "R")};
        f.ClearAll();
        p[1]->Send(RpcRequest{1, "M", {}, c.target, p[c.targetIndex]->actor});
        f.Pump();
        std::vector<int> got;
        for (int i = 0; i < 3; ++i) {
            if (!p[i]->All<RpcDeliveredEvent>().empty()) {
                got.push_back(i);
            }
        }
        EXPECT_EQ(got, c.receivers) << static_cast<int>(c.target);
    }
}

TEST(RoomService, CallsArriveInSendingOrder) {
    ServiceFixture f;
    TestClient& a = f.CreateRoom("a", "R");
    TestClient& b = f.JoinRoom("b", "R");
    for (int i = 0; i < 50; ++i) {
        // Alternates between calls that are kept for later and calls that are not. Both have to
        // travel in one sequence; a separate path for the buffered ones could mix up the numbers.
        a.Send(RpcRequest{1, "Seq", {i}, i % 2 ? RpcTarget::AllBuffered : RpcTarget::Others, 0});
    }
    f.Pump();
    auto calls = b.All<RpcDeliveredEvent>();
    ASSERT_EQ(calls.size(), 50u);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(*calls[static_cast<std::size_t>(i)].args[0].AsInt(), i);
    }
}

// The cases run in order in one room and build on each other: 2001 is free the first time and in
// use the second, and the scene object refused to b must not take its id, since a then creates it
// with the same id 5.
TEST(RoomService, InstantiationViewIdsMustBeTheSendersAndFree) {
    ServiceFixture f;
    TestClient& a = f.CreateRoom("a", "R");
    TestClient& b = f.JoinRoom("b", "R");
    struct Case {
        TestClient* sender;
        InstantiateRequest request;
        std::optional<FailureCode> failure;
    };
    auto scene = Spawn("Zombie", {5});
    scene.sceneObject = true;
    // An otherwise valid request for actor 2 whose position is not a number, which would spoil the
    // calculations of every client that got it.
    auto nan = Spawn("X", {2005});
    nan.position.x = std::numeric_limits<float>::quiet_NaN();
    std::vector<Case> cases = {
        {&b, Spawn("X", {1001}), FailureCode::InvalidRequest},  // a's range
        {&b, Spawn("X", {2000}), FailureCode::InvalidRequest},  // n = 0
        {&b, Spawn("X", {}), FailureCode::InvalidRequest},
        {&b, Spawn("", {2001}), FailureCode::InvalidRequest},
        {&b, nan, FailureCode::InvalidRequest},
        {&b, Spawn("X", {2001}), std::nullopt},
        {&b, Spawn("X", {2001}), FailureCode::ViewIdInUse},
        {&b, Spawn("X", {2002, 2002}), FailureCode::ViewIdInUse},
        {&b, scene, FailureCode::NotAllowed},  // only the master makes scene objects
        {&a, scene, std::nullopt},
    };
    for (auto& c : cases) {
        f.ClearAll();
        c.sender->Send(c.request);
        f.Pump();
        EXPECT_EQ(LastFailure(*c.sender), c.failure)
            << c.request.templateName << " "
            << (c.request.viewIds.empty() ? 0 : c.request.viewIds[0]);
    }
    // Lists are cleared before each case, so this is the object of the last one. A scene object
    // has owner 0 from the start, and the creator field still names the player who made it.
    auto sceneObj = b.Last<InstantiatedEvent>();
    ASSERT_TRUE(sceneObj);
    EXPECT_EQ(sceneObj->owner, 0);
    EXPECT_EQ(sceneObj->creator, a.actor);
}

// Follows three objects through their modes: Prop needs the owner's consent, Car can be taken
// without asking, and the scene object has no owner, so the master answers for it.
TEST(RoomService, OwnershipRequestsAndTransfers) {
    ServiceFixture f;
    TestClient& a = f.CreateRoom("a", "R");
    TestClient& b = f.JoinRoom("b", "R");
    TestClient& c = f.JoinRoom("c", "R");
    b.Send(Spawn("Prop", {2001, 2002}, {}, OwnershipMode::Request));
    b.Send(Spawn("Car", {2003}, {}, OwnershipMode::Takeover));
    auto zombie = Spawn("Zombie", {7}, {}, OwnershipMode::Request);
    zombie.sceneObject = true;
    a.Send(zombie);
    f.Pump();
    f.ClearAll();

    // Asking goes to the owner; nothing changes until it answers.
    c.Send(RequestOwnershipRequest{2001});
    f.Pump();
    ASSERT_TRUE(b.Last<OwnershipRequestedEvent>());
    EXPECT_EQ(b.Last<OwnershipRequestedEvent>()->requester, c.actor);
    EXPECT_FALSE(c.Last<OwnershipChangedEvent>());

    // Only the owner can give it away.
    a.Send(TransferOwnershipRequest{2001, a.actor});
    f.Pump();
    EXPECT_EQ(LastFailure(a), FailureCode::NotAllowed);
    b.Send(TransferOwnershipRequest{2001, c.actor});
    f.Pump();
    for (TestClient* t : {&a, &b, &c}) {
        auto ch = t->Last<OwnershipChangedEvent>();
        ASSERT_TRUE(ch);
        EXPECT_EQ(ch->viewId, 2001);
        EXPECT_EQ(ch->newOwner, c.actor);
        EXPECT_EQ(ch->previousOwner, b.actor);
    }
    // The object's second view moved too: the new owner streams it, the old one cannot.
    f.ClearAll();
    // Both stream the object's second view, though the transfer named only the first. Ownership
    // belongs to the object, so the old owner's update is dropped and exactly one arrives, from c.
    b.Send(StateUpdateRequest{{ViewState{2002, {1}}}});
    c.Send(StateUpdateRequest{{ViewState{2002, {2}}}});
    f.Pump();
    auto states = a.All<StateDeliveredEvent>();
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0].sender, c.actor);

    // A scene object's request goes to the master.
    f.ClearAll();
    b.Send(RequestOwnershipRequest{7});
    f.Pump();
    ASSERT_TRUE(a.Last<OwnershipRequestedEvent>());
    EXPECT_EQ(a.Last<OwnershipRequestedEvent>()->viewId, 7);
    a.Send(TransferOwnershipRequest{7, b.actor});
    f.Pump();
    EXPECT_EQ(c.Last<OwnershipChangedEvent>()->newOwner, b.actor);

    // Takeover moves at once, without asking; transfers to absent players are refused.
    f.ClearAll();
    a.Send(RequestOwnershipRequest{2003});
    f.Pump();
    EXPECT_FALSE(b.Last<OwnershipRequestedEvent>());
    EXPECT_EQ(c.Last<OwnershipChangedEvent>()->newOwner, a.actor);
    // Actor 99 is not in the room. An owner who is absent could never stream or destroy the
    // object, so the transfer fails and a keeps it.
    a.Send(TransferOwnershipRequest{2003, 99});
    f.Pump();
    EXPECT_EQ(LastFailure(a), FailureCode::UnknownActor);

    // A late joiner sees current owners.
    TestClient& late = f.JoinRoom("d", "R");
    // Keyed by the first view id. The owner in the replayed instantiation is the current one, not
    // the creator, so a late joiner needs no further messages to know who controls what.
    std::map<std::int32_t, std::int32_t> owners;
    for (const auto& obj : late.All<InstantiatedEvent>()) {
        owners[obj.viewIds[0]] = obj.owner;
    }
    EXPECT_EQ(owners, (std::map<std::int32_t, std::int32_t>{
                          {7, b.actor}, {2001, c.actor}, {2003, a.actor}}));
}

TEST(RoomService, AFixedObjectNeverChangesHands) {
    ServiceFixture f;
    TestClient& a = f.CreateRoom("a", "R");
    TestClient& b = f.JoinRoom("b", "R");
    TestClient& c = f.JoinRoom("c", "R");
    a.Send(Spawn("Player", {1001, 1002}));  // fixed unless declared otherwise
    f.Pump();
    f.ClearAll();
    // Neither a request (by anyone, the master included) nor the owner's transfer moves it.
    b.Send(RequestOwnershipRequest{1001});
    c.Send(RequestOwnershipRequest{1002});
    f.Pump();
    EXPECT_EQ(LastFailure(b), FailureCode::NotAllowed);
    EXPECT_EQ(LastFailure(c), FailureCode::NotAllowed);
    a.Send(TransferOwnershipRequest{1001, b.actor});
    f.Pump();
    EXPECT_EQ(LastFailure(a), FailureCode::NotAllowed);
    for (TestClient* t : {&a, &b, &c}) {
        EXPECT_FALSE(t->Last<OwnershipRequestedEvent>());
        EXPECT_FALSE(t->Last<OwnershipChangedEvent>());
    }
    // The requester gained nothing: its stream and destroy are refused.
    b.Send(StateUpdateRequest{{ViewState{1001, {1}}}});
    b.Send(DestroyRequest{1001});
    f.Pump();
    EXPECT_TRUE(c.All<StateDeliveredEvent>().empty());
    EXPECT_FALSE(c.Last<DestroyedEvent>());
    EXPECT_TRUE(f.log.Contains("whose ownership is fixed", LogLevel::Warning));
}

// A call marked as latest only removes its older copies from the room's buffer, matched by view
// and method. Who may replace what is the rule under test: a member replaces its own calls, and
// the owner of the view replaces those of every member.
TEST(RoomService, LatestOnlyCallsReplaceTheirBufferedPredecessor) {
    ServiceFixture f;
    TestClient& a = f.CreateRoom("a", "R");
    TestClient& b = f.JoinRoom("b", "R");
    a.Send(Spawn("Player", {1001}));
    b.Send(Spawn("Player", {2001}));
    f.Pump();
    auto team = [](std::int32_t view, int value, RpcTarget target = RpcTarget::AllBuffered) {
        // The last true marks the call as latest only.
        return RpcRequest{view, "SetTeam", {value}, target, 0, true};
    };
    a.Send(team(1001, 1));
    a.Send(RpcRequest{1001, "CreateWeaponRPC", {"ak"}, RpcTarget::AllBuffered, 0});
    a.Send(team(1001, 2, RpcTarget::OthersBuffered));
    f.Pump();
    b.Send(team(2001, 5));
    // Another member's latest-only call on a's view replaces only its own.
    b.Send(team(1001, 66));
    b.Send(team(1001, 67));
    f.Pump();
    // Step by step: a's 2 replaced a's 1, although one was sent to all and the other to others;
    // "ak" is another method and stays; b's 5 is on another view; b's 67 replaced b's 66 but not
    // a's 2, since b does not own the view.
    EXPECT_EQ(f.service->BufferedCallCount("R"), 4u);  // a's 2, "ak", b's 5 and 67
    // The view's owner replaces everyone's.
    a.Send(team(1001, 3));
    // Not latest only: kept beside the others.
    a.Send(RpcRequest{1001, "SetTeam", {4}, RpcTarget::AllBuffered, 0});
    f.Pump();
    // a's 3 removed a's 2 and b's 67, leaving "ak", 5 and 3; the unmarked 4 removed nothing and
    // makes four. Player b received 1, "ak", 2, 3 and 4, which are the five deliveries checked
    // next: its own calls do not come back to it.
    EXPECT_EQ(f.service->BufferedCallCount("R"), 4u);
    EXPECT_EQ(b.All<RpcDeliveredEvent>().size(), 5u);  // every call is still delivered

    TestClient& late = f.JoinRoom("c", "R");
    std::vector<std::string> seen;
    for (const auto& call : late.All<RpcDeliveredEvent>()) {
        seen.push_back(std::to_string(call.viewId) + " " + call.method + " " +
                       call.args[0].ToDebugString() + " from " + std::to_string(call.sender));
    }
    // In sending order: a replaced call takes the place of its newest copy.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "1001 CreateWeaponRPC \"ak\" from 1",
                        "2001 SetTeam 5 from 2",
                        "1001 SetTeam 3 from 1",
                        "1001 SetTeam 4 from 1",
                    }));
}

TEST(RoomService, TenThousandLatestOnlyChangesLeaveOneBufferedCall) {
    RoomServiceConfig config;
    // Raised far above what is sent, since ten thousand calls within half a second would otherwise
    // mostly be dropped and the test would measure the rate limit.
    config.rateLimitPerSecond = 1e6;
    config.rateLimitBurst = 1e6;
    ServiceFixture f(config);
    TestClient& a = f.CreateRoom("a", "R");
    a.Send(Spawn("Player", {1001}));
    for (int n = 0; n < 10000; ++n) {
        a.Send(RpcRequest{1001, "SetTeam", {n % 5}, RpcTarget::AllBuffered, 0, true});
        // Hands over the calls a thousand at a time, ten rounds in all, so the queue stays short
        // and the replacing happens across rounds as well as within one.
        if (n % 1000 == 999) {
            f.Pump(1);
        }
    }
    f.Pump();
    EXPECT_EQ(f.service->BufferedCallCount("R"), 1u);
    EXPECT_FALSE(LastFailure(a));
    TestClient& late = f.JoinRoom("b", "R");
    ASSERT_EQ(late.All<RpcDeliveredEvent>().size(), 1u);
    // The last n is 9999, so the value left is 4.
    EXPECT_EQ(late.Last<RpcDeliveredEvent>()->args[0], Value(9999 % 5));
}

TEST(RoomService, SceneViewsPlacedInTheMapCanChangeHands) {
    ServiceFixture f;
    TestClient& a = f.CreateRoom("a", "R");
    TestClient& b = f.JoinRoom("b", "R");
    b.Send(RequestOwnershipRequest{12});  // a prop placed in the map, never instantiated
    f.Pump();
    ASSERT_TRUE(a.Last<OwnershipRequestedEvent>());
    a.Send(TransferOwnershipRequest{12, b.actor});
    f.Pump();
    ASSERT_TRUE(b.Last<OwnershipChangedEvent>());
    TestClient& late = f.JoinRoom("c", "R");
    // There is no instantiation for this view that could carry its owner, so the joiner is told by
    // an ownership change of its own. Without it, the newcomer would still take the view for the
    // master's.
    ASSERT_TRUE(late.Last<OwnershipChangedEvent>());
    EXPECT_EQ(late.Last<OwnershipChangedEvent>()->viewId, 12);
    EXPECT_EQ(late.Last<OwnershipChangedEvent>()->newOwner, b.actor);
}

TEST(RoomService, OnlyTheMasterClosesConnections) {
    ServiceFixture f;
    TestClient& master = f.CreateRoom("a", "R");
    TestClient& b = f.JoinRoom("b", "R");
    TestClient& c = f.JoinRoom("c", "R");
    f.ClearAll();
    // Tried on a fellow guest and on the master. Both fail, and all three players stay in the
    // room.
    b.Send(CloseConnectionRequest{c.actor});
    b.Send(CloseConnectionRequest{master.actor});
    f.Pump();
    EXPECT_EQ(LastFailure(b), FailureCode::NotAllowed);
    EXPECT_EQ(c.connection().state(), ConnectionState::Connected);
    EXPECT_EQ(f.service->RoomActors("R").size(), 3u);

    master.Send(CloseConnectionRequest{c.actor});
    f.Pump();
    // The closed client learns the cause before its connection ends; the others see an ordinary
    // departure.
    ASSERT_TRUE(c.Last<DisconnectedEvent>());
    EXPECT_EQ(c.Last<DisconnectedEvent>()->cause, DisconnectCause::ClosedByMaster);
    EXPECT_EQ(c.connection().state(), ConnectionState::Closed);
    ASSERT_TRUE(b.Last<PlayerLeftEvent>());
    EXPECT_EQ(b.Last<PlayerLeftEvent>()->actor, c.actor);
    EXPECT_EQ(f.service->RoomActors("R"), (std::vector<std::int32_t>{master.actor, b.actor}));
}

TEST(RoomService, StateStreamsGoFromTheOwnerToTheOthersInOrder) {
    ServiceFixture f;
    TestClient& a = f.CreateRoom("a", "R");
    TestClient& b = f.JoinRoom("b", "R");
    TestClient& c = f.JoinRoom("c", "R");
    a.Send(Spawn("Player", {1001}));
    f.Pump();
    f.ClearAll();
    for (int i = 0; i < 20; ++i) {
        a.Send(StateUpdateRequest{{ViewState{1001, {Vector3{static_cast<float>(i), 0, 0}}}}});
        // Pumping at every third update sends some in the same round and spreads others over
        // several, so the order is checked both within a round and between rounds.
        if (i % 3 == 0) {
            f.Pump(1);
        }
    }
    b.Send(StateUpdateRequest{{ViewState{1001, {Vector3{-1, 0, 0}}}}});  // not b's view
    f.Pump();
    EXPECT_TRUE(a.All<StateDeliveredEvent>().empty());  // never back to the owner
    for (TestClient* t : {&b, &c}) {
        std::vector<float> xs;
        for (const auto& s : t->All<StateDeliveredEvent>()) {
            EXPECT_EQ(s.sender, a.actor);
            xs.push_back(s.views.at(0).values.at(0).AsVector3()->x);
        }
        // All 20 arrive on this link, in rising order from 0. An update of -1 from b, who does not
        // own the view, would show as a 21st entry or as a wrong first value.
        ASSERT_EQ(xs.size(), 20u);
        EXPECT_TRUE(std::is_sorted(xs.begin(), xs.end()));
        EXPECT_EQ(xs.front(), 0.0f);
    }
}

// Calls use the reliable channel and have to arrive complete and in order, however bad the link.
// Stream records may be lost, but an older one must not follow a newer one, or an object would
// jump back.
TEST(RoomService, ABadLinkLosesOnlyStreamRecordsAndNeverReorders) {
    LinkConditions bad;
    bad.delay = 2;
    bad.jitter = 3;
    bad.lossRate = 0.3;
    ServiceFixture f({}, bad);
    TestClient& a = f.CreateRoom("a", "R");
    // The link delays messages by several rounds, so the rounds inside CreateRoom and JoinRoom are
    // not enough; the extra ones let the answers arrive before the next step depends on them.
    f.Pump(10);
    TestClient& b = f.JoinRoom("b", "R");
    f.Pump(10);
    ASSERT_TRUE(b.Last<JoinedRoomEvent>());
    a.Send(Spawn("Player", {1001}));
    for (int i = 0; i < 40; ++i) {
        a.Send(RpcRequest{1001, "Seq", {i}, RpcTarget::Others, 0});
        a.Send(StateUpdateRequest{{ViewState{1001, {i}}}});
        f.Pump(1);
    }
    f.Pump(20);
    auto calls = b.All<RpcDeliveredEvent>();
    ASSERT_EQ(calls.size(), 40u);
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(*calls[static_cast<std::size_t>(i)].args[0].AsInt(), i);
    }
    std::vector<int> states;
    for (const auto& s : b.All<StateDeliveredEvent>()) {
        states.push_back(*s.views.at(0).values.at(0).AsInt());
    }
    // Wide bounds on purpose: some records must be lost to show that the link was bad, and enough
    // must arrive to make the check of their order worth something.
    EXPECT_LT(states.size(), 40u);
    EXPECT_GT(states.size(), 5u);
    EXPECT_TRUE(std::is_sorted(states.begin(), states.end()));
}

TEST(RoomService, RateLimitDropsTheExcessAndCountsIt) {
    RoomServiceConfig config;
    config.rateLimitBurst = 10;
    config.rateLimitPerSecond = 20;  // one token per Pump round of 0.05 s
    ServiceFixture f(config);
    TestClient& a = f.CreateRoom("a", "R");
    TestClient& b = f.JoinRoom("b", "R");
    // 20 rounds at one token each would give 20, but the bucket holds only 10. It is therefore
    // exactly full when the flood begins: of 30 calls, 10 pass and 20 are dropped.
    f.Pump(20);  // refill
    f.ClearAll();
    for (int i = 0; i < 30; ++i) {
        a.Send(RpcRequest{1, "Spam", {i}, RpcTarget::Others, 0});
    }
    f.Pump(1);
    f.Pump(1);
    auto got = b.All<RpcDeliveredEvent>();
    EXPECT_EQ(got.size(), 10u);
    EXPECT_EQ(f.service->stats().rateLimited, 20u);
    // The sender hears of the dropped calls (as often as its answer budget
    // allows), the log gets one line, the summary counts them.
    auto refusals = a.All<OperationFailedEvent>();
    ASSERT_FALSE(refusals.empty());
    // At most one answer for each dropped call. The refusal names the method, so the sender can
    // tell which of its calls was affected.
    EXPECT_LE(refusals.size(), 20u);
    for (const auto& r : refusals) {
        EXPECT_EQ(r.request, MessageKind::Rpc);
        EXPECT_EQ(r.code, FailureCode::RateLimited);
        EXPECT_NE(r.message.find("'Spam'"), std::string::npos) << r.message;
    }
    EXPECT_EQ(Lines(f.log, "over the rate limit dropped"), 1u);
    EXPECT_NE(f.service->SummaryLine().find("rate-limited 20"), std::string::npos)
        << f.service->SummaryLine();
    // Tokens come back with time.
    f.Pump(5);
    a.Send(RpcRequest{1, "Later", {}, RpcTarget::Others, 0});
    f.Pump();
    EXPECT_EQ(b.Last<RpcDeliveredEvent>()->method, "Later");
}

// Refusals are messages too, and a flood must not make the service send one for each call. Only
// one of the thousand calls has a token, and the answers have a budget of their own, five a
// second; the sixth allowed here leaves room for a refill during the round.
TEST(RoomService, RateLimitAnswersNeverOutgrowTheirBudget) {
    RoomServiceConfig config;
    config.rateLimitBurst = 1;
    config.rateLimitPerSecond = 1;
    config.rateLimitAnswersPerSecond = 5;
    ServiceFixture f(config);
    TestClient& a = f.CreateRoom("a", "R");
    f.Pump(40);
    f.ClearAll();
    for (int i = 0; i < 1000; ++i) {
        a.Send(RpcRequest{1, "Spam", {i}, RpcTarget::Others, 0});
    }
    f.Pump(1);
    // A flood of a thousand is answered a handful of times, not a thousand.
    EXPECT_LE(a.All<OperationFailedEvent>().size(), 6u);
    EXPECT_GE(f.service->stats().rateLimited, 990u);
}

// The line needs one of everything it reports: one malformed message and one client closed by the
// master. Two clients connected and one was removed, so "clients 1" also shows that the count goes
// down.
TEST(RoomService, SummaryLineCountsWhatOperatorsWatch) {
    ServiceFixture f;
    TestClient& a = f.CreateRoom("a", "R");
    f.JoinRoom("b", "R");
    a.SendRaw({0xEE, 1, 2});
    a.Send(CloseConnectionRequest{2});
    f.Pump();
    const std::string line = f.service->SummaryLine();
    for (const char* part : {"clients 1", "rooms 1", "malformed 1",
                             "disconnected: ClosedByMaster 1", "messages in ", "bytes), out "}) {
        EXPECT_NE(line.find(part), std::string::npos) << part << " in: " << line;
    }
}

TEST(RoomService, LogLinesAboutSingleClientsAreRateLimited) {
    RoomServiceConfig config;
    config.clientLogLinesPerSecond = 10;
    // Keeps the limit on connections per address out of the way of the 200 clients, so that only
    // the log limit is at work.
    config.maxConnectionsPerAddress = 1000;
    ServiceFixture f(config);
    // 200 clients connecting in the same moment write 10 lines, not 200.
    for (int i = 0; i < 200; ++i) {
        f.Open().Send(ConnectRequest{"v1", "tok:user" + std::to_string(i), ""});
    }
    f.Pump(1);
    EXPECT_LE(f.log.Entries().size(), 10u);
    // 200 connects with at most 10 lines written leave at least 190 suppressed, and they are
    // counted so that the gap in the log can be reported.
    EXPECT_GE(f.service->stats().logLinesSuppressed, 190u);
    f.Pump(40);
    // After 2 s there is room for lines again. The next one about a client brings along the note
    // on how many were left out.
    f.Connect("later");
    EXPECT_TRUE(f.log.Contains("log lines about clients left out"));
}

// An expected value normally tells the sender whether its guess was right. For the hidden password
// that would let any member try out values, so a request that names pass among the expected values
// is refused before comparing, whether it changes something or not.
TEST(RoomService, TheHiddenPasswordIsNeverComparedForAMember) {
    ServiceFixture f;
    TestClient& a = f.CreateRoom("a", "R", Options(10, {{"pass", "s3cret"}}));
    TestClient& b = f.JoinRoom("b", "R", "s3cret");
    for (const char* guess : {"wrong", "s3cret"}) {
        SCOPED_TRACE(guess);
        b.Clear();
        b.Send(SetRoomPropertiesRequest{{}, {{"pass", guess}}});
        b.Send(SetRoomPropertiesRequest{{{"x", 1}}, {{"pass", guess}}});
        f.Pump();
        // The same answer for a right and a wrong guess, and nothing changed.
        auto failures = b.All<OperationFailedEvent>();
        ASSERT_EQ(failures.size(), 2u);
        for (const auto& failure : failures) {
            EXPECT_EQ(failure.code, FailureCode::NotAllowed);
        }
        EXPECT_FALSE(b.Last<RoomPropertiesChangedEvent>());
    }
    // The master is refused the same way.
    a.Send(SetRoomPropertiesRequest{{{"x", 1}}, {{"pass", "s3cret"}}});
    f.Pump();
    EXPECT_EQ(LastFailure(a), FailureCode::NotAllowed);
}

// Two allowances limit guessing: one per client, with a burst of 5, and one per room, shared by
// everyone who tries. The general rate limit is raised to 1000 so that it does not swallow the
// attempts first.
TEST(RoomService, WrongPasswordsAreSlowedPerClientAndPerRoom) {
    RoomServiceConfig config;
    config.rateLimitBurst = 1000;
    config.maxConnectionsPerAddress = 100;
    ServiceFixture f(config);
    f.CreateRoom("a", "R", Options(10, {{"pass", "s3cret"}}));
    TestClient& guesser = f.Connect("guesser");
    for (int i = 0; i < 100; ++i) {
        guesser.Send(JoinRoomRequest{"R", "guess" + std::to_string(i)});
    }
    f.Pump(2);  // within a second
    std::map<FailureCode, int> answers;
    for (const auto& failure : guesser.All<OperationFailedEvent>()) {
        ++answers[failure.code];
    }
    EXPECT_EQ(answers[FailureCode::WrongPassword], 5);  // the client's burst
    EXPECT_EQ(answers[FailureCode::TooManyAttempts], 95);
    // Even the right password waits for the refill...
    guesser.Send(JoinRoomRequest{"R", "s3cret"});
    f.Pump(2);
    EXPECT_EQ(LastFailure(guesser), FailureCode::TooManyAttempts);
    // ...which comes with time.
    f.Pump(60);
    guesser.Send(JoinRoomRequest{"R", "s3cret"});
    f.Pump();
    EXPECT_TRUE(guesser.Last<JoinedRoomEvent>());
    // Many clients guessing together use up the room's own allowance.
    std::vector<TestClient*> crowd;
    // Ten clients with five attempts each stay within their own bursts, so all 50 would be
    // compared if only the client's allowance existed.
    for (int i = 0; i < 10; ++i) {
        crowd.push_back(&f.Connect("crowd" + std::to_string(i)));
    }
    for (TestClient* c : crowd) {
        for (int k = 0; k < 5; ++k) {
            c->Send(JoinRoomRequest{"R", "nope"});
        }
    }
    f.Pump(2);
    int wrong = 0;
    for (TestClient* c : crowd) {
        for (const auto& failure : c->All<OperationFailedEvent>()) {
            wrong += failure.code == FailureCode::WrongPassword ? 1 : 0;
        }
    }
    EXPECT_LE(wrong, 21);  // the room's burst (and a refill), not 50
    EXPECT_LE(Lines(f.log, "wrong passwords for room"), 3u);
}

// View ids are built from the actor number, so the numbers cannot grow without end. With a maximum
// of 6 and actors 1 and 2 present, the newcomers get 3, 4, 5, 6 and then numbers from 3 to 6
// again.
TEST(RoomService, ActorNumbersStartAgainWithinTheViewIdRange) {
    RoomServiceConfig config;
    config.maxActorNumber = 6;
    ServiceFixture f(config);
    TestClient& a = f.CreateRoom("a", "R");
    a.Send(Spawn("Player", {1001}));
    TestClient& b = f.JoinRoom("b", "R");
    b.Send(Spawn("Player", {2001}));
    f.Pump();
    // Many comers and goers: past actor 6 the numbers start again, skipping
    // the players present.
    std::vector<std::int32_t> actors;
    for (int i = 0; i < 20; ++i) {
        TestClient& c = f.JoinRoom("c" + std::to_string(i), "R");
        actors.push_back(c.actor);
        // The first view id of this actor, which an earlier player with the same number has used
        // too. It is free only because the service destroyed that player's object when it left.
        c.Send(Spawn("Player", {c.actor * 1000 + 1}));
        f.Pump();
        EXPECT_FALSE(LastFailure(c)) << "actor " << c.actor;
        c.Send(LeaveRoomRequest{});
        f.Pump();
    }
    for (std::int32_t actor : actors) {
        EXPECT_GE(actor, 3);
        EXPECT_LE(actor, 6);
    }
    EXPECT_EQ(f.service->RoomActors("R"), (std::vector<std::int32_t>{1, 2}));
    // The first two players' objects are untouched.
    TestClient& late = f.JoinRoom("late", "R");
    EXPECT_EQ(late.All<InstantiatedEvent>().size(), 2u);
}

// Joining the lobby asks for a list, so leaving and joining again in a loop must not get around
// the interval. The client joins 120 times in 1 s and gets two list messages at most, since the
// interval is counted per client and goes on when it leaves.
TEST(RoomService, LobbyListsGoOutAtMostOncePerIntervalPerClient) {
    ServiceFixture f;
    for (int i = 0; i < 50; ++i) {
        f.service->CreateRoomAsOperator("room" + std::to_string(i), Options());
    }
    TestClient& churn = f.Connect("churn");
    TestClient& idle = f.Connect("idle");
    idle.Send(JoinLobbyRequest{});
    f.Pump(1);
    f.ClearAll();
    // 1 s of joining and leaving the lobby in a loop (20 rounds of 0.05 s)
    // while a room changes every round.
    for (int round = 0; round < 20; ++round) {
        for (int k = 0; k < 5; ++k) {
            churn.Send(JoinLobbyRequest{});
            churn.Send(LeaveLobbyRequest{});
        }
        // Each round ends inside the lobby, so the client is there to receive a list whenever one
        // is due.
        churn.Send(JoinLobbyRequest{});
        f.service->SetRoomPropertyAsOperator("room0", "n", Value(round));
        f.Pump(1);
    }
    EXPECT_LE(churn.ListMessages(), 2u);
    EXPECT_LE(idle.ListMessages(), 2u);
    EXPECT_GE(idle.ListMessages(), 1u);
}

TEST(RoomService, MalformedMessagesAreCountedAndPersistentOffendersDropped) {
    RoomServiceConfig config;
    config.maxMalformedPerClient = 5;
    ServiceFixture f(config);
    TestClient& a = f.CreateRoom("a", "R");
    TestClient& b = f.JoinRoom("b", "R");
    // Three ways to be undecodable: no bytes at all, a kind that does not exist, and a known kind
    // whose content ends too early.
    b.SendRaw({});
    b.SendRaw({0xFF, 1, 2});
    b.SendRaw({static_cast<std::uint8_t>(MessageKind::Rpc), 1});
    f.Pump();
    EXPECT_EQ(f.service->stats().malformed, 3u);
    EXPECT_EQ(b.connection().state(), ConnectionState::Connected);
    // Still served after the bad ones.
    b.Send(RpcRequest{1, "Fine", {}, RpcTarget::Others, 0});
    f.Pump();
    ASSERT_TRUE(a.Last<RpcDeliveredEvent>());
    // These are the fourth and fifth bad messages, and the fifth reaches the limit of 5. The valid
    // call in between did not set the count back.
    b.SendRaw({0xFF});
    b.SendRaw({0xFF});
    f.Pump();
    EXPECT_EQ(b.connection().state(), ConnectionState::Closed);
    EXPECT_EQ(b.Last<DisconnectedEvent>()->cause, DisconnectCause::ProtocolError);
    EXPECT_EQ(f.service->RoomActors("R"), (std::vector<std::int32_t>{a.actor}));
    EXPECT_TRUE(f.log.Contains("malformed"));
}

TEST(RoomService, ConnectionsPerAddressAreLimited) {
    RoomServiceConfig config;
    config.maxConnectionsPerAddress = 2;
    ServiceFixture f(config);
    // The ports differ but the address is the same, so these three count together. The third is
    // one too many; the connection from the other address is not affected.
    TestClient& c1 = f.Open("10.0.0.1:1000");
    TestClient& c2 = f.Open("10.0.0.1:1001");
    TestClient& c3 = f.Open("10.0.0.1:1002");
    TestClient& other = f.Open("10.0.0.2:1000");
    f.Pump();
    EXPECT_EQ(c1.connection().state(), ConnectionState::Connected);
    EXPECT_EQ(c2.connection().state(), ConnectionState::Connected);
    EXPECT_EQ(c3.connection().state(), ConnectionState::Closed);
    EXPECT_EQ(c3.Last<ConnectFailedEvent>()->cause, DisconnectCause::TooManyConnections);
    EXPECT_EQ(other.connection().state(), ConnectionState::Connected);
    EXPECT_EQ(f.service->stats().refusedConnections, 1u);
    // A slot frees up when one leaves.
    c1.connection().Close();
    f.Pump();
    TestClient& c4 = f.Open("10.0.0.1:1003");
    f.Pump();
    EXPECT_EQ(c4.connection().state(), ConnectionState::Connected);
}

TEST(RoomService, SilentConnectionsTimeOut) {
    RoomServiceConfig config;
    config.connectTimeout = 1.0;
    ServiceFixture f(config);
    TestClient& idle = f.Open();
    // 1.5 s without a connect request, against a timeout of 1 s. Connections that never say who
    // they are would otherwise take up places for good.
    f.Pump(30);
    EXPECT_EQ(idle.connection().state(), ConnectionState::Closed);
    EXPECT_EQ(f.service->clientCount(), 0u);
}

TEST(RoomService, ClockAndEvents) {
    ServiceFixture f;
    TestClient& a = f.CreateRoom("a", "R");
    TestClient& b = f.JoinRoom("b", "R");
    TestClient& c = f.JoinRoom("c", "R");
    f.ClearAll();
    a.Send(PingRequest{4.5});
    // Actor c is named twice and 99 does not exist. The event reaches c once and the unknown
    // number is skipped, so c's total is 2: this one and the one b sends to all.
    a.Send(RaiseEventRequest{9, Value("to c"), EventTarget::Actors, {c.actor, c.actor, 99}});
    b.Send(RaiseEventRequest{8, Value(), EventTarget::All, {}});
    f.Pump();
    auto pong = a.Last<PongEvent>();
    ASSERT_TRUE(pong);
    // The client's own time comes back unchanged beside the service's, so the client can work out
    // the round trip from the answer alone.
    EXPECT_EQ(pong->clientTime, 4.5);
    EXPECT_GT(pong->serviceTime, 0.0);
    EXPECT_EQ(c.All<EventDeliveredEvent>().size(), 2u);
    EXPECT_EQ(b.All<EventDeliveredEvent>().size(), 1u);  // All includes the sender
    EXPECT_EQ(a.All<EventDeliveredEvent>().size(), 1u);
}

TEST(RoomService, RoomStateIsTheMastersAndClosesTheRoom) {
    ServiceFixture f;
    TestClient& a = f.CreateRoom("a", "R");
    TestClient& b = f.JoinRoom("b", "R");
    // The fields are open, visible and the player limit; nullopt leaves a field as it is. The
    // master's request below closes the room and sets the limit to 3 in one step.
    b.Send(SetRoomStateRequest{false, std::nullopt, std::nullopt});
    f.Pump();
    EXPECT_EQ(LastFailure(b), FailureCode::NotAllowed);
    a.Send(SetRoomStateRequest{false, std::nullopt, 3});
    f.Pump();
    ASSERT_TRUE(b.Last<RoomStateChangedEvent>());
    EXPECT_FALSE(b.Last<RoomStateChangedEvent>()->isOpen);
    EXPECT_EQ(b.Last<RoomStateChangedEvent>()->maxPlayers, 3);
    EXPECT_EQ(LastFailure(f.JoinRoom("c", "R")), FailureCode::RoomClosed);
}

// Rooms made by the operator differ from players' rooms: they may start with read-only keys, they
// have no player until someone joins, who then becomes master, and they outlive their last player.
// What players left behind does not.
TEST(RoomService, OperatorRoomsStayAndStartCleanWhenEmptied) {
    ServiceFixture f;
    RoomOptions options = Options(10, {{"admin_uid", "boss"}, {"maxInv", 300}}, {"maxInv"});
    ASSERT_TRUE(f.service->CreateRoomAsOperator("Official", options, "v1"));
    // The name is taken now, and the second call reports that by returning false.
    EXPECT_FALSE(f.service->CreateRoomAsOperator("Official", options, "v1"));
    TestClient& a = f.JoinRoom("a", "Official");
    auto joined = a.Last<JoinedRoomEvent>();
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->masterActor, a.actor);
    EXPECT_EQ(joined->properties.at("admin_uid"), Value("boss"));
    a.Send(Spawn("Prop", {1001}));
    a.Send(RpcRequest{1001, "RPC_SetText", {"x"}, RpcTarget::AllBuffered, 0});
    a.Send(LeaveRoomRequest{});
    f.Pump();
    EXPECT_EQ(f.service->roomCount(), 1u);
    TestClient& b = f.JoinRoom("b", "Official");
    ASSERT_TRUE(b.Last<JoinedRoomEvent>());
    EXPECT_EQ(b.Last<JoinedRoomEvent>()->masterActor, b.actor);
    // Neither the object nor the kept call of the previous visitor is replayed; the next player
    // begins in a room that still has its properties but nothing else.
    EXPECT_TRUE(b.All<InstantiatedEvent>().empty());
    EXPECT_TRUE(b.All<RpcDeliveredEvent>().empty());
    EXPECT_TRUE(f.service->RemoveRoom("Official"));
    f.Pump();
    // Removing the room sends its players out of it with the same message as when they leave on
    // their own.
    EXPECT_TRUE(b.Last<LeftRoomEvent>());
    EXPECT_EQ(f.service->roomCount(), 0u);
}

// A room made by a player ends with its last member, and its name can be used again at once, here
// by the same client.
TEST(RoomService, EmptyRoomsDisappear) {
    ServiceFixture f;
    TestClient& a = f.CreateRoom("a", "R");
    EXPECT_EQ(f.service->roomCount(), 1u);
    a.Send(LeaveRoomRequest{});
    f.Pump();
    EXPECT_EQ(f.service->roomCount(), 0u);
    // And the name is free again.
    a.Send(CreateRoomRequest{"R", "", Options()});
    f.Pump();
    EXPECT_EQ(f.service->roomCount(), 1u);
}

// Everyone is told the cause and closed, whether in a room or only connected. The rooms go as
// well, since their last players have left.
TEST(RoomService, ShutdownTellsEveryClient) {
    ServiceFixture f;
    TestClient& a = f.CreateRoom("a", "R");
    TestClient& b = f.Connect("b");
    f.service->DisconnectAll(DisconnectCause::ServerShutdown);
    f.Pump();
    for (TestClient* c : {&a, &b}) {
        ASSERT_TRUE(c->Last<DisconnectedEvent>());
        EXPECT_EQ(c->Last<DisconnectedEvent>()->cause, DisconnectCause::ServerShutdown);
        EXPECT_EQ(c->connection().state(), ConnectionState::Closed);
    }
    EXPECT_EQ(f.service->roomCount(), 0u);
}

}  // namespace
}  // namespace sk
