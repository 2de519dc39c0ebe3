/*
 * Creates, destroys and addresses objects that exist on several clients at once. SpawnNetworked
 * does the building for both instantiate calls: it copies a template, gives each view in the copy
 * an id, then wakes the copy; the public calls then send those ids so that the object can be known
 * by the same numbers elsewhere. The shared state is views_, a map from view id to handle, which
 * the lookup, destroy and id-picking code all consult. In an offline room the same local work is
 * done, but nothing is sent.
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

// ------------------------------------------------------------------ objects

std::int32_t RoomClient::NextViewId(std::int32_t actor, std::int32_t& counter) const {
    // Ids are split into one block per actor: counter runs from first to kViewsPerActor - 1 within
    // the block, and actor 2 with counter 1 gives 2 * kViewsPerActor + 1. Actor 0 is the scene's
    // block and starts at kFirstRuntimeSceneView instead of 1.
    const std::int32_t first = actor == 0 ? kFirstRuntimeSceneView : 1;
    for (int tries = 0; tries < kViewsPerActor; ++tries) {
        // The counter moves on before each test, so an id just freed is not handed out again until
        // the counter has wrapped round to it.
        ++counter;
        // Without the wrap, a counter that reached kViewsPerActor would produce an id in the next
        // actor's block.
        if (counter < first || counter >= kViewsPerActor) {
            counter = first;
        }
        std::int32_t id = actor * kViewsPerActor + counter;
        if (views_.find(id) == views_.end()) {
            return id;
        }
    }
    // Zero means that the whole block is taken; callers treat any id of zero or less as no id.
    return 0;
}

// Builds the local copy in a fixed order: copy while inactive, choose and check every id, assign
// identities, activate, then notify. With viewIds given, the ids are taken from that list in view
// order; with nullptr they are picked here. The result is nullptr if the template is unknown, has
// no view or cannot get its ids, and assignedIds is then left untouched.
GameObject* RoomClient::SpawnNetworked(const std::string& templateName, const Vector3& position,
                                       const Quaternion& rotation, std::uint8_t group,
                                       ValueArray data, std::int32_t owner, std::int32_t creator,
                                       const std::vector<std::int32_t>* viewIds, double timestamp,
                                       std::vector<std::int32_t>* assignedIds) {
    World::Scope scope(world_);
    GameObject* original = world_.templates().Find(templateName);
    if (original == nullptr) {
        world_.log().Error("Networked instantiation of unknown template '" + templateName + "'");
        return nullptr;
    }
    // The copy is made inactive so that its scripts wake only once the view
    // knows its id, owner and data.
    const bool wasActive = original->activeSelf();
    if (wasActive) {
        original->SetActive(false);
    }
    GameObject& copy = Object::Instantiate(*original, position, rotation);
    // The template is shared by later spawns, so its active flag is put back at once, before any
    // of the early returns below.
    if (wasActive) {
        original->SetActive(true);
    }
    std::vector<NetworkView*> views = copy.GetComponentsInChildren<NetworkView>(true);
    if (views.empty()) {
        world_.log().Error("Template '" + templateName + "' has no NetworkView");
        // The copy already exists at this point, so each failure from here on has to destroy it
        // before returning.
        Object::DestroyImmediate(&copy);
        return nullptr;
    }
    // A reference, so that picking ids advances the member counter itself. Objects without an
    // owner use the scene counter, even though a player creates them.
    std::int32_t& counter = owner == 0 ? nextSceneViewN_ : nextPlayerViewN_;
    std::vector<std::int32_t> ids;
    for (std::size_t i = 0; i < views.size(); ++i) {
        std::int32_t id = 0;
        if (viewIds != nullptr) {
            // A list shorter than the number of views yields 0 for the rest, which the check below
            // rejects; surplus ids are ignored.
            id = i < viewIds->size() ? (*viewIds)[i] : 0;
        } else {
            id = NextViewId(owner, counter);
        }
        // The views are not given their ids until the loop is over, so views_ cannot reveal a
        // repeat within this spawn. The search through ids does: a list of {7, 7} for two views
        // fails at the second one.
        if (id <= 0 || views_.count(id) > 0 || std::find(ids.begin(), ids.end(), id) != ids.end()) {
            world_.log().Error("Networked instantiation of '" + templateName +
                               "' has no free view id for view " + std::to_string(i));
            Object::DestroyImmediate(&copy);
            return nullptr;
        }
        ids.push_back(id);
    }
    // A separate loop, so that no view receives an identity unless all of them can. The first
    // view's id is passed to every view as the main id, which is what ties them together in
    // ViewsOf.
    for (std::size_t i = 0; i < views.size(); ++i) {
        views[i]->AssignIdentity(ids[i], owner, creator, group, data, true, ids.front(), &copy);
    }
    if (assignedIds != nullptr) {
        *assignedIds = ids;
    }
    // A template that was inactive to begin with gives a copy that stays inactive.
    if (wasActive) {
        copy.SetActive(true);
    }
    // The notification comes after activation and only reaches behaviours found on the copy
    // itself. It names the creator, not the owner, so a scene object with owner 0 still reports
    // the player who made it.
    RpcInfo info = MakeInfo(creator, timestamp, views.front()->viewId());
    for (NetworkBehaviour* behaviour : copy.GetComponents<NetworkBehaviour>()) {
        behaviour->OnNetworkInstantiate(info);
    }
    return &copy;
}

// Spawns the object here first and sends the request afterwards, because the request must carry
// the ids chosen during the spawn. The local player is both owner and creator.
GameObject* RoomClient::Instantiate(const std::string& templateName, const Vector3& position,
                                    const Quaternion& rotation, std::uint8_t group,
                                    ValueArray data) {
    if (!InRoom()) {
        world_.log().Error("Instantiate of '" + templateName + "' refused: not in a room");
        return nullptr;
    }
    std::vector<std::int32_t> ids;
    GameObject* object =
        SpawnNetworked(templateName, position, rotation, group, data, local_.actorNumber,
                       local_.actorNumber, nullptr, ServerTime(), &ids);
    // A failed spawn sends nothing. The spawn was given a copy of data, so the original can be
    // moved into the request.
    if (object != nullptr && !offlineRoom_) {
        Send(InstantiateRequest{templateName, position, rotation, group, std::move(ids),
                                std::move(data), false, OwnershipOf(*object)});
    }
    return object;
}

GameObject* RoomClient::InstantiateSceneObject(const std::string& templateName,
                                               const Vector3& position, const Quaternion& rotation,
                                               std::uint8_t group, ValueArray data) {
    if (!InRoom()) {
        world_.log().Error("InstantiateSceneObject of '" + templateName +
                           "' refused: not in a room");
        return nullptr;
    }
    if (!IsMasterClient()) {
        world_.log().Error("InstantiateSceneObject of '" + templateName +
                           "' refused: only the master client makes scene objects");
        return nullptr;
    }
    std::vector<std::int32_t> ids;
    // Owner 0 takes the ids from the scene block, while the creator stays the local actor. The
    // true flag in the request below marks the difference from a player's own object.
    GameObject* object = SpawnNetworked(templateName, position, rotation, group, data, 0,
                                        local_.actorNumber, nullptr, ServerTime(), &ids);
    if (object != nullptr && !offlineRoom_) {
        Send(InstantiateRequest{templateName, position, rotation, group, std::move(ids),
                                std::move(data), true, OwnershipOf(*object)});
    }
    return object;
}

OwnershipMode RoomClient::OwnershipOf(GameObject& object) {
    // Every view of an object changes hands together, as its main view says.
    NetworkView* main = object.GetComponentInChildren<NetworkView>(true);
    return main != nullptr ? main->ownershipMode() : OwnershipMode::Fixed;
}

// Falls back to the given view when its main view is not registered, so the result is never null
// and callers may dereference it directly.
NetworkView* RoomClient::MainViewOf(NetworkView& view) const {
    NetworkView* main = FindView(view.mainViewId());
    return main != nullptr ? main : &view;
}

// Returns a separate list, so callers can remove entries from views_ while walking it.
// DestroyLocally depends on this, since erasing during a walk of the map would invalidate the
// iterator.
std::vector<NetworkView*> RoomClient::ViewsOf(std::int32_t mainViewId) const {
    std::vector<NetworkView*> out;
    for (const auto& [id, handle] : views_) {
        NetworkView* v = handle.Get();
        if (v != nullptr && v->mainViewId() == mainViewId) {
            out.push_back(v);
        }
    }
    return out;
}

// Unregisters the views before destroying the object, so FindView stops returning them and their
// ids become free at once.
void RoomClient::DestroyLocally(NetworkView& main) {
    for (NetworkView* v : ViewsOf(main.mainViewId())) {
        UnregisterView(*v);
    }
    // Covers a main view that the list did not contain; if it was already removed, this does
    // nothing.
    UnregisterView(main);
    GameObject& root = main.rootObject();
    if (!root.destroyPending()) {
        Object::Destroy(&root);
    }
}

// Prefers a view on the object itself over one on a child. The view overload then works from the
// main view, so passing a child of a networked object destroys the whole object.
bool RoomClient::Destroy(GameObject& object) {
    NetworkView* view = object.GetComponent<NetworkView>();
    if (view == nullptr) {
        view = object.GetComponentInChildren<NetworkView>(true);
    }
    if (view == nullptr) {
        world_.log().Warning("Destroy of '" + object.name() + "' ignored: it has no NetworkView");
        return false;
    }
    return Destroy(*view);
}

bool RoomClient::Destroy(NetworkView& view) {
    NetworkView& main = *MainViewOf(view);
    // Outside a room there is nobody to tell and control is not checked.
    if (!InRoom()) {
        DestroyLocally(main);
        return true;
    }
    if (!main.IsMine()) {
        world_.log().Warning("Destroy of view " + std::to_string(main.viewId()) +
                             " refused: controlled by actor " +
                             std::to_string(main.controllerActor()));
        return false;
    }
    // The id is read before the object is destroyed, so the request does not have to touch the
    // view afterwards. Only the main view's id is sent for the whole object.
    const std::int32_t id = main.viewId();
    DestroyLocally(main);
    if (!offlineRoom_ && id > 0) {
        Send(DestroyRequest{id});
    }
    return true;
}

// A true result means that the request was accepted or was not needed, not that the owner has
// changed.
bool RoomClient::RequestOwnership(NetworkView& view) {
    if (!InRoom() || view.viewId() <= 0) {
        return false;
    }
    if (view.ownershipMode() == OwnershipMode::Fixed) {
        world_.log().Warning("Ownership of view " + std::to_string(view.viewId()) +
                             " is fixed; request ignored");
        return false;
    }
    // Both tests matter: a client can control a view that names another owner, and then the
    // request is still sent.
    if (view.IsMine() && view.ownerActor() == local_.actorNumber) {
        return true;
    }
    if (offlineRoom_) {
        return true;
    }
    Send(RequestOwnershipRequest{view.viewId()});
    return true;
}

bool RoomClient::TransferOwnership(NetworkView& view, std::int32_t actor) {
    if (!InRoom() || view.viewId() <= 0) {
        return false;
    }
    if (!view.IsMine()) {
        world_.log().Warning("TransferOwnership of view " + std::to_string(view.viewId()) +
                             " refused: not controlled by this client");
        return false;
    }
    if (view.ownershipMode() == OwnershipMode::Fixed) {
        world_.log().Warning("TransferOwnership of view " + std::to_string(view.viewId()) +
                             " refused: its ownership is fixed");
        return false;
    }
    if (offlineRoom_) {
        return false;
    }
    // The main view's id is sent whichever view was passed in, since an object's views change
    // hands together.
    Send(TransferOwnershipRequest{MainViewOf(view)->viewId(), actor});
    return true;
}

NetworkView* RoomClient::FindView(std::int32_t viewId) const {
    auto it = views_.find(viewId);
    return it == views_.end() ? nullptr : it->second.Get();
}

void RoomClient::RegisterView(NetworkView& view) {
    // try_emplace leaves an existing entry alone, so registering the same view twice is harmless.
    auto [it, inserted] = views_.try_emplace(view.viewId(), &view);
    if (!inserted && it->second.Get() != &view) {
        if (it->second) {
            world_.log().Error("Two networked objects have view id " +
                               std::to_string(view.viewId()) + "; the later one is not reachable");
            return;
        }
        // The old entry no longer leads to a view, so the id can be taken over.
        it->second = Handle<NetworkView>(&view);
    }
}

void RoomClient::UnregisterView(NetworkView& view) {
    auto it = views_.find(view.viewId());
    // The entry is erased only if it belongs to this view or is empty. If views A and B both carry
    // id 5 and A registered first, unregistering B must leave A reachable.
    if (it != views_.end() && (it->second.Raw() == &view || !it->second)) {
        views_.erase(it);
    }
}

void RoomClient::SendRpc(NetworkView& view, std::string_view method, RpcTarget target,
                         std::int32_t targetActor, ValueArray args) {
    if (view.viewId() <= 0) {
        world_.log().Error("Remote call '" + std::string(method) +
                           "' not sent: the view has no id");
        return;
    }
    if (!InRoom()) {
        world_.log().Warning("Remote call '" + std::string(method) + "' not sent: not in a room");
        return;
    }
    const bool runHere = target == RpcTarget::All || target == RpcTarget::AllBuffered;
    if (offlineRoom_) {
        // The sole player of an offline room is also its master, so calls to the master run here.
        // Calls aimed at the others have no receiver and are dropped.
        const bool toSelf = runHere || target == RpcTarget::MasterClient ||
                            (target == RpcTarget::Player && targetActor == local_.actorNumber);
        if (toSelf) {
            view.DeliverRpc(std::string(method), args,
                            MakeInfo(local_.actorNumber, ServerTime(), view.viewId()));
        }
        return;
    }
    // Sent first, then run here: a call that the handler itself sends reaches
    // the others after this one, in the order the sender saw them.
    ValueArray local;
    // The arguments are moved into the request below, so the local run needs its own copy, made
    // beforehand.
    if (runHere) {
        local = args;
    }
    const bool buffered = target == RpcTarget::AllBuffered || target == RpcTarget::OthersBuffered;
    // The last field is set only for buffered targets, and only when the view says that this
    // method keeps just its latest call.
    Send(RpcRequest{view.viewId(), std::string(method), std::move(args), target, targetActor,
                    buffered && view.BuffersLatestOnly(method)});
    if (runHere) {
        view.DeliverRpc(std::string(method), local,
                        MakeInfo(local_.actorNumber, ServerTime(), view.viewId()));
    }
}

RpcInfo RoomClient::MakeInfo(std::int32_t sender, double timestamp, std::int32_t viewId) const {
    // If the sender is not in the room, info.sender keeps its default value, while the time and
    // view id are still filled in.
    RpcInfo info;
    if (const Player* p = GetPlayer(sender)) {
        info.sender = *p;
    }
    info.timestamp = timestamp;
    info.viewId = viewId;
    return info;
}

bool RoomClient::LoadScene(std::string_view name) {
    // The scene system holds room messages from the request until the scene
    // is built, so calls for its views wait for them.
    return world_.scenes().LoadScene(name);
}

}  // namespace sk
