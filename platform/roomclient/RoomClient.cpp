/*
 * Runs a client's link to the room service: connecting, pacing, sending, and turning received
 * messages into state changes and script callbacks. At frame start, packets are decoded into one
 * queue and dispatched from it; after late update, state streams are written and the transport is
 * pumped. Locally made events, such as offline connects and disconnects, use the same queue, so
 * scripts hear them the same way. Each queued message carries the generation current when it was
 * pushed, and raising generation_ makes all earlier ones stale. Code that ends a session therefore
 * raises it first and pushes its closing event afterwards.
 */
#include "platform/roomclient/RoomClient.h"

#include <algorithm>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneSystem.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/engine/WorldClock.h"
#include "platform/roomclient/NetworkBehaviour.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/roomclient/RoomCallbacks.h"

#include "platform/roomclient/detail/RoomClientInternals.h"

namespace sk {

using namespace roomclient;

const char* ClientStateName(ClientState state) {
    switch (state) {
        case ClientState::Disconnected:
            return "Disconnected";
        case ClientState::Connecting:
            return "Connecting";
        case ClientState::ConnectedToMaster:
            return "ConnectedToMaster";
        case ClientState::JoiningLobby:
            return "JoiningLobby";
        case ClientState::JoinedLobby:
            return "JoinedLobby";
        case ClientState::Joining:
            return "Joining";
        case ClientState::Joined:
            return "Joined";
        case ClientState::Leaving:
            return "Leaving";
        case ClientState::Disconnecting:
            return "Disconnecting";
    }
    return "?";
}

RoomClient* RoomClient::Current() {
    World* world = World::Current();
    return world == nullptr ? nullptr : &world->Service<RoomClient>();
}

RoomClient::RoomClient(World& world) : world_(world) {
    local_.isLocal = true;
    frameHook_ = world_.AddHook(FramePhase::FrameStart, [this] { OnFrameStart(); });
    lateHook_ = world_.AddHook(FramePhase::AfterLateUpdate, [this] { OnAfterLateUpdate(); });
}

RoomClient::~RoomClient() {
    // The hooks capture this, so they must go before the object does.
    world_.RemoveHook(frameHook_);
    world_.RemoveHook(lateHook_);
    if (connection_) {
        Send(DisconnectRequest{});
        connection_->Close();
        if (transport_) {
            transport_->Pump(0);
        }
    }
}

// ------------------------------------------------------------------ settings

void RoomClient::UseTransport(std::shared_ptr<Transport> transport, std::string address) {
    transport_ = std::move(transport);
    address_ = std::move(address);
}

void RoomClient::SetAutomaticallySyncScene(bool sync) {
    // Nothing is stored: asking for it only logs the warning.
    if (sync) {
        world_.log().Warning(
            "Scene synchronisation is not offered by the room service; "
            "every client loads its scene itself");
    }
}

void RoomClient::SetOfflineMode(bool offline) {
    if (offline == offline_) {
        return;
    }
    if (offline) {
        if (connection_ || state_ != ClientState::Disconnected) {
            world_.log().Warning("Offline mode switched on while connected: disconnecting");
            Disconnect();
            // Disconnect only queues its event, so the online session is finished here, before
            // offline_ changes.
            FinishPendingDisconnect();
        }
        ++generation_;
        incoming_.clear();
        offline_ = true;
        state_ = ClientState::Connecting;
        // Pushed after the generation change, or it would be discarded as stale. Scripts hear of
        // the connection when the queue is next dispatched, not inside this call.
        Push(ConnectedEvent{local_.userId, LocalTime()});
        return;
    }
    // Back online: the local room (if any) and the local connection end.
    ++generation_;
    incoming_.clear();
    offline_ = false;
    if (room_) {
        ClearRoom();
        ForEachCallback([](RoomCallbacks& cb) { cb.OnLeftRoom(); });
    }
    offlineRoom_ = false;
    state_ = ClientState::Disconnecting;
    Push(DisconnectedEvent{DisconnectCause::ClientRequest});
}

void RoomClient::SetSendRate(int rate) {
    sendRate_ = std::clamp(rate, 1, 1000);
    // Streams are never written more often than the send rate. With serialization at 20, a send
    // rate of 10 lowers it to 10, and raising the send rate to 30 later leaves it at 10.
    serializationRate_ = std::min(serializationRate_, sendRate_);
}

void RoomClient::SetSerializationRate(int rate) {
    serializationRate_ = std::clamp(rate, 1, sendRate_);
}

void RoomClient::SetInBackground(bool background) {
    // Only the switch into the background starts the timer; a repeated true does not restart it.
    if (background && !background_) {
        backgroundSince_ = LocalTime();
    }
    background_ = background;
}

// ------------------------------------------------------------------ connection

bool RoomClient::Connect(std::string appVersion, std::string sessionToken) {
    if (offline_) {
        world_.log().Warning("Connect ignored: the room client is in offline mode");
        return false;
    }
    // A disconnect asked for earlier in this frame ends now, callbacks included.
    FinishPendingDisconnect();
    if (state_ != ClientState::Disconnected) {
        world_.log().Warning(std::string("Connect ignored: the room client is ") +
                             ClientStateName(state_));
        return false;
    }
    if (!transport_) {
        world_.log().Error("Connect failed: no transport to the room service is set");
        return false;
    }
    connection_ = transport_->Connect(address_);
    if (!connection_) {
        world_.log().Error("Connect failed: the room service at " + address_ +
                           " cannot be reached");
        return false;
    }
    ++generation_;
    incoming_.clear();
    // These flags belong to one connection: without the reset, a second connection would never
    // send its handshake or report its closing.
    closedQueued_ = false;
    handshakeSent_ = false;
    appVersion_ = std::move(appVersion);
    // Held only until the handshake is sent, since the link may not be up yet.
    pendingToken_ = std::move(sessionToken);
    lastCause_ = DisconnectCause::None;
    clockSynced_ = false;
    state_ = ClientState::Connecting;
    world_.log().Info("Connecting to the room service at " + address_ + " (" + appVersion_ + ")");
    // If the transport is connected already, the handshake goes out within this call.
    ReadIncoming();
    return true;
}

void RoomClient::Disconnect() {
    // In offline mode, disconnecting means leaving that mode, and SetOfflineMode queues the event.
    if (offline_) {
        SetOfflineMode(false);
        return;
    }
    if (state_ == ClientState::Disconnected || state_ == ClientState::Disconnecting) {
        return;
    }
    if (connection_) {
        Send(DisconnectRequest{});
        connection_->Close();
        if (transport_) {
            // Gives the transport a turn before the connection is released, as Pump() does nothing
            // once connection_ is empty.
            transport_->Pump(0);
        }
        connection_.reset();
    }
    ++generation_;
    incoming_.clear();
    pendingToken_.clear();
    // The state stays here until the queued event is handled at a later dispatch, or until
    // FinishPendingDisconnect does it early.
    state_ = ClientState::Disconnecting;
    Push(DisconnectedEvent{DisconnectCause::ClientRequest});
}

void RoomClient::FinishPendingDisconnect() {
    if (state_ != ClientState::Disconnecting) {
        return;
    }
    // Discards the event that Disconnect queued, because the same disconnect is handled directly
    // below and must not be reported twice.
    ++generation_;
    incoming_.clear();
    HandleDisconnected(DisconnectCause::ClientRequest);
}

bool RoomClient::IsConnected() const {
    // States in between, such as Joining or Leaving, count as connected here but not as ready
    // below.
    return state_ != ClientState::Disconnected && state_ != ClientState::Connecting &&
           state_ != ClientState::Disconnecting;
}

bool RoomClient::IsConnectedAndReady() const {
    return state_ == ClientState::ConnectedToMaster || state_ == ClientState::JoinedLobby ||
           state_ == ClientState::Joined;
}

// ------------------------------------------------------------------ clock

double RoomClient::LocalTime() const {
    return world_.clock().unscaledTimeAsDouble();
}

double RoomClient::ServerTime() const {
    if (offline_) {
        return LocalTime();
    }
    if (!clockSynced_) {
        // Until the first pong there is no offset to apply, so callers must take 0 as "not known
        // yet".
        return 0;
    }
    // Never runs backwards when a new estimate comes in lower.
    lastServerTime_ = std::max(lastServerTime_, LocalTime() + clockOffset_);
    return lastServerTime_;
}

void RoomClient::SendPing() {
    // One value serves both as the timestamp in the ping and as the start of the wait for the next
    // one.
    lastPing_ = LocalTime();
    Send(PingRequest{lastPing_});
}

// ------------------------------------------------------------------ frame

void RoomClient::OnFrameStart() {
    Pump();
    ReadIncoming();
    DispatchIncoming();
    if (background_ && connection_ && IsConnected() &&
        LocalTime() - backgroundSince_ > KeepAliveInBackground) {
        world_.log().Warning("Room connection closed after " +
                             std::to_string(static_cast<int>(KeepAliveInBackground)) +
                             " s in the background");
        Disconnect();
        // Disconnect has just queued a ClientRequest event. Raising the generation and clearing
        // the queue removes it, so scripts hear only of the Timeout.
        ++generation_;
        incoming_.clear();
        Push(DisconnectedEvent{DisconnectCause::Timeout});
    }
    if (connection_ && IsConnected() && LocalTime() - lastPing_ >= kPingInterval) {
        SendPing();
    }
}

void RoomClient::OnAfterLateUpdate() {
    // The small allowance absorbs rounding: at rate 10, a gap of 0.09999999999 s still counts as
    // 0.1 instead of slipping a whole frame.
    if (InRoom() && !offlineRoom_ &&
        LocalTime() - lastStreamWrite_ >= 1.0 / serializationRate_ - 1e-9) {
        lastStreamWrite_ = LocalTime();
        WriteStreams();
    }
    // Pumped after the streams are written, so they need not wait for the next frame.
    Pump();
}

void RoomClient::Pump() {
    if (transport_ && connection_) {
        transport_->Pump(0);
    }
}

void RoomClient::Push(Message message) {
    incoming_.push_back(Incoming{std::move(message), generation_});
}

void RoomClient::Send(const Message& message, Channel channel) {
    if (!connection_) {
        return;
    }
    std::vector<std::uint8_t> bytes = MessageCodec::Encode(message);
    // The service counts what it cannot take against this client and drops it
    // after a few; refusing here keeps one oversized call from costing the link.
    bool fits = bytes.size() <= limits_.maxMessageBytes;
    // Decoding our own bytes under the same limits finds breaches other than total size. Other
    // channels get the size check alone.
    if (fits && channel == Channel::Reliable) {
        fits = std::holds_alternative<Message>(MessageCodec::Decode(bytes, limits_));
    }
    if (!fits) {
        world_.log().Error(std::string("Room message ") + MessageKindName(KindOf(message)) +
                           " not sent: it exceeds the service's limits (" +
                           std::to_string(bytes.size()) + " bytes)");
        ++refused_;
        return;
    }
    connection_->Send(channel, std::move(bytes));
}

void RoomClient::ReadIncoming() {
    if (!connection_) {
        return;
    }
    // The handshake is sent once per connection, when the link reports Connected, and the token is
    // wiped straight after.
    if (state_ == ClientState::Connecting && !handshakeSent_ &&
        connection_->state() == ConnectionState::Connected) {
        handshakeSent_ = true;
        Send(ConnectRequest{appVersion_, pendingToken_, local_.nickName});
        pendingToken_.clear();
    }
    while (auto packet = connection_->Receive()) {
        DecodeResult result = MessageCodec::Decode(packet->bytes, limits_);
        if (auto* error = std::get_if<DecodeError>(&result)) {
            // The counter covers all kinds of drops, and this warning stops once it passes eight,
            // so a stream of bad messages cannot flood the log.
            if (++dropped_ <= 8) {
                world_.log().Warning("Malformed message from the room service dropped: " +
                                     error->reason);
            }
            continue;
        }
        Message& message = std::get<Message>(result);
        // Requests travel from client to service only, so one arriving here is dropped even though
        // it decoded well.
        if (IsRequestKind(KindOf(message))) {
            if (++dropped_ <= 8) {
                world_.log().Warning(std::string("Unexpected message from the room service "
                                                 "dropped: ") +
                                     MessageKindName(KindOf(message)));
            }
            continue;
        }
        // Messages pile up while dispatch is held, for example during a scene load. Dropping the
        // oldest bounds the queue, at the price of a gap in what scripts hear.
        if (incoming_.size() >= kMaxHeldMessages) {
            ++dropped_;
            world_.log().Warning("Too many held room messages; the oldest is dropped");
            incoming_.pop_front();
        }
        Push(std::move(message));
    }
    // Checked after the receive loop, so the event queues behind the last packets. The flag is
    // needed because the connection still reads Closed on later frames.
    if (connection_->state() == ConnectionState::Closed && !closedQueued_) {
        closedQueued_ = true;
        // The service is gone (or was never reached): after whatever it sent last.
        Push(DisconnectedEvent{DisconnectCause::TransportError});
    }
}

bool RoomClient::HoldingMessages() const {
    // Either switch is enough to hold: the script's own or the scene system's.
    return !IsMessageQueueRunning || world_.scenes().holdMessages();
}

void RoomClient::DispatchIncoming() {
    World::Scope scope(world_);
    // Checked before every message: a handler may start a scene load (which
    // holds the rest) or switch the queue off. What handlers queue themselves
    // (offline echoes) waits for the next frame, so a handler that answers
    // its own notification cannot spin the frame forever.
    std::size_t budget = incoming_.size();
    while (budget-- > 0 && !incoming_.empty() && !HoldingMessages()) {
        // Taken out of the queue before it is handled, because a handler may clear the queue or
        // push to it.
        Incoming next = std::move(incoming_.front());
        incoming_.pop_front();
        // A message from an ended session is dropped without being handled.
        if (next.generation != generation_) {
            continue;
        }
        HandleMessage(next.message);
    }
}

void RoomClient::HandleMessage(Message& message) {
    // A message type without a branch below is ignored silently.
    std::visit(
        [this](auto& m) {
            using T = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<T, ConnectedEvent>) {
                HandleConnected(m);
            } else if constexpr (std::is_same_v<T, ConnectFailedEvent>) {
                HandleConnectFailed(m);
            } else if constexpr (std::is_same_v<T, PongEvent>) {
                // Takes the trip back as half the round trip. A ping sent at 10.0 and answered at
                // 10.2 with service time 500.1 gives rtt_ 0.2 and an offset of 500.1 + 0.1 - 10.2
                // = 490.0, so the service clock now reads 500.2.
                const double now = LocalTime();
                rtt_ = std::max(0.0, now - m.clientTime);
                clockOffset_ = m.serviceTime + rtt_ / 2 - now;
                clockSynced_ = true;
            } else if constexpr (std::is_same_v<T, LobbyJoinedEvent>) {
                // A reply that arrives after the client has moved on to another state is ignored.
                if (state_ == ClientState::JoiningLobby) {
                    state_ = ClientState::JoinedLobby;
                    ForEachCallback([](RoomCallbacks& cb) { cb.OnJoinedLobby(); });
                }
            } else if constexpr (std::is_same_v<T, RoomListEvent>) {
                // The message is moved from, so the callbacks read the stored list instead.
                roomList_.Replace(std::move(m));
                ForEachCallback(
                    [this](RoomCallbacks& cb) { cb.OnRoomListUpdate(roomList_.rooms()); });
            } else if constexpr (std::is_same_v<T, RoomListChangedEvent>) {
                HandleRoomListChanged(m);
            } else if constexpr (std::is_same_v<T, JoinedRoomEvent>) {
                HandleJoinedRoom(m);
            } else if constexpr (std::is_same_v<T, OperationFailedEvent>) {
                HandleOperationFailed(m);
            } else if constexpr (std::is_same_v<T, LeftRoomEvent>) {
                HandleLeftRoom();
            } else if constexpr (std::is_same_v<T, PlayerJoinedEvent>) {
                HandlePlayerJoined(m);
            } else if constexpr (std::is_same_v<T, PlayerLeftEvent>) {
                HandlePlayerLeft(m);
            } else if constexpr (std::is_same_v<T, MasterChangedEvent>) {
                HandleMasterChanged(m);
            } else if constexpr (std::is_same_v<T, RoomPropertiesChangedEvent>) {
                HandleRoomProperties(m);
            } else if constexpr (std::is_same_v<T, RoomStateChangedEvent>) {
                // Can arrive when no room is held, and then there is nothing to update.
                if (room_) {
                    room_->isOpen = m.isOpen;
                    room_->isVisible = m.isVisible;
                    room_->maxPlayers = m.maxPlayers;
                }
            } else if constexpr (std::is_same_v<T, PlayerPropertiesChangedEvent>) {
                HandlePlayerProperties(m);
            } else if constexpr (std::is_same_v<T, NicknameChangedEvent>) {
                if (room_) {
                    if (Player* p = room_->GetPlayer(m.actor)) {
                        p->nickName = m.nickname;
                    }
                    SyncLocal();
                }
            } else if constexpr (std::is_same_v<T, InstantiatedEvent>) {
                HandleInstantiated(m);
            } else if constexpr (std::is_same_v<T, DestroyedEvent>) {
                HandleDestroyed(m);
            } else if constexpr (std::is_same_v<T, OwnershipRequestedEvent>) {
                HandleOwnershipRequested(m);
            } else if constexpr (std::is_same_v<T, OwnershipChangedEvent>) {
                HandleOwnershipChanged(m);
            } else if constexpr (std::is_same_v<T, RpcDeliveredEvent>) {
                HandleRpc(m);
            } else if constexpr (std::is_same_v<T, StateDeliveredEvent>) {
                HandleState(m);
            } else if constexpr (std::is_same_v<T, EventDeliveredEvent>) {
                const std::uint8_t code = m.code;
                const std::int32_t sender = m.sender;
                ForEachCallback([&](RoomCallbacks& cb) { cb.OnEvent(code, m.payload, sender); });
            } else if constexpr (std::is_same_v<T, DisconnectedEvent>) {
                // Requested, timed-out and transport-error disconnects all meet here, told apart
                // by the cause alone.
                HandleDisconnected(m.cause);
            }
        },
        message);
}

}  // namespace sk
