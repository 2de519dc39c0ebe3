#pragma once

#include "platform/engine/MonoBehaviour.h"
#include "platform/roomclient/RpcTable.h"
#include "platform/roomclient/ViewStream.h"

namespace sk {

class NetworkView;

// Base of scripts that live on a networked object: they reach the object's
// view, receive its remote calls through their RpcTable, write and read its
// state stream and hear of their own networked instantiation.
class NetworkBehaviour : public MonoBehaviour {
public:
    // The view of this object or of the nearest parent that has one.
    NetworkView* networkView() const;
    // The view is controlled by this client (true without a view).
    bool IsMine() const;

    // The class's remote calls (see Networked below); none by default.
    virtual const RpcTable* rpcTable() const { return nullptr; }
    // Owner: writes this component's state record; other copies: read it back
    // in the same order (stream.IsWriting() tells which).
    virtual void OnSerializeView(ViewStream& stream, const RpcInfo& info) {
        (void)stream;
        (void)info;
    }
    // After the client set the view's id, owner and data, on every client
    // (info.sender is the creator).
    virtual void OnNetworkInstantiate(const RpcInfo& info) { (void)info; }

protected:
    NetworkBehaviour() = default;
    NetworkBehaviour(const NetworkBehaviour&) = default;
};

// Wires a class's static `const RpcTable& Rpcs()` to dispatch:
//   class CharacterMotor : public Networked<CharacterMotor> { ... };
//   class CarController : public Networked<CarController, Vehicle> { ... };
template <class Self, class Base = NetworkBehaviour>
class Networked : public Base {
public:
    const RpcTable* rpcTable() const override { return &Self::Rpcs(); }

protected:
    Networked() = default;
    Networked(const Networked&) = default;
};

}  // namespace sk
