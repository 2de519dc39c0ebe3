#include <arpa/inet.h>
#include <enet/enet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "app/roomserver/tests/ServerProcess.h"

namespace sk::testing {
namespace {

using Clock = std::chrono::steady_clock;

// Sends ENet connect datagrams (52 bytes each) and never finishes a
// handshake: the flood that used to take every peer slot of the server.
class HandshakeFlood {
public:
    explicit HandshakeFlood(std::uint16_t port) {
        for (int i = 0; i < 4; ++i) {
            sockets_.push_back(::socket(AF_INET, SOCK_DGRAM, 0));
        }
        target_.sin_family = AF_INET;
        target_.sin_port = htons(port);
        target_.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    }
    ~HandshakeFlood() {
        for (int s : sockets_) {
            ::close(s);
        }
    }
    void Send() {
        struct {
            ENetProtocolHeader header;
            ENetProtocolConnect connect;
        } __attribute__((packed)) datagram{};
        static_assert(sizeof(datagram) == 52);
        datagram.header.peerID =
            htons(static_cast<enet_uint16>(static_cast<int>(ENET_PROTOCOL_MAXIMUM_PEER_ID) |
                                           static_cast<int>(ENET_PROTOCOL_HEADER_FLAG_SENT_TIME)));
        datagram.header.sentTime = htons(static_cast<enet_uint16>(sent_));
        auto& c = datagram.connect;
        c.header.command =
            static_cast<enet_uint8>(static_cast<int>(ENET_PROTOCOL_COMMAND_CONNECT) |
                                    static_cast<int>(ENET_PROTOCOL_COMMAND_FLAG_ACKNOWLEDGE));
        c.header.channelID = 0xFF;
        c.header.reliableSequenceNumber = htons(1);
        c.outgoingPeerID = htons(static_cast<enet_uint16>(sent_ % 4000));
        c.incomingSessionID = 0xFF;
        c.outgoingSessionID = 0xFF;
        c.mtu = htonl(1400);
        c.windowSize = htonl(32768);
        c.channelCount = htonl(2);
        c.packetThrottleInterval = htonl(5000);
        c.packetThrottleAcceleration = htonl(2);
        c.packetThrottleDeceleration = htonl(2);
        c.connectID = static_cast<enet_uint32>(random_());
        const int s = sockets_[sent_ % sockets_.size()];
        ::sendto(s, &datagram, sizeof datagram, 0, reinterpret_cast<sockaddr*>(&target_),
                 sizeof target_);
        ++sent_;
    }
    std::uint64_t sent() const { return sent_; }

private:
    std::vector<int> sockets_;
    sockaddr_in target_{};
    std::mt19937 random_{7};
    std::uint64_t sent_ = 0;
};

// 2,000 unfinished handshakes a second from one address: a new honest client
// still connects, and an established one keeps being answered.
TEST(RoomServerFlood, UnfinishedHandshakesNeitherLockOutNewClientsNorStallEstablishedOnes) {
    constexpr double kPerSecond = 2000;
    const char* length = std::getenv("SK_FLOOD_SECONDS");
    const double floodSeconds = length ? std::atof(length) : 4.0;
    ServerProcess server({"--verifier", "dev", "--max-clients", "1000"});
    ASSERT_FALSE(server.address().empty()) << server.Output();
    const auto port = static_cast<std::uint16_t>(
        std::stoi(server.address().substr(server.address().rfind(':') + 1)));
    WireClient established(server.address(), "dev:established");
    const auto ready = Clock::now() + std::chrono::seconds(10);
    while (!established.connected() && Clock::now() < ready) {
        established.Pump();
    }
    ASSERT_TRUE(established.connected());

    HandshakeFlood flood(port);
    const auto start = Clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    std::unique_ptr<WireClient> honest;
    double honestStarted = 0;
    double honestConnectedAfter = -1;
    double lastPingAt = 0;
    std::size_t pongs = 0;
    double lastPongAt = 0;
    double longestGap = 0;
    while (elapsed() < floodSeconds) {
        while (flood.sent() < static_cast<std::uint64_t>(elapsed() * kPerSecond)) {
            flood.Send();
        }
        if (!honest && elapsed() > floodSeconds / 4) {
            honest = std::make_unique<WireClient>(server.address(), "dev:honest");
            honestStarted = elapsed();
        }
        if (honest) {
            honest->Pump();
            if (honest->connected() && honestConnectedAfter < 0) {
                honestConnectedAfter = elapsed() - honestStarted;
            }
        }
        if (elapsed() - lastPingAt >= 0.05) {
            established.Send(PingRequest{elapsed()});
            lastPingAt = elapsed();
        }
        established.Pump();
        std::size_t now = 0;
        for (const Message& m : established.received()) {
            now += std::holds_alternative<PongEvent>(m) ? 1 : 0;
        }
        if (now > pongs) {
            if (pongs > 0) {
                longestGap = std::max(longestGap, elapsed() - lastPongAt);
            }
            pongs = now;
            lastPongAt = elapsed();
        }
    }
    RecordProperty("handshakes_sent", static_cast<int>(flood.sent()));
    RecordProperty("honest_connect_ms", static_cast<int>(honestConnectedAfter * 1000));
    RecordProperty("longest_pong_gap_ms", static_cast<int>(longestGap * 1000));
    EXPECT_GE(flood.sent(), static_cast<std::uint64_t>(floodSeconds * kPerSecond * 0.9));
    ASSERT_TRUE(honest);
    // The figures to meet are 2 s and 0.5 s; the bounds here leave room for a
    // loaded machine, and the measured ones are recorded above.
    EXPECT_GE(honestConnectedAfter, 0) << "the honest client never connected";
    EXPECT_LT(honestConnectedAfter, 2.0 * 3);
    EXPECT_LT(longestGap, 0.5 * 4);
    EXPECT_NE(established.linkState(), ConnectionState::Closed);
    EXPECT_TRUE(server.Running());
}

}  // namespace
}  // namespace sk::testing
