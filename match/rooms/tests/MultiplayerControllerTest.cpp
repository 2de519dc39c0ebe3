/*
 * Drives the room controllers of several clients against one in-process room service and checks
 * rooms, status lines, log lines and scenes from both ends. RoomsBed gives each client its own
 * world; calls that depend on the current world go through On, and results that need messages to
 * travel are awaited with StepUntil or WaitInRoom. Clients have to reach the lobby before they
 * create or join, and must be back in it before the next room. The offline test uses a bare world
 * harness without a service.
 */
#include "match/rooms/MultiplayerController.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/moderation/BanManager.h"
#include "core/moderation/ServerMaintenance.h"
#include "core/session/GameSession.h"
#include "match/rooms/ArenaScript.h"
#include "match/rooms/ServerGate.h"
#include "match/rooms/tests/RoomsBed.h"
#include "platform/device/Preferences.h"

namespace sk {
namespace {

using testing::RoomsBed;

// Asks the service and not a client, because clients are never sent the password. The markers keep
// three results apart: no such room, a key that is missing or not text, and an empty string for a
// room that is open to anyone.
std::string PassOf(RoomsBed& bed, const std::string& room) {
    auto props = bed.service.RoomProperties(room);
    if (!props)
        return "<no room>";
    auto it = props->find("pass");
    return it == props->end() || !it->second.AsString() ? "<none>" : *it->second.AsString();
}

TEST(MultiplayerControllerTest, QuickPlayCreatesARoomThatTheNextQuickPlayJoins) {
    // Client 0 creates the room, client 1 joins it, and client 2 stays in the lobby to watch the
    // room list.
    RoomsBed bed(3);
    ASSERT_TRUE(bed.ConnectAllToLobby());
    // The game type is kept per world, so it has to be set inside each client's own world; setting
    // it once would leave the second client asking for another mode.
    for (std::size_t i = 0; i < 2; ++i) {
        bed.On(i, [&] {
            *MultiplayerController::gameType = GameMode::TeamFight;
            bed.mc(i).selectedMapID = MapID::Dust3;
        });
    }
    bed.world(0).preferences().SetString("PlayerName", "Rudy");
    bed.On(0, [&] { bed.mc(0).QuickPlay(); });
    ASSERT_TRUE(bed.WaitInRoom(0));
    EXPECT_TRUE(bed.Logged(0, "QuickPlay: joining a room of mode 1, or creating 'Rudy's game'"));
    EXPECT_TRUE(bed.Logged(0, "OnCreatedRoom"));
    // A copy, since the client's room object may change while the bed is stepped further.
    const std::string name = bed.client(0).CurrentRoom()->name;
    EXPECT_EQ(name, "Rudy's game");

    bed.On(1, [&] { bed.mc(1).QuickPlay(); });
    ASSERT_TRUE(bed.WaitInRoom(1));
    // Both see both players with their badges.
    ASSERT_TRUE(bed.StepUntil([&] {
        // Being in the room is not enough: the other player and the badges arrive in later
        // messages, and each client learns of them on its own. Both views are polled until they
        // hold two players with badges.
        for (std::size_t i = 0; i < 2; ++i) {
            const Room& room = *bed.client(i).CurrentRoom();
            if (room.PlayerCount() != 2)
                return false;
            for (const auto& [actor, player] : room.players) {
                if (player.Property("badge") == nullptr)
                    return false;
            }
        }
        return true;
    }));
    EXPECT_TRUE(bed.Logged(0, "Player Connected n1"));
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const Room& room = *bed.client(i).CurrentRoom();
        EXPECT_EQ(room.name, name);
        EXPECT_EQ(room.maxPlayers, 10);
        EXPECT_EQ(bed.scene(i), "Dust3");
        EXPECT_EQ(*room.Property("mode")->AsInt(), 1);
        EXPECT_EQ(*room.Property("map")->AsInt(), static_cast<int>(MapID::Dust3));
        EXPECT_FALSE(*room.Property("isOfficial")->AsBool());
        // These are the properties shown to the lobby. The password is not among them, which the
        // last check of this test confirms from the list that client 2 received.
        EXPECT_EQ(room.lobbyKeys,
                  (std::vector<std::string>{"starttime", "mode", "map", "isOfficial"}));
        // Nickname from "login" and the badge of a client without a session.
        for (const auto& [actor, player] : room.players) {
            // The name in the room comes from the login, so client 0 appears as "n0" although its
            // stored name "Rudy" was used for the room title.
            EXPECT_EQ(player.nickName, actor == 1 ? "n0" : "n1");
            ASSERT_NE(player.Property("badge"), nullptr);
            EXPECT_EQ(*player.Property("badge")->AsString(), "none");
        }
    }
    // Created in the named lobby, yet listed in the default lobby's room list.
    ASSERT_TRUE(bed.StepUntil(
        [&] {
            return bed.client(2).CountOfRooms() == 1 &&
                   bed.client(2).RoomList().front().playerCount == 2;
        },
        200));
    // Taken only after the wait, when the list is known to hold an entry.
    const RoomInfo& listed = bed.client(2).RoomList().front();
    EXPECT_EQ(listed.name, name);
    EXPECT_EQ(listed.playerCount, 2);
    EXPECT_NE(listed.properties.find("map"), listed.properties.end());
    EXPECT_EQ(listed.properties.find("pass"), listed.properties.end());
}

// Pins the limit of each mode. The last row casts a number that no other row uses, 42, to show
// that an unknown mode gets 10 and not zero or an error.
TEST(MultiplayerControllerTest, PlayerLimitOfEveryMode) {
    const std::vector<std::pair<GameMode, int>> limits{{GameMode::PvP, 20},
                                                       {GameMode::TeamFight, 10},
                                                       {GameMode::ZombieSurvival, 10},
                                                       {GameMode::CaptureFlag, 10},
                                                       {GameMode::BattleRoyalePvP, 1},
                                                       {GameMode::BattleRoyaleTeams, 14},
                                                       {GameMode::ChickJump, 5},
                                                       {GameMode::ZombieKill, 5},
                                                       {GameMode::Training, 1},
                                                       {GameMode::OnlyKnifes, 10},
                                                       {GameMode::Duels, 4},
                                                       {GameMode::SniperFight, 10},
                                                       {GameMode::FreeMode, 10},
                                                       {GameMode::ZombieGrinder, 5},
                                                       {GameMode::Sandbox, 10},
                                                       {GameMode::PlantBomb, 10},
                                                       {GameMode::PresentFight, 10},
                                                       {GameMode::Tourney, 10},
                                                       {GameMode::Classic, 10},
                                                       {static_cast<GameMode>(42), 10}};
    for (const auto& [mode, limit] : limits)
        EXPECT_EQ(MultiplayerController::GetMaxPlayersForMode(mode), limit)
            << static_cast<int>(mode);
}

// Quick play asks for rooms of the mode's limit and creates one of that limit.
TEST(MultiplayerControllerTest, QuickPlayRoomsCarryTheModesLimit) {
    struct Case {
        GameMode mode;
        int limit;
    };
    // Covers a small, a large, a one-player and an ordinary limit, each in a new bed so that no
    // room of an earlier mode can be joined.
    for (const Case& c : {Case{GameMode::Duels, 4}, Case{GameMode::PvP, 20},
                          Case{GameMode::Training, 1}, Case{GameMode::Sandbox, 10}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        RoomsBed bed(2);
        ASSERT_TRUE(bed.ConnectAllToLobby());
        for (std::size_t i = 0; i < 2; ++i)
            bed.On(i, [&] { *MultiplayerController::gameType = c.mode; });
        bed.On(0, [&] { bed.mc(0).QuickPlay(); });
        ASSERT_TRUE(bed.WaitInRoom(0));
        EXPECT_EQ(bed.client(0).CurrentRoom()->maxPlayers, c.limit);
        bed.On(1, [&] {
            // If this client has to create a room, the name keeps it apart from the first one, so
            // comparing names tells joining from creating.
            bed.mc(1).newGameRoomName = "second";
            bed.mc(1).QuickPlay();
        });
        ASSERT_TRUE(bed.WaitInRoom(1));
        // A one-player mode never shares: the second player gets a room of its own.
        const bool shared = bed.client(1).CurrentRoom()->name == bed.client(0).CurrentRoom()->name;
        // With a limit of 1 the first room is full as soon as its creator is inside, so the search
        // finds nothing and a second room is made. With 4, 10 or 20 there is space and both share
        // one.
        EXPECT_EQ(shared, c.limit > 1);
    }
}

// Runs one controller through a series of rooms, because the point is what carries over: the name
// stays for the next creation, while password, visibility and the official mark go back to their
// defaults.
TEST(MultiplayerControllerTest, CreationNamesPasswordsAndTheResetForTheNextRoom) {
    RoomsBed bed(1);
    ASSERT_TRUE(bed.ConnectToLobby(0));
    bed.world(0).preferences().SetString("PlayerName", "Boss");
    // The next creation needs a client that is back in the lobby, so the helper waits for that and
    // reports whether it happened.
    auto leave = [&] {
        bed.On(0, [&] { bed.mc(0).LeaveCurrentRoom(); });
        return bed.StepUntil([&] { return bed.client(0).InLobby(); });
    };

    // Empty name: the nickname + "'s game"; blanks are no password.
    bed.On(0, [&] { bed.mc(0).CreateRoom("", 8, "   ", true, false); });
    ASSERT_TRUE(bed.WaitInRoom(0));
    EXPECT_EQ(bed.client(0).CurrentRoom()->name, "Boss's game");
    EXPECT_EQ(bed.client(0).CurrentRoom()->maxPlayers, 8);
    EXPECT_EQ(PassOf(bed, "Boss's game"), "");
    EXPECT_TRUE(bed.Logged(
        0, "Attempting to create room 'Boss's game'. IsVisible: True, Password set: False"));
    ASSERT_TRUE(leave());

    // A password is trimmed; the room is hidden and official as asked.
    bed.On(0, [&] { bed.mc(0).CreateRoom("locked", 5, "  secret ", false, true); });
    ASSERT_TRUE(bed.WaitInRoom(0));
    EXPECT_EQ(PassOf(bed, "locked"), "secret");
    EXPECT_FALSE(bed.client(0).CurrentRoom()->isVisible);
    EXPECT_TRUE(*bed.client(0).CurrentRoom()->Property("isOfficial")->AsBool());
    // The limit passed to the call is also stored in the controller's field.
    EXPECT_EQ(bed.mc(0).MAX_PLAYER_COUNT, 5);
    ASSERT_TRUE(leave());

    // The next creation without new values: public, not official, no password, same name.
    EXPECT_TRUE(bed.mc(0).createPublic);
    // The visibility is read from the controller after the hidden room, so this also proves that
    // the flag went back to true. The name "locked" can be used again because that room
    // disappeared with its only player.
    bed.On(0, [&] { bed.mc(0).CreateRoomWithSelectedParams(6, bed.mc(0).createPublic); });
    ASSERT_TRUE(bed.WaitInRoom(0));
    EXPECT_EQ(bed.client(0).CurrentRoom()->name, "locked");
    EXPECT_EQ(PassOf(bed, "locked"), "");
    EXPECT_TRUE(bed.client(0).CurrentRoom()->isVisible);
    EXPECT_FALSE(*bed.client(0).CurrentRoom()->Property("isOfficial")->AsBool());
    ASSERT_TRUE(leave());

    // The shortcuts.
    bed.On(0, [&] { bed.mc(0).CreateRoomWithPassword("pw", 3, "x"); });
    ASSERT_TRUE(bed.WaitInRoom(0));
    // The password shortcut also hides the room, unlike the full call, which takes visibility as
    // an argument of its own.
    EXPECT_FALSE(bed.client(0).CurrentRoom()->isVisible);
    EXPECT_EQ(PassOf(bed, "pw"), "x");
    ASSERT_TRUE(leave());
    bed.On(0, [&] { bed.mc(0).CreatePublicRoom("open", 3); });
    ASSERT_TRUE(bed.WaitInRoom(0));
    EXPECT_TRUE(bed.client(0).CurrentRoom()->isVisible);
    EXPECT_EQ(PassOf(bed, "open"), "");
}

// A name given by the caller is used as it stands. If it is taken the creation fails and the
// caller is told, with no number added as there is for a made-up name.
TEST(MultiplayerControllerTest, CreationFailureRaisesItsEventAndStatusLine) {
    RoomsBed bed(2);
    ASSERT_TRUE(bed.ConnectAllToLobby());
    bed.On(0, [&] { bed.mc(0).CreatePublicRoom("taken", 4); });
    ASSERT_TRUE(bed.WaitInRoom(0));
    int failed = 0;
    bed.mc(1).CreateRoomFailed += [&] { ++failed; };
    bed.On(1, [&] { bed.mc(1).CreatePublicRoom("taken", 4); });
    // The refusal comes back from the service, so the event has to be awaited; it must be raised
    // exactly once for one attempt.
    ASSERT_TRUE(bed.StepUntil([&] { return failed == 1; }));
    // The player reads the service's text on the status line, while the numeric code goes to the
    // error log.
    EXPECT_EQ(bed.status(1), "Failed to create room: a room with this name exists");
    EXPECT_TRUE(bed.world(1).log().Contains("Failed to create room: Code 5", LogLevel::Error));
    EXPECT_FALSE(bed.client(1).InRoom());
}

TEST(MultiplayerControllerTest, QuickPlayInTheSameFrameFillsRoomsInTurn) {
    // Nine players of the same name quick-play into duels (rooms of 4) at once:
    // two full rooms and one more, named from the player's name with a free
    // number, and every player in exactly one of them.
    constexpr std::size_t kPlayers = 9;
    RoomsBed bed(kPlayers);
    ASSERT_TRUE(bed.ConnectAllToLobby());
    // Every client asks before the waiting loop below begins, so the requests compete for the same
    // rooms and the same made-up name.
    for (std::size_t i = 0; i < kPlayers; ++i) {
        bed.world(i).preferences().SetString("PlayerName", "Ann");
        bed.On(i, [&] {
            *MultiplayerController::gameType = GameMode::Duels;
            bed.mc(i).QuickPlay();
        });
    }
    for (std::size_t i = 0; i < kPlayers; ++i) {
        ASSERT_TRUE(bed.WaitInRoom(i)) << i;
    }
    // Counting clients by room name shows the split directly: 4 + 4 + 1 gives the nine players, so
    // nobody is lost and no room goes over its limit of 4.
    std::map<std::string, int> rooms;
    for (std::size_t i = 0; i < kPlayers; ++i) {
        ++rooms[bed.client(i).CurrentRoom()->name];
        // Clients compete for one name here, yet none of them may log a failed creation: a name
        // that is taken has to be settled without an error.
        EXPECT_FALSE(bed.Logged(i, "Failed to create room")) << i;
    }
    EXPECT_EQ(rooms, (std::map<std::string, int>{
                         {"Ann's game", 4}, {"Ann's game 2", 4}, {"Ann's game 3", 1}}));
    // The service's own count rules out an extra room that no client is in.
    EXPECT_EQ(bed.service.roomCount(), 3u);
}

// An empty name lets the controller build one from the player's name. Both clients are called
// "Bo", so the second gets "Bo's game 2" where a name chosen by the caller would have been
// refused.
TEST(MultiplayerControllerTest, AMadeUpRoomNameThatIsTakenGetsAFreeNumber) {
    RoomsBed bed(2);
    ASSERT_TRUE(bed.ConnectAllToLobby());
    for (std::size_t i = 0; i < 2; ++i)
        bed.world(i).preferences().SetString("PlayerName", "Bo");
    bed.On(0, [&] { bed.mc(0).CreatePublicRoom("", 4); });
    ASSERT_TRUE(bed.WaitInRoom(0));
    bed.On(1, [&] { bed.mc(1).CreatePublicRoom("", 4); });
    ASSERT_TRUE(bed.WaitInRoom(1));
    EXPECT_EQ(bed.client(0).CurrentRoom()->name, "Bo's game");
    EXPECT_EQ(bed.client(1).CurrentRoom()->name, "Bo's game 2");
}

TEST(MultiplayerControllerTest, JoinByNameWithRightAndWrongPasswords) {
    RoomsBed bed(3);
    ASSERT_TRUE(bed.ConnectAllToLobby());
    // The blanks around the password are deliberate: the service must hold "secret", or the later
    // join with different blanks would fail.
    bed.On(0, [&] { bed.mc(0).CreateRoom("club", 6, " secret ", true, false); });
    ASSERT_TRUE(bed.WaitInRoom(0));
    bed.On(2, [&] { bed.mc(2).CreatePublicRoom("open", 6); });
    ASSERT_TRUE(bed.WaitInRoom(2));

    // The counter runs through the whole test: the wrong password makes it 1 and the unknown room
    // makes it 2, so the successful joins in between must not raise the event.
    int failed = 0;
    bed.mc(1).JoinRoomFailed += [&] { ++failed; };
    bed.On(1, [&] { bed.mc(1).JoinRoomByName("club", "wrong"); });
    ASSERT_TRUE(bed.StepUntil([&] { return failed == 1; }));
    EXPECT_EQ(bed.status(1), "Wrong password!");
    EXPECT_FALSE(bed.client(1).InRoom());
    // The refused client must not show up for the owner either, not even as a player who joined
    // and was then removed.
    EXPECT_EQ(bed.client(0).CurrentRoom()->PlayerCount(), 1);

    // Blanks around the password do not matter, on either side.
    bed.On(1, [&] { bed.mc(1).JoinRoomByName("club", "secret   "); });
    ASSERT_TRUE(bed.WaitInRoom(1));
    // The controller keeps the trimmed text and not what was typed.
    EXPECT_EQ(bed.mc(1).joinPassword, "secret");
    EXPECT_EQ(bed.client(1).CurrentRoom()->name, "club");
    // The password never reaches another client.
    EXPECT_EQ(bed.client(1).CurrentRoom()->Property("pass"), nullptr);

    // A room without password is entered whatever was typed.
    bed.On(1, [&] { bed.mc(1).LeaveCurrentRoom(); });
    // Leaving takes several messages, and the next join is sent only once the client is back in
    // the lobby.
    ASSERT_TRUE(bed.StepUntil([&] { return bed.client(1).InLobby(); }));
    bed.On(1, [&] { bed.mc(1).JoinRoomByName("open", "anything"); });
    ASSERT_TRUE(bed.WaitInRoom(1));
    EXPECT_EQ(bed.client(1).CurrentRoom()->name, "open");

    // An unknown room: the service's message on the status line.
    bed.On(1, [&] { bed.mc(1).LeaveCurrentRoom(); });
    ASSERT_TRUE(bed.StepUntil([&] { return bed.client(1).InLobby(); }));
    bed.On(1, [&] { bed.mc(1).JoinRoomByName("nowhere", ""); });
    ASSERT_TRUE(bed.StepUntil([&] { return failed == 2; }));
    EXPECT_EQ(bed.status(1), "Failed to join room: no such room");
}

// Quick play never enters a room with a password.
TEST(MultiplayerControllerTest, QuickPlaySkipsPasswordRooms) {
    RoomsBed bed(2);
    ASSERT_TRUE(bed.ConnectAllToLobby());
    for (std::size_t i = 0; i < 2; ++i)
        bed.On(i, [&] { *MultiplayerController::gameType = GameMode::TeamFight; });
    // The room matches the search in mode and in its limit of 10, so the password is the one thing
    // that can keep quick play out.
    bed.On(0, [&] { bed.mc(0).CreateRoom("club", 10, "pw", true, false); });
    ASSERT_TRUE(bed.WaitInRoom(0));
    bed.On(1, [&] { bed.mc(1).QuickPlay(); });
    ASSERT_TRUE(bed.WaitInRoom(1));
    EXPECT_NE(bed.client(1).CurrentRoom()->name, "club");
}

// The right to administer follows the room's admin_uid and not the master role. Each client's flag
// is a player property, so the test waits until both clients see the same answer for both players.
TEST(MultiplayerControllerTest, AdminFlagFollowsTheNamedUserSeenByEveryClient) {
    RoomsBed bed(2);
    ASSERT_TRUE(bed.ConnectAllToLobby());
    RoomOptions options;
    options.maxPlayers = 10;
    options.properties = {{"mode", Value(1)}, {"map", Value(0)}, {"admin_uid", Value("u1")}};
    ASSERT_TRUE(bed.service.CreateRoomAsOperator("official", options, "v1"));
    // The order of joining fixes the roles: client 0 enters first and becomes actor 1 and master,
    // and client 1 becomes actor 2, the user "u1" whom the room names.
    bed.On(0, [&] { bed.mc(0).JoinRoomByName("official", ""); });
    ASSERT_TRUE(bed.WaitInRoom(0));
    bed.On(1, [&] { bed.mc(1).JoinRoomByName("official", ""); });
    ASSERT_TRUE(bed.WaitInRoom(1));
    ASSERT_TRUE(bed.client(0).IsMasterClient());

    auto adminSeenEverywhere = [&](int actor, bool expected) {
        for (std::size_t i = 0; i < 2; ++i) {
            const Player* p = bed.client(i).GetPlayer(actor);
            // The property must be present even when the expected answer is no. Otherwise a flag
            // that has not arrived yet would pass as a refusal and the wait would end too early.
            if (p == nullptr || p->Property("isAdmin") == nullptr ||
                MultiplayerController::IsPlayerAdmin(*p) != expected)
                return false;
        }
        return true;
    };
    // The master gets no right in a room that names its administrator.
    ASSERT_TRUE(bed.StepUntil(
        [&] { return adminSeenEverywhere(1, false) && adminSeenEverywhere(2, true); }));
    // Computing the answer locally must agree with the flags that were shared through the room.
    bed.On(1, [&] { EXPECT_TRUE(bed.mc(1).ComputeLocalAdmin()); });
    bed.On(0, [&] { EXPECT_FALSE(bed.mc(0).ComputeLocalAdmin()); });

    // The operator names another user: every client recomputes.
    ASSERT_TRUE(bed.service.SetRoomPropertyAsOperator("official", "admin_uid", Value("u0")));
    ASSERT_TRUE(bed.StepUntil(
        [&] { return adminSeenEverywhere(1, true) && adminSeenEverywhere(2, false); }));
    EXPECT_TRUE(bed.Logged(0, "Player n1 (ID: 2) admin status changed to: False"));
    EXPECT_TRUE(bed.Logged(1, "Local player admin status set to: False"));
}

// Checks the rule on plain Room and Player values, without a service. A named user is matched by
// user id, or by actor number when the player has no user id; without a name the master or a
// player already flagged has the right.
TEST(MultiplayerControllerTest, AdminRulesTable) {
    struct Case {
        const char* what;
        const char* adminUid;  // nullptr: no key
        std::string userId;
        int actor;
        int master;
        // The player's existing isAdmin property. It counts only in a room that names nobody: in
        // the second row it is true, but another user is named and the answer is no.
        bool ownFlag;
        bool expected;
    };
    // In the fifth row the text "7" equals the actor number, but the player has the user id "u7",
    // so the ids are compared, they differ, and the number is not tried.
    const std::vector<Case> cases{
        {"named user, not master", "u5", "u5", 3, 1, false, true},
        {"master, another user named", "u5", "u1", 1, 1, true, false},
        {"no user id, actor 7 named by number", "7", "", 7, 1, false, true},
        {"no user id, other actor", "7", "", 8, 1, false, false},
        {"user id wins over the actor number", "7", "u7", 7, 1, false, false},
        {"no key: master", nullptr, "u1", 1, 1, false, true},
        {"no key: other with own flag", nullptr, "u2", 2, 1, true, true},
        {"no key: other without flag", nullptr, "u2", 2, 1, false, false},
        {"empty key counts as none", "", "u1", 1, 1, false, true},
    };
    for (const Case& c : cases) {
        Room room;
        room.masterActor = c.master;
        if (c.adminUid != nullptr)
            room.properties["admin_uid"] = Value(c.adminUid);
        Player local;
        local.actorNumber = c.actor;
        local.userId = c.userId;
        if (c.ownFlag)
            local.properties["isAdmin"] = Value(true);
        EXPECT_EQ(MultiplayerController::ComputeAdminFor(room, local), c.expected) << c.what;
    }
    // A key that is not text is no naming either.
    Room room;
    room.masterActor = 2;
    // The number 7 would match actor 7 if it were read as a name. Since it is not text the room
    // counts as naming nobody, and with actor 2 as master the player gets no right.
    room.properties["admin_uid"] = Value(7);
    Player local;
    local.actorNumber = 7;
    EXPECT_FALSE(MultiplayerController::ComputeAdminFor(room, local));
}

// Two barriers are tested: the service refuses a listed user who tries to join, and the master
// removes one who is already in the room.
TEST(MultiplayerControllerTest, BannedUserCannotJoinAndOneThatSlipsInIsKicked) {
    RoomsBed bed(3);
    ASSERT_TRUE(bed.ConnectAllToLobby());
    bed.On(0, [&] { bed.mc(0).CreatePublicRoom("r", 10); });
    ASSERT_TRUE(bed.WaitInRoom(0));
    // Client 2 joins before the list is written. In the other order the service would refuse it
    // and there would be nobody to kick.
    bed.On(2, [&] { bed.mc(2).JoinRoomByName("r", ""); });
    ASSERT_TRUE(bed.WaitInRoom(2));
    bed.On(0, [&] {
        bed.client(0).SetRoomProperties(
            {{"BannedUsers", Value(ValueArray{Value("u1"), Value("u2")})}});
    });
    // The list takes effect through the service, so the test waits until it has come back to the
    // client that set it before the banned user tries.
    ASSERT_TRUE(bed.StepUntil(
        [&] { return bed.client(0).CurrentRoom()->Property("BannedUsers") != nullptr; }));

    int failed = 0;
    bed.mc(1).JoinRoomFailed += [&] { ++failed; };
    bed.On(1, [&] { bed.mc(1).JoinRoomByName("r", ""); });
    ASSERT_TRUE(bed.StepUntil([&] { return failed == 1; }));
    EXPECT_FALSE(bed.client(1).InRoom());
    EXPECT_EQ(bed.status(1), "Failed to join room: banned from this room");

    // u2 was already inside when the list changed; the master closes its
    // connection on the joined notification, and u2 ends in the main menu.
    const Player slipped = *bed.client(0).GetPlayer(2);
    // The notification is called by hand, since the real one for this player came before the ban
    // list existed.
    bed.On(0, [&] { bed.mc(0).OnPlayerEnteredRoom(slipped); });
    EXPECT_TRUE(bed.Logged(0, "Player u2 is banned from this room. Kicking immediately."));
    ASSERT_TRUE(bed.StepUntil([&] { return bed.scene(2) == "MainMenu"; }));
    EXPECT_FALSE(bed.client(2).InRoom());
    // The cause tells a kick by the master from an ordinary departure or a lost connection.
    EXPECT_EQ(bed.client(2).lastDisconnectCause(), DisconnectCause::ClosedByMaster);
    ASSERT_TRUE(bed.StepUntil([&] { return bed.client(0).CurrentRoom()->PlayerCount() == 1; }));
}

// Every way out of a room ends in the main menu.
TEST(MultiplayerControllerTest, EveryDepartureEndsInMainMenu) {
    // One way of leaving, run against a new bed in which client 0 owns the room and client 1 is
    // the one that departs.
    struct Departure {
        const char* what;
        std::function<void(RoomsBed&)> leave;
    };
    const std::vector<Departure> departures{
        {"leave", [](RoomsBed& bed) { bed.On(1, [&] { bed.mc(1).LeaveCurrentRoom(); }); }},
        {"leave and disconnect",
         [](RoomsBed& bed) { bed.On(1, [&] { bed.mc(1).LeaveAndDisconnect(); }); }},
        {"closed by the master",
         [](RoomsBed& bed) {
             // The argument is an actor number, not a client index: client 1 joined second and is
             // therefore actor 2.
             bed.On(0, [&] { bed.client(0).CloseConnection(*bed.client(0).GetPlayer(2)); });
         }},
        {"service shut down",
         [](RoomsBed& bed) { bed.service.DisconnectAll(DisconnectCause::ServerShutdown); }},
        {"maintenance switch",
         [](RoomsBed& bed) {
             // Both the query and the event belong to the current world, so they are set inside
             // client 1's world and leave the owner's side open.
             bed.On(1, [&] {
                 ServerGate::SetMaintenanceQuery([] { return true; });
                 ServerMaintenance::MaintenanceStatusChanged.Invoke(true);
             });
         }},
    };
    for (const Departure& d : departures) {
        SCOPED_TRACE(d.what);
        RoomsBed bed(2);
        ASSERT_TRUE(bed.ConnectAllToLobby());
        bed.On(0, [&] { bed.mc(0).CreatePublicRoom("r", 10); });
        ASSERT_TRUE(bed.WaitInRoom(0));
        bed.On(1, [&] {
            bed.mc(1).JoinRoomByName("r", "");
            bed.mc(1).playerSelectedTeamID = TeamID::TeamB;
        });
        ASSERT_TRUE(bed.WaitInRoom(1));
        d.leave(bed);
        // The departures take different numbers of steps, so the log line of the left-room
        // callback serves as the common signal before the scene is checked.
        ASSERT_TRUE(bed.StepUntil([&] { return bed.Logged(1, "=========OnLeftRoom=========="); }));
        bed.Step(2);
        EXPECT_EQ(bed.scene(1), "MainMenu");
        EXPECT_FALSE(bed.client(1).InRoom());
    }
}

// The event alone is enough to drop the connection; no query and no switch component is set here,
// so the controller must act on the value it is handed.
TEST(MultiplayerControllerTest, MaintenanceSwitchDropsTheConnectionWithItsWarning) {
    RoomsBed bed(1);
    ASSERT_TRUE(bed.ConnectToLobby(0));
    bed.On(0, [&] { ServerMaintenance::MaintenanceStatusChanged.Invoke(true); });
    EXPECT_TRUE(bed.world(0).log().Contains(
        "[MultiplayerController] Серверы закрыты! Принудительное отключение игроков...",
        LogLevel::Warning));
    ASSERT_TRUE(bed.StepUntil([&] { return bed.client(0).state() == ClientState::Disconnected; }));
    EXPECT_EQ(bed.scene(0), "MainMenu");
    // The connection screen shows its panel too (no panel set here: only the call).
    bed.On(0, [&] { ServerMaintenance::MaintenanceStatusChanged.Invoke(false); });
    // The all-clear does not reconnect by itself: right after the event the client is still
    // disconnected.
    EXPECT_EQ(bed.client(0).state(), ClientState::Disconnected);
}

// The map property comes from the service and may hold anything, so it is checked before a scene
// is loaded. Number 45 is accepted further down while 46 and -1 are refused, as are text that is
// no number and a boolean.
TEST(MultiplayerControllerTest, RoomWithAnUnknownMapIsLeftAtOnce) {
    for (const Value& map : {Value(46), Value(-1), Value("x"), Value(true)}) {
        SCOPED_TRACE(map.ToDebugString());
        RoomsBed bed(1);
        ASSERT_TRUE(bed.ConnectToLobby(0));
        RoomOptions options;
        options.maxPlayers = 4;
        options.properties = {{"mode", Value(1)}, {"map", map}};
        // The operator call puts the odd value straight into the room, past the client's own
        // creation code.
        ASSERT_TRUE(bed.service.CreateRoomAsOperator("odd", options, "v1"));
        bed.On(0, [&] { bed.mc(0).JoinRoomByName("odd", ""); });
        // The client does get in before it can read the property, so the test waits for the way
        // out, which ends in the main menu with the reason on the status line.
        ASSERT_TRUE(bed.StepUntil([&] { return bed.scene(0) == "MainMenu"; }));
        EXPECT_FALSE(bed.client(0).InRoom());
        EXPECT_EQ(bed.status(0), "Failed to join room: unknown map");
    }
    // A map number written as text is read.
    RoomsBed bed(1);
    ASSERT_TRUE(bed.ConnectToLobby(0));
    RoomOptions options;
    options.maxPlayers = 4;
    // The text "45" has to give the same map as the number would, here the scene RoadJump.
    options.properties = {{"mode", Value(1)}, {"map", Value("45")}};
    ASSERT_TRUE(bed.service.CreateRoomAsOperator("text", options, "v1"));
    bed.On(0, [&] { bed.mc(0).JoinRoomByName("text", ""); });
    ASSERT_TRUE(bed.WaitInRoom(0));
    EXPECT_EQ(bed.scene(0), "RoadJump");
    EXPECT_TRUE(bed.Logged(0, "LoadLocation RoadJump"));
}

// Refusals are log lines only: nothing reaches the service.
TEST(MultiplayerControllerTest, MaintenanceAndBanRefusalsSendNothing) {
    // One reason to refuse and the log line expected from each of the four entry points. The ban
    // lines differ from one entry point to the next, so each shows which call was refused.
    struct Refusal {
        const char* what;
        std::function<void(RoomsBed&)> set;
        const char* connectLog;
        const char* quickPlayLog;
        const char* createLog;
        const char* joinLog;
    };
    const std::vector<Refusal> refusals{
        {"maintenance",
         [](RoomsBed& bed) {
             bed.On(0, [] { ServerGate::SetMaintenanceQuery([] { return true; }); });
         },
         "Servers closed", "Servers closed", "Servers closed", "Servers closed"},
        {"ban query",
         [](RoomsBed& bed) { bed.On(0, [] { ServerGate::SetBanQuery([] { return true; }); }); },
         "ВЫ ЗАБАНЕНЫ, ВХОД К СЕРВЕРАМ ЗАПРИЩЕН!!", "Игрок забанен", "ВЫ ЗАБАНЕНЫ", "ТЫ ЗАБАНЕН"},
        {"maintenance switch on",
         [](RoomsBed& bed) {
             // The switch is a component in the world, found through its instance. With no query
             // set, its flag decides.
             bed.On(0, [&] {
                 bed.world(0)
                     .CreateGameObject("ServerMaintenance")
                     .AddComponent<ServerMaintenance>()
                     .IsMaintenance = true;
             });
         },
         "Servers closed", "Servers closed", "Servers closed", "Servers closed"},
        {"ban manager",
         [](RoomsBed& bed) {
             bed.On(0, [&] {
                 bed.world(0).CreateGameObject("BanManager").AddComponent<BanManager>().isBanned =
                     true;
             });
         },
         "ВЫ ЗАБАНЕНЫ, ВХОД К СЕРВЕРАМ ЗАПРИЩЕН!!", "Игрок забанен", "ВЫ ЗАБАНЕНЫ", "ТЫ ЗАБАНЕН"},
        {"banned session",
         [](RoomsBed& bed) {
             // A banned session is enough without any ban manager, because the gate checks the two
             // flags separately.
             bed.On(0, [&] {
                 GameSession& session = GameSession::FindOrCreate();
                 session.isBanned = true;
             });
         },
         "ВЫ ЗАБАНЕНЫ, ВХОД К СЕРВЕРАМ ЗАПРИЩЕН!!", "Игрок забанен", "ВЫ ЗАБАНЕНЫ", "ТЫ ЗАБАНЕН"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.what);
        RoomsBed bed(1);
        // The reason has to be in place before the first call, and the bed is not connected
        // beforehand, so any message the service counts would come from a refusal that failed.
        r.set(bed);
        bed.On(0, [&] {
            bed.mc(0).Connect();
            bed.mc(0).QuickPlay();
            bed.mc(0).CreateRoom("r", 4, "", true, false);
            bed.mc(0).JoinRoomByName("r", "");
        });
        // A message sent by mistake needs some steps to arrive, so the counters are read only
        // after ten of them.
        bed.Step(10);
        EXPECT_EQ(bed.client(0).state(), ClientState::Disconnected);
        EXPECT_EQ(bed.service.stats().messagesIn, 0u);
        EXPECT_EQ(bed.service.clientCount(), 0u);
        for (const char* line : {r.connectLog, r.quickPlayLog, r.createLog, r.joinLog})
            EXPECT_TRUE(bed.Logged(0, line)) << line;
    }
    // The status lines of the two refusals of Connect.
    RoomsBed bed(1);
    bed.On(0, [&] {
        ServerGate::SetMaintenanceQuery([] { return true; });
        bed.mc(0).Connect();
    });
    EXPECT_EQ(bed.status(0), "Servers are temporarily closed");
    bed.On(0, [&] {
        // An empty function removes the maintenance query. If it stayed, both reasons would apply
        // and the second status line would not show the ban by itself.
        ServerGate::SetMaintenanceQuery({});
        ServerGate::SetBanQuery([] { return true; });
        bed.mc(0).Connect();
    });
    EXPECT_EQ(bed.status(0), "You are banned");
}

// A second Connect on a live connection must not open another one. The lobby event comes again, so
// a screen waiting for it still goes on, while the service keeps counting one client.
TEST(MultiplayerControllerTest, ConnectWhileConnectedOnlyRejoinsTheLobby) {
    RoomsBed bed(1);
    int lobbies = 0;
    // Subscribed before the first connection, so that the first lobby entry is counted too.
    bed.On(0, [&] { MultiplayerController::JoinedToLobby += [&] { ++lobbies; }; });
    ASSERT_TRUE(bed.ConnectToLobby(0));
    EXPECT_EQ(lobbies, 1);
    EXPECT_EQ(bed.status(0), "JoinedLobby");
    EXPECT_TRUE(bed.Logged(0, "OnConnectedToMaster. OfflineMode: False"));
    bed.On(0, [&] { bed.mc(0).Connect(); });
    ASSERT_TRUE(bed.StepUntil([&] { return lobbies == 2; }));
    EXPECT_EQ(bed.service.clientCount(), 1u);
    EXPECT_EQ(bed.client(0).appVersion(), "v1");
}

// Covers a refusal that comes back from the service and a connection that cannot start. Both must
// raise the event, so a waiting screen is released either way.
TEST(MultiplayerControllerTest, ConnectionFailureRaisesItsEventAndStatusLine) {
    RoomsBed bed(1);
    int failed = 0;
    bed.mc(0).ConnectionFailed += [&] { ++failed; };
    // A token the service does not know.
    bed.On(0, [] {
        *MultiplayerController::sessionTokenSource = [] { return std::string("forged"); };
    });
    bed.On(0, [&] { bed.mc(0).Connect(); });
    // Set within the call itself, before any step, so the player sees the attempt at once.
    EXPECT_EQ(bed.status(0), "Connecting...");
    ASSERT_TRUE(bed.StepUntil([&] { return failed == 1; }));
    EXPECT_EQ(bed.status(0), "Connection fail: InvalidToken, try again");
    EXPECT_TRUE(bed.world(0).log().Contains("OnConnectionFail: InvalidToken", LogLevel::Error));

    // No transport at all: the connection cannot start.
    bed.On(0, [&] {
        bed.client(0).UseTransport(nullptr, "");
        bed.mc(0).Connect();
    });
    // Checked without stepping the bed: with no transport there is nothing to wait for, and the
    // event is raised inside Connect.
    EXPECT_EQ(failed, 2);
}

// No service exists in this test, so anything that needed one could not succeed. Connect raises
// the lobby event and quick play loads the selected map locally, while creating or joining by name
// is refused with a warning.
TEST(MultiplayerControllerTest, OfflineModeNeedsNoConnection) {
    testing::WorldHarness h(1);
    World& world = h[0];
    MultiplayerController* mc = nullptr;
    h.Run(0, [&] {
        // The map scenes must be registered with the world first, or the local game at the end
        // would have no "Office" scene to load.
        MapSceneBuilder::AddTo(world.scenes());
        World::BuildScope build(world);
        mc = &world.CreateGameObject("MultiplayerController").AddComponent<MultiplayerController>();
        // The mode is set inside the build scope, before the frames below in which the controller
        // starts and reads it.
        mc->connectionMode = ConnectionMode::Offline;
    });
    h.StepFrames(2);
    EXPECT_TRUE(world.log().Contains("Starting in Offline Mode"));
    EXPECT_TRUE(world.Service<RoomClient>().OfflineMode());
    int lobbies = 0;
    h.Run(0, [&] {
        MultiplayerController::JoinedToLobby += [&] { ++lobbies; };
        mc->Connect();
        EXPECT_TRUE(world.log().Contains("Offline Mode: No connection needed."));
        // The event has already come when Connect returns, unlike in the online case, where it has
        // to be awaited.
        EXPECT_EQ(lobbies, 1);
        mc->CreateRoom("r", 4, "", true, false);
        EXPECT_TRUE(
            world.log().Contains("Cannot create rooms in offline mode.", LogLevel::Warning));
        mc->JoinRoomByName("r", "");
        EXPECT_TRUE(
            world.log().Contains("Cannot join a room by name in offline mode.", LogLevel::Warning));
        mc->selectedMapID = MapID::Office;
        mc->QuickPlay();
        EXPECT_TRUE(world.log().Contains("Offline Mode: Starting local game."));
    });
    h.StepFrames(2);
    EXPECT_EQ(world.scenes().activeSceneName(), "Office");
    // Leaving also switches the client out of offline mode, which the last check reads from the
    // client itself.
    h.Run(0, [&] { mc->LeaveAndDisconnect(); });
    EXPECT_TRUE(world.log().Contains("Leaving offline mode"));
    EXPECT_FALSE(world.Service<RoomClient>().OfflineMode());
}

// The controller holds state that must outlast a scene change, so there may be one per world and
// it has to be the same object afterwards.
TEST(MultiplayerControllerTest, OneControllerPerWorldSurvivesSceneLoads) {
    RoomsBed bed(1);
    MultiplayerController* first = &bed.mc(0);
    EXPECT_EQ(bed.client(0).KeepAliveInBackground, 38.0f);
    bed.On(0, [&] { bed.world(0).CreateGameObject("Copy").AddComponent<MultiplayerController>(); });
    // The copy is gone one step later, and the count shows that a single controller remains.
    bed.Step();
    EXPECT_EQ(bed.world(0).FindComponents<MultiplayerController>().size(), 1u);
    bed.On(0, [&] { bed.world(0).scenes().LoadSceneNow("Dust2"); });
    // Comparing addresses proves that the controller was kept, and not replaced by an equal one.
    EXPECT_EQ(&bed.mc(0), first);
    // The empty team has its own lower-case text, while the other team checked here uses the name
    // of its constant.
    EXPECT_EQ(MultiplayerController::GetTeamName(TeamID::None), "none");
    EXPECT_EQ(MultiplayerController::GetTeamName(TeamID::CounterTerrorist), "CounterTerrorist");
    TeamID selected = TeamID::None;
    bed.On(0, [&] {
        // The event carries the chosen team, and the controller stores the same value for later
        // use, so both are compared.
        MultiplayerController::TeamSelected += [&](TeamID t) { selected = t; };
        bed.mc(0).SelectTeam(TeamID::TeamB);
    });
    EXPECT_EQ(selected, TeamID::TeamB);
    EXPECT_EQ(bed.mc(0).playerSelectedTeamID, TeamID::TeamB);
}

}  // namespace
}  // namespace sk

namespace sk {
namespace {

// Each client works out the rules in its own arena from the shared room properties, first on
// entering the room and again when a property changes.
TEST(MultiplayerControllerTest, ArenasOfEveryClientFollowTheRoomsSandboxRules) {
    RoomsBed bed(2);
    ASSERT_TRUE(bed.ConnectAllToLobby());
    RoomOptions options;
    options.maxPlayers = 10;
    // The room sets the item limit to 20 and allows category 1 alone, which is Vehicles. It has no
    // vehicle limit, so the arenas must show the default of 10.
    options.properties = {{"mode", Value(14)},
                          {"map", Value(3)},
                          {"maxInv", Value(20)},
                          {"cats", Value(ValueArray{Value(1)})}};
    ASSERT_TRUE(bed.service.CreateRoomAsOperator("sandbox", options, "v1"));
    int changes[2] = {0, 0};
    for (std::size_t i = 0; i < 2; ++i) {
        // The index is captured by value because the handler outlives the loop pass; the counters
        // are captured by reference so that the test can read them.
        bed.On(i,
               [&] { MultiplayerController::RoomPropertiesChanged += [&, i] { ++changes[i]; }; });
        bed.On(i, [&] { bed.mc(i).JoinRoomByName("sandbox", ""); });
        ASSERT_TRUE(bed.WaitInRoom(i));
    }
    bed.Step(2);  // the arenas start
    // Looked up anew on each use and per world, so the check follows whichever arena is current
    // there.
    auto arena = [&](std::size_t i) { return ArenaScript::instance.Get(bed.world(i)).Get(); };
    for (std::size_t i = 0; i < 2; ++i) {
        ASSERT_NE(arena(i), nullptr);
        EXPECT_EQ(arena(i)->maxInvObjectsCount, 20);
        EXPECT_EQ(arena(i)->maxVehiclesCount, 10);
        EXPECT_TRUE(arena(i)->IsInventoryCategoryAllowed(InventoryCategoryType::Vehicles));
        EXPECT_FALSE(arena(i)->IsInventoryCategoryAllowed(InventoryCategoryType::Props));
    }
    // The lock overrides the list: Vehicles was allowed until now and must be refused in both
    // arenas, without anyone joining again or reloading the map.
    ASSERT_TRUE(
        bed.service.SetRoomPropertyAsOperator("sandbox", "lock_all_inv_categories", Value(true)));
    ASSERT_TRUE(bed.StepUntil([&] {
        return !arena(0)->IsInventoryCategoryAllowed(InventoryCategoryType::Vehicles) &&
               !arena(1)->IsInventoryCategoryAllowed(InventoryCategoryType::Vehicles);
    }));
    // A lower bound and not an exact count, since other room property changes may raise the same
    // event.
    EXPECT_GE(changes[0], 1);
    EXPECT_GE(changes[1], 1);
}

}  // namespace
}  // namespace sk
