// Fan-out of the room service core (100 rooms of 10 players streaming at
// 20 Hz plus some calls) beside raw ENet loopback throughput for packets of
// the same size.

#include <benchmark/benchmark.h>
#include <enet/enet.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <memory>
#include <vector>

#include "platform/net/MessageCodec.h"
#include "platform/net/RoomService.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A connection that hands packets to the service and throws its answers away,
// so only the service core is measured.
class SinkConnection : public sk::Connection {
public:
    sk::ConnectionState state() const override { return sk::ConnectionState::Connected; }
    // Counts the message and its size, then lets the bytes go, so no delivery cost enters the
    // measurement.
    void Send(sk::Channel, Bytes bytes) override {
        ++sent;
        sentBytes += bytes.size();
    }
    // Hands out packets in the order they were pushed. An empty inbox returns nullopt, which tells
    // the caller there is nothing more to read.
    std::optional<sk::Packet> Receive() override {
        if (inbox.empty()) {
            return std::nullopt;
        }
        sk::Packet p = std::move(inbox.front());
        inbox.pop_front();
        return p;
    }
    void Close() override {}
    std::string remoteAddress() const override { return address; }

    std::deque<sk::Packet> inbox;
    // Set before Attach in every setup here, with a different address for each connection.
    std::string address;
    std::uint64_t sent = 0;
    std::uint64_t sentBytes = 0;
};

// Accepts any token and returns it unchanged, so different tokens give different results and no
// lookup is timed.
class AcceptAll : public sk::UserVerifier {
public:
    std::optional<std::string> Verify(std::string_view token) override {
        return std::string(token);
    }
};

constexpr int kRooms = 100;
constexpr int kPlayersPerRoom = 10;
constexpr double kTick = 0.05;  // 20 Hz

// Encodes one fixed pose for a view. Only the view id differs between players, so the bytes can be
// built once and sent again on each tick.
Bytes StatePacket(std::int32_t viewId) {
    sk::StateUpdateRequest s;
    s.views.push_back(sk::ViewState{
        viewId, {sk::Vector3{12.5f, 1.0f, -3.25f}, 187.5f, -12.0f, sk::Vector2{0.0f, 1.0f}}});
    return sk::MessageCodec::Encode(s);
}

// A service filled with 100 rooms of 10 connected players, driven by simulated time. players and
// states run in parallel: states[i] is the packet that players[i] sends on each tick. All setup
// happens in the constructor, so a benchmark can read its starting totals right after building
// one.
struct Arena {
    sk::RoomServiceConfig config;
    std::unique_ptr<sk::RoomService> service;
    std::vector<std::shared_ptr<SinkConnection>> players;
    std::vector<Bytes> states;
    Bytes call;
    double now = 0;

    Arena() {
        // Leaves room for the 1,000 players plus ten, and the limit per address is raised to
        // match.
        config.maxClients = kRooms * kPlayersPerRoom + 10;
        config.maxConnectionsPerAddress = config.maxClients;
        // A very large burst allowance keeps the rate limit from shaping the result when many
        // requests arrive in little simulated time.
        config.rateLimitBurst = 1e9;
        service = std::make_unique<sk::RoomService>(config, std::make_shared<AcceptAll>());
        for (int r = 0; r < kRooms; ++r) {
            for (int p = 0; p < kPlayersPerRoom; ++p) {
                auto c = std::make_shared<SinkConnection>();
                c->address = "10.0." + std::to_string(r) + "." + std::to_string(p);
                service->Attach(c);
                // The user number is unique because p stays below 100: room 3, player 7 becomes
                // u307.
                Push(*c, sk::ConnectRequest{"v1", "u" + std::to_string(r * 100 + p), "n"});
                std::string room = "room" + std::to_string(r);
                // The first player creates the room and the other nine join it, so the room must
                // have been processed before player 1 asks. The Update at the end of each player's
                // requests sees to that.
                if (p == 0) {
                    Push(*c, sk::CreateRoomRequest{room, "", sk::RoomOptions{kPlayersPerRoom}});
                } else {
                    Push(*c, sk::JoinRoomRequest{room, ""});
                }
                service->Update(now);
                // Relies on the service numbering actors from 1 in join order, which holds here
                // because players enter one at a time. View ids follow from it: actor 1 gets 1001
                // and actor 10 gets 10001.
                std::int32_t actor = p + 1;
                sk::InstantiateRequest spawn;
                spawn.templateName = "Player";
                spawn.viewIds = {actor * 1000 + 1};
                // Queued after this player's Update, so it is handled in the next player's turn.
                Push(*c, spawn);
                players.push_back(c);
                states.push_back(StatePacket(actor * 1000 + 1));
            }
        }
        // Handles the spawn of the very last player, which has no later turn in the loop.
        service->Update(now);
        // Encoded once for all senders. View 1001 is the first player's view, and the same id
        // occurs in every room.
        call = sk::MessageCodec::Encode(
            sk::RpcRequest{1001, "SynsPropsR", {3, 1, 2, 30}, sk::RpcTarget::Others, 0});
    }

    // Encodes the message and queues it as if it had come from the client; nothing is processed
    // until the next Update.
    static void Push(SinkConnection& c, const sk::Message& m) {
        c.inbox.push_back(sk::Packet{sk::Channel::Reliable, sk::MessageCodec::Encode(m)});
    }

    // One 50 ms tick: every player streams once, one in twenty sends a call.
    void Tick(std::uint64_t tick) {
        for (std::size_t i = 0; i < players.size(); ++i) {
            players[i]->inbox.push_back(sk::Packet{sk::Channel::Sequenced, states[i]});
            // The sum shifts the senders by one each tick: tick 0 picks players 0, 20, 40 up to
            // 980, tick 1 picks 19, 39 up to 999. With 1,000 players that is 50 calls per tick.
            if ((i + tick) % 20 == 0) {
                players[i]->inbox.push_back(sk::Packet{sk::Channel::Reliable, call});
            }
        }
        // Time is simulated, so a 50 ms tick runs as fast as the machine allows while the service
        // still sees a steady 20 Hz.
        now += kTick;
        service->Update(now);
    }

    std::uint64_t Delivered() const { return service->stats().messagesOut; }
};

// Messages the service delivers per second of one core.
double MeasureCore(Arena& arena, int ticks) {
    // The difference of two totals leaves out setup and earlier measurements, so the same arena
    // can be measured repeatedly. Its clock keeps running forward between calls, although t
    // restarts at 0.
    std::uint64_t before = arena.Delivered();
    auto start = std::chrono::steady_clock::now();
    // The timed span includes queueing the packets as well as the service's own work.
    for (int t = 0; t < ticks; ++t) {
        arena.Tick(static_cast<std::uint64_t>(t));
    }
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return static_cast<double>(arena.Delivered() - before) / seconds;
}

void BM_ServiceFanOut(benchmark::State& state) {
    Arena arena;
    std::uint64_t tick = 0;
    // Read after the arena is built, so messages sent while rooms filled are not counted.
    std::uint64_t before = arena.Delivered();
    for (auto _ : state) {
        arena.Tick(tick++);
    }
    state.counters["delivered_per_s"] = benchmark::Counter(
        static_cast<double>(arena.Delivered() - before), benchmark::Counter::kIsRate);
    state.counters["state_bytes"] = static_cast<double>(arena.states[0].size());
}
BENCHMARK(BM_ServiceFanOut)->Unit(benchmark::kMillisecond);

// Raw ENet: one client streams unreliable packets of `size` bytes to a server
// on 127.0.0.1; returns packets received per second.
struct EnetPair {
    // Two ENet hosts in one process, connected over loopback and serviced by the same thread, so
    // each side makes progress only when this code gives it a turn. ok turns true only once the
    // server has seen the connection; callers must check it before streaming, because peer may
    // still be null.
    ENetHost* server = nullptr;
    ENetHost* client = nullptr;
    ENetPeer* peer = nullptr;
    bool ok = false;

    EnetPair() {
        if (enet_initialize() != 0) {
            return;
        }
        ENetAddress address{};
        enet_address_set_host(&address, "127.0.0.1");
        // Port 0 lets the system choose a free port, so runs do not collide on a fixed one.
        address.port = 0;
        // Up to four peers and two channels; the zeros leave bandwidth unlimited in both
        // directions.
        server = enet_host_create(&address, 4, 2, 0, 0);
        client = enet_host_create(nullptr, 1, 2, 0, 0);
        if (!server || !client) {
            return;
        }
        for (ENetHost* h : {server, client}) {
            h->maximumPacketSize = 256 * 1024;
            h->maximumWaitingData = 512 * 1024;
        }
        // Reads back the port that was actually assigned. The call also overwrites the host, so
        // the loopback address is set again before connecting.
        enet_socket_get_address(server->socket, &address);
        enet_address_set_host(&address, "127.0.0.1");
        peer = enet_host_connect(client, &address, 2, 0);
        ENetEvent e;
        // The handshake needs replies from both ends, so the two hosts take turns. With waits of
        // at most 5 ms each, 200 rounds give up after roughly two seconds.
        for (int i = 0; i < 200 && !ok; ++i) {
            enet_host_service(client, &e, 5);
            if (enet_host_service(server, &e, 5) > 0 && e.type == ENET_EVENT_TYPE_CONNECT) {
                ok = true;
            }
        }
        // Gives the client some short turns to take in whatever the handshake still has under way
        // before packets are streamed.
        for (int i = 0; i < 20; ++i) {
            enet_host_service(client, &e, 1);
        }
    }
    ~EnetPair() {
        // Either host can be null after an early return from the constructor.
        if (client) {
            enet_host_destroy(client);
        }
        if (server) {
            enet_host_destroy(server);
        }
        enet_deinitialize();
    }

    // Sends `count` packets in bursts, drains the server; packets received.
    std::uint64_t Stream(const Bytes& payload, int count) {
        std::uint64_t received = 0;
        ENetEvent e;
        constexpr int kBurst = 64;
        // Rounds up to whole bursts, so slightly more than asked may be sent: 100 becomes 2
        // bursts, or 128 packets. The benchmarks pass 1024 and 4096, which are exact multiples.
        int bursts = (count + kBurst - 1) / kBurst;
        count = bursts * kBurst;
        for (int sent = 0; sent < count; sent += kBurst) {
            for (int i = 0; i < kBurst; ++i) {
                // Flags of 0 make the packet unreliable and have ENet copy the payload, so the
                // same buffer serves every packet.
                ENetPacket* p = enet_packet_create(payload.data(), payload.size(), 0);
                enet_peer_send(peer, 1, p);
            }
            // Sends the queued burst at once instead of leaving it for the client's next service
            // call.
            enet_host_flush(client);
            // A zero timeout takes only what has already arrived. Draining after each burst keeps
            // the receive buffer from filling up, and each received packet has to be destroyed
            // here.
            while (enet_host_service(server, &e, 0) > 0) {
                if (e.type == ENET_EVENT_TYPE_RECEIVE) {
                    ++received;
                    enet_packet_destroy(e.packet);
                }
            }
            // Lets the client handle incoming protocol traffic between bursts.
            enet_host_service(client, &e, 0);
        }
        // Stragglers still in the socket; lost ones (unreliable) are not waited for long.
        for (int i = 0; i < 10 && received < static_cast<std::uint64_t>(count); ++i) {
            // Each wait ends after 1 ms without an event, and the outer loop stops early once
            // everything has arrived, so lost packets cost about 10 ms at most.
            while (enet_host_service(server, &e, 1) > 0) {
                if (e.type == ENET_EVENT_TYPE_RECEIVE) {
                    ++received;
                    enet_packet_destroy(e.packet);
                }
            }
        }
        return received;
    }
};

// Rates the packets that arrived, not those sent. The short wait for stragglers is part of the
// time, so losses lower the result twice.
double MeasureEnet(EnetPair& pair, const Bytes& payload, int count) {
    auto start = std::chrono::steady_clock::now();
    std::uint64_t received = pair.Stream(payload, count);
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return static_cast<double>(received) / seconds;
}

// 2,000 idle clients in the lobby, 1,024 listed rooms and one room change a
// second: the time of the service turn that sends the lists, and what it sends.
void BM_LobbyTurnWithManyIdleClients(benchmark::State& state) {
    constexpr int kClients = 2000;
    constexpr int kListedRooms = 1024;
    sk::RoomServiceConfig config;
    config.maxClients = kClients + 10;
    config.maxConnectionsPerAddress = config.maxClients;
    config.maxRooms = kListedRooms + 10;
    sk::RoomService service(config, std::make_shared<AcceptAll>());
    std::vector<std::shared_ptr<SinkConnection>> clients;
    double now = 0;
    for (int i = 0; i < kListedRooms; ++i) {
        sk::RoomOptions options;
        options.maxPlayers = 20;
        // The map value cycles through 0 to 45, so the listed rooms are not all alike.
        options.properties = {{"mode", 1}, {"map", i % 46}, {"isOfficial", false}};
        // starttime is listed as a lobby key but has no value yet; the timed loop sets it, which
        // makes that change one the lobby shows.
        options.lobbyKeys = {"starttime", "mode", "map", "isOfficial"};
        service.CreateRoomAsOperator("Room number " + std::to_string(i), options, "v1");
    }
    for (int i = 0; i < kClients; ++i) {
        auto c = std::make_shared<SinkConnection>();
        // Spreads clients over addresses, 250 to a block: client 999 gets 10.1.3.249.
        c->address = "10.1." + std::to_string(i / 250) + "." + std::to_string(i % 250);
        service.Attach(c);
        Arena::Push(*c, sk::ConnectRequest{"v1", "u" + std::to_string(i), "n"});
        Arena::Push(*c, sk::JoinLobbyRequest{});
        clients.push_back(c);
    }
    // Handles all the connects and lobby joins in one turn, before the totals are read, so the
    // first lists are not counted.
    service.Update(now);
    std::uint64_t bytesBefore = service.stats().bytesOut;
    std::uint64_t messagesBefore = service.stats().messagesOut;
    double longest = 0;
    int change = 0;
    for (auto _ : state) {
        // Moves simulated time a full second ahead, giving one room change per second.
        now += 1.0;
        // The number rises each time, so every call really changes the property.
        service.SetRoomPropertyAsOperator("Room number 7", "starttime",
                                          sk::Value(std::to_string(change++)));
        // Times Update alone, without the property change, and keeps the slowest turn: a mean
        // would hide a single long stall.
        auto start = std::chrono::steady_clock::now();
        service.Update(now);
        longest = std::max(longest, std::chrono::duration<double, std::milli>(
                                        std::chrono::steady_clock::now() - start)
                                        .count());
    }
    state.counters["longest_turn_ms"] = longest;
    // Counts every message sent during the loop, averaged over the iterations.
    state.counters["lists_per_change"] = benchmark::Counter(
        static_cast<double>(service.stats().messagesOut - messagesBefore) /
        static_cast<double>(state.iterations()));
    state.counters["MB_out_per_change"] = benchmark::Counter(
        static_cast<double>(service.stats().bytesOut - bytesBefore) / 1e6 /
        static_cast<double>(state.iterations()));
}
BENCHMARK(BM_LobbyTurnWithManyIdleClients)->Unit(benchmark::kMillisecond)->Iterations(20);

// A long-lived room: one player stays, another joins and leaves again and
// again (past the 2.1 million actor numbers a view id can hold), then a new
// player instantiates.
void BM_JoinsThroughTheActorRange(benchmark::State& state) {
    const int joins = static_cast<int>(state.range(0));
    sk::RoomServiceConfig config;
    // Both limits are lifted because one client sends 1,000 requests per millisecond of simulated
    // time.
    config.rateLimitBurst = 1e12;
    config.rateLimitPerSecond = 1e12;
    sk::RoomService service(config, std::make_shared<AcceptAll>());
    // The anchor creates the room and never leaves, so the room stays occupied while the comer
    // goes in and out.
    auto anchor = std::make_shared<SinkConnection>();
    anchor->address = "10.2.0.1";
    auto comer = std::make_shared<SinkConnection>();
    comer->address = "10.2.0.2";
    service.Attach(anchor);
    service.Attach(comer);
    Arena::Push(*anchor, sk::ConnectRequest{"v1", "anchor", "a"});
    Arena::Push(*anchor, sk::CreateRoomRequest{"Forever", "", sk::RoomOptions{}});
    Arena::Push(*comer, sk::ConnectRequest{"v1", "comer", "c"});
    double now = 0;
    service.Update(now);
    // Join and leave are encoded once and copied into the inbox, which keeps encoding out of
    // millions of passes.
    const sk::Packet join{sk::Channel::Reliable,
                          sk::MessageCodec::Encode(sk::JoinRoomRequest{"Forever", ""})};
    const sk::Packet leave{sk::Channel::Reliable,
                           sk::MessageCodec::Encode(sk::LeaveRoomRequest{})};
    bool instantiated = false;
    for (auto _ : state) {
        // Works in batches of 500 joins so the inbox stays short: 3,000,000 joins take 6,000
        // updates. The inner check handles an uneven end, so 1,200 would run as 500, 500 and 200.
        for (int i = 0; i < joins; i += 500) {
            for (int k = 0; k < 500 && i + k < joins; ++k) {
                comer->inbox.push_back(join);
                comer->inbox.push_back(leave);
            }
            now += 0.001;
            service.Update(now);
        }
        // One more join, this time without a leave, so the comer is in the room when it spawns.
        comer->inbox.push_back(join);
        service.Update(now += 0.001);
        // Takes the last listed actor as the comer, who was the latest to enter.
        const std::int32_t actor = service.RoomActors("Forever").back();
        sk::InstantiateRequest spawn;
        spawn.templateName = "Player";
        // This fits in 32 signed bits only up to actor 2,147,483, which gives 2147483001. The run
        // makes 3,000,000 joins, so the number works only if the service keeps actors within that
        // range.
        spawn.viewIds = {actor * 1000 + 1};
        const auto before = service.stats().refusedRequests;
        Arena::Push(*comer, spawn);
        service.Update(now += 0.001);
        // Success is read indirectly: the spawn was accepted if the refused count did not move.
        instantiated = service.stats().refusedRequests == before;
        state.counters["last_actor"] = actor;
    }
    state.counters["instantiated"] = instantiated ? 1 : 0;
    // Counts the joins of one pass and leaves out the final extra one, which matches the single
    // iteration set below.
    state.counters["joins_per_s"] =
        benchmark::Counter(static_cast<double>(joins), benchmark::Counter::kIsRate);
}
// A second iteration would start with the comer still in the room, so the scenario is run once.
BENCHMARK(BM_JoinsThroughTheActorRange)
    ->Arg(3000000)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

void BM_EnetLoopback(benchmark::State& state) {
    EnetPair pair;
    if (!pair.ok) {
        state.SkipWithError("ENet loopback pair did not connect");
        return;
    }
    // Uses the event form that carries a state to receivers, with one view in it, so the packet
    // size resembles what the service sends out.
    Bytes payload = sk::MessageCodec::Encode(sk::StateDeliveredEvent{
        2, 1.0, {sk::ViewState{2001, {sk::Vector3{1, 2, 3}, 187.5f, -12.0f, sk::Vector2{0, 1}}}}});
    std::uint64_t received = 0;
    for (auto _ : state) {
        // 1024 packets make 16 full bursts. Only packets that arrived are added up.
        received += pair.Stream(payload, 1024);
    }
    state.counters["received_per_s"] =
        benchmark::Counter(static_cast<double>(received), benchmark::Counter::kIsRate);
    state.counters["packet_bytes"] = static_cast<double>(payload.size());
}
BENCHMARK(BM_EnetLoopback)->Unit(benchmark::kMillisecond)->UseRealTime();

// Both in one run, so the ratio compares like with like on this machine:
// how many times more messages the core delivers than ENet carries.
void BM_CoreToEnetRatio(benchmark::State& state) {
    Arena arena;
    EnetPair pair;
    if (!pair.ok) {
        state.SkipWithError("ENet loopback pair did not connect");
        return;
    }
    Bytes payload = sk::MessageCodec::Encode(sk::StateDeliveredEvent{
        2, 1.0, {sk::ViewState{2001, {sk::Vector3{1, 2, 3}, 187.5f, -12.0f, sk::Vector2{0, 1}}}}});
    double core = 0;
    double enet = 0;
    for (auto _ : state) {
        // Five ticks feed the core 5,000 state packets and 250 calls. Both values are overwritten
        // on each pass, so the counters show the last iteration, not a mean.
        core = MeasureCore(arena, 5);
        enet = MeasureEnet(pair, payload, 4096);
    }
    state.counters["core_per_s"] = core;
    state.counters["enet_per_s"] = enet;
    // If no packet arrived, the ratio is reported as 0 instead of dividing by zero.
    state.counters["core_to_enet"] = enet > 0 ? core / enet : 0;
}
BENCHMARK(BM_CoreToEnetRatio)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
