#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sk {

// Delivery classes. Reliable: every packet arrives, in order. Sequenced:
// packets may be lost, never arrive out of order (older ones are dropped);
// used for state streams.
enum class Channel : std::uint8_t { Reliable = 0, Sequenced = 1 };

enum class ConnectionState : std::uint8_t { Connecting, Connected, Closed };

struct Packet {
    Channel channel = Channel::Reliable;
    std::vector<std::uint8_t> bytes;
};

// One end of a link between a client and the service. Not thread-safe: used
// from the thread that pumps its transport.
class Connection {
public:
    virtual ~Connection() = default;

    virtual ConnectionState state() const = 0;
    // Queued for sending; dropped silently once the connection is closed.
    virtual void Send(Channel channel, std::vector<std::uint8_t> bytes) = 0;
    // The next packet that has arrived, or nullopt.
    virtual std::optional<Packet> Receive() = 0;
    // Closes after flushing what was sent before; the far end sees Closed.
    virtual void Close() = 0;
    // Text form of the far end's address ("127.0.0.1:5055", or the loopback
    // endpoint name); used for per-address limits and logs.
    virtual std::string remoteAddress() const = 0;
    // Packets sent and not yet taken by the far end (an estimate, refreshed
    // as the transport moves bytes); the service paces what it sends by it.
    virtual std::size_t queuedOutgoing() const { return 0; }
    // The far end keeps sending faster than this end reads: its inbox stayed
    // full past the transport's grace time, or it sent more than a full inbox
    // can hold and packets were lost.
    virtual bool flooded() const { return false; }
};

// A way to reach the service (client side) and to accept clients (service side).
class Transport {
public:
    virtual ~Transport() = default;

    // Starts a connection to `address`; state Connecting until the far end
    // accepts, Closed if it cannot be reached.
    virtual std::shared_ptr<Connection> Connect(const std::string& address) = 0;
    // Starts accepting connections at `address`. False when that fails.
    virtual bool Listen(const std::string& address) = 0;
    // The next accepted incoming connection, or nullptr.
    virtual std::shared_ptr<Connection> Accept() = 0;
    // Moves bytes. ENet services its hosts, waiting at most `timeoutMs`; the
    // in-process transport ignores it (its network is stepped by the test).
    virtual void Pump(int timeoutMs = 0) = 0;
};

}  // namespace sk
