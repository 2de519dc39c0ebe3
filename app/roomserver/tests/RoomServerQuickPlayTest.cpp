#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <vector>

#include "app/roomserver/tests/ServerProcess.h"

namespace sk::testing {
namespace {

// 200 players quick-play into PvP (rooms of 20) at the same moment over ENet:
// the service decides join-or-create in one step, so they fill ten rooms in
// turn instead of each making a room of one.
TEST(RoomServerQuickPlay, ARushFillsRoomsInTurn) {
    constexpr int kPlayers = 200;
    constexpr int kLimit = 20;
    ServerProcess server({"--verifier", "dev", "--max-connections-per-address", "400"});
    ASSERT_FALSE(server.address().empty()) << server.Output();
    std::vector<std::unique_ptr<WireClient>> clients;
    for (int i = 0; i < kPlayers; ++i) {
        clients.push_back(
            std::make_unique<WireClient>(server.address(), "dev:u" + std::to_string(i)));
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    auto pumpUntil = [&](auto done) {
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            for (auto& c : clients) {
                c->Pump();
            }
        }
        return done();
    };
    ASSERT_TRUE(pumpUntil([&] {
        for (auto& c : clients) {
            if (!c->connected()) {
                return false;
            }
        }
        return true;
    }));
    const ValueTable expected{{"mode", Value(0)}, {"pass", Value("")}};
    for (auto& c : clients) {
        RoomOptions options;
        options.maxPlayers = kLimit;
        options.properties = {{"mode", Value(0)}, {"map", Value(1)}, {"pass", Value("")}};
        c->Send(JoinRandomRoomRequest{
            expected, kLimit, CreateRoomRequest{"Player's game", "Tarnwicks", options, true}});
    }
    auto joins = [](WireClient& c) {
        std::vector<JoinedRoomEvent> out;
        for (const Message& m : c.received()) {
            if (auto* j = std::get_if<JoinedRoomEvent>(&m)) {
                out.push_back(*j);
            }
        }
        return out;
    };
    ASSERT_TRUE(pumpUntil([&] {
        for (auto& c : clients) {
            if (joins(*c).empty()) {
                return false;
            }
        }
        return true;
    }));
    std::map<std::string, int> rooms;
    int created = 0;
    for (auto& c : clients) {
        auto j = joins(*c);
        ASSERT_EQ(j.size(), 1u);  // in one room only
        ++rooms[j[0].name];
        created += j[0].created ? 1 : 0;
        for (const Message& m : c->received()) {
            EXPECT_FALSE(std::holds_alternative<OperationFailedEvent>(m));
        }
    }
    EXPECT_EQ(rooms.size(), static_cast<std::size_t>(kPlayers / kLimit));
    for (const auto& [name, count] : rooms) {
        EXPECT_EQ(count, kLimit) << name;
    }
    EXPECT_EQ(created, kPlayers / kLimit);
    EXPECT_EQ(rooms.count("Player's game"), 1u);
    EXPECT_EQ(rooms.count("Player's game 10"), 1u);
}

}  // namespace
}  // namespace sk::testing
