#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/MessageCodec.h"
#include "platform/net/Messages.h"
#include "platform/net/Transport.h"
#include "platform/net/UserVerifier.h"
#include "platform/net/Value.h"

namespace sk {

class Log;

struct RoomServiceConfig {
    WireLimits limits;
    std::size_t maxClients = 4096;
    std::size_t maxConnectionsPerAddress = 16;
    std::size_t maxRooms = 1024;
    std::int32_t maxPlayersPerRoom = 32;  // cap on a room's limit (and the limit of 0)
    // The highest actor number: view ids (actor x 1000 + n) stay in 32 bits.
    // A room past it starts again from the lowest free number.
    std::int32_t maxActorNumber = 2147482;
    std::size_t maxObjectsPerRoom = 4096;
    std::size_t maxBufferedCallsPerRoom = 8192;
    // Encoded bytes a room keeps for late joiners, per kind.
    std::size_t maxBufferedBytesPerRoom = 1024 * 1024;
    std::size_t maxObjectBytesPerRoom = 1024 * 1024;
    // Encoded size of a room's properties, and of each player's; together with
    // the player cap they keep the join message under the message cap.
    std::size_t maxRoomPropertyBytes = 16 * 1024;
    std::size_t maxPlayerPropertyBytes = 1024;
    std::size_t maxNicknameBytes = 64;
    std::size_t maxUserIdBytes = 128;
    // Token bucket per client: messages per second and burst size.
    double rateLimitPerSecond = 300;
    double rateLimitBurst = 600;
    // Requests dropped by the rate limit are answered (RateLimited) at most
    // this often per client, so that the answers never feed a flood.
    double rateLimitAnswersPerSecond = 20;
    // Log lines about single clients (joins, leaves, refusals) per second at
    // most; the rest are counted and summed up in one line.
    double clientLogLinesPerSecond = 50;
    // A client that keeps sending malformed messages is dropped after this many.
    std::size_t maxMalformedPerClient = 32;
    // Flow: at most this many packets wait in a connection's transport; the
    // rest (a late joiner's replay, traffic to a slow peer) waits in the
    // service, in order, and goes out as the peer takes what it got. A peer
    // that leaves more than maxBacklogBytes waiting is disconnected (TooSlow).
    std::size_t sendWindow = 1024;
    std::size_t maxBacklogBytes = 8 * 1024 * 1024;
    // Seconds a new connection may take to send Connect.
    double connectTimeout = 15;
    // Room keys that clients may never write (only the operator or tests).
    std::vector<std::string> readOnlyRoomKeys = {
        "admin_uid", "inv_spawn_allowed", "lock_all_inv_categories", "maxInv", "maxVeh", "cats"};
    // Room keys that only the master client may write.
    std::vector<std::string> masterOnlyRoomKeys = {"pass", "BannedUsers", "MutedUsers"};
    std::string passwordKey = "pass";
    std::string bannedUsersKey = "BannedUsers";
    // Wrong room passwords: per client and per room, a burst and then a rate.
    double wrongPasswordBurst = 5;
    double wrongPasswordsPerSecond = 0.5;
    double roomWrongPasswordBurst = 20;
    double roomWrongPasswordsPerSecond = 2;
    // Seconds between two room-list updates to a lobby (the first is at once).
    double lobbyListInterval = 1.0;
    std::size_t maxRoomNameBytes = 128;  // also lobby names, lobby keys, app versions
    std::size_t maxTemplateNameBytes = 128;
    std::size_t maxViewsPerObject = 64;
};

struct RoomServiceStats {
    std::uint64_t messagesIn = 0;
    std::uint64_t messagesOut = 0;  // per receiving client
    std::uint64_t bytesIn = 0;
    std::uint64_t bytesOut = 0;
    std::uint64_t malformed = 0;    // dropped: failed to decode, or a service-side kind
    std::uint64_t rateLimited = 0;  // dropped by the token bucket
    std::uint64_t refusedConnections = 0;
    // Requests refused by the service's rules (forged, not allowed, bad values).
    std::uint64_t refusedRequests = 0;
    // Clients whose connection ended, by cause.
    std::array<std::uint64_t, 16> disconnects{};
    // Log lines about single clients left out by the log's rate limit.
    std::uint64_t logLinesSuppressed = 0;
};

// The room service core: lobbies, rooms, players, networked objects, calls,
// streams and events. Transport-independent and single-threaded: whoever owns
// it attaches connections and calls Update from one thread (the in-process
// network's pump in tests, the ENet loop in roomserver).
class RoomService {
public:
    RoomService(RoomServiceConfig config, std::shared_ptr<UserVerifier> verifier,
                Log* log = nullptr);
    ~RoomService();
    RoomService(const RoomService&) = delete;
    RoomService& operator=(const RoomService&) = delete;

    // Takes a new client connection. False (and the connection is closed)
    // when the client or per-address limit is reached.
    bool Attach(std::shared_ptr<Connection> connection);
    // Attaches every connection the transport has accepted.
    void AcceptFrom(Transport& transport);
    // Sets the service clock to `now` (seconds, never goes back), handles every
    // packet that has arrived on the attached connections, drops closed ones.
    void Update(double now);
    double time() const;
    // Tells every client why and closes every connection (server shutdown).
    void DisconnectAll(DisconnectCause cause);

    // Operator side (configuration, tests): a room created here may carry the
    // read-only keys; it stays when its last player leaves (emptied of
    // objects and calls) until RemoveRoom.
    bool CreateRoomAsOperator(const std::string& name, const RoomOptions& options,
                              const std::string& appVersion = "");
    bool SetRoomPropertyAsOperator(const std::string& room, const std::string& key, Value value);
    bool RemoveRoom(const std::string& room);

    // Inspection (tests, benchmarks, logs). Properties are the full set,
    // password included: this never leaves the process.
    std::size_t clientCount() const;
    std::size_t roomCount() const;
    std::optional<ValueTable> RoomProperties(const std::string& room) const;
    std::vector<std::int32_t> RoomActors(const std::string& room) const;
    // Calls the room keeps for late joiners.
    std::size_t BufferedCallCount(const std::string& room) const;
    const RoomServiceStats& stats() const;
    // One line of counts for operators: clients, rooms, messages and bytes in
    // and out, malformed, rate-limited, refused, disconnects by cause.
    std::string SummaryLine() const;
    const RoomServiceConfig& config() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace sk
