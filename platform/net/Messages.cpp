/*
 * Gives the protocol's enum values printable names and tells request kinds from the rest by their
 * number. The three name functions work alike: a switch returns a string literal, and a number
 * outside the enum falls through to "Unknown", so the result is never null. Nothing here keeps
 * state, and the functions can be called in any order.
 */
#include "platform/net/Messages.h"

namespace sk {

// The result points to a string literal, so it stays valid for the whole run and must not be
// freed. MessageCodec::Decode puts this name in front of its field errors.
const char* MessageKindName(MessageKind value) {
    // There is no default case, so a compiler that checks switches over enums can point out a kind
    // that was added without a name.
    switch (value) {
        case MessageKind::Connect:
            return "Connect";
        case MessageKind::Ping:
            return "Ping";
        case MessageKind::JoinLobby:
            return "JoinLobby";
        case MessageKind::LeaveLobby:
            return "LeaveLobby";
        case MessageKind::CreateRoom:
            return "CreateRoom";
        case MessageKind::JoinRoom:
            return "JoinRoom";
        case MessageKind::JoinRandomRoom:
            return "JoinRandomRoom";
        case MessageKind::LeaveRoom:
            return "LeaveRoom";
        case MessageKind::SetRoomProperties:
            return "SetRoomProperties";
        case MessageKind::SetRoomState:
            return "SetRoomState";
        case MessageKind::SetPlayerProperties:
            return "SetPlayerProperties";
        case MessageKind::SetNickname:
            return "SetNickname";
        case MessageKind::Instantiate:
            return "Instantiate";
        case MessageKind::Destroy:
            return "Destroy";
        case MessageKind::RequestOwnership:
            return "RequestOwnership";
        case MessageKind::TransferOwnership:
            return "TransferOwnership";
        case MessageKind::Rpc:
            return "Rpc";
        case MessageKind::StateUpdate:
            return "StateUpdate";
        case MessageKind::RaiseEvent:
            return "RaiseEvent";
        case MessageKind::CloseConnection:
            return "CloseConnection";
        case MessageKind::Disconnect:
            return "Disconnect";
        case MessageKind::Connected:
            return "Connected";
        case MessageKind::ConnectFailed:
            return "ConnectFailed";
        case MessageKind::Pong:
            return "Pong";
        case MessageKind::LobbyJoined:
            return "LobbyJoined";
        case MessageKind::RoomList:
            return "RoomList";
        case MessageKind::JoinedRoom:
            return "JoinedRoom";
        case MessageKind::OperationFailed:
            return "OperationFailed";
        case MessageKind::LeftRoom:
            return "LeftRoom";
        case MessageKind::PlayerJoined:
            return "PlayerJoined";
        case MessageKind::PlayerLeft:
            return "PlayerLeft";
        case MessageKind::MasterChanged:
            return "MasterChanged";
        case MessageKind::RoomPropertiesChanged:
            return "RoomPropertiesChanged";
        case MessageKind::RoomStateChanged:
            return "RoomStateChanged";
        case MessageKind::PlayerPropertiesChanged:
            return "PlayerPropertiesChanged";
        case MessageKind::NicknameChanged:
            return "NicknameChanged";
        case MessageKind::Instantiated:
            return "Instantiated";
        case MessageKind::Destroyed:
            return "Destroyed";
        case MessageKind::OwnershipRequested:
            return "OwnershipRequested";
        case MessageKind::OwnershipChanged:
            return "OwnershipChanged";
        case MessageKind::RpcDelivered:
            return "RpcDelivered";
        case MessageKind::StateDelivered:
            return "StateDelivered";
        case MessageKind::EventDelivered:
            return "EventDelivered";
        case MessageKind::Disconnected:
            return "Disconnected";
        // The order of cases has no effect here, unlike in the codec's kKinds table, where
        // position ties a kind to its variant alternative.
        case MessageKind::RoomListChanged:
            return "RoomListChanged";
    }
    // Reached when the value was cast from a number that matches no enumerator.
    return "Unknown";
}

// Same pattern as MessageKindName. The names equal the enumerators, so a log line can be searched
// for in the code.
const char* FailureCodeName(FailureCode value) {
    switch (value) {
        // None has a name of its own, so "no failure" reads differently from an unlisted number,
        // which gives "Unknown".
        case FailureCode::None:
            return "None";
        case FailureCode::InvalidRequest:
            return "InvalidRequest";
        case FailureCode::NotConnected:
            return "NotConnected";
        case FailureCode::NotInLobbyOrRoom:
            return "NotInLobbyOrRoom";
        case FailureCode::AlreadyInRoom:
            return "AlreadyInRoom";
        case FailureCode::RoomNameTaken:
            return "RoomNameTaken";
        case FailureCode::RoomNotFound:
            return "RoomNotFound";
        case FailureCode::RoomFull:
            return "RoomFull";
        case FailureCode::RoomClosed:
            return "RoomClosed";
        case FailureCode::WrongPassword:
            return "WrongPassword";
        case FailureCode::Banned:
            return "Banned";
        case FailureCode::NoMatchFound:
            return "NoMatchFound";
        case FailureCode::TooManyRooms:
            return "TooManyRooms";
        case FailureCode::ReadOnlyKey:
            return "ReadOnlyKey";
        case FailureCode::ExpectedValueMismatch:
            return "ExpectedValueMismatch";
        case FailureCode::NotAllowed:
            return "NotAllowed";
        case FailureCode::UnknownView:
            return "UnknownView";
        case FailureCode::ViewIdInUse:
            return "ViewIdInUse";
        case FailureCode::UnknownActor:
            return "UnknownActor";
        case FailureCode::RateLimited:
            return "RateLimited";
        // The codec's MaxOf uses this code as the highest it accepts. A code numbered above it
        // needs a case here and a new bound there, or decoding refuses it.
        case FailureCode::TooManyAttempts:
            return "TooManyAttempts";
    }
    return "Unknown";
}

// Covers causes from both ends of a connection, such as ClientRequest and ServerShutdown, in one
// list.
const char* DisconnectCauseName(DisconnectCause value) {
    switch (value) {
        case DisconnectCause::None:
            return "None";
        case DisconnectCause::ClientRequest:
            return "ClientRequest";
        case DisconnectCause::ClosedByMaster:
            return "ClosedByMaster";
        case DisconnectCause::InvalidToken:
            return "InvalidToken";
        case DisconnectCause::TooManyConnections:
            return "TooManyConnections";
        case DisconnectCause::ServerFull:
            return "ServerFull";
        case DisconnectCause::ProtocolError:
            return "ProtocolError";
        case DisconnectCause::RateLimited:
            return "RateLimited";
        case DisconnectCause::Timeout:
            return "Timeout";
        case DisconnectCause::ServerShutdown:
            return "ServerShutdown";
        case DisconnectCause::TransportError:
            return "TransportError";
        case DisconnectCause::Flooding:
            return "Flooding";
        case DisconnectCause::TooSlow:
            return "TooSlow";
        // Also the upper bound in the codec's MaxOf, so a cause numbered higher has to be added in
        // both places.
        case DisconnectCause::ServiceBusy:
            return "ServiceBusy";
    }
    return "Unknown";
}

// A range test, not a list: both ends, Connect and Disconnect, count as requests. It holds only
// while every request kind is numbered between them and every other kind outside. A request added
// beyond Disconnect would be reported as no request, and an unused number inside the range counts
// as one.
bool IsRequestKind(MessageKind kind) {
    // Compared as plain numbers in the same one-byte form that goes on the wire.
    auto n = static_cast<std::uint8_t>(kind);
    return n >= static_cast<std::uint8_t>(MessageKind::Connect) &&
           n <= static_cast<std::uint8_t>(MessageKind::Disconnect);
}

}  // namespace sk
