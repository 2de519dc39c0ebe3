/*
 * Keeps a table of connected clients and a table of rooms, and moves messages between them. Attach
 * puts a connection in the client table; each Update then reads its packets, spends its rate
 * budget, decodes, checks the kind and passes the message to the Handle overload for its type.
 * Replies and broadcasts go out through SendBytes, which queues behind a slow receiver and drops
 * it when too much waits. Ending a client takes two steps: it is marked dead where the trouble is
 * found, and Update erases it at the end of the turn, so references to clients stay valid while
 * messages are handled. Answers of the user verifier may come at any time, so they pass through a
 * locked box that CompleteVerifications empties.
 */
#include "platform/net/RoomService.h"

#include <algorithm>

#include "platform/net/detail/ServiceState.h"

namespace sk {

using namespace roomservice;

// Asking spends a token, so ask only with a line ready to write. A configured rate below 1 never
// fills to a whole token and silences these lines altogether.
bool RoomService::Impl::MayLog() {
    if (!log) {
        return false;
    }
    // A token bucket: a burst of a second's worth, then the rate.
    const double rate = config.clientLogLinesPerSecond;
    // With a rate of 5, an empty bucket holds 2 tokens after 0.4 seconds, and 5 rather than 15
    // after 3 seconds.
    logTokens = std::min(rate, logTokens + (now - logRefill) * rate);
    logRefill = now;
    if (logTokens < 1.0) {
        ++stats.logLinesSuppressed;
        ++logSuppressed;
        return false;
    }
    logTokens -= 1.0;
    // The first line let through again is preceded by the tally of those left out; this extra line
    // costs no token.
    if (logSuppressed > 0) {
        log->Info(std::to_string(logSuppressed) + " log lines about clients left out (too many)");
        logSuppressed = 0;
    }
    return true;
}

void RoomService::Impl::Info(const std::string& text) {
    if (MayLog()) {
        log->Info(text);
    }
}

void RoomService::Impl::Warn(const std::string& text) {
    if (MayLog()) {
        log->Warning(text);
    }
}

void RoomService::Impl::SendBytes(Client& c, const Bytes& bytes, Channel channel) {
    if (c.dead || !c.connection) {
        return;
    }
    // Once something waits, later messages must wait too, even if the transport has room again;
    // otherwise a new reliable message would overtake older ones.
    if (!c.backlog.empty() || c.connection->queuedOutgoing() >= config.sendWindow) {
        // Behind what already waits; stream records are stale by then.
        if (channel == Channel::Sequenced) {
            return;
        }
        // A copy, because a broadcast hands the same bytes to several clients. The channel is not
        // kept: sequenced messages have already returned above, so DrainBacklog can send
        // everything as reliable.
        c.backlog.push_back(bytes);
        c.backlogBytes += bytes.size();
        if (c.backlogBytes > config.maxBacklogBytes) {
            Warn("Client " + std::to_string(c.id) + " does not take what it is sent");
            Drop(c, DisconnectCause::TooSlow);
        }
        return;
    }
    ++stats.messagesOut;
    stats.bytesOut += bytes.size();
    c.connection->Send(channel, bytes);
}

// Room is counted in messages: with a window of 64 and 60 queued, 4 go out this turn. The
// comparison comes before the subtraction because the sizes are unsigned and would wrap when the
// queue is over the window.
void RoomService::Impl::DrainBacklog(Client& c) {
    // A Send can only estimate what the transport holds until it next moves
    // bytes, so each turn sends at most one window.
    std::size_t room = config.sendWindow > c.connection->queuedOutgoing()
                           ? config.sendWindow - c.connection->queuedOutgoing()
                           : 0;
    while (!c.backlog.empty() && room-- > 0 && !c.dead) {
        Bytes bytes = std::move(c.backlog.front());
        c.backlog.pop_front();
        // The size has to be taken off before the bytes are moved into Send; backlogBytes must
        // stay the sum of what waits, as SendBytes compares it with the limit.
        c.backlogBytes -= bytes.size();
        // Queued messages count as sent here, when the transport gets them, and not when they
        // joined the backlog.
        ++stats.messagesOut;
        stats.bytesOut += bytes.size();
        c.connection->Send(Channel::Reliable, std::move(bytes));
    }
}

void RoomService::Impl::Send(Client& c, const Message& m) {
    Channel ch =
        std::holds_alternative<StateDeliveredEvent>(m) ? Channel::Sequenced : Channel::Reliable;
    SendBytes(c, MessageCodec::Encode(m), ch);
}

bool RoomService::Impl::Deliverable(const Bytes& bytes) const {
    return bytes.size() <= config.limits.maxMessageBytes;
}

// Every refusal sent this way counts in refusedRequests. RateLimited builds its own answer and
// keeps its own counter instead.
void RoomService::Impl::Fail(Client& c, MessageKind request, FailureCode code,
                             std::string message) {
    ++stats.refusedRequests;
    Send(c, OperationFailedEvent{request, code, std::move(message)});
}

// Players refer to their client by id, so the way leads through the client table. Null means that
// the actor is not in this room or its client is no longer in the table; callers must check.
Client* RoomService::Impl::ClientOf(Room& room, std::int32_t actor) {
    Player* p = room.Find(actor);
    if (!p) {
        return nullptr;
    }
    auto it = clients.find(p->client);
    return it == clients.end() ? nullptr : &it->second;
}

// Encodes once for all receivers, so the cost of encoding does not grow with the room.
void RoomService::Impl::Broadcast(Room& room, const Message& m, std::int32_t except) {
    Channel ch =
        std::holds_alternative<StateDeliveredEvent>(m) ? Channel::Sequenced : Channel::Reliable;
    Bytes bytes = MessageCodec::Encode(m);
    BroadcastBytes(room, bytes, except, ch);
}

void RoomService::Impl::BroadcastBytes(Room& room, const Bytes& bytes, std::int32_t except,
                                       Channel ch) {
    for (auto& p : room.players) {
        if (p.actor == except) {
            continue;
        }
        if (Client* c = ClientOf(room, p.actor)) {
            SendBytes(*c, bytes, ch);
        }
    }
}

// A client stores its room by name, empty when it is in none; the lookup on each use avoids a
// pointer that could outlive the room.
Room* RoomService::Impl::RoomOf(Client& c) {
    if (c.room.empty()) {
        return nullptr;
    }
    auto it = rooms.find(c.room);
    return it == rooms.end() ? nullptr : &it->second;
}

// Works on a copy: the room itself must keep the password entry, since HasPassword reads it there.
ValueTable RoomService::Impl::VisibleProperties(const Room& room) const {
    ValueTable out = room.properties;
    out.erase(config.passwordKey);
    return out;
}

// A missing, null or blank entry means no password: "  " leaves the room open, while the number 5
// protects it.
bool RoomService::Impl::HasPassword(const Room& room) const {
    auto it = room.properties.find(config.passwordKey);
    if (it == room.properties.end() || it->second.IsNull()) {
        return false;
    }
    const std::string* s = it->second.AsString();
    // A password of any other type is still a password: never match it at random.
    return !s || !Trim(*s).empty();
}

// Entries must equal the user id exactly; those that are not strings are skipped. A user without
// an id matches nothing, not even an empty entry in the list.
bool RoomService::Impl::IsBanned(const Room& room, const std::string& userId) const {
    if (userId.empty()) {
        return false;
    }
    auto it = room.properties.find(config.bannedUsersKey);
    if (it == room.properties.end()) {
        return false;
    }
    const ValueArray* list = it->second.AsArray();
    if (!list) {
        return false;
    }
    for (const auto& v : *list) {
        if (const std::string* s = v.AsString(); s && *s == userId) {
            return true;
        }
    }
    return false;
}

bool RoomService::Impl::IsReadOnly(const std::string& key) const {
    return std::find(config.readOnlyRoomKeys.begin(), config.readOnlyRoomKeys.end(), key) !=
           config.readOnlyRoomKeys.end();
}

bool RoomService::Impl::IsMasterOnly(const std::string& key) const {
    return std::find(config.masterOnlyRoomKeys.begin(), config.masterOnlyRoomKeys.end(), key) !=
           config.masterOnlyRoomKeys.end();
}

// With a cap of 20, a request for 0 or 50 gives 20 and one for 8 gives 8. "No limit" thus turns
// into the service's cap.
std::int32_t RoomService::Impl::ClampLimit(std::int32_t maxPlayers) const {
    if (maxPlayers <= 0 || maxPlayers > config.maxPlayersPerRoom) {
        return config.maxPlayersPerRoom;
    }
    return maxPlayers;
}

// Ends a client once; later calls return at the dead check, so each ending is counted a single
// time. The entry stays in the table until Update removes it, which makes this usable while the
// table is being walked.
void RoomService::Impl::Drop(Client& c, DisconnectCause cause) {
    if (c.dead) {
        return;
    }
    ++stats.disconnects[static_cast<std::size_t>(cause) % stats.disconnects.size()];
    if (c.gone) {
        c.gone->store(true);  // a check still waiting for it is dropped
    }
    // What still waits would only delay the goodbye.
    c.backlog.clear();
    c.backlogBytes = 0;
    // No goodbye goes to a client that asked to leave or whose transport has failed. The others
    // get it straight on the connection, past the send window, as it must not end up in a backlog
    // that is no longer drained.
    if (cause != DisconnectCause::None && cause != DisconnectCause::ClientRequest &&
        cause != DisconnectCause::TransportError) {
        ++stats.messagesOut;
        c.connection->Send(Channel::Reliable, MessageCodec::Encode(DisconnectedEvent{cause}));
    }
    LeaveRoom(c, false);
    // Set only after the goodbye and the leaving, because SendBytes ignores a dead client.
    c.dead = true;
    if (c.connection) {
        c.connection->Close();
    }
    Info("Client " + std::to_string(c.id) + " disconnected (" + DisconnectCauseName(cause) + ")");
}

// Cuts to a byte limit without splitting a UTF-8 character. Bytes of the form 10xxxxxx continue a
// character, so the cut moves back until it stands before a first byte. With a limit of 4, "abcé"
// has 5 bytes and the byte at index 4 continues the é, so the cut moves to 3 and leaves "abc".
std::string RoomService::Impl::CutNickname(const std::string& name) const {
    if (name.size() <= config.maxNicknameBytes) {
        return name;
    }
    std::size_t n = config.maxNicknameBytes;
    while (n > 0 && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) {
        --n;
    }
    return name.substr(0, n);
}

// Starts the session but does not finish it: version and nickname are stored now, while the user
// id comes from the verifier's answer in FinishConnect.
void RoomService::Impl::Handle(Client& c, ConnectRequest& m) {
    if (c.connected || c.verifying) {
        Fail(c, MessageKind::Connect, FailureCode::InvalidRequest, "already connected");
        return;
    }
    if (m.appVersion.size() > config.maxRoomNameBytes) {
        // The refusal must be sent before dead is set, or SendBytes would discard it.
        // FinishConnect keeps the same order.
        Send(c, ConnectFailedEvent{DisconnectCause::ProtocolError, "app version too long"});
        c.dead = true;
        c.connection->Close();
        return;
    }
    c.appVersion = m.appVersion;
    c.nickname = CutNickname(m.nickname);
    if (!verifier) {
        FinishConnect(c, UserVerifier::Result{});
        return;
    }
    // The client's further messages wait in its connection until the answer.
    c.verifying = true;
    // The callback may run late and on another thread. It holds the box weakly, so an answer after
    // the service is gone is thrown away, and it holds the client's id rather than a reference, as
    // the entry may be erased by then.
    std::weak_ptr<Verifications> box = verifications;
    std::uint64_t id = c.id;
    // Shared with the verifier: Drop sets it, so that a check nobody waits for any more can be
    // skipped.
    c.gone = std::make_shared<std::atomic<bool>>(false);
    verifier->VerifyAsync(
        std::move(m.token),
        [box, id](UserVerifier::Result result) {
            if (auto b = box.lock()) {
                std::lock_guard lock(b->mutex);
                b->answers.emplace_back(id, std::move(result));
            }
        },
        c.gone);
    // A verifier that answers within the call itself has already filled the box; its client is
    // then finished now instead of at the next update.
    CompleteVerifications();
}

// Runs on the service's side and is the one place where verifier answers touch clients. Ids are
// handed out by counting up, so a late answer cannot hit a newer client.
void RoomService::Impl::CompleteVerifications() {
    std::vector<std::pair<std::uint64_t, UserVerifier::Result>> answers;
    {
        std::lock_guard lock(verifications->mutex);
        // Swapped out so that the lock is held for a moment only; finishing connections under it
        // would block the threads that deliver further answers.
        answers.swap(verifications->answers);
    }
    for (auto& [id, user] : answers) {
        auto it = clients.find(id);
        if (it == clients.end() || it->second.dead || !it->second.verifying) {
            continue;  // gone while it was checked
        }
        it->second.verifying = false;
        FinishConnect(it->second, std::move(user));
    }
}

// Ends a connection attempt in one of three ways: busy, refused or connected. Refused clients are
// marked dead directly, without Drop: they are not in a room yet, and they count as refused
// connections rather than disconnects.
void RoomService::Impl::FinishConnect(Client& c, UserVerifier::Result result) {
    if (result.busy) {
        // Not a verdict on the token: the client may try again.
        ++stats.refusedConnections;
        Warn("Client " + std::to_string(c.id) + " refused: the session check is busy");
        Send(c, ConnectFailedEvent{DisconnectCause::ServiceBusy, "service busy, try again"});
        c.dead = true;
        c.connection->Close();
        return;
    }
    std::optional<std::string>& user = result.userId;
    // A missing, empty or overlong id is refused alike, so a connected client has a user id within
    // the limit, which the ban check relies on.
    if (!user || user->empty() || user->size() > config.maxUserIdBytes) {
        ++stats.refusedConnections;
        Warn("Client " + std::to_string(c.id) + " refused: invalid session token");
        Send(c, ConnectFailedEvent{DisconnectCause::InvalidToken, "invalid session token"});
        c.dead = true;
        c.connection->Close();
        return;
    }
    c.connected = true;
    c.userId = std::move(*user);
    Info("Client " + std::to_string(c.id) + " connected as user '" + c.userId + "' (" +
         c.appVersion + ")");
    Send(c, ConnectedEvent{c.userId, now});
}

// The time is that of the current update, not a fresh clock reading, so pings handled in the same
// turn get equal service times. This also answers clients that have not connected yet.
void RoomService::Impl::Handle(Client& c, PingRequest& m) {
    Send(c, PongEvent{m.clientTime, now});
}

void RoomService::Impl::Handle(Client& c, CloseConnectionRequest& m) {
    const auto kind = MessageKind::CloseConnection;
    Room* room = RoomOf(c);
    if (!room) {
        return Fail(c, kind, FailureCode::NotInLobbyOrRoom, "not in a room");
    }
    if (room->master != c.actor) {
        Warn("Actor " + std::to_string(c.actor) + " tried to close a connection (not master)");
        return Fail(c, kind, FailureCode::NotAllowed,
                    "only the master client may close connections");
    }
    if (m.actor == c.actor) {
        return Fail(c, kind, FailureCode::NotAllowed, "cannot close the own connection");
    }
    // Looked up in the caller's own room, so a master cannot reach players elsewhere by guessing
    // actor numbers.
    Client* target = ClientOf(*room, m.actor);
    if (!target) {
        return Fail(c, kind, FailureCode::UnknownActor, "no such player");
    }
    Info("Master " + std::to_string(c.actor) + " closed the connection of actor " +
         std::to_string(m.actor));
    Drop(*target, DisconnectCause::ClosedByMaster);
}

void RoomService::Impl::Handle(Client& c, DisconnectRequest&) {
    Drop(c, DisconnectCause::ClientRequest);
}

// A token bucket per client. At 10 per second with a burst of 20, an empty bucket holds 5 after
// half a second, and 20 rather than 50 after five seconds.
bool RoomService::Impl::TakeToken(Client& c) {
    double elapsed = now - c.lastRefill;
    c.lastRefill = now;
    c.tokens = std::min(config.rateLimitBurst, c.tokens + elapsed * config.rateLimitPerSecond);
    if (c.tokens < 1.0) {
        return false;
    }
    c.tokens -= 1.0;
    return true;
}

void RoomService::Impl::RateLimited(Client& c, const Message& m) {
    ++stats.rateLimited;
    ++c.rateLimitedSinceLog;
    // At most one line per second and client, carrying the tally. If the first drop is logged and
    // 39 more follow within the second, the next one after it logs 40.
    if (now - c.lastRateLog >= 1.0) {
        Warn("Client " + std::to_string(c.id) + ": " + std::to_string(c.rateLimitedSinceLog) +
             " messages over the rate limit dropped");
        c.lastRateLog = now;
        c.rateLimitedSinceLog = 0;
    }
    // The sender has already run its own copy of a dropped call, and a dropped
    // room operation would leave it waiting: it is told, as often as its own
    // small budget allows. Pings and streams are dropped quietly.
    const MessageKind kind = KindOf(m);
    if (kind == MessageKind::Ping || kind == MessageKind::StateUpdate || !IsRequestKind(kind)) {
        return;
    }
    // A separate budget from the message tokens, which are used up at this point; it keeps a flood
    // of requests from causing an equal flood of answers.
    const double rate = config.rateLimitAnswersPerSecond;
    c.answerTokens = std::min(rate, c.answerTokens + (now - c.answerRefill) * rate);
    c.answerRefill = now;
    if (c.answerTokens < 1.0) {
        return;
    }
    c.answerTokens -= 1.0;
    std::string what = MessageKindName(kind);
    // A call is named by its method, so the sender can tell which of its calls was lost.
    if (const auto* call = std::get_if<RpcRequest>(&m)) {
        what = "call '" + call->method + "'";
    }
    Send(c, OperationFailedEvent{kind, FailureCode::RateLimited,
                                 what + " dropped: over the message rate limit"});
}

// Logs only the first and the last malformed message: with a limit of 10, numbers 1 and 10, and
// the tenth also ends the connection. Good messages in between do not lower the count.
void RoomService::Impl::CountMalformed(Client& c, const std::string& why) {
    ++stats.malformed;
    ++c.malformed;
    if (c.malformed == 1 || c.malformed == config.maxMalformedPerClient) {
        Warn("Client " + std::to_string(c.id) + ": malformed message dropped (" + why + ")");
    }
    if (c.malformed >= config.maxMalformedPerClient) {
        Drop(c, DisconnectCause::ProtocolError);
    }
}

// The checks run from cheap to specific: rate, decoding, direction, connection state, then the
// handler. Handlers may rely on the message being a request from a connected client, except those
// for connect, ping and disconnect.
void RoomService::Impl::HandlePacket(Client& c, const Packet& packet) {
    ++stats.messagesIn;
    stats.bytesIn += packet.bytes.size();
    // Taken before decoding, so garbage uses up the budget like real messages do.
    const bool allowed = TakeToken(c);
    DecodeResult result = MessageCodec::Decode(packet.bytes, config.limits);
    if (auto* err = std::get_if<DecodeError>(&result)) {
        // Garbage over the rate counts as rate-limited and not towards the malformed limit.
        if (allowed) {
            CountMalformed(c, err->reason);
        } else {
            ++stats.rateLimited;
        }
        return;
    }
    Message& m = std::get<Message>(result);
    MessageKind kind = KindOf(m);
    if (!allowed) {
        return RateLimited(c, m);
    }
    // Events decode without error, as both directions share one Message type; a client sending one
    // is treated like a sender of garbage.
    if (!IsRequestKind(kind)) {
        CountMalformed(c, std::string("service message kind ") + MessageKindName(kind));
        return;
    }
    if (!c.connected && kind != MessageKind::Connect && kind != MessageKind::Ping &&
        kind != MessageKind::Disconnect) {
        Fail(c, kind, FailureCode::NotConnected, "not connected");
        return;
    }
    // The type held by the variant picks the overload, so a new message type needs a Handle
    // overload too. The message is passed as mutable, which lets handlers move its parts out.
    std::visit([&](auto& msg) { Handle(c, msg); }, m);
}

RoomService::RoomService(RoomServiceConfig config, std::shared_ptr<UserVerifier> verifier, Log* log)
    : impl_(std::make_unique<Impl>()) {
    impl_->config = std::move(config);
    impl_->verifier = std::move(verifier);
    impl_->log = log;
    // The bucket starts full, so the first lines are not held back.
    impl_->logTokens = impl_->config.clientLogLinesPerSecond;
}

RoomService::~RoomService() = default;

// Takes over the connection. When it returns false for a connection that was given, that
// connection has been told the reason and closed, and nothing more needs to be done with it.
bool RoomService::Attach(std::shared_ptr<Connection> connection) {
    auto& s = *impl_;
    if (!connection) {
        return false;
    }
    std::string address = connection->remoteAddress();
    // Per address means per host: the port of a client changes with every socket.
    std::string host = address;
    // "host:4000" is counted as "host", so several sockets of one machine share a limit. Names
    // starting with "loop:" stay whole and are counted separately.
    if (auto colon = host.rfind(':'); colon != std::string::npos && host.rfind("loop:", 0) != 0) {
        host.resize(colon);
    }
    if (s.clients.size() >= s.config.maxClients ||
        s.perAddress[host] >= s.config.maxConnectionsPerAddress) {
        ++s.stats.refusedConnections;
        const bool full = s.clients.size() >= s.config.maxClients;
        const std::string why =
            full ? "the server is full (" + std::to_string(s.config.maxClients) + " clients)"
                 : "too many connections from this address";
        s.Warn("Connection from " + address + " refused: " + why);
        DisconnectCause cause =
            full ? DisconnectCause::ServerFull : DisconnectCause::TooManyConnections;
        // Sent directly, as there is no client entry yet that SendBytes could use.
        connection->Send(Channel::Reliable, MessageCodec::Encode(ConnectFailedEvent{cause, why}));
        connection->Close();
        return false;
    }
    // Paired with the decrement in Update, which finds the counter through the client's stored
    // address; that field must therefore hold this same host string.
    ++s.perAddress[host];
    Client c;
    c.id = s.nextClient++;
    c.connection = std::move(connection);
    c.address = host;
    c.attachedAt = s.now;
    c.lastRefill = s.now;
    // Both budgets start full, so a client may send its opening burst at once.
    c.tokens = s.config.rateLimitBurst;
    c.answerTokens = s.config.rateLimitAnswersPerSecond;
    c.answerRefill = s.now;
    s.clients.emplace(c.id, std::move(c));
    return true;
}

// Takes all waiting connections in one go. The result of Attach can be ignored, since it turns
// refused ones away itself.
void RoomService::AcceptFrom(Transport& transport) {
    while (auto c = transport.Accept()) {
        Attach(std::move(c));
    }
}

// One turn of the service, to be called regularly: verifier answers, then each client's messages
// and health, then removal of the dead, then lobby lists.
void RoomService::Update(double now) {
    auto& s = *impl_;
    // Time never runs backwards here: after 10.0, a call with 9.5 stays at 10.0. The token buckets
    // need this, as a negative interval would take tokens away.
    s.now = std::max(s.now, now);
    s.CompleteVerifications();
    for (auto& [id, c] : s.clients) {
        // The cap keeps one busy client from holding up the others. Reading also stops during
        // verification, so requests sent right behind Connect wait instead of failing as not
        // connected.
        for (int n = 0; n < kMaxMessagesPerUpdate && !c.dead && !c.verifying; ++n) {
            auto packet = c.connection->Receive();
            if (!packet) {
                break;
            }
            s.HandlePacket(c, *packet);
        }
        if (c.dead) {
            continue;
        }
        // Looked at after reading, so messages that arrived before the close are still handled, up
        // to the cap.
        if (c.connection->state() == ConnectionState::Closed) {
            s.Drop(c, DisconnectCause::TransportError);
        } else if (c.connection->flooded()) {
            // Its inbox stayed full while the transport held it back.
            s.Warn("Client " + std::to_string(c.id) + " sends faster than it is read");
            s.Drop(c, DisconnectCause::Flooding);
        } else if (!c.connected && s.now - c.attachedAt > s.config.connectTimeout) {
            // Counts from the attach, and a running verification does not stop it: a client whose
            // check takes too long is dropped as well.
            s.Drop(c, DisconnectCause::Timeout);
        } else if (!c.backlog.empty()) {
            s.DrainBacklog(c);
        }
    }
    // A pass of its own, because handling one client can kill another, earlier or later in the
    // table; erasing inside the first loop could pull an entry from under code still using it.
    for (auto it = s.clients.begin(); it != s.clients.end();) {
        if (it->second.dead) {
            // The lobby must let go of the client before its entry is destroyed.
            s.SetLobby(it->second, std::nullopt);
            // Removing a counter at zero keeps the table from growing with each host ever seen.
            if (--s.perAddress[it->second.address] == 0) {
                s.perAddress.erase(it->second.address);
            }
            it = s.clients.erase(it);
        } else {
            ++it;
        }
    }
    // Comes last, so the lists show the outcome of the whole turn and go to clients that are still
    // there.
    s.SendLobbyLists();
}

double RoomService::time() const {
    return impl_->now;
}

// Each client is dropped while the whole table still exists, since leaving a room looks up the
// other players' clients. Only then are the tables emptied, without waiting for the next update.
// Rooms are not cleared here.
void RoomService::DisconnectAll(DisconnectCause cause) {
    auto& s = *impl_;
    for (auto& [id, c] : s.clients) {
        s.Drop(c, cause);
    }
    s.clients.clear();
    s.perAddress.clear();
    s.listings.clear();
}

// Makes a room without a client in it. An empty or taken name or a full room table gives false; no
// free variant of the name is tried.
bool RoomService::CreateRoomAsOperator(const std::string& name, const RoomOptions& options,
                                       const std::string& appVersion) {
    auto& s = *impl_;
    if (name.empty() || s.rooms.count(name) || s.rooms.size() >= s.config.maxRooms) {
        return false;
    }
    Room room;
    room.name = name;
    room.appVersion = appVersion;
    room.maxPlayers = s.ClampLimit(options.maxPlayers);
    room.isOpen = options.isOpen;
    room.isVisible = options.isVisible;
    room.properties = options.properties;
    room.lobbyKeys = options.lobbyKeys;
    room.createdOrder = s.nextRoomOrder++;
    room.operatorRoom = true;
    // The lobby gets the address of the room inside the table, as the local one has been moved
    // from.
    s.MarkLobbyDirty(&s.rooms.emplace(name, std::move(room)).first->second);
    s.Info("Room '" + name + "' created by the operator");
    return true;
}

// Sets one property without the read-only and master-only checks; null removes the key. False
// means that there is no such room.
bool RoomService::SetRoomPropertyAsOperator(const std::string& room, const std::string& key,
                                            Value value) {
    auto& s = *impl_;
    auto it = s.rooms.find(room);
    if (it == s.rooms.end()) {
        return false;
    }
    Room& r = it->second;
    if (value.IsNull()) {
        r.properties.erase(key);
    } else {
        // Copied, because the value is still needed for the broadcast below.
        r.properties[key] = value;
    }
    s.MarkLobbyDirty(&r);
    // Players are not told of a password change. The lobby is marked in either case, since its
    // list shows whether a room has a password.
    if (key != s.config.passwordKey) {
        ValueTable changes;
        changes.emplace(key, std::move(value));
        // Sender 0 marks a change made by no player.
        s.Broadcast(r, RoomPropertiesChangedEvent{std::move(changes), 0});
    }
    return true;
}

bool RoomService::RemoveRoom(const std::string& room) {
    auto& s = *impl_;
    auto it = s.rooms.find(room);
    if (it == s.rooms.end()) {
        return false;
    }
    // The ids are collected first, because leaving changes the player list that would otherwise be
    // walked.
    std::vector<std::uint64_t> members;
    for (const auto& p : it->second.players) {
        members.push_back(p.client);
    }
    for (auto id : members) {
        auto c = s.clients.find(id);
        if (c != s.clients.end()) {
            s.LeaveRoom(c->second, true);
        }
    }
    // Erased by name and not through the iterator, which may no longer be valid after the players
    // have left; if the room is already gone, this does nothing.
    s.rooms.erase(room);
    s.MarkLobbyDirty(nullptr);
    return true;
}

// Dead clients count until the next update removes them.
std::size_t RoomService::clientCount() const {
    return impl_->clients.size();
}
std::size_t RoomService::roomCount() const {
    return impl_->rooms.size();
}

// The full table, password included, unlike VisibleProperties; not for passing on to clients. An
// unknown room gives no value, a room without properties an empty table.
std::optional<ValueTable> RoomService::RoomProperties(const std::string& room) const {
    auto it = impl_->rooms.find(room);
    if (it == impl_->rooms.end()) {
        return std::nullopt;
    }
    return it->second.properties;
}

// An unknown room and an empty one both give an empty list.
std::vector<std::int32_t> RoomService::RoomActors(const std::string& room) const {
    std::vector<std::int32_t> out;
    auto it = impl_->rooms.find(room);
    if (it != impl_->rooms.end()) {
        for (const auto& p : it->second.players) {
            out.push_back(p.actor);
        }
    }
    return out;
}

std::size_t RoomService::BufferedCallCount(const std::string& room) const {
    auto it = impl_->rooms.find(room);
    return it == impl_->rooms.end() ? 0 : it->second.buffered.size();
}

// Lists only the causes that occurred, or "none". Clients refused while connecting are not among
// them, as those paths do not go through Drop.
std::string RoomService::SummaryLine() const {
    const auto& s = *impl_;
    const auto& st = s.stats;
    std::string line =
        "clients " + std::to_string(s.clients.size()) + ", rooms " +
        std::to_string(s.rooms.size()) + ", messages in " + std::to_string(st.messagesIn) + " (" +
        std::to_string(st.bytesIn) + " bytes), out " + std::to_string(st.messagesOut) + " (" +
        std::to_string(st.bytesOut) + " bytes), malformed " + std::to_string(st.malformed) +
        ", rate-limited " + std::to_string(st.rateLimited) + ", refused " +
        std::to_string(st.refusedRequests) + " requests and " +
        std::to_string(st.refusedConnections) + " connections, disconnected:";
    bool any = false;
    for (std::size_t cause = 0; cause < st.disconnects.size(); ++cause) {
        if (st.disconnects[cause] == 0) {
            continue;
        }
        line += std::string(any ? ", " : " ") +
                DisconnectCauseName(static_cast<DisconnectCause>(cause)) + " " +
                std::to_string(st.disconnects[cause]);
        any = true;
    }
    if (!any) {
        line += " none";
    }
    if (st.logLinesSuppressed > 0) {
        line += ", log lines left out " + std::to_string(st.logLinesSuppressed);
    }
    return line;
}

// A live view, not a snapshot: the numbers change with later updates, and the reference lasts only
// as long as the service.
const RoomServiceStats& RoomService::stats() const {
    return impl_->stats;
}
const RoomServiceConfig& RoomService::config() const {
    return impl_->config;
}

}  // namespace sk
