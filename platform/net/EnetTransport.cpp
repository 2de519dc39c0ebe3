/*
 * Runs reliable and sequenced message connections over ENet, for a listening host or a connecting
 * one. Pump drives it: it services the ENet host, turns events into calls on the EnetConnection
 * found through Impl's peer map, and queues new incoming peers until Accept hands them out.
 * Received packets wait in the connection's inbox for Receive; a full inbox puts the peer's
 * address in a shared paused set, and the intercept callback drops datagrams from there.
 * Connections share ownership of Impl, so the ENet host stays valid while they exist.
 */
#include "platform/net/EnetTransport.h"

#include <enet/enet.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace sk {

namespace {

constexpr std::size_t kChannels = 2;
constexpr enet_uint8 kReliableChannel = 0;
constexpr enet_uint8 kSequencedChannel = 1;
// What ENet may already have taken in (and acknowledged) from a peer when its
// inbox fills: one receive of 256 datagrams of empty commands, or of whole
// ones plus a packet reassembled from fragments. A pause never loses that.
constexpr std::size_t kOneReceivePackets = 65536;
constexpr std::size_t kOneReceiveBytes = 1024 * 1024;

// ENet keeps one process-wide initialisation; count its users.
std::mutex gInitMutex;
int gInitCount = 0;

// A failed start leaves the count at 0, so the next call tries again. ReleaseEnet must follow only
// a successful call, which Impl::initialised records.
bool AcquireEnet() {
    std::lock_guard lock(gInitMutex);
    if (gInitCount == 0 && enet_initialize() != 0) {
        return false;
    }
    ++gInitCount;
    return true;
}

void ReleaseEnet() {
    std::lock_guard lock(gInitMutex);
    if (--gInitCount == 0) {
        enet_deinitialize();
    }
}

std::string AddressText(const ENetAddress& address) {
    char ip[64] = {};
    if (enet_address_get_host_ip(&address, ip, sizeof ip) != 0) {
        return "?:" + std::to_string(address.port);
    }
    return std::string(ip) + ":" + std::to_string(address.port);
}

// "host:port" or ":port" (loopback). False when the text is not of that form.
bool ParseAddress(const std::string& text, ENetAddress& out) {
    auto colon = text.rfind(':');
    // At least one character must follow the last colon, so "host:" is refused.
    if (colon == std::string::npos || colon + 1 >= text.size() || text.size() > 300) {
        return false;
    }
    std::string host = text.substr(0, colon);
    std::string port = text.substr(colon + 1);
    unsigned long p = 0;
    for (char ch : port) {
        if (ch < '0' || ch > '9') {
            return false;
        }
        p = p * 10 + static_cast<unsigned long>(ch - '0');
        // Checked after each digit, so a long number cannot overflow: "70000" passes 7000, reaches
        // 70000 and is refused. Port 0 passes, which lets the system choose a port when binding.
        if (p > 65535) {
            return false;
        }
    }
    if (host.empty()) {
        host = "127.0.0.1";
    }
    // Takes names as well as numeric addresses, so a lookup can block the calling thread. It fills
    // in only the host part.
    if (enet_address_set_host(&out, host.c_str()) != 0) {
        return false;
    }
    out.port = static_cast<enet_uint16>(p);
    return true;
}

// Peers are told apart by address and port (one UDP socket each).
std::uint64_t AddressKey(const ENetAddress& address) {
    // The port takes the low 16 bits and the host the bits above, so different pairs get different
    // keys: host 1 with port 5055 gives 65536 + 5055 = 70591.
    return (static_cast<std::uint64_t>(address.host) << 16) | address.port;
}

class EnetConnection;

}  // namespace

struct EnetTransport::Impl {
    EnetLimits limits;
    bool initialised = false;
    ENetHost* host = nullptr;
    bool listening = false;
    // Weak, so the map does not keep a connection alive: when its last owner lets go, the
    // destructor closes the peer and Forget removes the entry.
    std::map<ENetPeer*, std::weak_ptr<EnetConnection>> peers;
    // Strong, because an incoming connection has no other owner until Accept takes it.
    std::deque<std::shared_ptr<Connection>> acceptQueue;
    // Handshakes in progress on the listening host: since when, by peer.
    struct HalfOpen {
        // ENet reuses its peer slots; this tells a new handshake from an earlier one in the same
        // slot.
        enet_uint32 connectID = 0;
        std::chrono::steady_clock::time_point since;
    };
    std::unordered_map<ENetPeer*, HalfOpen> halfOpen;
    std::uint64_t halfOpenDropped = 0;
    // Peers whose inbox is full: their datagrams are dropped unread.
    std::unordered_set<std::uint64_t> paused;
    std::uint64_t pausedDropped = 0;

    void DropStaleHandshakes();

    ~Impl();
    // A null address makes a client host that nobody can connect to. The two zeros leave bandwidth
    // unlimited. On failure host stays null.
    bool MakeHost(const ENetAddress* address, std::size_t peerCount) {
        if (!initialised) {
            return false;
        }
        host = enet_host_create(address, peerCount, kChannels, 0, 0);
        if (!host) {
            return false;
        }
        // ENet's 32 MiB defaults would let one peer pin a lot of memory.
        host->maximumPacketSize = limits.maxPacketBytes;
        host->maximumWaitingData = limits.maxWaitingData;
        host->intercept = &InterceptPaused;
        return true;
    }
    static int ENET_CALLBACK InterceptPaused(ENetHost* host, ENetEvent* event);
    void Configure(ENetPeer* peer) const {
        // Zero keeps ENet's default retry limit. With timeoutMs at 10000, a peer that leaves
        // reliable data unacknowledged can be given up after 5000 ms, and is given up at 10000 ms
        // at the latest.
        enet_peer_timeout(peer, 0, limits.timeoutMs / 2, limits.timeoutMs);
    }
};

namespace {

// One peer's state, inbox and pause flag. Forget sets peer_ to null when the connection ends,
// because ENet may then give the slot to another peer; code that uses peer_ later must check it
// first.
class EnetConnection : public Connection {
public:
    EnetConnection(std::shared_ptr<EnetTransport::Impl> owner, ENetPeer* peer,
                   ConnectionState state)
        : owner_(std::move(owner)),
          peer_(peer),
          state_(state),
          address_(AddressText(peer->address)) {}
    ~EnetConnection() override { Close(); }

    ConnectionState state() const override { return state_; }

    void Send(Channel channel, std::vector<std::uint8_t> bytes) override {
        // Packets sent while still Connecting are dropped silently, not held until the handshake
        // ends.
        if (state_ != ConnectionState::Connected || !peer_) {
            return;
        }
        const auto& limits = owner_->limits;
        enet_uint32 flags = 0;
        enet_uint8 ch = kReliableChannel;
        if (channel == Channel::Reliable) {
            flags = ENET_PACKET_FLAG_RELIABLE;
        } else {
            // With the default limit, 1200 bytes go unreliably and 1201 reliably. Both use the
            // sequenced channel, so the receiving Pump labels them Sequenced either way.
            ch = kSequencedChannel;
            // Large stream records would fragment unreliably; keep them whole.
            if (bytes.size() > limits.unreliableMaxBytes) {
                flags = ENET_PACKET_FLAG_RELIABLE;
            }
        }
        // An estimate between Pump calls; Refresh replaces it with the real count.
        ++queued_;
        // Counting an ENet list walks all of it, so only every 32nd send does it. The queue can
        // pass the limit in between.
        if (++sends_ % 32 == 0 &&
            enet_list_size(&peer_->outgoingCommands) > limits.maxQueuedOutgoing) {
            // The peer does not keep up; queueing more would only grow memory.
            enet_peer_disconnect_now(peer_, 0);
            // ENet raises no DISCONNECT event after this kind of disconnect, so the state and the
            // peer map are settled here.
            state_ = ConnectionState::Closed;
            ClearInbox();
            Forget();
            return;
        }
        ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), flags);
        if (!packet) {
            return;
        }
        // ENet owns the packet once the send succeeds. After a failure it is still ours and would
        // leak.
        if (enet_peer_send(peer_, ch, packet) != 0) {
            enet_packet_destroy(packet);
        }
    }

    std::optional<Packet> Receive() override {
        if (inbox_.empty()) {
            return std::nullopt;
        }
        Packet p = std::move(inbox_.front());
        inbox_.pop_front();
        inboxBytes_ -= p.bytes.size();
        const auto& limits = owner_->limits;
        // Resuming at half rather than just below the cap keeps a peer from flipping in and out of
        // the pause with every packet. By default both must hold: at most 4096 packets and at most
        // 1 MiB unread.
        if (paused_ && inbox_.size() <= limits.maxInboxPackets / 2 &&
            inboxBytes_ <= limits.maxInboxBytes / 2) {
            Resume();
        }
        return p;
    }

    std::size_t queuedOutgoing() const override { return queued_; }
    bool flooded() const override { return flooded_; }
    // Called as the transport moves bytes.
    void Refresh(std::chrono::steady_clock::time_point now) {
        // What waits to go out; a peer that stops acknowledging fills the
        // reliable window, and the rest then waits here.
        queued_ = peer_ ? enet_list_size(&peer_->outgoingCommands) : 0;
        // Each pause starts its own clock, so short pauses do not add up. Once set, flooded_ is
        // not cleared again, even if the inbox is read later.
        if (paused_ && now - pausedSince_ >
                           std::chrono::duration<double>(owner_->limits.maxInboxFullSeconds)) {
            flooded_ = true;
        }
    }

    // Unread packets are given up at once. A second call does nothing, so the destructor may
    // follow an explicit Close or a disconnect by the far end.
    void Close() override {
        if (state_ == ConnectionState::Closed) {
            return;
        }
        state_ = ConnectionState::Closed;
        ClearInbox();
        if (peer_ && owner_->host) {
            // Sends what is queued, then the disconnect.
            enet_peer_disconnect_later(peer_, 0);
            enet_host_flush(owner_->host);
        }
        Forget();
    }

    std::string remoteAddress() const override { return address_; }

    void OnConnected() {
        if (state_ == ConnectionState::Connecting) {
            state_ = ConnectionState::Connected;
        }
    }
    void OnPacket(Packet packet) {
        if (state_ == ConnectionState::Closed) {
            return;
        }
        const auto& limits = owner_->limits;
        // By default this allows 81920 packets (2 * 8192 + 65536) and 5 MiB (2 * 2 MiB + 1 MiB).
        // It lies well above the pause caps because ENet can still deliver what it took in before
        // the pause.
        if (inbox_.size() >= 2 * limits.maxInboxPackets + kOneReceivePackets ||
            inboxBytes_ + packet.bytes.size() > 2 * limits.maxInboxBytes + kOneReceiveBytes) {
            // More than a pause leaves in flight: some of what it sent is lost.
            flooded_ = true;
            return;
        }
        inboxBytes_ += packet.bytes.size();
        inbox_.push_back(std::move(packet));
        // Tested after the push, so the packet that reaches a cap is itself kept.
        if (!paused_ &&
            (inbox_.size() >= limits.maxInboxPackets || inboxBytes_ >= limits.maxInboxBytes)) {
            paused_ = true;
            pausedSince_ = std::chrono::steady_clock::now();
            if (peer_) {
                owner_->paused.insert(AddressKey(peer_->address));
            }
        }
    }
    // The far end left; what already arrived stays readable.
    void OnDisconnected() {
        state_ = ConnectionState::Closed;
        Forget();
    }

private:
    void Resume() {
        paused_ = false;
        if (peer_) {
            owner_->paused.erase(AddressKey(peer_->address));
        }
    }
    void ClearInbox() {
        inbox_.clear();
        inboxBytes_ = 0;
    }
    void Forget() {
        // Must come before peer_ is cleared, since Resume needs the peer's address. A key left in
        // the paused set would go on blocking that address, even for a new connection.
        if (paused_) {
            Resume();
        }
        if (peer_) {
            owner_->peers.erase(peer_);
            peer_ = nullptr;
        }
    }

    std::shared_ptr<EnetTransport::Impl> owner_;
    ENetPeer* peer_;  // owned by the ENet host
    ConnectionState state_;
    std::string address_;
    std::deque<Packet> inbox_;
    std::size_t inboxBytes_ = 0;
    bool flooded_ = false;
    bool paused_ = false;
    std::chrono::steady_clock::time_point pausedSince_;
    std::size_t queued_ = 0;
    std::uint64_t sends_ = 0;
};

}  // namespace

namespace {
// The transport whose host this thread is servicing, for the intercept
// callback (which ENet gives no user pointer).
thread_local EnetTransport::Impl* tServicing = nullptr;
}  // namespace

// ENet calls this for a datagram before parsing it, with the sender in receivedAddress. Returning
// 1 makes ENet skip the datagram, so it is not acknowledged; 0 lets it through.
int ENET_CALLBACK EnetTransport::Impl::InterceptPaused(ENetHost* host, ENetEvent* /*event*/) {
    Impl* s = tServicing;
    if (!s || s->host != host || s->paused.empty() ||
        !s->paused.contains(AddressKey(host->receivedAddress))) {
        return 0;
    }
    ++s->pausedDropped;
    return 1;
}

// Pump calls this after draining events, so handshakes completed in that round no longer count. It
// scans the peer slots for unfinished ones, notes when each was first seen, and resets some,
// oldest first, when there are too many. The age runs from the first scan that saw a handshake,
// not from its first datagram.
void EnetTransport::Impl::DropStaleHandshakes() {
    const auto now = std::chrono::steady_clock::now();
    std::vector<std::pair<std::chrono::steady_clock::time_point, ENetPeer*>> open;
    for (std::size_t i = 0; i < host->peerCount; ++i) {
        ENetPeer* peer = &host->peers[i];
        if (peer->state != ENET_PEER_STATE_ACKNOWLEDGING_CONNECT) {
            if (!halfOpen.empty()) {
                halfOpen.erase(peer);
            }
            continue;
        }
        // An existing entry is left as it is, so since stays the time of the first sighting.
        auto [it, added] = halfOpen.try_emplace(peer, HalfOpen{peer->connectID, now});
        if (!added && it->second.connectID != peer->connectID) {
            it->second = HalfOpen{peer->connectID, now};  // the slot was taken again
        }
        open.emplace_back(it->second.since, peer);
    }
    const auto grace = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(limits.halfOpenGraceSeconds));
    // With the defaults this is min(1024, 1024 / 2) = 512.
    const std::size_t cap = std::min(limits.maxHalfOpen, host->peerCount / 2);
    std::size_t total = open.size();
    bool over = total > cap;
    std::unordered_map<enet_uint32, std::size_t> aged;
    for (const auto& [since, peer] : open) {
        if (now - since >= grace) {
            over = over || ++aged[peer->address.host] > limits.maxHalfOpenPerAddress;
        }
    }
    if (!over) {
        return;
    }
    // Oldest first: the ones that have waited longest are the flood's.
    std::sort(open.begin(), open.end());
    for (const auto& [since, peer] : open) {
        std::size_t& agedThere = aged[peer->address.host];
        const bool isAged = now - since >= grace;
        if (total <= cap && (!isAged || agedThere <= limits.maxHalfOpenPerAddress)) {
            continue;
        }
        halfOpen.erase(peer);
        // Frees the slot at once, without an event. No connection object has to be told, as Pump
        // makes one only at the CONNECT event.
        enet_peer_reset(peer);
        --total;
        if (isAged) {
            --agedThere;
        }
        ++halfOpenDropped;
    }
}

// The host must be destroyed before the count is released, because the last release shuts ENet
// down.
EnetTransport::Impl::~Impl() {
    if (host) {
        enet_host_flush(host);
        enet_host_destroy(host);
    }
    if (initialised) {
        ReleaseEnet();
    }
}

EnetTransport::EnetTransport(EnetLimits limits) : impl_(std::make_shared<Impl>()) {
    impl_->limits = limits;
    // A failure is not reported here. It shows later, when MakeHost refuses and Connect returns
    // null or Listen false.
    impl_->initialised = AcquireEnet();
}

EnetTransport::~EnetTransport() = default;

// The result is still Connecting; a later Pump makes it Connected. The first call creates a client
// host with 8 peer slots, while a listening transport reuses its host. Null means no host, an
// unusable address or no free slot.
std::shared_ptr<Connection> EnetTransport::Connect(const std::string& address) {
    auto& s = *impl_;
    ENetAddress target{};
    if (!s.host && !s.MakeHost(nullptr, 8)) {
        return nullptr;
    }
    if (!ParseAddress(address, target)) {
        return nullptr;
    }
    ENetPeer* peer = enet_host_connect(s.host, &target, kChannels, 0);
    if (!peer) {
        return nullptr;
    }
    s.Configure(peer);
    auto c = std::make_shared<EnetConnection>(impl_, peer, ConnectionState::Connecting);
    s.peers[peer] = c;
    return c;
}

bool EnetTransport::Listen(const std::string& address) {
    auto& s = *impl_;
    // Refused once a host exists, whether Listen or Connect made it.
    if (s.host) {
        return false;
    }
    ENetAddress bind{};
    if (!ParseAddress(address, bind)) {
        return false;
    }
    if (!s.MakeHost(&bind, s.limits.maxPeers)) {
        return false;
    }
    s.listening = true;
    return true;
}

std::shared_ptr<Connection> EnetTransport::Accept() {
    auto& q = impl_->acceptQueue;
    if (q.empty()) {
        return nullptr;
    }
    auto c = std::move(q.front());
    q.pop_front();
    return c;
}

void EnetTransport::Pump(int timeoutMs) {
    auto& s = *impl_;
    if (!s.host) {
        return;
    }
    ENetEvent event;
    enet_uint32 wait = timeoutMs > 0 ? static_cast<enet_uint32>(timeoutMs) : 0;
    struct Servicing {
        // This initialiser runs before the constructor body, so it saves the old value. Restoring
        // it lets a Pump of one transport run inside that of another.
        Impl* before = tServicing;
        explicit Servicing(Impl* s) { tServicing = s; }
        ~Servicing() { tServicing = before; }
        Servicing(const Servicing&) = delete;
        Servicing& operator=(const Servicing&) = delete;
    } servicing(&s);
    // Bounded: one flood of packets cannot keep this loop from returning.
    for (int n = 0; n < 100000; ++n) {
        // Only the first call may wait; the rest take what is ready. Zero means nothing is left
        // and a negative result is an error, and both end the loop.
        int r = enet_host_service(s.host, &event, n == 0 ? wait : 0);
        if (r <= 0) {
            break;
        }
        auto it = s.peers.find(event.peer);
        // The lock keeps the connection alive while its handler runs, even though OnDisconnected
        // removes it from the map.
        std::shared_ptr<EnetConnection> c = it == s.peers.end() ? nullptr : it->second.lock();
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT:
                // A known peer is one that Connect started. An unknown one is a newcomer, queued
                // for Accept when listening and reset otherwise.
                if (c) {
                    c->OnConnected();
                } else if (s.listening) {
                    s.Configure(event.peer);
                    auto incoming = std::make_shared<EnetConnection>(impl_, event.peer,
                                                                     ConnectionState::Connected);
                    s.peers[event.peer] = incoming;
                    s.acceptQueue.push_back(incoming);
                } else {
                    enet_peer_reset(event.peer);
                }
                break;
            case ENET_EVENT_TYPE_RECEIVE:
                if (c) {
                    Packet p;
                    p.channel = event.channelID == kSequencedChannel ? Channel::Sequenced
                                                                     : Channel::Reliable;
                    p.bytes.assign(event.packet->data,
                                   event.packet->data + event.packet->dataLength);
                    c->OnPacket(std::move(p));
                }
                // The event hands over ownership of the packet, so it is destroyed even when no
                // connection wants it.
                enet_packet_destroy(event.packet);
                break;
            case ENET_EVENT_TYPE_DISCONNECT:
                if (c) {
                    c->OnDisconnected();
                } else {
                    s.peers.erase(event.peer);
                }
                break;
            case ENET_EVENT_TYPE_NONE:
                break;
        }
    }
    if (s.listening) {
        s.DropStaleHandshakes();
    }
    enet_host_flush(s.host);
    const auto now = std::chrono::steady_clock::now();
    // Refresh must not close or forget a connection, as that would erase from the map being
    // walked.
    for (auto& [peer, weak] : s.peers) {
        if (auto c = weak.lock()) {
            c->Refresh(now);
        }
    }
}

std::uint64_t EnetTransport::halfOpenDropped() const {
    return impl_->halfOpenDropped;
}

std::uint64_t EnetTransport::pausedDatagramsDropped() const {
    return impl_->pausedDropped;
}

std::uint16_t EnetTransport::boundPort() const {
    if (!impl_->host || !impl_->listening) {
        return 0;
    }
    ENetAddress address{};
    // Asks the socket, because with port 0 the system picked the number.
    if (enet_socket_get_address(impl_->host->socket, &address) != 0) {
        return 0;
    }
    return address.port;
}

}  // namespace sk
