/*
 * Drives RoomClient instances through their public calls and checks the room state they hold and
 * the callback lines a recorder in each world collects. Most tests build a bed with one world and
 * one client per index, connect them to one in-process service, create and join a room, act, then
 * step frames until a condition holds. Calls such as Connect and CreateRoom only start work, so
 * results show up after steps. A World::Scope makes one world current while its objects act.
 * Client index and actor number differ: the creator is actor 1, and later joiners count up from
 * there. Two tests replace the service with a hand-driven connection end to feed the client odd
 * messages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneSystem.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/engine/Transform.h"
#include "platform/net/MessageCodec.h"
#include "platform/roomclient/NetworkTransformSync.h"
#include "platform/roomclient/tests/TestProbes.h"

namespace sk {
namespace {

using testing::Probe;
using RoomTestBed = testing::ProbeBed;

// Builds options whose lobby listing covers "mode" and "map" only. A "pass" property can still be
// in the table, but as it is not a lobby key it stays out of RoomInfo.
RoomOptions Listed(ValueTable properties, std::int32_t maxPlayers = 10) {
    RoomOptions options;
    options.maxPlayers = maxPlayers;
    options.properties = std::move(properties);
    options.lobbyKeys = {"mode", "map"};
    return options;
}

// Properties shared by the listing and matching tests. "map" starts at 3, so a test that later
// sets it to 9 can tell the changed value from the first.
ValueTable Props(std::int32_t mode, std::string pass = "") {
    return ValueTable{
        {"mode", Value(mode)}, {"map", Value(std::int32_t{3})}, {"pass", Value(std::move(pass))}};
}

// Covers both ends of the token check. Client 0 goes through the bed's helper, while client 1
// calls Connect itself because it must present a token the service refuses.
TEST(RoomClientTest, ConnectsWithVerifiedUserAndRefusesBadToken) {
    RoomTestBed bed(2);
    ASSERT_TRUE(bed.Connect(0));
    EXPECT_EQ(bed.client(0).UserId(), "u0");
    // The whole list is compared, so an extra callback or a swapped order fails here as well as a
    // missing one.
    EXPECT_EQ(bed.rec(0).lines, (std::vector<std::string>{"OnConnected", "OnConnectedToMaster"}));

    // A true result means only that the attempt began. The refusal comes back later and shows as
    // the Disconnected state, hence the wait on the next line.
    ASSERT_TRUE(bed.client(1).Connect("v1", "forged-token"));
    ASSERT_TRUE(bed.StepUntil([&] { return bed.client(1).state() == ClientState::Disconnected; }));
    EXPECT_TRUE(bed.rec(1).Has("OnDisconnected:InvalidToken"));
    // The token is a credential, so its text must not appear in the log even when connecting
    // fails.
    EXPECT_FALSE(bed.world(1).log().Contains("forged-token"));
    EXPECT_EQ(bed.client(1).UserId(), "");
}

// Follows one room from creation to a second player's join, checking what the lobby shows and what
// the members see.
TEST(RoomClientTest, CreatedRoomIsListedAndJoinedByName) {
    RoomTestBed bed(2);
    ASSERT_TRUE(bed.ConnectAll());
    // Client 1 enters the lobby before the room exists, so the listing has to reach it as an
    // update and not as part of the first list.
    ASSERT_TRUE(bed.client(1).JoinLobby());
    ASSERT_TRUE(bed.StepUntil([&] { return bed.client(1).InLobby(); }));
    ASSERT_TRUE(bed.Create(0, "alpha", Listed(Props(1, "secret"))));
    EXPECT_TRUE(bed.client(0).IsMasterClient());
    EXPECT_TRUE(bed.rec(0).Has("OnCreatedRoom"));

    ASSERT_TRUE(bed.StepUntil([&] { return bed.client(1).CountOfRooms() == 1; }));
    const RoomInfo& listed = bed.client(1).RoomList().front();
    EXPECT_EQ(listed.name, "alpha");
    EXPECT_EQ(listed.playerCount, 1);
    EXPECT_EQ(listed.maxPlayers, 10);
    // Only the lobby-listed keys travel to the lobby; the password never does.
    EXPECT_EQ(listed.properties.count("mode"), 1u);
    EXPECT_EQ(listed.properties.count("pass"), 0u);

    ASSERT_TRUE(bed.Join(1, "alpha", "secret"));
    // Creator and joiner must hold the same picture of the room. Actor 1 is the creator, client 0,
    // and is therefore the master on both clients.
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const Room* room = bed.client(i).CurrentRoom();
        ASSERT_NE(room, nullptr);
        EXPECT_EQ(room->name, "alpha");
        EXPECT_EQ(room->PlayerCount(), 2);
        EXPECT_EQ(room->masterActor, 1);
        EXPECT_EQ(room->properties.count("pass"), 0u);
    }
    // Actor numbers follow join order and start at 1, so client index 1 is actor 2. The user id
    // comes from the client index and stays "u1".
    EXPECT_EQ(bed.client(1).LocalPlayer().actorNumber, 2);
    EXPECT_EQ(bed.client(1).LocalPlayer().userId, "u1");
    EXPECT_FALSE(bed.client(1).IsMasterClient());
    ASSERT_TRUE(bed.StepUntil([&] { return bed.rec(0).Has("OnPlayerEnteredRoom:2"); }));
    // GetPlayer takes an actor number. Actor 2 is client 1, whose nickname the bed sets to "n1".
    EXPECT_EQ(bed.client(0).GetPlayer(2)->nickName, "n1");
}

// The service sends a lobby only what changed; the client still holds, and
// reports, the whole list in order.
TEST(RoomClientTest, TheRoomListStaysWholeWhileOnlyChangesArrive) {
    // Clients 0 to 2 each hold a room, client 3 is a player who joins one of them, and client 4
    // stays in the lobby to watch the list.
    RoomTestBed bed(5);
    ASSERT_TRUE(bed.ConnectAll());
    ASSERT_TRUE(bed.Create(0, "alpha", Listed(Props(1))));
    ASSERT_TRUE(bed.Create(1, "beta", Listed(Props(1))));
    ASSERT_TRUE(bed.Create(2, "gamma", Listed(Props(1))));
    ASSERT_TRUE(bed.client(4).JoinLobby());
    ASSERT_TRUE(bed.StepUntil([&] { return bed.client(4).CountOfRooms() == 3; }));
    ASSERT_TRUE(bed.Join(3, "beta"));
    // The recorder writes each entry as name/player count. Beta goes from 1 to 2 while alpha and
    // gamma keep their entries, although only beta changed.
    ASSERT_TRUE(
        bed.StepUntil([&] { return bed.rec(4).Has("OnRoomListUpdate:alpha/1,beta/2,gamma/1"); }));
    // Client 0 is alpha's only player, so its leaving empties the room and the entry has to vanish
    // from the list.
    ASSERT_TRUE(bed.client(0).LeaveRoom());
    ASSERT_TRUE(bed.StepUntil([&] { return bed.rec(4).Has("OnRoomListUpdate:beta/2,gamma/1"); }));
    // "map" is one of the lobby keys, so changing it counts as a lobby change and reaches client
    // 4. A key outside that list could not be used for this wait.
    ASSERT_TRUE(bed.client(2).SetRoomProperties({{"map", Value(9)}}));
    ASSERT_TRUE(bed.StepUntil([&] {
        const auto& list = bed.client(4).RoomList();
        // With alpha gone the list is beta, gamma, so gamma sits at index 1. The size and count
        // checks come first because indexing past the end is undefined and at() throws on a
        // missing key.
        return list.size() == 2 && list[1].properties.count("map") &&
               list[1].properties.at("map") == Value(9);
    }));
    EXPECT_EQ(bed.client(4).RoomList()[0].name, "beta");
    // A partial update that the client could not decode or apply would raise this counter even if
    // the final list happened to look right.
    EXPECT_EQ(bed.client(4).droppedMessages(), 0u);
}

// Client 1 watches the default lobby and client 2 a named one. The room is created for a third
// lobby, so it tells the two views apart.
TEST(RoomClientTest, TypedLobbyRoomsShowInTheDefaultLobbyOnly) {
    RoomTestBed bed(3);
    ASSERT_TRUE(bed.ConnectAll());
    ASSERT_TRUE(bed.client(1).JoinLobby());
    ASSERT_TRUE(bed.client(2).JoinLobby(TypedLobby{"Other", LobbyKind::Filtered}));
    ASSERT_TRUE(
        bed.client(0).CreateRoom("typed", {}, TypedLobby{"Tarnwicks", LobbyKind::Filtered}));
    ASSERT_TRUE(bed.StepUntil([&] { return bed.client(1).CountOfRooms() == 1; }));
    // Absence cannot be waited for. The extra frames give a wrongly sent list time to reach client
    // 2 before its count is checked.
    bed.Step(10);
    EXPECT_TRUE(bed.client(2).InLobby());
    EXPECT_EQ(bed.client(2).CountOfRooms(), 0);
    EXPECT_EQ(bed.client(1).CountOfPlayersInRooms(), 1);
}

// Each case gets its own bed, so an admitted player or a recorded failure from one case cannot
// affect the next.
TEST(RoomClientTest, PasswordIsCheckedByTheServiceAtJoin) {
    struct Case {
        const char* typed;
        bool admitted;
    };
    // The second case shows that spaces around the typed password do not count: "  secret " is
    // admitted just like "secret".
    const std::vector<Case> cases = {
        {"secret", true}, {"  secret ", true}, {"wrong", false}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        RoomTestBed bed(2);
        ASSERT_TRUE(bed.ConnectAll());
        ASSERT_TRUE(bed.Create(0, "locked", Listed(Props(1, "secret"))));
        EXPECT_EQ(bed.Join(1, "locked", c.typed), c.admitted);
        // The failure callback must mirror the outcome: present when refused, absent when
        // admitted.
        EXPECT_EQ(bed.rec(1).Has("OnJoinRoomFailed:WrongPassword"), !c.admitted);
        if (!c.admitted) {
            // Refused: back where it was, free to try again.
            EXPECT_EQ(bed.client(1).state(), ClientState::ConnectedToMaster);
            EXPECT_EQ(bed.client(0).CurrentRoom()->PlayerCount(), 1);
        }
    }
}

// Uses the client's CreateRoom and not the bed's helper, because the request itself is accepted
// and only the answer is a failure.
TEST(RoomClientTest, CreatingATakenNameFails) {
    RoomTestBed bed(2);
    ASSERT_TRUE(bed.ConnectAll());
    ASSERT_TRUE(bed.Create(0, "same"));
    ASSERT_TRUE(bed.client(1).CreateRoom("same", {}));
    // Waits for the end of Joining and not for one outcome, so a wrong success ends the wait too
    // and is then caught by the checks below.
    ASSERT_TRUE(bed.StepUntil([&] { return bed.client(1).state() != ClientState::Joining; }));
    EXPECT_TRUE(bed.rec(1).Has("OnCreateRoomFailed:RoomNameTaken"));
    EXPECT_FALSE(bed.client(1).InRoom());
}

// Table of random joins against rooms prepared in advance. A room has to satisfy the wanted
// properties and the wanted player limit, and has to be open.
TEST(RoomClientTest, RandomJoinMatchesPropertiesAndLimits) {
    struct RoomSetup {
        std::string name;
        std::int32_t mode;
        std::int32_t maxPlayers;
        std::string pass;
        bool open;
    };
    struct Case {
        const char* what;
        std::vector<RoomSetup> rooms;
        // Properties a room must carry to match. Keys not named here do not matter, so a filter on
        // "mode" alone ignores the room's "map".
        ValueTable expected;
        // Wanted room size. 0 asks for no particular size: the "by mode" case passes 0 and still
        // finds a room for 10.
        std::int32_t maxPlayers;
        std::string joined;  // empty: no match
    };
    // In "by limit" both rooms have mode 1, with limits 10 and 4. Asking for 4 picks "b", so the
    // limit is compared for equality: "a" has more places and is still passed over. The last case
    // looks for a one-byte 5 and finds a room whose mode is a 32-bit 5, so numbers match by value
    // across integer widths.
    const std::vector<Case> cases = {
        {"by mode",
         {{"a", 1, 10, "", true}, {"b", 2, 10, "", true}},
         {{"mode", Value(std::int32_t{2})}},
         0,
         "b"},
        {"by limit",
         {{"a", 1, 10, "", true}, {"b", 1, 4, "", true}},
         {{"mode", Value(std::int32_t{1})}},
         4,
         "b"},
        {"password rooms are skipped",
         {{"a", 1, 10, "x", true}},
         {{"mode", Value(std::int32_t{1})}, {"pass", Value("")}},
         0,
         ""},
        {"closed rooms are skipped",
         {{"a", 1, 10, "", false}},
         {{"mode", Value(std::int32_t{1})}},
         0,
         ""},
        {"no match", {{"a", 1, 10, "", true}}, {{"mode", Value(std::int32_t{3})}}, 0, ""},
        {"byte matches int", {{"a", 5, 10, "", true}}, {{"mode", Value(std::uint8_t{5})}}, 0, "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RoomTestBed bed(1);
        for (const RoomSetup& r : c.rooms) {
            RoomOptions options = Listed(Props(r.mode, r.pass), r.maxPlayers);
            options.isOpen = r.open;
            // Rooms made by the operator have no creator among the clients. That lets several
            // rooms, even a closed one, exist before the only client connects.
            ASSERT_TRUE(bed.service.CreateRoomAsOperator(r.name, options, "v1"));
        }
        ASSERT_TRUE(bed.Connect(0));
        ASSERT_TRUE(bed.client(0).JoinRandomRoom(c.expected, c.maxPlayers));
        // Both a match and a refusal end the Joining state, so one wait serves both kinds of case.
        ASSERT_TRUE(bed.StepUntil([&] { return bed.client(0).state() != ClientState::Joining; }));
        if (c.joined.empty()) {
            EXPECT_FALSE(bed.client(0).InRoom());
            EXPECT_TRUE(bed.rec(0).Has("OnJoinRandomFailed:NoMatchFound"));
        } else {
            ASSERT_TRUE(bed.client(0).InRoom());
            EXPECT_EQ(bed.client(0).CurrentRoom()->name, c.joined);
        }
    }
}

// Both rooms match the filter. "one" holds one player and "two" holds two, so the later-created
// room must win because it is fuller.
TEST(RoomClientTest, RandomJoinFillsTheFullestRoomFirst) {
    RoomTestBed bed(4);
    ASSERT_TRUE(bed.ConnectAll());
    ASSERT_TRUE(bed.Create(0, "one", Listed(Props(1))));
    ASSERT_TRUE(bed.Create(1, "two", Listed(Props(1))));
    ASSERT_TRUE(bed.Join(2, "two"));
    // The 10 equals the default limit that Listed gives both rooms. Another number would match
    // neither of them.
    ASSERT_TRUE(bed.client(3).JoinRandomRoom({{"mode", Value(std::int32_t{1})}}, 10));
    ASSERT_TRUE(bed.StepUntil([&] { return bed.client(3).InRoom(); }));
    EXPECT_EQ(bed.client(3).CurrentRoom()->name, "two");
}

// One room property, one player property and one refused key are sent together, and the members'
// copies are compared afterwards.
TEST(RoomClientTest, PropertiesChangeForEveryPlayerAfterTheServiceConfirms) {
    RoomTestBed bed(3);
    ASSERT_TRUE(bed.ConnectAll());
    ASSERT_TRUE(bed.Create(0, "props"));
    ASSERT_TRUE(bed.Join(1, "props"));
    ASSERT_TRUE(bed.Join(2, "props"));
    ASSERT_TRUE(bed.client(0).SetRoomProperties({{"starttime", Value("12.5")}}));
    // A player's properties belong to the caller, so this lands on actor 2, which is client 1.
    ASSERT_TRUE(bed.client(1).SetPlayerProperties({{"badge", Value("developer")}}));
    // Keys the game never writes stay read-only for every client.
    ASSERT_TRUE(bed.client(0).SetRoomProperties({{"admin_uid", Value("u0")}}));
    // Gives the requests time to reach the service and the resulting events time to come back to
    // the three clients, the senders included.
    bed.Step(4);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Room* room = bed.client(i).CurrentRoom();
        ASSERT_NE(room->Property("starttime"), nullptr);
        EXPECT_EQ(*room->Property("starttime"), Value("12.5"));
        // SetRoomProperties returned true for this key, as the refusal is not known at the call.
        // Only the room's state after the steps shows that nothing was written.
        EXPECT_EQ(room->Property("admin_uid"), nullptr);
        EXPECT_EQ(*bed.client(i).GetPlayer(2)->Property("badge"), Value("developer"));
        EXPECT_TRUE(bed.rec(i).Has("OnRoomPropertiesUpdate:starttime"));
        EXPECT_TRUE(bed.rec(i).Has("OnPlayerPropertiesUpdate:2:badge"));
    }
    // The local player and the entry found through GetPlayer(2) must agree on the client that made
    // the change.
    EXPECT_EQ(*bed.client(1).LocalPlayer().Property("badge"), Value("developer"));
    EXPECT_TRUE(bed.world(0).log().Contains("admin_uid", LogLevel::Warning));
}

// Client 0 is creator, master and owner of one object, so its leaving tests three things at once:
// who becomes master, what happens to its own object, and what happens to an object that belongs
// to the room.
TEST(RoomClientTest, MasterLeavingHandsOverToTheLongestPresentPlayer) {
    RoomTestBed bed(3);
    ASSERT_TRUE(bed.ConnectAll());
    ASSERT_TRUE(bed.Create(0, "hand"));
    ASSERT_TRUE(bed.Join(1, "hand"));
    ASSERT_TRUE(bed.Join(2, "hand"));
    NetworkView* leaverObject = bed.Spawn(0);
    GameObject* sceneObject = nullptr;
    {
        // InstantiateSceneObject builds objects in the current world, so client 0's world has to
        // be current for the call.
        World::Scope scope(bed.world(0));
        sceneObject =
            bed.client(0).InstantiateSceneObject("Probe", Vector3(), Quaternion::identity);
    }
    ASSERT_NE(leaverObject, nullptr);
    ASSERT_NE(sceneObject, nullptr);
    // The ids are copied now because the objects behind these pointers do not outlive the leave.
    const std::int32_t objectId = leaverObject->viewId();
    const std::int32_t sceneId = sceneObject->GetComponent<NetworkView>()->viewId();
    // A player's view ids lie in the range of its actor number times 1000, so actor 1's first
    // object is 1001. Ids below 1000 are for objects of the room or the scene.
    EXPECT_EQ(objectId, 1001);
    EXPECT_LT(sceneId, 1000);
    ASSERT_TRUE(bed.StepUntil([&] { return bed.View(2, sceneId) && bed.View(2, objectId); }));

    ASSERT_TRUE(bed.client(0).LeaveRoom());
    // The three clients learn of the leave at different moments. The rooms of clients 1 and 2 can
    // be dereferenced here because those two stay members.
    ASSERT_TRUE(bed.StepUntil([&] {
        return !bed.client(0).InRoom() && bed.client(1).CurrentRoom()->PlayerCount() == 2 &&
               bed.client(2).CurrentRoom()->PlayerCount() == 2;
    }));
    // The counts can change before the remaining callbacks and the object's destruction have been
    // recorded, so two more frames run before the lines are read.
    bed.Step(2);
    EXPECT_TRUE(bed.rec(0).Has("OnLeftRoom"));
    EXPECT_EQ(bed.client(0).state(), ClientState::ConnectedToMaster);
    // Leaving a room ends back at the master connection, and that arrival has to be the last
    // callback, after OnLeftRoom.
    EXPECT_EQ(bed.rec(0).With("On").back(), "OnConnectedToMaster");
    for (std::size_t i = 1; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Client 1 joined before client 2, so actor 2 has been present longest and takes over on
        // both remaining clients.
        EXPECT_EQ(bed.client(i).MasterClient()->actorNumber, 2);
        EXPECT_EQ(bed.client(i).IsMasterClient(), i == 1);
        EXPECT_TRUE(bed.rec(i).Has("OnMasterClientSwitched:2"));
        EXPECT_TRUE(bed.rec(i).Has("OnPlayerLeftRoom:1"));
        // The leaver's object goes with it, after the leave is reported (so
        // listeners still find the leaver's objects); the room's object stays,
        // now the new master's.
        EXPECT_EQ(bed.View(i, objectId), nullptr);
        const auto& lines = bed.rec(i).lines;
        auto left = std::find(lines.begin(), lines.end(), "OnPlayerLeftRoom:1");
        auto destroyed =
            std::find(lines.begin(), lines.end(), "Destroyed:" + std::to_string(objectId));
        // A line that was not found yields end(), which compares greater than a found one. This
        // check alone would pass with no destruction recorded, so the next one rules that out.
        EXPECT_LT(left, destroyed);
        EXPECT_NE(destroyed, lines.end());
        ASSERT_NE(bed.View(i, sceneId), nullptr);
        EXPECT_EQ(bed.View(i, sceneId)->IsMine(), i == 1);
    }
}

// Actor 1 spawns three objects, sends a mix of buffered and unbuffered calls, and destroys one
// object. Client 1 joins afterwards and must receive only what still matters.
TEST(RoomClientTest, LateJoinerGetsInstantiationsThenBufferedCallsInOrder) {
    RoomTestBed bed(2);
    ASSERT_TRUE(bed.ConnectAll());
    ASSERT_TRUE(bed.Create(0, "late"));
    NetworkView* first = bed.Spawn(0, {Value("Bob"), Value(std::int32_t{1})});
    NetworkView* gone = bed.Spawn(0);
    NetworkView* second = bed.Spawn(0);
    ASSERT_TRUE(first && gone && second);
    const std::int32_t firstId = first->viewId();
    const std::int32_t secondId = second->viewId();
    {
        World::Scope scope(bed.world(0));
        first->RPC("Note", RpcTarget::AllBuffered, "one");
        // Buffered on an object that is destroyed a few lines down. The stored call has to go with
        // the object, or the late joiner would get a call for a view it never had.
        gone->RPC("Note", RpcTarget::AllBuffered, "lost");
        second->RPC("Note", RpcTarget::AllBuffered, "two");
        // Sent on the first view after a call on the second one, which makes the replay order tell
        // whether calls are kept in sending order or grouped by view.
        first->RPC("Note", RpcTarget::OthersBuffered, "three");
        first->RPC("Note", RpcTarget::All, "not-buffered");
        bed.client(0).Destroy(*gone);
    }
    // Calls to All and AllBuffered ran on the sender at once.
    EXPECT_EQ(bed.rec(0).With("Note:"),
              (std::vector<std::string>{"Note:one@1", "Note:lost@1", "Note:two@1",
                                        "Note:not-buffered@1"}));
    // Lets the service take in the calls and the destruction before anybody joins, so the joiner
    // gets a replay and no live traffic.
    bed.Step(3);

    ASSERT_TRUE(bed.Join(1, "late"));
    bed.Step(3);
    std::vector<std::string> seen;
    for (const std::string& line : bed.rec(1).lines) {
        // Keeps only the spawn and call lines in recorded order. Room and player callbacks are
        // mixed in between and are not under test here.
        if (line.rfind("Spawn:", 0) == 0 || line.rfind("Note:", 0) == 0) {
            seen.push_back(line);
        }
    }
    // Both spawns come before the first call, so each call finds its view. "three" follows "two",
    // which shows that order is kept across views. "lost" and "not-buffered" are absent. A spawn
    // line holds the id, the instantiation data with strings in quotes, and the creator after the
    // @.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "Spawn:" + std::to_string(firstId) + ":\"Bob\",1@1",
                        "Spawn:" + std::to_string(secondId) + ":@1",
                        "Note:one@1",
                        "Note:two@1",
                        "Note:three@1",
                    }));
    EXPECT_TRUE(bed.rec(1).Has("OnRemoteInstantiate:" + std::to_string(firstId) + "@1"));
    EXPECT_TRUE(bed.rec(1).Has("Awake:" + std::to_string(firstId) + ":theirs"));
    EXPECT_TRUE(bed.rec(0).Has("Awake:" + std::to_string(firstId) + ":mine"));
    EXPECT_FALSE(bed.View(1, firstId)->IsMine());
    EXPECT_EQ(bed.View(1, firstId)->ownerActor(), 1);
    {
        // Both worlds hold a view with this id. Find and Current take no world argument and answer
        // for the current one, so the scope decides which copy and which client come back.
        World::Scope scope(bed.world(1));
        EXPECT_EQ(NetworkView::Find(firstId), bed.View(1, firstId));
        EXPECT_EQ(RoomClient::Current(), &bed.client(1));
    }
}

// Certain methods declare who may send them. Client 0 is both owner and master here, so clients 1
// and 2 provide the senders that break a rule.
TEST(RoomClientTest, SenderRulesDropForgedCallsOnEveryClient) {
    struct Case {
        const char* what;
        std::size_t sender;
        std::string method;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"owner sends an owner call", 0, "OwnerCall", true},
        {"non-owner sends an owner call", 1, "OwnerCall", false},
        {"master sends a master call", 0, "MasterCall", true},
        {"non-master sends a master call", 2, "MasterCall", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RoomTestBed bed(3);
        ASSERT_TRUE(bed.ConnectAll());
        ASSERT_TRUE(bed.Create(0, "rules"));
        ASSERT_TRUE(bed.Join(1, "rules"));
        ASSERT_TRUE(bed.Join(2, "rules"));
        const std::int32_t id = bed.Spawn(0)->viewId();
        // Both other clients need the object before a call is sent. For client 1 or 2 as sender
        // this also guarantees that View returns something to call on.
        ASSERT_TRUE(bed.StepUntil([&] { return bed.View(1, id) && bed.View(2, id); }));
        {
            World::Scope scope(bed.world(c.sender));
            bed.View(c.sender, id)->RPC(c.method, RpcTarget::All, 7);
        }
        bed.Step(3);
        // The sender is included: a refused call must not run there either, even though target All
        // normally runs it locally.
        for (std::size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(bed.rec(i).Has(c.method + ":7"), c.accepted);
            // A refused call must leave a warning on each of the three clients and an accepted one
            // must leave none, so the check works in both directions.
            EXPECT_EQ(bed.world(i).log().Contains("Forged", LogLevel::Warning), !c.accepted);
        }
    }
}

// Sends four calls in one frame, one of which sends another call while it runs, and compares the
// order seen by the receiver.
TEST(RoomClientTest, CallsArriveInSendingOrderAndNestedSendsFollow) {
    RoomTestBed bed(2);
    ASSERT_TRUE(bed.ConnectAll());
    ASSERT_TRUE(bed.Create(0, "order"));
    ASSERT_TRUE(bed.Join(1, "order"));
    const std::int32_t id = bed.Spawn(0)->viewId();
    ASSERT_TRUE(bed.StepUntil([&] { return bed.View(1, id) != nullptr; }));
    {
        World::Scope scope(bed.world(0));
        NetworkView* view = bed.View(0, id);
        // Target All runs Chain on the sender inside this RPC call. The note it sends from there
        // therefore goes out after Chain but before the Hit on the next line.
        view->RPC("Chain", RpcTarget::All, 1);
        view->RPC("Hit", RpcTarget::Others, 5.0f, 1001);
        view->RPC("Later", RpcTarget::All, 2);
        // This overload takes a player in place of a target group. Actor 2 is client 1, so nobody
        // else gets the call.
        view->RPC("Set", *bed.client(0).GetPlayer(2), "direct");
    }
    bed.Step(4);
    // The nested note stands second, between Chain and Hit. Later spans frames: its start has a
    // fixed place in this order, and its end is only checked for presence further down.
    const std::vector<std::string> expected = {"Chain:1", "Note:after-1@1", "Hit:5:1001",
                                               "LaterStart:2", "SetText:direct"};
    std::vector<std::string> got;
    // Filtering the recorded lines keeps their order and any repeats, so a call delivered twice
    // fails the comparison too.
    for (const std::string& line : bed.rec(1).lines) {
        if (std::find(expected.begin(), expected.end(), line) != expected.end()) {
            got.push_back(line);
        }
    }
    EXPECT_EQ(got, expected);
    EXPECT_TRUE(bed.rec(1).Has("LaterEnd:2"));
    // Others and a call to another player do not run on the sender.
    EXPECT_FALSE(bed.rec(0).Has("Hit:5:1001"));
    EXPECT_FALSE(bed.rec(0).Has("SetText:direct"));
    EXPECT_TRUE(bed.rec(0).Has("Note:after-1@1"));
}

// Runs the same request by client 1 against objects with each of the three modes and compares the
// clients' views of owner and creator, including one that joins later.
TEST(RoomClientTest, OwnershipChangesAreSeenAlikeByEveryClient) {
    // The mode is declared by the tables of the template's scripts.
    struct Case {
        const char* what;
        const char* templateName;
        OwnershipMode mode;
        // Whether the request leads to a change of owner. It doubles as the expected return value
        // of RequestOwnership, which a fixed object refuses on the spot.
        bool granted;
    };
    const std::vector<Case> cases = {
        {"takeover", "TakeoverProbe", OwnershipMode::Takeover, true},
        {"request answered by the owner", "RequestProbe", OwnershipMode::Request, true},
        {"fixed", "Probe", OwnershipMode::Fixed, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RoomTestBed bed(3);
        ASSERT_TRUE(bed.ConnectAll());
        ASSERT_TRUE(bed.Create(0, "own"));
        ASSERT_TRUE(bed.Join(1, "own"));
        ASSERT_TRUE(bed.Join(2, "own"));
        {
            World::Scope scope(bed.world(0));
            // Makes the owner say yes when asked. It is set in each case, but the callback line
            // checked further down shows that only Request mode puts the question to the owner.
            bed.world(0).FindComponents<testing::CallbackProbe>().front()->grantRequests = true;
        }
        // The qualified name reaches the base bed's Spawn, which takes a template name. The Spawn
        // of the derived bed used elsewhere takes instantiation data.
        const std::int32_t id = bed.testing::RoomTestBed::Spawn(0, c.templateName)->viewId();
        ASSERT_TRUE(bed.StepUntil([&] { return bed.View(1, id) && bed.View(2, id); }));
        EXPECT_EQ(bed.View(1, id)->ownershipMode(), c.mode);
        {
            World::Scope scope(bed.world(1));
            // For Request mode true means that the question was sent, not that it was granted. The
            // ownership itself arrives with later steps.
            EXPECT_EQ(bed.client(1).RequestOwnership(*bed.View(1, id)), c.granted);
        }
        // Requested, not yet granted: nobody sees a change in the same frame.
        EXPECT_FALSE(bed.View(1, id)->IsMine());
        bed.Step(5);
        // The requester, client 1, is actor 2. When the request is refused the object stays with
        // its creator, actor 1.
        const std::int32_t owner = c.granted ? 2 : 1;
        for (std::size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(bed.View(i, id)->ownerActor(), owner);
            // i + 1 turns a client index into its actor number. With owner 2, only i = 1 may call
            // the view its own.
            EXPECT_EQ(bed.View(i, id)->IsMine(), i + 1 == static_cast<std::size_t>(owner));
            EXPECT_EQ(bed.rec(i).Has("OnOwnershipTransfered:" + std::to_string(id) + ":1->2"),
                      c.granted);
        }
        // Takeover changes hands without asking and a fixed object is refused before asking, so
        // the owner hears a question in Request mode only.
        EXPECT_EQ(bed.rec(0).Has("OnOwnershipRequest:" + std::to_string(id) + ":2"),
                  c.mode == OwnershipMode::Request);
        // A late joiner sees the current owner, not the creator.
        const std::size_t late = bed.AddWorld();
        ASSERT_TRUE(bed.Connect(late));
        ASSERT_TRUE(bed.Join(late, "own"));
        ASSERT_TRUE(bed.StepUntil([&] { return bed.View(late, id) != nullptr; }));
        EXPECT_EQ(bed.View(late, id)->ownerActor(), owner);
        // The creator is kept apart from the owner and stays 1 even after actor 2 has taken the
        // object.
        EXPECT_EQ(bed.View(late, id)->creatorActor(), 1);
    }
}

// Messages are written straight onto a connection, past the checks that RoomClient makes before it
// sends. What is left to hold the rule is the service.
TEST(RoomClientTest, ForgedTakeoverOfAFixedObjectChangesNothingAnywhere) {
    // A member that speaks the wire directly claims actor 1's fixed object.
    RoomTestBed bed(3);
    ASSERT_TRUE(bed.ConnectAll());
    ASSERT_TRUE(bed.Create(0, "forge"));
    ASSERT_TRUE(bed.Join(1, "forge"));
    ASSERT_TRUE(bed.Join(2, "forge"));
    const std::int32_t id = bed.Spawn(0)->viewId();
    ASSERT_TRUE(bed.StepUntil([&] { return bed.EveryoneHas(id); }));
    std::shared_ptr<Connection> forger = bed.network->Connect("room");
    // Encodes a request and sends it on the reliable channel. Nothing is processed until the bed
    // is stepped, so the steps between sends keep connect, join and requests in order.
    auto send = [&](const Message& m) { forger->Send(Channel::Reliable, MessageCodec::Encode(m)); };
    bed.Step();
    send(ConnectRequest{"v1", "tok:mallory", "mallory"});
    bed.Step(2);
    send(JoinRoomRequest{"forge", ""});
    bed.Step(2);
    // Three clients plus this connection make four members, which gives it actor number 4. The
    // transfer request below names that number as the new owner.
    ASSERT_EQ(bed.service.RoomActors("forge").size(), 4u);
    // Ownership is claimed in two ways, by requesting it and by transferring it to oneself. Both
    // must fail.
    send(RequestOwnershipRequest{id});
    send(TransferOwnershipRequest{id, 4});
    bed.Step(3);
    // State and destruction are also the owner's business. Had the claim succeeded, these would
    // show up on the clients as State and Destroyed lines.
    send(StateUpdateRequest{{ViewState{id, {ValueArray{Value(99)}}}}});
    send(DestroyRequest{id});
    bed.Step(5);
    // The three real clients must be unaware of the attempt: same owner, no ownership callback, no
    // state record and no destruction.
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(bed.View(i, id), nullptr);
        EXPECT_EQ(bed.View(i, id)->ownerActor(), 1);
        EXPECT_TRUE(bed.rec(i).With("OnOwnership").empty());
        EXPECT_TRUE(bed.rec(i).With("State:").empty());
        EXPECT_TRUE(bed.rec(i).With("Destroyed:").empty());
    }
    EXPECT_TRUE(bed.serviceLog.Contains("whose ownership is fixed", LogLevel::Warning));
    // The forger was told so, in the failures it got back.
    bool refused = false;
    // Empties the connection. Packets that are not failures, such as join events, are passed over,
    // as are failures of other requests.
    while (auto packet = forger->Receive()) {
        auto result = MessageCodec::Decode(packet->bytes);
        if (auto* m = std::get_if<Message>(&result)) {
            if (auto* f = std::get_if<OperationFailedEvent>(m);
                f && f->request == MessageKind::RequestOwnership) {
                // The code matters as well as the failure: a claim on a fixed object has to be
                // answered with NotAllowed.
                refused = f->code == FailureCode::NotAllowed;
            }
        }
    }
    EXPECT_TRUE(refused);
    // Its owner cannot hand it over either.
    {
        World::Scope scope(bed.world(0));
        EXPECT_FALSE(bed.client(0).TransferOwnership(*bed.View(0, id), 2));
    }
}

// For "Team" the buffer keeps just the newest call per view, while "Note" is an ordinary buffered
// call. The test floods the first and checks that neither the second nor the other view's Team
// call is pushed out.
TEST(RoomClientTest, LatestOnlyCallsKeepOneBufferedCallForLateJoiners) {
    RoomTestBed bed(2);
    ASSERT_TRUE(bed.ConnectAll());
    ASSERT_TRUE(bed.Create(0, "teams"));
    ASSERT_TRUE(bed.Join(1, "teams"));
    NetworkView* mine = bed.Spawn(0);
    NetworkView* theirs = bed.Spawn(1);
    const std::int32_t id = mine->viewId();
    const std::int32_t other = theirs->viewId();
    ASSERT_TRUE(bed.StepUntil([&] { return bed.EveryoneHas(id) && bed.EveryoneHas(other); }));
    // 10,000 team changes, a few per frame so that the rate limit never bites;
    // every other kind of buffered call stays.
    constexpr int kChanges = 10000;
    // 8 calls a frame make 10,000 / 8 = 1,250 frames.
    constexpr int kPerFrame = 8;
    // The outer loop has no step of its own, as the inner one advances n. It also stops at
    // kChanges, so the total stays exact even if the two numbers no longer divide evenly.
    for (int n = 0; n < kChanges;) {
        World::Scope scope(bed.world(0));
        for (int k = 0; k < kPerFrame && n < kChanges; ++k, ++n) {
            mine->RPC("Team", RpcTarget::AllBuffered, n);
        }
        // True once, after the first frame's batch. The note and client 1's call are thus buffered
        // early and must survive nearly all the later changes.
        if (n == kPerFrame) {
            mine->RPC("Note", RpcTarget::AllBuffered, "kept");
            // Makes world 1 current for the next call only. When the block ends, world 0 is
            // current again for the rest of the frame.
            World::Scope otherScope(bed.world(1));
            theirs->RPC("Team", RpcTarget::OthersBuffered, 7);
        }
        bed.Step();
    }
    bed.Step(3);
    // Only the buffer is reduced. A client already in the room still gets each change live, and
    // client 1's own call is not counted because it went to Others.
    EXPECT_EQ(bed.rec(1).With("Team:").size(), static_cast<std::size_t>(kChanges));
    EXPECT_EQ(bed.rec(1).lines.back(), "Team:9999@1");
    // One team call per view, and the note.
    EXPECT_EQ(bed.service.BufferedCallCount("teams"), 3u);
    // Confirms that the pace stayed under the limit. Dropped calls would make the counts above
    // meaningless.
    EXPECT_EQ(bed.service.stats().rateLimited, 0u);

    const std::size_t late = bed.AddWorld();
    ASSERT_TRUE(bed.Connect(late));
    ASSERT_TRUE(bed.Join(late, "teams"));
    // Two Team lines are expected, one per view. The frames after the wait would bring in any
    // surplus call before the exact comparison.
    ASSERT_TRUE(bed.StepUntil([&] { return bed.rec(late).With("Team:").size() == 2; }));
    bed.Step(2);
    // 7 comes first although the first view sent its earliest Team call before it. The kept call
    // has the place of its newest sending, not of the one it replaced.
    EXPECT_EQ(bed.rec(late).With("Team:"), (std::vector<std::string>{"Team:7@2", "Team:9999@1"}));
    EXPECT_EQ(bed.rec(late).With("Note:"), (std::vector<std::string>{"Note:kept@1"}));
}

TEST(RoomClientTest, NestedNetworkedObjectsKeepTheirOwnIdentity) {
    // A driver (actor 2's object) parented under a car (actor 1's) on every
    // client: the car changing hands or going leaves the driver's identity alone.
    RoomTestBed bed(3);
    ASSERT_TRUE(bed.ConnectAll());
    ASSERT_TRUE(bed.Create(0, "nest"));
    ASSERT_TRUE(bed.Join(1, "nest"));
    ASSERT_TRUE(bed.Join(2, "nest"));
    // The base bed's Spawn is named in full to pick a template. The car must allow takeover, as a
    // fixed one could not change hands below.
    const std::int32_t car = bed.testing::RoomTestBed::Spawn(0, "TakeoverProbe")->viewId();
    const std::int32_t driver = bed.Spawn(1)->viewId();
    // The loop below dereferences both views on each client, so the wait covers every pair.
    ASSERT_TRUE(bed.StepUntil([&] {
        for (std::size_t i = 0; i < 3; ++i) {
            if (!bed.View(i, car) || !bed.View(i, driver)) {
                return false;
            }
        }
        return true;
    }));
    for (std::size_t i = 0; i < 3; ++i) {
        // The parenting is done by hand in each world. It is a local change of the transform tree
        // and has no part in ownership.
        bed.View(i, driver)->transform().SetParent(&bed.View(i, car)->transform());
    }
    ASSERT_TRUE(bed.client(2).RequestOwnership(*bed.View(2, car)));
    bed.Step(4);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bed.View(i, car)->ownerActor(), 3);
        // Client 2 is actor 3 and now owns the car. The driver hangs below it in the tree but has
        // to remain with actor 2.
        EXPECT_EQ(bed.View(i, driver)->ownerActor(), 2);
    }
    // The driver's owner removes the driver only.
    {
        World::Scope scope(bed.world(1));
        // Removes a child view while its parent belongs to somebody else. Destroy must take the
        // view it was given and not the root of the tree.
        ASSERT_TRUE(bed.client(1).Destroy(*bed.View(1, driver)));
    }
    bed.Step(4);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bed.View(i, driver), nullptr);
        EXPECT_NE(bed.View(i, car), nullptr);
    }
}

// Tries the same target twice, first from an ordinary member and then from the master.
TEST(RoomClientTest, OnlyTheMasterClosesAnotherPlayersConnection) {
    RoomTestBed bed(3);
    ASSERT_TRUE(bed.ConnectAll());
    ASSERT_TRUE(bed.Create(0, "kick"));
    ASSERT_TRUE(bed.Join(1, "kick"));
    ASSERT_TRUE(bed.Join(2, "kick"));
    // A copy, taken from client 1's player list. It stays usable for both calls no matter what
    // happens to the list.
    const Player target = *bed.client(1).GetPlayer(3);
    // The call is refused on the calling client with a warning. The frames that follow show that
    // the target really stays in the room.
    EXPECT_FALSE(bed.client(1).CloseConnection(target));
    EXPECT_TRUE(bed.world(1).log().Contains("only the master client", LogLevel::Warning));
    bed.Step(3);
    EXPECT_TRUE(bed.client(2).InRoom());

    ASSERT_TRUE(bed.client(0).CloseConnection(target));
    // Being closed by the master ends the whole connection. The target does not return to the
    // master connection as it does after LeaveRoom.
    ASSERT_TRUE(bed.StepUntil([&] { return bed.client(2).state() == ClientState::Disconnected; }));
    EXPECT_TRUE(bed.rec(2).Has("OnLeftRoom"));
    EXPECT_TRUE(bed.rec(2).Has("OnDisconnected:ClosedByMaster"));
    ASSERT_TRUE(bed.StepUntil([&] { return bed.rec(1).Has("OnPlayerLeftRoom:3"); }));
    EXPECT_TRUE(bed.rec(0).Has("OnPlayerLeftRoom:3"));
    EXPECT_EQ(bed.client(0).CurrentRoom()->PlayerCount(), 2);
}

// One object streams a rising counter, first over a clean link and then over one that delays,
// reorders and loses packets.
TEST(RoomClientTest, StateStreamArrivesInOrderAtTheSerializationRate) {
    struct Case {
        const char* what;
        LinkConditions link;
    };
    LinkConditions lossy;
    lossy.delay = 0.03;
    // In seconds, like the delay. A spread of 0.1 s is as long as the 100 ms between two records,
    // so a record can be overtaken by the next one.
    lossy.jitter = 0.1;
    lossy.lossRate = 0.2;
    const std::vector<Case> cases = {{"clean link", {}}, {"jitter and loss", lossy}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RoomTestBed bed(2, c.link);
        ASSERT_TRUE(bed.ConnectAll());
        ASSERT_TRUE(bed.Create(0, "stream"));
        ASSERT_TRUE(bed.Join(1, "stream"));
        const std::int32_t id = bed.Spawn(0)->viewId();
        ASSERT_TRUE(bed.StepUntil([&] { return bed.View(1, id) != nullptr; }));
        // A lower send rate pulls the stream rate down with it; 10 per second.
        bed.client(0).SetSerializationRate(20);
        // The stream was set to 20 per second, but state cannot go out more often than the client
        // sends. It drops to 10, and 1000 ms / 10 gives the interval of 100 ms.
        bed.client(0).SetSendRate(10);
        EXPECT_EQ(bed.client(0).serializationRate(), 10);
        EXPECT_EQ(bed.client(0).sendIntervalMs(), 100);
        // Set on both ends: the owner's probe has to write records and the copy's probe has to
        // read them.
        bed.ProbeOf(0, id)->streams = true;
        bed.ProbeOf(1, id)->streams = true;
        bed.Step(90);  // 3 s at 30 frames per second, 10 records per second
        std::vector<int> values;
        for (const std::string& line : bed.rec(1).With("State:")) {
            // The counter is the part after the last colon of a State line, so the fields before
            // it do not matter.
            values.push_back(std::stoi(line.substr(line.rfind(':') + 1)));
        }
        // About 30 records are written. A fifth of them may be lost and others may arrive too late
        // to be used, so 10 is a low bound that still proves a running stream.
        ASSERT_GE(values.size(), 10u);
        // Sorted and free of equal neighbours together mean strictly rising. An overtaken or
        // repeated record must be dropped, not shown as a step back.
        EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
        EXPECT_EQ(std::adjacent_find(values.begin(), values.end()), values.end());
        const int written = bed.ProbeOf(0, id)->counter;
        // 3 s at 10 per second give 30. The margin allows for where the first and last interval
        // fall within the 90 frames.
        EXPECT_GE(written, 28);
        EXPECT_LE(written, 31);
        // The owner never reads its own stream.
        EXPECT_TRUE(bed.rec(0).With("State:").empty());
    }
}

// Checks the two ways a copy moves: a jump for the first record and a gradual approach for later
// ones.
TEST(RoomClientTest, TransformSyncPlacesThenEasesCopiesTowardTheOwner) {
    RoomTestBed bed(2);
    ASSERT_TRUE(bed.ConnectAll());
    ASSERT_TRUE(bed.Create(0, "move"));
    ASSERT_TRUE(bed.Join(1, "move"));
    GameObject* owner = nullptr;
    {
        World::Scope scope(bed.world(0));
        owner = bed.client(0).Instantiate("Mover", Vector3(0, 0, 0), Quaternion::identity);
    }
    ASSERT_NE(owner, nullptr);
    const std::int32_t id = owner->GetComponent<NetworkView>()->viewId();
    // Moved right after spawning at the origin, so a copy that is still at 0 can be told from one
    // that has applied the first record.
    owner->transform().SetPosition(Vector3(10, 0, 0));
    ASSERT_TRUE(bed.StepUntil([&] {
        return bed.View(1, id) &&
               bed.View(1, id)->GetComponent<NetworkTransformSync>()->hasTarget();
    }));
    Transform& copy = bed.View(1, id)->transform();
    // The first record places the copy at once.
    EXPECT_NEAR(copy.position().x, 10.0f, 1e-4f);

    owner->transform().SetPosition(Vector3(20, 0, 0));
    auto* sync = bed.View(1, id)->GetComponent<NetworkTransformSync>();
    // Waits for the target and not for the position. The target jumps when a record arrives, while
    // the copy is still on its way from 10.
    ASSERT_TRUE(bed.StepUntil([&] { return sync->targetPosition().x > 19.9f; }));
    bed.Step(1);
    const float eased = copy.position().x;
    EXPECT_GT(eased, 10.0f);
    EXPECT_LT(eased, 20.0f);
    // At 30 frames per second this is 2 s, enough for the approach to end within 0.05 of the
    // target.
    bed.Step(60);
    EXPECT_NEAR(copy.position().x, 20.0f, 0.05f);
    // The owner's own transform is never pulled by the stream.
    EXPECT_NEAR(owner->transform().position().x, 20.0f, 1e-4f);
}

// Compares each client's estimate of the service's time with the real one, with and without link
// delay.
TEST(RoomClientTest, SharedClockAgreesWithinOneFrame) {
    struct Case {
        const char* what;
        double delay;
    };
    const std::vector<Case> cases = {{"no delay", 0}, {"50 ms each way", 0.05}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LinkConditions link;
        link.delay = c.delay;
        RoomTestBed bed(3, link);
        // Without a connection there is nothing to estimate from, so the shared clock reads 0.
        EXPECT_EQ(bed.client(0).ServerTime(), 0.0);
        bed.Step(10);  // worlds start at different times from the service
        ASSERT_TRUE(bed.ConnectAll());
        // Leaves two seconds for time samples to be exchanged after connecting, before the
        // estimates are judged.
        bed.Step(60);
        const double frame = bed.harness.frameTime();
        for (std::size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(bed.client(i).ServerTime(), bed.service.time(), frame);
            EXPECT_NEAR(bed.client(i).ServerTime(), bed.client(0).ServerTime(), frame);
        }
        // A round trip crosses the link twice: with 0.05 s each way it is 0.1 s. Messages are
        // handled only at frame steps, which can add up to a frame at each end.
        EXPECT_NEAR(bed.client(1).RoundTripTime(), 2 * c.delay, 2 * frame);
        const double before = bed.client(2).ServerTime();
        bed.Step(30);
        // Beyond agreeing at one moment, the clock has to advance at normal speed: 30 frames must
        // add 30 frame times.
        EXPECT_NEAR(bed.client(2).ServerTime() - before, 30 * frame, frame);
    }
}

// Two separate switches can hold incoming messages, the client's own flag and the scene system's
// hold. Either one alone has to be enough.
TEST(RoomClientTest, HeldMessagesWaitInOrderUntilTheQueueRuns) {
    RoomTestBed bed(2);
    ASSERT_TRUE(bed.ConnectAll());
    ASSERT_TRUE(bed.Create(0, "hold"));
    ASSERT_TRUE(bed.Join(1, "hold"));
    // Stopped before the object is spawned, so the instantiation itself is held along with the
    // calls that depend on it.
    bed.client(1).IsMessageQueueRunning = false;
    const std::int32_t id = bed.Spawn(0)->viewId();
    {
        World::Scope scope(bed.world(0));
        bed.View(0, id)->RPC("Note", RpcTarget::Others, "a");
        bed.View(0, id)->RPC("Note", RpcTarget::Others, "b");
    }
    bed.Step(5);
    EXPECT_EQ(bed.View(1, id), nullptr);
    // A scene load holds them too.
    bed.client(1).IsMessageQueueRunning = true;
    // Set before the next step. If a frame ran between the two switches, the held messages would
    // be handled there.
    bed.world(1).scenes().SetMessageHold(true);
    bed.Step(3);
    EXPECT_EQ(bed.View(1, id), nullptr);
    bed.world(1).scenes().SetMessageHold(false);
    // One frame is enough to work off the whole backlog. The object appears first, so both notes
    // find their view, and they run in the order sent.
    bed.Step(1);
    ASSERT_NE(bed.View(1, id), nullptr);
    EXPECT_EQ(bed.rec(1).With("Note:"), (std::vector<std::string>{"Note:a@1", "Note:b@1"}));
}

// Loads the map scene when the room is joined, as the game does.
class MapLoader : public RoomCallbacks {
public:
    // Runs while the join is being handled, with the service's replay following right behind, so
    // the load has to begin here to hold the replay back.
    void OnJoinedRoom() override { world().Service<RoomClient>().LoadScene("Map"); }
};

// Both worlds use this builder, so each has its own door under the same id 9. Calls on a scene
// object reach the right copy by that shared number.
void BuildMap(World& world) {
    GameObject& door = world.CreateGameObject("Door");
    door.AddComponent<NetworkView>().SetViewId(9);
    door.AddComponent<Probe>();
}

// The joiner changes scene at the moment the replay arrives. Handled too early, the replay would
// find no door, and its new objects would belong to the scene about to be replaced.
TEST(RoomClientTest, JoinerLoadingItsMapGetsTheReplayInTheNewScene) {
    RoomTestBed bed(2);
    bed.world(0).scenes().AddBuilder("Map", BuildMap);
    bed.world(1).scenes().AddBuilder("Map", BuildMap);
    // The creator already stands in the map before it connects, so its door exists when it is used
    // for the first call.
    bed.world(0).scenes().LoadSceneNow("Map");
    {
        World::Scope scope(bed.world(1));
        GameObject& loader = bed.world(1).CreateGameObject("Loader");
        loader.AddComponent<MapLoader>();
        // Loading a scene clears the old one's objects. The loader, which is itself not part of
        // the map, has to be kept across that change.
        Object::DontDestroyOnLoad(loader);
    }
    ASSERT_TRUE(bed.ConnectAll());
    ASSERT_TRUE(bed.Create(0, "map"));
    const std::int32_t id = bed.Spawn(0)->viewId();
    {
        World::Scope scope(bed.world(0));
        // One call goes to a scene object and one to a spawned object. The joiner needs the map
        // for the first and the replayed instantiation for the second.
        bed.View(0, 9)->RPC("Note", RpcTarget::AllBuffered, "door-open");
        bed.View(0, id)->RPC("Note", RpcTarget::AllBuffered, "probe");
    }
    bed.Step(2);
    ASSERT_TRUE(bed.Join(1, "map"));
    bed.Step(3);
    EXPECT_EQ(bed.world(1).scenes().activeSceneName(), "Map");
    ASSERT_NE(bed.View(1, 9), nullptr);
    ASSERT_NE(bed.View(1, id), nullptr);
    EXPECT_EQ(bed.rec(1).With("Note:"),
              (std::vector<std::string>{"Note:door-open@1", "Note:probe@1"}));
    // A call handled before the door existed would have left this warning.
    EXPECT_FALSE(bed.world(1).log().Contains("unknown view", LogLevel::Warning));
}

TEST(RoomClientTest, EventsReachTheirTargets) {
    RoomTestBed bed(3);
    ASSERT_TRUE(bed.ConnectAll());
    ASSERT_TRUE(bed.Create(0, "events"));
    ASSERT_TRUE(bed.Join(1, "events"));
    ASSERT_TRUE(bed.Join(2, "events"));
    ASSERT_TRUE(bed.client(1).RaiseEvent(7, Value("all"), EventTarget::All));
    // The list holds actor numbers, not client indexes. Actor 3 is client 2.
    ASSERT_TRUE(bed.client(1).RaiseEvent(8, Value("one"), EventTarget::Actors, {3}));
    bed.Step(3);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The sender gets its own event back with target All, and the @2 names client 1 by its
        // actor number.
        EXPECT_TRUE(bed.rec(i).Has("OnEvent:7:\"all\"@2"));
        EXPECT_EQ(bed.rec(i).Has("OnEvent:8:\"one\"@2"), i == 2);
    }
}

// Answers every room property change with another one.
class Echo : public RoomCallbacks {
public:
    void OnRoomPropertiesUpdate(const ValueTable&) override {
        ++count;
        // Setting a property from inside the callback causes another callback. If it were
        // delivered on the spot, this would call itself without end.
        world().Service<RoomClient>().SetRoomProperties({{"n", Value(count)}});
    }
    // Number of changes handled, and also the next value written, so each answer differs from the
    // last.
    int count = 0;
};

// Offline, no service stands between a change and its callback. The client has to put the callback
// off to the next frame itself.
TEST(RoomClientTest, OfflineHandlerAnsweringItsOwnChangeRunsOncePerFrame) {
    RoomTestBed bed(1);
    bed.client(0).SetOfflineMode(true);
    bed.Step(1);
    ASSERT_TRUE(bed.client(0).CreateRoom("", {}));
    bed.Step(1);
    Echo* echo = nullptr;
    {
        World::Scope scope(bed.world(0));
        echo = &bed.world(0).CreateGameObject("Echo").AddComponent<Echo>();
    }
    // Starts the chain with 0. The first frame handles 0 and writes 1, the second handles 1 and
    // writes 2, the third handles 2 and writes 3, so three frames give a count of 3.
    ASSERT_TRUE(bed.client(0).SetRoomProperties({{"n", Value(0)}}));
    bed.Step(3);
    EXPECT_EQ(echo->count, 3);
}

TEST(RoomClientTest, OfflineModeIsALocalRoomWithoutTraffic) {
    RoomTestBed bed(1);
    // Taken before offline mode is switched on and compared at the end, so a single packet sent in
    // between fails the test.
    const auto sentBefore = bed.network->packetsSent();
    RoomClient& client = bed.client(0);
    client.SetOfflineMode(true);
    // Callbacks are delivered offline with the next frame too, as they are online, so each action
    // is followed by a step.
    bed.Step(1);
    EXPECT_TRUE(bed.rec(0).Has("OnConnectedToMaster"));
    ASSERT_TRUE(client.CreateRoom("", {}));
    bed.Step(1);
    ASSERT_TRUE(client.InRoom());
    EXPECT_TRUE(client.IsMasterClient());
    EXPECT_EQ(client.LocalPlayer().actorNumber, 1);
    // Counted and not just looked up, since the local path must report the creation exactly once.
    EXPECT_EQ(bed.rec(0).With("OnCreatedRoom").size(), 1u);
    EXPECT_TRUE(bed.rec(0).Has("OnJoinedRoom"));

    NetworkView* view = bed.Spawn(0, {Value(std::int32_t{4})});
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsMine());
    {
        World::Scope scope(bed.world(0));
        // With a single player, All and MasterClient both mean this client and run here, while
        // Others has nobody to reach.
        view->RPC("Note", RpcTarget::All, "here");
        view->RPC("Note", RpcTarget::Others, "nobody");
        view->RPC("MasterCall", RpcTarget::MasterClient, 3);
    }
    ASSERT_TRUE(client.SetRoomProperties({{"starttime", Value("1")}}));
    bed.Step(2);
    EXPECT_TRUE(bed.rec(0).Has("Note:here@1"));
    EXPECT_FALSE(bed.rec(0).Has("Note:nobody@1"));
    EXPECT_TRUE(bed.rec(0).Has("MasterCall:3"));
    EXPECT_TRUE(bed.rec(0).Has("OnRoomPropertiesUpdate:starttime"));
    EXPECT_GT(client.ServerTime(), 0.0);

    ASSERT_TRUE(client.LeaveRoom());
    bed.Step(2);
    EXPECT_TRUE(bed.rec(0).Has("OnLeftRoom"));
    EXPECT_FALSE(client.InRoom());
    client.SetOfflineMode(false);
    bed.Step(1);
    // Leaving offline mode is reported like a requested disconnect, so game code needs no separate
    // path for it.
    EXPECT_EQ(bed.rec(0).lines.back(), "OnDisconnected:ClientRequest");
    EXPECT_EQ(client.state(), ClientState::Disconnected);
    EXPECT_EQ(bed.network->packetsSent(), sentBefore);
}

// Client 1 owns an object and leaves by disconnecting, so both sides have cleaning up to do.
TEST(RoomClientTest, DisconnectEndsTheRoomWithCallbacks) {
    RoomTestBed bed(2);
    ASSERT_TRUE(bed.ConnectAll());
    ASSERT_TRUE(bed.Create(0, "bye"));
    ASSERT_TRUE(bed.Join(1, "bye"));
    const std::int32_t id = bed.Spawn(1)->viewId();
    ASSERT_TRUE(bed.StepUntil([&] { return bed.View(0, id) != nullptr; }));
    bed.client(1).Disconnect();
    bed.Step(3);
    EXPECT_EQ(bed.client(1).state(), ClientState::Disconnected);
    const auto lines = bed.rec(1).With("On");
    // Guards the index on the next line, which would wrap around for an empty list.
    ASSERT_GE(lines.size(), 2u);
    // The room ends before the connection does, so listeners hear OnLeftRoom first and
    // OnDisconnected last.
    EXPECT_EQ(lines[lines.size() - 2], "OnLeftRoom");
    EXPECT_EQ(lines.back(), "OnDisconnected:ClientRequest");
    // The objects of the room go on the disconnected client as well, not only on those that stay.
    EXPECT_EQ(bed.View(1, id), nullptr);
    ASSERT_TRUE(bed.StepUntil([&] { return bed.View(0, id) == nullptr; }));
    EXPECT_TRUE(bed.rec(0).Has("OnPlayerLeftRoom:2"));
    // Reconnecting works after a disconnect.
    ASSERT_TRUE(bed.Connect(1));
}

TEST(RoomClientTest, MalformedServiceMessagesAreDroppedAndCounted) {
    // A fake service end on the in-process network sends garbage around a
    // valid greeting; the client keeps the valid message and carries on.
    auto network = std::make_shared<LoopbackNetwork>(3);
    network->Listen("fake");
    testing::WorldHarness harness(1);
    World& world = harness.world(0);
    world.Service<testing::Recorder>();
    {
        World::Scope scope(world);
        world.CreateGameObject("Listener").AddComponent<testing::CallbackProbe>();
    }
    RoomClient& client = world.Service<RoomClient>();
    // The transport has to be in place before Connect, which uses it to reach the "fake" listener.
    client.UseTransport(network, "fake");
    ASSERT_TRUE(client.Connect("v1", "tok:x"));
    // The network is moved by hand here. This step brings the connection to the listening end so
    // that Accept can return it.
    network->Step(0);
    auto serviceEnd = network->Accept();
    ASSERT_NE(serviceEnd, nullptr);
    network->Step(0);
    // Four ways to be unusable: nothing at all, a kind that does not exist, a valid message that
    // only clients may send, and a correct kind whose body does not decode.
    const std::vector<std::vector<std::uint8_t>> junk = {
        {},                                      // empty
        {0xFF, 0x01, 0x02},                      // unknown kind
        MessageCodec::Encode(PingRequest{1.0}),  // a request kind, not an event
        {static_cast<std::uint8_t>(MessageKind::Connected), 0xFF, 0xFF, 0xFF, 0xFF, 0x0F},
    };
    for (const auto& bytes : junk) {
        serviceEnd->Send(Channel::Reliable, bytes);
    }
    // Sent behind the junk on the same connection, so it only gets through if the client drops bad
    // messages one at a time and keeps reading.
    serviceEnd->Send(Channel::Reliable, MessageCodec::Encode(ConnectedEvent{"x", 5.0}));
    network->Step(0);
    harness.StepFrames(1);
    // Each bad message counts once and the valid one does not count.
    EXPECT_EQ(client.droppedMessages(), junk.size());
    EXPECT_EQ(client.state(), ClientState::ConnectedToMaster);
    EXPECT_EQ(client.UserId(), "x");
    EXPECT_TRUE(world.log().Contains("dropped", LogLevel::Warning));

    // The far end closing is a lost connection, reported once.
    serviceEnd->Close();
    network->Step(0);
    // A second frame follows the one that notices the closing, so a repeated report would be
    // caught by the count below.
    harness.StepFrames(2);
    EXPECT_EQ(client.state(), ClientState::Disconnected);
    EXPECT_EQ(world.Service<testing::Recorder>().With("OnDisconnected").size(), 1u);
    EXPECT_TRUE(world.Service<testing::Recorder>().Has("OnDisconnected:TransportError"));
}

// These messages decode correctly, so the decoder cannot stop them. Each handler has to check ids,
// actors and state itself.
TEST(RoomClientTest, HostileButWellFormedEventsChangeNothingAndCrashNothing) {
    // A service end that says odd things: unknown views, actors and templates,
    // records of the wrong shape, events outside a room.
    auto network = std::make_shared<LoopbackNetwork>(4);
    network->Listen("fake");
    testing::WorldHarness harness(1);
    World& world = harness.world(0);
    {
        World::Scope scope(world);
        world.CreateGameObject("Listener").AddComponent<testing::CallbackProbe>();
        // The template is registered, so an instantiation of "Probe" would succeed if the room
        // check or the view id check were left out.
        GameObject& tmpl = world.templates().Create("Probe");
        tmpl.AddComponent<NetworkView>();
        tmpl.AddComponent<Probe>();
    }
    RoomClient& client = world.Service<RoomClient>();
    client.UseTransport(network, "fake");
    ASSERT_TRUE(client.Connect("v1", "tok:x"));
    network->Step(0);
    auto end = network->Accept();
    ASSERT_NE(end, nullptr);
    network->Step(0);
    // Delivers one event and runs a frame, so each event is handled alone and cannot hide the
    // effect of the one before.
    auto say = [&](const Message& m) {
        end->Send(Channel::Reliable, MessageCodec::Encode(m));
        network->Step(0);
        harness.StepFrames(1);
    };
    say(ConnectedEvent{"x", 1.0});
    // Room traffic before any room.
    say(RpcDeliveredEvent{1001, "Note", {Value("early")}, 2, 1.0});
    say(PlayerJoinedEvent{PlayerInfo{2, "y", "Y", {}}});
    say(InstantiatedEvent{"Probe", {}, Quaternion::identity, 0, {2001}, {}, 2, 2, 1.0});
    // The instantiation named a known template, so the missing room is the reason that nothing was
    // created.
    EXPECT_EQ(client.FindView(2001), nullptr);

    // Actor 1 is local, master and the only player. Actors 2 and 77 used below are therefore
    // unknown to this room.
    JoinedRoomEvent joined;
    joined.name = "odd";
    joined.localActor = 1;
    joined.masterActor = 1;
    joined.players = {PlayerInfo{1, "x", "X", {}}};
    say(joined);
    ASSERT_TRUE(client.InRoom());
    // One entry per handler: events that name view 4242, actor 77 or a missing template, an
    // instantiation without view ids, and a lobby event while in a room.
    const std::vector<Message> odd = {
        RpcDeliveredEvent{4242, "Note", {Value("lost")}, 2, 1.0},
        InstantiatedEvent{"Missing", {}, Quaternion::identity, 0, {2001}, {}, 2, 2, 1.0},
        InstantiatedEvent{"Probe", {}, Quaternion::identity, 0, {}, {}, 2, 2, 1.0},
        PlayerLeftEvent{77},
        MasterChangedEvent{77, 1},
        OwnershipChangedEvent{4242, 2, 1},
        OwnershipRequestedEvent{4242, 77},
        DestroyedEvent{4242, 2},
        StateDeliveredEvent{2, 1.0, {ViewState{4242, {Value(std::int32_t{1})}}}},
        PlayerPropertiesChangedEvent{77, {{"k", Value(true)}}, 77},
        NicknameChangedEvent{77, "ghost"},
        LobbyJoinedEvent{"x"},
    };
    for (const Message& m : odd) {
        say(m);
    }
    EXPECT_TRUE(client.InRoom());
    EXPECT_EQ(client.CurrentRoom()->PlayerCount(), 1);
    // Neither the missing template nor the empty id list may leave an object behind.
    EXPECT_EQ(client.FindView(2001), nullptr);
    EXPECT_TRUE(world.log().Contains("unknown template 'Missing'", LogLevel::Error));
    EXPECT_TRUE(world.log().Contains("unknown view 4242", LogLevel::Warning));

    // A real object, then a stream record of the wrong shape and a call of the wrong kind.
    say(PlayerJoinedEvent{PlayerInfo{2, "y", "Y", {}}});
    say(InstantiatedEvent{"Probe", {}, Quaternion::identity, 0, {2001}, {}, 2, 2, 1.0});
    ASSERT_NE(client.FindView(2001), nullptr);
    // The probe now reads stream records, so the bad records below reach the reading code and are
    // not skipped for lack of a reader.
    client.FindView(2001)->GetComponent<Probe>()->streams = true;
    say(StateDeliveredEvent{2, 2.0, {ViewState{2001, {Value("not a record")}}}});
    // The outer shape is right this time, an array as a record, but the element inside has the
    // wrong type.
    say(StateDeliveredEvent{2, 2.1, {ViewState{2001, {Value(ValueArray{Value("x")})}}}});
    // Hit takes a number first and gets a table. The call must be refused over its argument types
    // before the method runs.
    say(RpcDeliveredEvent{2001, "Hit", {Value(ValueTable{})}, 2, 2.2});
    EXPECT_TRUE(world.Service<testing::Recorder>().With("State:").empty());
    EXPECT_TRUE(world.log().Contains("argument types", LogLevel::Warning));
    // After the refused records and the refused call, the same view still has to accept a correct
    // one.
    say(RpcDeliveredEvent{2001, "Note", {Value("fine")}, 2, 2.3});
    EXPECT_TRUE(world.Service<testing::Recorder>().Has("Note:fine@2"));
}

TEST(RoomClientTest, BackgroundKeepAliveEndsTheConnectionAfterItsTime) {
    RoomTestBed bed(1);
    ASSERT_TRUE(bed.ConnectAll());
    RoomClient& client = bed.client(0);
    // In seconds of background time before the client gives up the connection.
    client.KeepAliveInBackground = 2.0f;
    // The pause reaches the client through any RoomCallbacks script.
    bed.world(0).SendApplicationPause(true);
    bed.Step(45);  // 1.5 s
    EXPECT_TRUE(client.IsConnected());
    bed.world(0).SendApplicationPause(false);
    // 1.5 s had passed when this pause began. Another 1.5 s follow, 3 s from the first pause but
    // less than 2 s from this one, so the client stays connected. The last 30 frames bring it to
    // 2.5 s, past the limit.
    bed.world(0).SendApplicationPause(true);  // the time counts from the latest pause
    bed.Step(45);
    EXPECT_TRUE(client.IsConnected());
    bed.Step(30);
    EXPECT_EQ(client.state(), ClientState::Disconnected);
    EXPECT_TRUE(bed.rec(0).Has("OnDisconnected:Timeout"));
}

// The doors are placed by hand in each world and are not spawned over the network. They share id 7
// and follow the master.
TEST(RoomClientTest, SceneViewsTakeCallsAndStayDestroyedForLateJoiners) {
    RoomTestBed bed(3);
    std::vector<NetworkView*> sceneViews;
    for (std::size_t i = 0; i < 3; ++i) {
        World::Scope scope(bed.world(i));
        GameObject& go = bed.world(i).CreateGameObject("Door");
        auto& view = go.AddComponent<NetworkView>();
        go.AddComponent<Probe>();
        view.SetViewId(7);
        sceneViews.push_back(&view);
    }
    // Client 2's world has its door as well but joins later, so there is something to be removed
    // on joining.
    ASSERT_TRUE(bed.ConnectAll());
    ASSERT_TRUE(bed.Create(0, "scene"));
    ASSERT_TRUE(bed.Join(1, "scene"));
    EXPECT_TRUE(sceneViews[0]->IsSceneView());
    // A scene view belongs to whoever is master. Client 0's copy is its own, and client 1's copy
    // of the same door is not.
    EXPECT_TRUE(sceneViews[0]->IsMine());
    EXPECT_FALSE(sceneViews[1]->IsMine());
    {
        World::Scope scope(bed.world(1));
        // A non-master sends to the master only, so the call runs in world 0 and not on the
        // sender.
        sceneViews[1]->RPC("Note", RpcTarget::MasterClient, "to-master");
    }
    bed.Step(3);
    EXPECT_TRUE(bed.rec(0).Has("Note:to-master@2"));
    EXPECT_FALSE(bed.rec(1).Has("Note:to-master@2"));
    {
        World::Scope scope(bed.world(1));
        EXPECT_FALSE(bed.client(1).Destroy(*sceneViews[1]));  // only its controller may
        // From here world 0 is current, as this scope is the inner one. The master controls the
        // scene view, so its Destroy succeeds where client 1's failed.
        World::Scope masterScope(bed.world(0));
        EXPECT_TRUE(bed.client(0).Destroy(*sceneViews[0]));
    }
    bed.Step(3);
    EXPECT_EQ(bed.View(1, 7), nullptr);
    ASSERT_TRUE(bed.Join(2, "scene"));
    bed.Step(2);
    // Client 2 still had its own door when it joined. The service has to tell late joiners about
    // destroyed scene views, or the door would be back for them alone.
    EXPECT_EQ(bed.View(2, 7), nullptr);
}

TEST(RoomClientTest, OversizedMessagesAreRefusedBeforeSending) {
    RoomTestBed bed(2);
    ASSERT_TRUE(bed.ConnectAll());
    ASSERT_TRUE(bed.Create(0, "big"));
    ASSERT_TRUE(bed.Join(1, "big"));
    const std::int32_t id = bed.Spawn(0)->viewId();
    ASSERT_TRUE(bed.StepUntil([&] { return bed.View(1, id) != nullptr; }));
    {
        World::Scope scope(bed.world(0));
        // The 5,000 characters exceed the size limit. The message is refused on the sending
        // client, with an error in its own log.
        bed.View(0, id)->RPC("Note", RpcTarget::Others, std::string(5000, 'x'));
        bed.View(0, id)->RPC("Note", RpcTarget::Others, "small");
    }
    bed.Step(3);
    EXPECT_EQ(bed.client(0).refusedMessages(), 1u);
    EXPECT_TRUE(bed.world(0).log().Contains("exceeds the service's limits", LogLevel::Error));
    // The service saw nothing it had to reject, so the refusal took place before sending and did
    // not cost the sender its connection.
    EXPECT_EQ(bed.service.stats().malformed, 0u);
    // The refused call leaves no gap: the next one on the same view still arrives.
    EXPECT_EQ(bed.rec(1).With("Note:"), std::vector<std::string>{"Note:small@1"});
}

// Connect is called with no frame in between, while the end of the old connection has not been
// reported yet.
TEST(RoomClientTest, ReconnectInTheSameFrameReportsTheDisconnectFirst) {
    RoomTestBed bed(1);
    ASSERT_TRUE(bed.ConnectAll());
    ASSERT_TRUE(bed.Create(0, "again"));
    // Drops the lines from connecting and creating the room, so the comparisons below cover the
    // disconnect and the reconnect alone.
    bed.rec(0).lines.clear();
    bed.client(0).Disconnect();
    ASSERT_TRUE(bed.client(0).Connect("v1", "tok:u0"));
    // No step has run yet, so Connect itself must deliver the pending callbacks. Otherwise
    // listeners would hear of the old room's end after the new connection had begun.
    EXPECT_EQ(bed.rec(0).lines,
              (std::vector<std::string>{"OnLeftRoom", "OnDisconnected:ClientRequest"}));
    ASSERT_TRUE(
        bed.StepUntil([&] { return bed.client(0).state() == ClientState::ConnectedToMaster; }));
    EXPECT_EQ(bed.rec(0).lines,
              (std::vector<std::string>{"OnLeftRoom", "OnDisconnected:ClientRequest", "OnConnected",
                                        "OnConnectedToMaster"}));
}

TEST(RoomClientTest, UnknownTemplateCreatesNothing) {
    RoomTestBed bed(1);
    ASSERT_TRUE(bed.ConnectAll());
    World::Scope scope(bed.world(0));
    // "Probe" exists as a template, so this failure comes from being outside a room. The log text
    // tells the two reasons apart.
    EXPECT_EQ(bed.client(0).Instantiate("Probe", Vector3(), Quaternion::identity), nullptr);
    EXPECT_TRUE(bed.world(0).log().Contains("not in a room", LogLevel::Error));
    ASSERT_TRUE(bed.Create(0, "t"));
    // Now in a room, so only the unknown name is left as a reason. Both failures return null and
    // leave an error in the log.
    EXPECT_EQ(bed.client(0).Instantiate("Missing", Vector3(), Quaternion::identity), nullptr);
    EXPECT_TRUE(bed.world(0).log().Contains("unknown template 'Missing'", LogLevel::Error));
}

}  // namespace
}  // namespace sk
