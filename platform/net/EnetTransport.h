#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/net/Transport.h"

namespace sk {

struct EnetLimits {
    std::size_t maxPeers = 1024;              // connections of a listening host
    std::size_t maxPacketBytes = 256 * 1024;  // ENet's per-packet cap (default is 32 MiB)
    std::size_t maxWaitingData = 512 * 1024;  // per peer queued incoming data
    std::size_t unreliableMaxBytes = 1200;    // bigger Sequenced packets go reliable
    std::uint32_t timeoutMs = 10000;          // peer timeout
    // A peer that does not take its packets fast enough is dropped once this
    // many wait in its outgoing queue (the room service paces far below it).
    std::size_t maxQueuedOutgoing = 8192;
    // What one connection keeps of what has arrived and is not yet read.
    // Once either cap is reached the transport stops draining the peer: its
    // datagrams are dropped before ENet reads them, so nothing it sends is
    // acknowledged and its own ENet slows down and resends later; reading
    // resumes once the inbox is down to half. What ENet had already taken in
    // when the inbox filled (at most one receive's worth) is kept, never lost.
    // A peer whose inbox stays full for maxInboxFullSeconds is flooding
    // (Connection::flooded); the grace time is kept below ENet's timeout so a
    // paused peer is named for what it did.
    std::size_t maxInboxPackets = 8192;
    std::size_t maxInboxBytes = 2 * 1024 * 1024;
    double maxInboxFullSeconds = 3.0;
    // Connections still in their handshake (a connect datagram answered, its
    // acknowledgement not yet in). An honest one finishes within a round
    // trip; past the grace time at most maxHalfOpenPerAddress stay per
    // address, and at most maxHalfOpen of any age in all (never more than
    // half the peer slots). The oldest go first, so a flood of handshakes that
    // are never finished cannot take the slots of established and new
    // honest clients.
    double halfOpenGraceSeconds = 0.25;
    std::size_t maxHalfOpenPerAddress = 64;
    std::size_t maxHalfOpen = 1024;
};

// ENet under the Transport interface: channel 0 reliable, channel 1
// unreliable-sequenced. One host per transport; Listen makes it a server
// ("127.0.0.1:5055", or ":5055" for 127.0.0.1), Connect a client host
// ("host:port"). Single-threaded: Pump services the host.
class EnetTransport : public Transport {
public:
    explicit EnetTransport(EnetLimits limits = {});
    ~EnetTransport() override;
    EnetTransport(const EnetTransport&) = delete;
    EnetTransport& operator=(const EnetTransport&) = delete;

    std::shared_ptr<Connection> Connect(const std::string& address) override;
    bool Listen(const std::string& address) override;
    std::shared_ptr<Connection> Accept() override;
    void Pump(int timeoutMs = 0) override;

    // The port the listening host is bound to (useful with port 0), or 0.
    std::uint16_t boundPort() const;
    // Unfinished handshakes dropped so far.
    std::uint64_t halfOpenDropped() const;
    // Datagrams dropped unread from peers whose inbox was full.
    std::uint64_t pausedDatagramsDropped() const;

    struct Impl;

private:
    std::shared_ptr<Impl> impl_;  // shared with its connections
};

}  // namespace sk
