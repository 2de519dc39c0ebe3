#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/net/Transport.h"

namespace sk {

// Link conditions of the in-process network. Delays are counted in steps:
// one Step() is one frame (or whatever the test calls a step); Step(seconds)
// advances the clock by that much so delays can be given in seconds too.
struct LinkConditions {
    double delay = 0;     // added to every packet
    double jitter = 0;    // uniform extra delay in [0, jitter]
    double lossRate = 0;  // chance that a Sequenced packet is lost (Reliable never is)
    std::size_t maxQueuedPackets = 4096;  // per direction; beyond it the link closes
};

// In-process network: every byte goes through the same Connection interface
// as over ENet, but nothing leaves the process, there are no threads and time
// advances only when the test steps it. Seeded, so losses and jitter repeat.
// One network is shared (through shared_ptr) by the service side and every
// client; it is the Transport of all of them.
class LoopbackNetwork : public Transport {
public:
    explicit LoopbackNetwork(std::uint64_t seed = 1, LinkConditions conditions = {});
    ~LoopbackNetwork() override;

    void SetConditions(const LinkConditions& conditions);
    const LinkConditions& conditions() const;

    // Advances the network clock by `dt` (default one step) and delivers every
    // packet whose time has come, in order per direction and channel.
    void Step(double dt = 1.0);
    double now() const;

    // `address` is any name, e.g. "room"; the client end's remoteAddress() is
    // the listener's name, the service end's is "loop:<n>" unless the client
    // was opened with ConnectFrom (to test per-address limits).
    std::shared_ptr<Connection> Connect(const std::string& address) override;
    std::shared_ptr<Connection> ConnectFrom(const std::string& address,
                                            const std::string& fromAddress);
    bool Listen(const std::string& address) override;
    std::shared_ptr<Connection> Accept() override;
    void Pump(int timeoutMs = 0) override;

    // Counters for tests.
    std::uint64_t packetsSent() const;
    std::uint64_t packetsLost() const;
    // Links still alive (some connection object refers to them).
    std::size_t linkCount() const;

    struct State;  // shared with the connections

private:
    std::shared_ptr<State> state_;
};

}  // namespace sk
