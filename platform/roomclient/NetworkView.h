#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/net/Messages.h"
#include "platform/net/Value.h"
#include "platform/roomclient/Player.h"
#include "platform/roomclient/RpcTable.h"
#include "platform/roomclient/ValueConvert.h"
#include "platform/roomclient/ViewStream.h"

namespace sk {

class NetworkBehaviour;
class RoomClient;

// The network identity of a scene object: its view id, owner, instantiation
// data and the components that write and read its state stream. Remote calls
// sent through a view reach the components of its game object whose RpcTable
// has the name. View id = owner actor x 1000 + n; ids below 1000 are scene
// views, controlled by the master client.
class NetworkView : public MonoBehaviour {
public:
    NetworkView() = default;
    // A copy made by Instantiate has no id yet; the client gives it one.
    NetworkView(const NetworkView& other);
    ~NetworkView() override;

    // The view with that id in the current world, or nullptr.
    static NetworkView* Find(std::int32_t viewId);

    std::int32_t viewId() const { return viewId_; }
    // Gives a scene view its fixed id (below 1000) before the object is used;
    // the room client registers it.
    void SetViewId(std::int32_t viewId);

    // The owner's actor number; 0 for a scene view.
    std::int32_t ownerActor() const { return ownerActor_; }
    // Who instantiated it; 0 for a view placed in the scene.
    std::int32_t creatorActor() const { return creatorActor_; }
    // Who controls it now: the owner while in the room, otherwise the master.
    std::int32_t controllerActor() const;
    bool IsSceneView() const { return viewId_ > 0 && viewId_ < 1000; }
    // Controlled by this client; always true offline and outside a room,
    // where nobody else could control it.
    bool IsMine() const;
    // The owner as a player of the room, when present.
    std::optional<Player> Owner() const;
    std::optional<Player> Controller() const;

    const ValueArray& instantiationData() const { return instantiationData_; }
    std::uint8_t group() const { return group_; }
    bool instantiated() const { return instantiated_; }

    // How this object's ownership may change, as the remote-call tables of its
    // scripts declare it (Request: the owner is asked through
    // RoomCallbacks::OnOwnershipRequest). The most restrictive when two
    // differ; Fixed when none declares it.
    OwnershipMode ownershipMode() const;
    // Whether the tables buffer `method` latest only.
    bool BuffersLatestOnly(std::string_view method) const;
    // Writes and reads the state stream (at the client's serialization rate)
    // while it has observed components.
    bool synchronizeState = true;
    // The components that write and read the stream, in order. Empty: every
    // NetworkBehaviour on this game object (a tick where none writes anything
    // sends nothing).
    void AddObserved(NetworkBehaviour& component);
    std::vector<NetworkBehaviour*> ObservedComponents() const;

    // Sends a remote call to a target group. All and AllBuffered run here at
    // once, inside this call, before the others receive it.
    template <class... A>
    void RPC(std::string_view method, RpcTarget target, const A&... args) {
        SendRpc(method, target, 0, ValueArray{ToValue(args)...});
    }
    // Sends a remote call to one player (runs at once when it is the local one).
    template <class... A>
    void RPC(std::string_view method, const Player& player, const A&... args) {
        SendRpc(method, RpcTarget::Player, player.actorNumber, ValueArray{ToValue(args)...});
    }
    void SendRpc(std::string_view method, RpcTarget target, std::int32_t targetActor,
                 ValueArray args);

    // Asks for this view's ownership (completes later, when the service confirms).
    void RequestOwnership();
    // Hands this view to another player (owner or master only).
    void TransferOwnership(std::int32_t actor);
    void TransferOwnership(const Player& player) { TransferOwnership(player.actorNumber); }

    // ---- used by the room client ----
    // `mainViewId` is the first view of the same instantiation (0: this one);
    // `root` the instantiated tree (nullptr: this view's own object).
    void AssignIdentity(std::int32_t viewId, std::int32_t owner, std::int32_t creator,
                        std::uint8_t group, ValueArray data, bool instantiated,
                        std::int32_t mainViewId = 0, GameObject* root = nullptr);
    // The views of one networked object share the main view's id; objects
    // parented under each other (a driver in a car) keep their own.
    std::int32_t mainViewId() const { return mainViewId_ != 0 ? mainViewId_ : viewId_; }
    // What a networked destroy removes: the instantiated tree, or this object.
    GameObject& rootObject() const;
    void SetOwnerActor(std::int32_t actor) { ownerActor_ = actor; }
    // Runs a delivered call on the matching components. Unknown names, wrong
    // argument types and senders the table does not allow are dropped with a
    // warning; returns whether some component ran it.
    bool DeliverRpc(const std::string& method, const ValueArray& args, const RpcInfo& info);
    // One state record: a sub-array per observed component, in order.
    bool WriteState(ValueArray& out, const RpcInfo& info);
    void ReadState(const ValueArray& records, const RpcInfo& info);
    double lastStateTime = -1;  // service time of the newest record read

    void Awake() override;
    void OnDestroy() override;

private:
    RoomClient& client() const;
    bool SenderAllowed(RpcSender rule, std::int32_t sender) const;

    std::int32_t viewId_ = 0;
    std::int32_t mainViewId_ = 0;
    Handle<GameObject> root_;
    std::int32_t ownerActor_ = 0;
    std::int32_t creatorActor_ = 0;
    std::uint8_t group_ = 0;
    ValueArray instantiationData_;
    bool instantiated_ = false;
    bool registered_ = false;
    std::vector<Handle<NetworkBehaviour>> observed_;
};

}  // namespace sk
