/*
 * Simulates a network in memory, with its own clock and seeded random delay and loss. Send stamps
 * a packet with an arrival time and leaves it in the sender's outgoing list; Step advances the
 * clock, settles new connections and moves due packets into the other end's inbox, where Receive
 * finds them. Both connection objects of a link work on the same LoopbackLink, and all links share
 * one State. Without Step nothing connects or arrives.
 */
#include "platform/net/LoopbackNetwork.h"

#include <algorithm>
#include <deque>
#include <random>
#include <set>
#include <vector>

namespace sk {

namespace {

// One packet under way, or a close notice if closeMarker is set. The notice travels like a packet,
// so the far end learns of a close only when it arrives.
struct InFlight {
    double at = 0;
    std::uint64_t seq = 0;
    Channel channel = Channel::Reliable;
    std::vector<std::uint8_t> bytes;
    bool closeMarker = false;
};

struct End {
    ConnectionState state = ConnectionState::Connecting;
    std::deque<Packet> inbox;
    // Packets on their way from this end to the other one.
    std::vector<InFlight> outgoing;
    // Arrival time of the latest reliable packet sent from this end; later reliable ones may not
    // arrive before it.
    double lastReliableAt = 0;
    // Counts both channels and close markers together, so it gives the full sending order of this
    // end.
    std::uint64_t nextSeq = 1;
    std::uint64_t lastSequencedDelivered = 0;  // of packets arriving at this end
};

}  // namespace

struct LoopbackLink {
    End ends[2];  // 0: client, 1: service side
    std::string listener;
    std::string clientAddress;
    bool established = false;
    bool accepted = false;
};

struct LoopbackNetwork::State {
    LinkConditions conditions;
    std::mt19937_64 rng;
    double now = 0;
    std::set<std::string> listeners;
    std::vector<std::shared_ptr<LoopbackLink>> links;
    std::deque<std::shared_ptr<Connection>> acceptQueue;
    std::uint64_t nextClient = 1;
    std::uint64_t packetsSent = 0;
    std::uint64_t packetsLost = 0;

    double Delay() {
        double d = conditions.delay;
        // With delay 0.05 and jitter 0.03 a packet takes from 0.05 up to 0.08. Without jitter no
        // random number is drawn, so changing the conditions also changes the later random
        // sequence.
        if (conditions.jitter > 0) {
            d += std::uniform_real_distribution<double>(0.0, conditions.jitter)(rng);
        }
        return d;
    }
    bool Lose() {
        return conditions.lossRate > 0 &&
               std::uniform_real_distribution<double>(0.0, 1.0)(rng) < conditions.lossRate;
    }
};

namespace {

class LoopbackConnection : public Connection {
public:
    LoopbackConnection(std::shared_ptr<LoopbackNetwork::State> state,
                       std::shared_ptr<LoopbackLink> link, int side)
        : state_(std::move(state)), link_(std::move(link)), side_(side) {}
    ~LoopbackConnection() override { Close(); }

    ConnectionState state() const override { return self().state; }

    void Send(Channel channel, std::vector<std::uint8_t> bytes) override {
        End& me = self();
        // Only Closed refuses a send. Packets sent while Connecting are queued and can arrive once
        // the link is established.
        if (me.state == ConnectionState::Closed) {
            return;
        }
        auto& st = *state_;
        ++st.packetsSent;
        // Only sequenced packets can be lost at random. A lost one counts as sent too, but takes
        // no place in the backlog checked next.
        if (channel == Channel::Sequenced && st.Lose()) {
            ++st.packetsLost;
            return;
        }
        // The backlog is what is still under way plus what the other end has not read. Reaching
        // the limit closes both ends at once, without a close marker, but leaves their inboxes
        // readable.
        if (me.outgoing.size() + other().inbox.size() >= st.conditions.maxQueuedPackets) {
            // A peer that never reads would grow the queue without bound.
            CloseLink();
            return;
        }
        InFlight f;
        f.at = st.now + st.Delay();
        if (channel == Channel::Reliable) {
            // Keeps reliable packets in order despite jitter: if the first is due at 1.08 and the
            // second draws 1.05, the second is raised to 1.08, and the lower seq then goes first.
            f.at = std::max(f.at, me.lastReliableAt);
            me.lastReliableAt = f.at;
        }
        f.seq = me.nextSeq++;
        f.channel = channel;
        f.bytes = std::move(bytes);
        me.outgoing.push_back(std::move(f));
    }

    std::optional<Packet> Receive() override {
        End& me = self();
        if (me.inbox.empty()) {
            return std::nullopt;
        }
        Packet p = std::move(me.inbox.front());
        me.inbox.pop_front();
        return p;
    }

    void Close() override {
        End& me = self();
        if (me.state == ConnectionState::Closed) {
            return;
        }
        me.state = ConnectionState::Closed;
        me.inbox.clear();
        InFlight f;
        // The marker never overtakes a reliable packet: it is due no earlier than the last one and
        // has a higher seq. Sequenced packets delayed by jitter can fall behind it and are then
        // not delivered.
        f.at = std::max(state_->now + state_->conditions.delay, me.lastReliableAt);
        f.seq = me.nextSeq++;
        f.closeMarker = true;
        me.outgoing.push_back(std::move(f));
    }

    std::string remoteAddress() const override {
        return side_ == 0 ? link_->listener : link_->clientAddress;
    }

    std::size_t queuedOutgoing() const override {
        return self().outgoing.size() + other().inbox.size();
    }

private:
    End& self() const { return link_->ends[side_]; }
    End& other() const { return link_->ends[1 - side_]; }
    // Unlike Close, this ends both sides immediately and discards what is under way.
    void CloseLink() {
        for (auto& e : link_->ends) {
            e.state = ConnectionState::Closed;
            e.outgoing.clear();
        }
    }

    std::shared_ptr<LoopbackNetwork::State> state_;
    std::shared_ptr<LoopbackLink> link_;
    int side_;
};

}  // namespace

LoopbackNetwork::LoopbackNetwork(std::uint64_t seed, LinkConditions conditions)
    : state_(std::make_shared<State>()) {
    state_->conditions = conditions;
    // The same seed with the same calls and conditions repeats the same delays and losses.
    state_->rng.seed(seed);
}

LoopbackNetwork::~LoopbackNetwork() = default;

void LoopbackNetwork::SetConditions(const LinkConditions& conditions) {
    state_->conditions = conditions;
}
const LinkConditions& LoopbackNetwork::conditions() const {
    return state_->conditions;
}
double LoopbackNetwork::now() const {
    return state_->now;
}
std::uint64_t LoopbackNetwork::packetsSent() const {
    return state_->packetsSent;
}
std::uint64_t LoopbackNetwork::packetsLost() const {
    return state_->packetsLost;
}
std::size_t LoopbackNetwork::linkCount() const {
    return state_->links.size();
}

std::shared_ptr<Connection> LoopbackNetwork::Connect(const std::string& address) {
    return ConnectFrom(address, "loop:" + std::to_string(state_->nextClient));
}

std::shared_ptr<Connection> LoopbackNetwork::ConnectFrom(const std::string& address,
                                                         const std::string& fromAddress) {
    // Also counted for callers that bring their own address, so names from Connect can skip
    // numbers.
    ++state_->nextClient;
    auto link = std::make_shared<LoopbackLink>();
    link->listener = address;
    link->clientAddress = fromAddress;
    state_->links.push_back(link);
    // Returned as Connecting even if nobody listens at the address; the first Step finds that out
    // and closes it.
    return std::make_shared<LoopbackConnection>(state_, link, 0);
}

bool LoopbackNetwork::Listen(const std::string& address) {
    // False if the address is already being listened on.
    return state_->listeners.insert(address).second;
}

std::shared_ptr<Connection> LoopbackNetwork::Accept() {
    if (state_->acceptQueue.empty()) {
        return nullptr;
    }
    auto c = std::move(state_->acceptQueue.front());
    state_->acceptQueue.pop_front();
    return c;
}

// Does nothing, because simulated time moves only in Step.
void LoopbackNetwork::Pump(int) {}

void LoopbackNetwork::Step(double dt) {
    auto& st = *state_;
    st.now += dt;
    for (auto& link : st.links) {
        if (!link->established) {
            // Set before the checks, so each link gets one attempt. A refused one is not tried
            // again if a listener appears later.
            link->established = true;
            End& client = link->ends[0];
            if (client.state == ConnectionState::Closed) {
                continue;
            }
            if (!st.listeners.count(link->listener)) {
                client.state = ConnectionState::Closed;
                client.outgoing.clear();
                continue;
            }
            client.state = ConnectionState::Connected;
            link->ends[1].state = ConnectionState::Connected;
            st.acceptQueue.push_back(std::make_shared<LoopbackConnection>(state_, link, 1));
            link->accepted = true;
        }
        for (int side = 0; side < 2; ++side) {
            End& from = link->ends[side];
            End& to = link->ends[1 - side];
            // Jitter leaves the list unordered by time, so the due packets are gathered at the
            // front, moved out and then erased.
            auto due = std::stable_partition(from.outgoing.begin(), from.outgoing.end(),
                                             [&](const InFlight& f) { return f.at <= st.now; });
            std::vector<InFlight> arriving(std::make_move_iterator(from.outgoing.begin()),
                                           std::make_move_iterator(due));
            from.outgoing.erase(from.outgoing.begin(), due);
            std::sort(arriving.begin(), arriving.end(), [](const InFlight& a, const InFlight& b) {
                // Equal times fall back to sending order, which the raised times of reliable
                // packets rely on.
                return a.at != b.at ? a.at < b.at : a.seq < b.seq;
            });
            for (auto& f : arriving) {
                if (to.state == ConnectionState::Closed) {
                    break;
                }
                if (f.closeMarker) {
                    // The inbox stays, so what arrived before the close can still be read. This
                    // end's own unsent packets are dropped, as the other side has already closed.
                    to.state = ConnectionState::Closed;
                    to.outgoing.clear();
                    break;
                }
                if (f.channel == Channel::Sequenced) {
                    // Older than one already delivered: dropped, as sequenced delivery does.
                    if (f.seq < to.lastSequencedDelivered) {
                        ++st.packetsLost;
                        continue;
                    }
                    to.lastSequencedDelivered = f.seq;
                }
                to.inbox.push_back(Packet{f.channel, std::move(f.bytes)});
            }
        }
    }
    // Forget links that no connection object refers to any more (nobody can
    // read them); an end waiting to be accepted still holds its link.
    std::erase_if(st.links,
                  [](const std::shared_ptr<LoopbackLink>& l) { return l.use_count() == 1; });
}

}  // namespace sk
