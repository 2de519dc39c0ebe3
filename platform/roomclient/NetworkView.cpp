/*
 * Gives a networked object its identity and routes remote calls and state records between the room
 * client and the object's components. The client assigns an id and owner, and registration lets
 * incoming messages find the view until it is destroyed or renumbered. Control is worked out on
 * demand from the owner, the room and the master, and the sender check for remote calls relies on
 * that same answer. State records are matched to components purely by position, so both ends need
 * the same component order.
 */
#include "platform/roomclient/NetworkView.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/roomclient/NetworkBehaviour.h"
#include "platform/roomclient/RoomClient.h"

namespace sk {

namespace {

// Higher is stricter.
int Strictness(OwnershipMode mode) {
    switch (mode) {
        case OwnershipMode::Takeover:
            return 0;
        case OwnershipMode::Request:
            return 1;
        case OwnershipMode::Fixed:
            break;
    }
    // Fixed, and a value outside the enum, rank strictest.
    return 2;
}

std::string TypesOf(const ValueArray& args) {
    std::string out = "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i > 0) {
            out += ", ";
        }
        out += ValueTypeName(args[i].type());
    }
    return out + ")";
}

}  // namespace

// Identity and registered_ keep their defaults in the copy, so destroying it cannot unregister the
// original's id.
NetworkView::NetworkView(const NetworkView& other)
    : MonoBehaviour(other), synchronizeState(other.synchronizeState), observed_(other.observed_) {}

NetworkView::~NetworkView() = default;

NetworkView* NetworkView::Find(std::int32_t viewId) {
    RoomClient* c = RoomClient::Current();
    return c == nullptr ? nullptr : c->FindView(viewId);
}

RoomClient& NetworkView::client() const {
    return world().Service<RoomClient>();
}

void NetworkView::SetViewId(std::int32_t viewId) {
    // Must run before viewId_ changes, so that the client still sees the id under which the view
    // was registered.
    if (registered_) {
        client().UnregisterView(*this);
        registered_ = false;
    }
    viewId_ = viewId;
    // Before Awake the id is only stored, and Awake does the registering. An id of 0 or less
    // leaves the view unregistered.
    if (awake() && viewId_ > 0) {
        client().RegisterView(*this);
        registered_ = true;
    }
}

void NetworkView::AssignIdentity(std::int32_t viewId, std::int32_t owner, std::int32_t creator,
                                 std::uint8_t group, ValueArray data, bool instantiated,
                                 std::int32_t mainViewId, GameObject* root) {
    // 0 stands for "this view is the main one". With main view 2001, view 2001 stores 0 and view
    // 2002 stores 2001, and mainViewId() answers 2001 for both.
    mainViewId_ = mainViewId == viewId ? 0 : mainViewId;
    root_ = root;
    ownerActor_ = owner;
    creatorActor_ = creator;
    group_ = group;
    instantiationData_ = std::move(data);
    instantiated_ = instantiated;
    // Records read under an earlier identity must not count as newer than those of this one.
    lastStateTime = -1;
    SetViewId(viewId);
    if (!registered_ && viewId_ > 0) {
        // Not awake yet (an inactive copy): register now so that messages that
        // follow the instantiation find it.
        client().RegisterView(*this);
        registered_ = true;
    }
}

GameObject& NetworkView::rootObject() const {
    GameObject* root = root_.Get();
    return root != nullptr ? *root : gameObject();
}

void NetworkView::Awake() {
    if (viewId_ > 0 && !registered_) {
        client().RegisterView(*this);
        registered_ = true;
    }
}

void NetworkView::OnDestroy() {
    if (registered_) {
        // The client may be gone by now, so it is looked up in a way that can yield null.
        if (RoomClient* c = world().FindService<RoomClient>()) {
            c->UnregisterView(*this);
        }
        registered_ = false;
    }
}

std::int32_t NetworkView::controllerActor() const {
    const RoomClient& c = client();
    if (c.OfflineMode()) {
        return c.LocalPlayer().actorNumber;
    }
    // The owner counts only while the room lists it. If actor 3 owns the view and leaves,
    // ownerActor_ can still be 3 while the master controls the view. Outside a room there is no
    // list to check, so the owner stands.
    if (ownerActor_ != 0 && (c.CurrentRoom() == nullptr || c.GetPlayer(ownerActor_) != nullptr)) {
        return ownerActor_;
    }
    return c.masterActor();
}

bool NetworkView::IsMine() const {
    const RoomClient& c = client();
    if (c.OfflineMode() || c.CurrentRoom() == nullptr) {
        return true;
    }
    return controllerActor() == c.localActor();
}

std::optional<Player> NetworkView::Owner() const {
    if (const Player* p = client().GetPlayer(ownerActor_)) {
        return *p;
    }
    return std::nullopt;
}

std::optional<Player> NetworkView::Controller() const {
    if (const Player* p = client().GetPlayer(controllerActor())) {
        return *p;
    }
    return std::nullopt;
}

void NetworkView::AddObserved(NetworkBehaviour& component) {
    observed_.emplace_back(&component);
}

std::vector<NetworkBehaviour*> NetworkView::ObservedComponents() const {
    std::vector<NetworkBehaviour*> out;
    if (observed_.empty()) {
        return gameObject().GetComponents<NetworkBehaviour>();
    }
    for (const auto& h : observed_) {
        // A component destroyed since it was added takes no place in the list, and so no sub-array
        // in the record.
        if (NetworkBehaviour* b = h.Get()) {
            out.push_back(b);
        }
    }
    return out;
}

void NetworkView::SendRpc(std::string_view method, RpcTarget target, std::int32_t targetActor,
                          ValueArray args) {
    client().SendRpc(*this, method, target, targetActor, std::move(args));
}

void NetworkView::RequestOwnership() {
    client().RequestOwnership(*this);
}

void NetworkView::TransferOwnership(std::int32_t actor) {
    client().TransferOwnership(*this, actor);
}

OwnershipMode NetworkView::ownershipMode() const {
    std::optional<OwnershipMode> mode;
    for (NetworkBehaviour* component : gameObject().GetComponents<NetworkBehaviour>()) {
        const RpcTable* table = component->rpcTable();
        std::optional<OwnershipMode> declared = table ? table->ownership() : std::nullopt;
        // Takeover on one script and Request on another give Request, whatever their order.
        // Scripts without a table or a declaration have no say.
        if (declared && (!mode || Strictness(*declared) > Strictness(*mode))) {
            mode = declared;
        }
    }
    return mode.value_or(OwnershipMode::Fixed);
}

bool NetworkView::BuffersLatestOnly(std::string_view method) const {
    for (NetworkBehaviour* component : gameObject().GetComponents<NetworkBehaviour>()) {
        const RpcTable* table = component->rpcTable();
        if (table == nullptr) {
            continue;
        }
        for (const RpcEntry* entry : table->Find(method)) {
            if (entry->buffering == RpcBuffering::LatestOnly) {
                return true;
            }
        }
    }
    return false;
}

bool NetworkView::SenderAllowed(RpcSender rule, std::int32_t sender) const {
    if (rule == RpcSender::Anyone) {
        return true;
    }
    // Actor 0 is nobody. Without this test it would match a controller or master that is itself 0.
    if (sender == 0) {
        return false;
    }
    const bool owner = sender == controllerActor();
    // Offline, the local player also passes as master.
    const bool master = sender == client().masterActor() ||
                        (client().OfflineMode() && sender == client().LocalPlayer().actorNumber);
    switch (rule) {
        case RpcSender::Owner:
            return owner;
        case RpcSender::Master:
            return master;
        case RpcSender::OwnerOrMaster:
            return owner || master;
        case RpcSender::Anyone:
            break;
    }
    return true;
}

// Each component runs at most one entry: the first that fits its class, the argument types and the
// sender rule. Several components can run the same call. An entry with other argument types is
// passed over, so overloads work: with (int) and (string) registered, a string call skips the
// first and runs the second.
bool NetworkView::DeliverRpc(const std::string& method, const ValueArray& args,
                             const RpcInfo& info) {
    bool known = false;
    bool ran = false;
    const RpcEntry* mismatch = nullptr;
    const RpcEntry* refused = nullptr;
    for (NetworkBehaviour* component : gameObject().GetComponents<NetworkBehaviour>()) {
        const RpcTable* table = component->rpcTable();
        if (table == nullptr) {
            continue;
        }
        for (const RpcEntry* entry : table->Find(method)) {
            RpcInvokeResult fit = entry->check(*component, args);
            if (fit == RpcInvokeResult::WrongClass) {
                continue;
            }
            known = true;
            if (fit == RpcInvokeResult::WrongArguments) {
                mismatch = entry;
                continue;
            }
            if (!SenderAllowed(entry->sender, info.SenderActor())) {
                // A refusal ends the search in this component, so a later overload cannot let the
                // sender in. Other components are still tried.
                refused = entry;
                break;
            }
            entry->invoke(*component, args, info);
            ran = true;
            break;
        }
    }
    // At most one warning is logged, and none once some component ran the call. A refused sender
    // is reported ahead of wrong argument types.
    if (!known) {
        world().log().Warning("Unknown remote call '" + method + "' on view " +
                              std::to_string(viewId_) + " dropped");
    } else if (refused != nullptr && !ran) {
        world().log().Warning("Forged remote call '" + method + "' on view " +
                              std::to_string(viewId_) + " from actor " +
                              std::to_string(info.SenderActor()) + " dropped (sender must be " +
                              RpcSenderName(refused->sender) + ")");
    } else if (mismatch != nullptr && !ran) {
        world().log().Warning("Remote call '" + method + "' on view " + std::to_string(viewId_) +
                              " with argument types " + TypesOf(args) + " dropped (expected " +
                              mismatch->signature + ")");
    }
    return ran;
}

bool NetworkView::WriteState(ValueArray& out, const RpcInfo& info) {
    bool any = false;
    for (NetworkBehaviour* component : ObservedComponents()) {
        ViewStream stream;
        component->OnSerializeView(stream, info);
        any = any || stream.Count() > 0;
        // A component that wrote nothing still adds an empty array, which keeps later components
        // at their index. The result tells the caller whether anything was written at all.
        out.emplace_back(stream.TakeValues());
    }
    return any;
}

void NetworkView::ReadState(const ValueArray& records, const RpcInfo& info) {
    std::size_t index = 0;
    for (NetworkBehaviour* component : ObservedComponents()) {
        if (index >= records.size()) {
            break;
        }
        // The index advances even when the entry is not an array, so one bad entry costs only its
        // own component. With three components and two entries, the third keeps its state.
        const ValueArray* values = records[index++].AsArray();
        if (values == nullptr) {
            continue;
        }
        ViewStream stream(*values);
        component->OnSerializeView(stream, info);
    }
}

}  // namespace sk
