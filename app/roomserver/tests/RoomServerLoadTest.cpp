#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "app/roomserver/tests/ServerProcess.h"

namespace sk::testing {
namespace {

using Clock = std::chrono::steady_clock;

bool PumpUntil(const std::vector<WireClient*>& clients, const std::function<bool()>& done,
               std::chrono::seconds within = std::chrono::seconds(60)) {
    auto until = Clock::now() + within;
    while (!done() && Clock::now() < until) {
        for (WireClient* c : clients) {
            c->Pump();
        }
    }
    return done();
}

template <class T>
std::size_t CountOf(WireClient& c) {
    std::size_t n = 0;
    for (const Message& m : c.received()) {
        n += std::holds_alternative<T>(m) ? 1 : 0;
    }
    return n;
}

// Sends `messages`, never letting more than a few thousand wait in its own
// transport (an honest sender as fast as the link goes).
void SendPaced(WireClient& c, const std::vector<Message>& messages) {
    for (const Message& m : messages) {
        while (c.queuedOutgoing() > 2000) {
            c.Pump();
        }
        c.Send(m);
    }
    PumpUntil({&c}, [&] { return c.queuedOutgoing() == 0; });
}

// A room within the service's caps is joined whole: the replay goes out as
// the joiner takes it instead of being queued at once (which the transport
// answered by dropping the peer).
TEST(RoomServerLoad, ALateJoinerOfALargeRoomGetsEveryObjectAndCallInOrder) {
    constexpr int kCreators = 5;  // an actor has at most 999 view ids
    constexpr int kObjectsEach = 800;
    constexpr int kCallsEach = 1600;
    ServerProcess server(
        {"--verifier", "dev", "--rate-limit", "1000000", "--rate-burst", "1000000"});
    ASSERT_FALSE(server.address().empty()) << server.Output();
    std::vector<std::unique_ptr<WireClient>> creators;
    for (int i = 0; i < kCreators; ++i) {
        creators.push_back(
            std::make_unique<WireClient>(server.address(), "dev:c" + std::to_string(i)));
        WireClient& c = *creators.back();
        ASSERT_TRUE(PumpUntil({&c}, [&] { return c.connected(); }));
        if (i == 0) {
            c.Send(CreateRoomRequest{"Big", "", RoomOptions{}, false});
        } else {
            c.Send(JoinRoomRequest{"Big", ""});
        }
        ASSERT_TRUE(PumpUntil({&c}, [&] { return CountOf<JoinedRoomEvent>(c) == 1; }));
    }
    for (int i = 0; i < kCreators; ++i) {
        const std::int32_t actor = i + 1;
        std::vector<Message> build;
        for (int k = 1; k <= kObjectsEach; ++k) {
            InstantiateRequest spawn;
            spawn.templateName = "Prop";
            spawn.viewIds = {actor * 1000 + k};
            build.push_back(spawn);
        }
        for (int k = 0; k < kCallsEach; ++k) {
            build.push_back(RpcRequest{actor * 1000 + 1 + k % kObjectsEach,
                                       "RPC_SetText",
                                       {Value(k)},
                                       RpcTarget::AllBuffered,
                                       0,
                                       false});
        }
        SendPaced(*creators[i], build);
    }
    // Everyone else keeps reading what the room sends them.
    std::vector<WireClient*> everyone;
    for (auto& c : creators) {
        everyone.push_back(c.get());
    }
    const std::size_t total = kCreators * (kObjectsEach + kCallsEach);
    ASSERT_TRUE(PumpUntil(everyone, [&] {
        return CountOf<RpcDeliveredEvent>(*creators[0]) ==
               static_cast<std::size_t>((kCreators - 1) * kCallsEach);
    })) << "the room was not built";

    WireClient late(server.address(), "dev:late");
    everyone.push_back(&late);
    ASSERT_TRUE(PumpUntil(everyone, [&] { return late.connected(); }));
    late.Send(JoinRoomRequest{"Big", ""});
    ASSERT_TRUE(PumpUntil(
        everyone,
        [&] {
            return CountOf<InstantiatedEvent>(late) + CountOf<RpcDeliveredEvent>(late) == total ||
                   late.linkState() == ConnectionState::Closed;
        }))
        << CountOf<InstantiatedEvent>(late) << " objects, " << CountOf<RpcDeliveredEvent>(late)
        << " calls";
    ASSERT_NE(late.linkState(), ConnectionState::Closed);
    // Objects first, each creator's in its order, then the calls in sending order.
    std::vector<std::int32_t> lastView(kCreators + 1, 0);
    std::vector<int> lastCall(kCreators + 1, -1);
    bool callsStarted = false;
    for (const Message& m : late.received()) {
        if (const auto* obj = std::get_if<InstantiatedEvent>(&m)) {
            ASSERT_FALSE(callsStarted);
            ASSERT_GT(obj->viewIds[0], lastView[obj->creator]);
            lastView[obj->creator] = obj->viewIds[0];
        } else if (const auto* call = std::get_if<RpcDeliveredEvent>(&m)) {
            callsStarted = true;
            const int n = *call->args[0].AsInt();
            ASSERT_EQ(n, lastCall[call->sender] + 1);
            lastCall[call->sender] = n;
        }
    }
    for (int actor = 1; actor <= kCreators; ++actor) {
        EXPECT_EQ(lastView[actor], actor * 1000 + kObjectsEach);
        EXPECT_EQ(lastCall[actor], kCallsEach - 1);
    }
}

// One client flooding pings as fast as its link goes: the server's memory
// stays bounded, another room is still served and the flooder is held back
// rather than dropped.
TEST(RoomServerLoad, APingFloodLeavesMemoryBoundedAndOtherRoomsServed) {
    // A few seconds here; SK_FLOOD_SECONDS=20 gives the full-length run.
    const char* length = std::getenv("SK_FLOOD_SECONDS");
    const auto floodFor = std::chrono::seconds(length ? std::atoi(length) : 4);
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer holds freed memory back (256 MB by default) and the server's resident memory
    // would count it: a small quarantine keeps the bound about what the server itself holds.
    const char* options = std::getenv("ASAN_OPTIONS");
    const std::string withQuarantine =
        std::string(options != nullptr ? options : "") + ":quarantine_size_mb=8";
    setenv("ASAN_OPTIONS", withQuarantine.c_str(), 1);
#endif
    ServerProcess server({"--verifier", "dev"});
    ASSERT_FALSE(server.address().empty()) << server.Output();
    WireClient flooder(server.address(), "dev:flooder");
    WireClient player(server.address(), "dev:player");
    ASSERT_TRUE(
        PumpUntil({&flooder, &player}, [&] { return flooder.connected() && player.connected(); }));
    player.Send(CreateRoomRequest{"Calm", "", RoomOptions{}, false});
    ASSERT_TRUE(PumpUntil({&player}, [&] { return CountOf<JoinedRoomEvent>(player) == 1; }));
    const std::size_t before = server.ResidentBytes();
    std::size_t most = before;
    std::size_t pongsBefore = CountOf<PongEvent>(player);
    int pingsAsked = 0;
    auto lastPlayerPing = Clock::now();
    const auto end = Clock::now() + floodFor;
    while (Clock::now() < end) {
        for (int i = 0; i < 200 && flooder.queuedOutgoing() < 4000; ++i) {
            flooder.Send(PingRequest{0});
        }
        flooder.Pump();
        player.Pump();
        if (Clock::now() - lastPlayerPing > std::chrono::milliseconds(100)) {
            player.Send(PingRequest{1});
            ++pingsAsked;
            lastPlayerPing = Clock::now();
            most = std::max(most, server.ResidentBytes());
        }
    }
    PumpUntil(
        {&player},
        [&] {
            return CountOf<PongEvent>(player) - pongsBefore >= static_cast<std::size_t>(pingsAsked);
        },
        std::chrono::seconds(5));
    EXPECT_GE(CountOf<PongEvent>(player) - pongsBefore, static_cast<std::size_t>(pingsAsked));
    EXPECT_LT(most, before + 100u * 1024 * 1024) << "from " << before << " to " << most;
    RecordProperty("rss_before", static_cast<int>(before / 1024));
    RecordProperty("rss_most", static_cast<int>(most / 1024));
    RecordProperty("pongs", static_cast<int>(CountOf<PongEvent>(player) - pongsBefore));
    // Slowed by its transport while its inbox is full, not dropped at once.
    EXPECT_NE(flooder.linkState(), ConnectionState::Closed);
    RecordProperty("flooder_pongs", static_cast<int>(CountOf<PongEvent>(flooder)));
    EXPECT_TRUE(server.Running());
    server.Stop();
    const std::string out = server.Output();
    const auto at = out.rfind("Summary:");
    RecordProperty("summary",
                   at == std::string::npos ? "" : out.substr(at, out.find('\n', at) - at));
}

}  // namespace
}  // namespace sk::testing
