/*
 * Checks how a client's copy of the lobby's room list follows versioned changes. The table cases
 * start from rooms a, b and c at version 5, put in place with Replace, and then apply one change
 * to them. A change that fits must give the order of the whole new list and bring its own version;
 * one that does not fit must leave rooms and version untouched. Order, names and player counts are
 * compared together as strings.
 */
#include "platform/net/LobbyRoomList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sk {
namespace {

RoomInfo Room(const std::string& name, std::int32_t players = 1) {
    RoomInfo info;
    info.name = name;
    info.playerCount = players;
    info.maxPlayers = 10;
    return info;
}

std::vector<std::string> Names(const LobbyRoomList& list) {
    std::vector<std::string> out;
    for (const auto& r : list.rooms()) {
        out.push_back(r.name + ":" + std::to_string(r.playerCount));
    }
    return out;
}

TEST(LobbyRoomList, ChangesKeepTheOrderOfTheWholeList) {
    struct Case {
        const char* what;
        std::vector<std::string> removed;
        std::vector<RoomListEntry> changed;
        std::vector<std::string> expected;
    };
    // An entry's number is its place in the new list, not in the old one. With c removed and z
    // given place 1, the untouched a and b fill the places left over, 0 and 2, so the result is a,
    // z, b.
    const std::vector<Case> cases = {
        {"a room added last", {}, {{3, Room("d")}}, {"a:1", "b:1", "c:1", "d:1"}},
        {"a room changed stays in place", {}, {{1, Room("b", 4)}}, {"a:1", "b:4", "c:1"}},
        {"a room removed", {"b"}, {}, {"a:1", "c:1"}},
        {"a removed name the list never had", {"x"}, {}, {"a:1", "b:1", "c:1"}},
        {"the first changed and one added",
         {},
         {{0, Room("a", 2)}, {3, Room("d")}},
         {"a:2", "b:1", "c:1", "d:1"}},
        // Closed and made again under its name: it moves to the end.
        {"a room made again under its name", {}, {{2, Room("a", 7)}}, {"b:1", "c:1", "a:7"}},
        {"one listed again between others", {"c"}, {{1, Room("z")}}, {"a:1", "z:1", "b:1"}},
        {"everything removed", {"a", "b", "c"}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LobbyRoomList list;
        list.Replace(RoomListEvent{{Room("a"), Room("b"), Room("c")}, 5});
        // The base must equal the version held, here 5. The new version may jump by more than one,
        // as 9 does.
        const auto outcome = list.Apply(RoomListChangedEvent{5, 9, c.removed, c.changed});
        EXPECT_EQ(outcome, LobbyRoomList::Outcome::Applied);
        EXPECT_EQ(Names(list), c.expected);
        EXPECT_EQ(list.version(), 9);
    }
}

TEST(LobbyRoomList, ChangesThatDoNotFitAreIgnored) {
    struct Case {
        const char* what;
        std::int64_t base;
        std::vector<RoomListEntry> changed;
        LobbyRoomList::Outcome outcome;
    };
    // One room added to three makes a list of four, so 3 is the last valid place and 4 is already
    // beyond it.
    const std::vector<Case> cases = {
        {"against another version", 4, {{3, Room("d")}}, LobbyRoomList::Outcome::Stale},
        {"a place beyond the new list", 5, {{4, Room("d")}}, LobbyRoomList::Outcome::Malformed},
        {"places out of order",
         5,
         {{3, Room("d")}, {2, Room("e")}},
         LobbyRoomList::Outcome::Malformed},
        {"a place twice", 5, {{1, Room("d")}, {1, Room("e")}}, LobbyRoomList::Outcome::Malformed},
        {"a negative place", 5, {{-1, Room("d")}}, LobbyRoomList::Outcome::Malformed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LobbyRoomList list;
        list.Replace(RoomListEvent{{Room("a"), Room("b"), Room("c")}, 5});
        EXPECT_EQ(list.Apply(RoomListChangedEvent{c.base, 9, {}, c.changed}), c.outcome);
        // A malformed change is refused as a whole: even where its first entry alone would fit,
        // nothing of it is kept.
        EXPECT_EQ(Names(list), (std::vector<std::string>{"a:1", "b:1", "c:1"}));
        EXPECT_EQ(list.version(), 5);
    }
    // A client that left the lobby holds no list: every change is stale.
    LobbyRoomList cleared;
    cleared.Replace(RoomListEvent{{Room("a")}, 5});
    cleared.Clear();
    // The base is the version held before Clear, so it is the clearing that makes this change
    // stale, not a different number.
    EXPECT_EQ(cleared.Apply(RoomListChangedEvent{5, 9, {}, {{0, Room("b")}}}),
              LobbyRoomList::Outcome::Stale);
    EXPECT_TRUE(cleared.rooms().empty());
}

}  // namespace
}  // namespace sk
